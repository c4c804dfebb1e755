// SPDX-License-Identifier: MIT
#include "forms/ApplicationText.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

// Only the last part of the path counts, so the dot in "/a.b/tool" cuts nothing. "ANGLE.V2.EXE" is
// cut at its first dot to "ANGLE", then lowered to "Angle"; ".hidden" has nothing before its dot
// and gives an empty title. The first character is never raised.
TEST(TitleFromExecutable, KeepsTheFirstCharacterAndLowersTheRestUpToTheFirstDot)
{
    const struct
    {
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

// The rule is character order, not grammar: the stop is 0x2E, so "-" (0x2D) and ")" (0x29) get
// none, while "/" (0x2F) does. An empty message stays empty.
TEST(WithFullStop, AddsAStopOnlyAfterCharactersAboveTheStop)
{
    const struct
    {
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

} // namespace
} // namespace forms
