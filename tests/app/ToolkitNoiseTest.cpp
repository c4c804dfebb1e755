// SPDX-License-Identifier: MIT
// The toolkit's known noise stays off standard error; every other message reaches the
// handler installed before, once and unchanged.
#include "ToolkitNoise.h"

#include <QLoggingCategory>
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// What reached the handler installed before, as (category, message).
using Lines = std::vector<std::pair<std::string, std::string>>;
Lines printed;

void Printer(QtMsgType, const QMessageLogContext& Context, const QString& Message)
{
    printed.emplace_back(Context.category != nullptr ? Context.category : "",
                         Message.toStdString());
}

const char* const Atspi = "qt.accessibility.atspi";
const QString BusAddress = QStringLiteral("AtSpiAdaptor::applicationInterface does not implement "
                                          "\"GetApplicationBusAddress\" "
                                          "\"/org/a11y/atspi/accessible/root\"");

struct Case
{
    const char* category;
    QString message;
    bool shown;
};

TEST(ToolkitNoiseTest, OnlyTheKnownWarningIsKeptBack)
{
    const std::vector<Case> cases{
        {Atspi, BusAddress, false},
        // Another method the bridge lacks may be a real fault: it is shown.
        {Atspi,
         QStringLiteral("AtSpiAdaptor::applicationInterface does not implement \"GetLocale\" "
                        "\"/org/a11y/atspi/accessible/root\""),
         true},
        {Atspi, BusAddress + QStringLiteral(" again"), true},
        {"qt.qpa.xcb", BusAddress, true},
        {"default", BusAddress, true},
    };
    const QtMessageHandler before = qInstallMessageHandler(Printer);
    QuietToolkitNoise();
    QuietToolkitNoise(); // a second call must not hand messages round twice
    for (const Case& c : cases) {
        printed.clear();
        const QLoggingCategory category(c.category);
        qCWarning(category, "%s", qPrintable(c.message));
        const Lines expected = c.shown ? Lines{{c.category, c.message.toStdString()}} : Lines{};
        EXPECT_EQ(printed, expected) << c.category << ": " << qPrintable(c.message);
    }
    qInstallMessageHandler(before);
}

} // namespace
