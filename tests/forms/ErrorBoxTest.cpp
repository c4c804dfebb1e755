// SPDX-License-Identifier: MIT
#include "ErrorBoxWatcher.h"
#include "forms/Forms.h"

#include <QMessageBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>

namespace forms {
namespace {

class ErrorBoxTest : public testing::Test {
protected:
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    TButton* button = new TButton(form.get());
    int clicks = 0;

    void SetUp() override {
        button->setGeometry(10, 10, 60, 25);
        form->resize(200, 100);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // Clicks the button through the window, so the event takes Qt's real path.
    void ClickThrowing(std::function<void()> thrower) {
        button->disconnect();
        QObject::connect(button, &QPushButton::clicked, Guarded([this, thrower] {
                             ++clicks;
                             thrower();
                         }));
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(form.get(), QPoint(30, 12)));
    }
};

TEST_F(ErrorBoxTest, ShowsTheMessageWithAStopUnderTheApplicationTitle) {
    ErrorBoxWatcher watcher;
    ClickThrowing([] { throw Exception("Cannot draw"); });

    ASSERT_TRUE(watcher.Seen().has_value());
    // The title is the program's file name up to its first dot, all but the first character
    // lowered: this program is forms_tests.
    EXPECT_EQ(watcher.Seen()->title, QStringLiteral("forms_tests"));
    EXPECT_NE(watcher.Seen()->title, QStringLiteral("Form1"));
    EXPECT_EQ(watcher.Seen()->text, QStringLiteral("Cannot draw."));
    EXPECT_EQ(watcher.Seen()->icon, QMessageBox::Critical);
    EXPECT_EQ(watcher.Seen()->buttons, 1);
    EXPECT_TRUE(watcher.Seen()->applicationModal);

    // The loop goes on: the window still answers, and nothing was rolled back.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    button->disconnect();
    QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                      button->mapTo(form.get(), QPoint(30, 12)));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ErrorBoxTest, OtherErrorsGetABoxOfTheirOwn) {
    const struct {
        std::function<void()> thrower;
        std::optional<QString> text;
    } cases[] = {
        {[] { throw std::runtime_error("disk full"); }, QStringLiteral("disk full.")},
        {[] { throw 42; }, QStringLiteral("An unexpected error occurred.")},
        {[] { throw Exception(""); }, QString()},
    };
    for (const auto& c : cases) {
        ErrorBoxWatcher watcher;
        ClickThrowing(c.thrower);
        ASSERT_EQ(watcher.Seen().has_value(), c.text.has_value());
        if (c.text) {
            EXPECT_EQ(watcher.Seen()->text, *c.text);
        }
    }
    EXPECT_EQ(clicks, 3);
}

} // namespace
} // namespace forms
