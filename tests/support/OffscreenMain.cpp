// SPDX-License-Identifier: MIT
// Runs GoogleTest inside a real application object on Qt's offscreen platform, at a fixed
// scale and in the C locale so pixels and the decimal separator are the same everywhere. The
// scale is 1, or what TEST_SCALE_FACTOR says for tests of other device pixel ratios.
#include "forms/Forms.h"

#include <QString>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform and QTest warn about what the tests do on purpose.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints")) ||
        message.contains(QLatin1String("occurs outside target window")))
        return;
    defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const char* scale = std::getenv("TEST_SCALE_FACTOR");
    setenv("QT_SCALE_FACTOR", scale != nullptr ? scale : "1", 1);
    setenv("LC_ALL", "C", 1);
    unsetenv("QT_SCREEN_SCALE_FACTORS");
    unsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
    testing::InitGoogleTest(&argc, argv);
    forms::TApplication application(argc, argv);
    defaultHandler = qInstallMessageHandler(QuietHandler);
    return RUN_ALL_TESTS();
}
