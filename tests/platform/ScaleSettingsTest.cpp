// SPDX-License-Identifier: MIT
// Which scale and font resolution settings from the environment the toolkit may have.
#include "platform/ScaleSettings.h"

#include "CaseName.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Checks which values of the toolkit's scale variables are accepted. Each row passes a variable's
// name and value to ScaleSettingProblem, which returns a description of the problem, or nothing
// where the value is usable.
struct Case
{
    const char* name;
    const char* value;
    bool usable;
};

void PrintTo(const Case& Case, std::ostream* Out)
{
    *Out << Case.name << "=" << Case.value;
}

class ScaleSetting : public testing::TestWithParam<Case>
{
};

TEST_P(ScaleSetting, IsUsableOrNot)
{
    const auto problem = platform::ScaleSettingProblem(GetParam().name, GetParam().value);
    // The problem's text is printed on failure, so a wrongly refused value shows the reason given.
    EXPECT_EQ(!problem.has_value(), GetParam().usable) << (problem ? *problem : "usable");
}

// One bad entry spoils a whole list: "1;500" is refused though 1 alone is fine. A closing
// semicolon adds no entry.
const Case Cases[] = {
    {"QT_SCALE_FACTOR", "1", true},
    {"QT_SCALE_FACTOR", "1.25", true},
    {"QT_SCALE_FACTOR", "1.37", true},
    {"QT_SCALE_FACTOR", "2", true},
    {"QT_SCALE_FACTOR", "0", false},
    {"QT_SCALE_FACTOR", "nan", false},
    {"QT_SCALE_FACTOR", "inf", false},
    {"QT_SCALE_FACTOR", "1e-300", false},
    {"QT_SCALE_FACTOR", "-1", false},
    {"QT_SCALE_FACTOR", "1000", false},
    {"QT_SCALE_FACTOR", "", false},
    {"QT_SCALE_FACTOR", "1.5x", false},
    {"QT_SCREEN_SCALE_FACTORS", "1;2", true},
    {"QT_SCREEN_SCALE_FACTORS", "DP-1=1.5;HDMI-1=1;", true},
    {"QT_SCREEN_SCALE_FACTORS", "-3;nan;inf", false},
    {"QT_SCREEN_SCALE_FACTORS", "1;500", false},
    {"QT_SCREEN_SCALE_FACTORS", "DP-1=0", false},
    {"QT_FONT_DPI", "96", true},
    {"QT_FONT_DPI", "144", true},
    {"QT_FONT_DPI", "100000", false},
    {"QT_FONT_DPI", "0", false},
    {"QT_FONT_DPI", "96.5", false},
    {"QT_QPA_PLATFORM", "nan", true}, // not a scale setting: not judged here
};

// Googletest needs distinct names, and the index keeps them so even where CaseName makes two
// values look alike.
INSTANTIATE_TEST_SUITE_P(Values, ScaleSetting, testing::ValuesIn(Cases), [](const auto& Info) {
    return CaseName(std::string(Info.param.name) + "_" + Info.param.value + "_" +
                    std::to_string(Info.index));
});

} // namespace
