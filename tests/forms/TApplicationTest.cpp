// SPDX-License-Identifier: MIT
// The application object: forms it creates, and its text rules (the title from the program's
// name, the error box's full stop, the decimal symbol).
#include "forms/Forms.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

// Checks that a form whose constructor throws leaves the application as it was, then runs three
// tables of text through TitleFromExecutable, WithFullStop and DecimalSeparatorFrom. TBrokenForm
// supplies the failure: it throws once its QWidget base is built, so CreateForm has no finished
// form to hand back. Each table row pairs an input with its exact result, and a failing row prints
// its input.
class TBrokenForm : public QWidget {
public:
    TBrokenForm() { throw Exception("The window description cannot be read"); }
};

TEST(CreateForm, LeavesTheReferenceNullAndPassesTheErrorOnWhenTheConstructorFails) {
    TBrokenForm* broken = nullptr;
    // Read beforehand and compared afterwards, so the test holds whether or not a main form was
    // already set.
    QWidget* mainForm = Application->MainForm();
    EXPECT_THROW(Application->CreateForm(broken), Exception);
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(Application->MainForm(), mainForm);
}

// The directories go before the dot is looked for, so "/a.b/tool" gives "tool".
// "/opt/ANGLE.V2.EXE" shrinks to "ANGLE", then to "Angle"; ".hidden" has nothing before its first
// dot and gives an empty title.
TEST(TitleFromExecutable, KeepsTheFirstCharacterAndLowersTheRestUpToTheFirstDot) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"/usr/bin/protractor", "protractor"},
        {"/opt/ANGLE.V2.EXE", "Angle"},
        {"Protractor", "Protractor"},
        {"./pROTRACTOR.bin", "protractor"},
        {"/home/me/.hidden", ""},
        {"/a.b/tool", "tool"},
        {"/usr/local/bin/ÄNGLE", "Ängle"},
        {"/x/Winkel-Messer_2", "Winkel-messer_2"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleFromExecutable(QString::fromUtf8(c.path)).toStdString(), c.title) << c.path;
}

// The last character is compared by its code: '/' (0x2F) lies just above '.' (0x2E) and gets a
// stop, while '!', ',', '-', ')', the quote and the space lie below and get none. In UTF-8 the
// degree sign ends in byte 0xB0, negative as a signed char, so a signed comparison would lose that
// row's stop.
TEST(WithFullStop, AddsAStopOnlyAfterCharactersAboveTheStop) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Cannot draw", "Cannot draw."},
        {"Error 42", "Error 42."},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"a, b,", "a, b,"},
        {"x-", "x-"},
        {"(see above)", "(see above)"},
        {"trailing space ", "trailing space "},
        {"\"quoted\"", "\"quoted\""},
        {"path/", "path/."},
        {"Winkel 90°", "Winkel 90°."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithFullStop(c.message), c.shown) << c.message;
}

// Length counts whole characters, not storage units: U+1D7CE takes two UTF-16 units and is still
// kept, whereas U+066B followed by U+200F is two characters and gives the point.
TEST(DecimalSeparator, OneCharacterIsKeptAndAnythingElseFallsBackToAPoint) {
    const struct {
        QString locale;
        std::string used;
    } cases[] = {
        {QStringLiteral("."), "."},
        {QStringLiteral(","), ","},
        {QString(QChar(0x066B)), "\u066B"},                  // Arabic: one character, two bytes
        {QString::fromUcs4(U"\U0001D7CE", 1), "\U0001D7CE"}, // outside the basic plane
        {QStringLiteral(".."), "."},
        {QStringLiteral("\u066B\u200F"), "."}, // a separator with a direction mark
        {QString(), "."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalSeparatorFrom(c.locale), c.used) << c.locale.toStdString();
}

} // namespace
} // namespace forms
