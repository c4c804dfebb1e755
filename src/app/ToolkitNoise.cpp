// SPDX-License-Identifier: MIT
#include "ToolkitNoise.h"

#include <QtGlobal>
#include <cstring>

namespace {

QtMessageHandler next = nullptr;

void Handler(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    if (Type == QtWarningMsg && IsToolkitNoise(Context.category, Message))
        return;
    next(Type, Context, Message);
}

} // namespace

bool IsToolkitNoise(const char* Category, const QString& Message)
{
    // The accessibility bus of at-spi2-core 2.62 on asks each application for the address of
    // its own bus, a method the toolkit's bridge (Qt 6.11) does not have: the bridge warns
    // each time it is asked, and the window is as accessible without the answer.
    return Category != nullptr && std::strcmp(Category, "qt.accessibility.atspi") == 0 &&
           Message == QLatin1String("AtSpiAdaptor::applicationInterface does not implement "
                                    "\"GetApplicationBusAddress\" "
                                    "\"/org/a11y/atspi/accessible/root\"");
}

void QuietToolkitNoise()
{
    if (next != nullptr)
        return;
    next = qInstallMessageHandler(Handler);
}
