// SPDX-License-Identifier: MIT
// What the shell hands the process: the command line, the scale settings, and values from
// outside as a message quotes them.
#include "CaseName.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Which arguments ask for the usage or the version, and which are the toolkit's.
namespace command_line {

struct Case
{
    const char* what;
    std::vector<const char*> arguments; // after the program's name
    const char* answer;                 // how the answer begins; none for a start
};

void PrintTo(const Case& Case, std::ostream* Out)
{
    *Out << Case.what;
}

class CommandLine : public testing::TestWithParam<Case>
{
};

TEST_P(CommandLine, IsAnsweredOrLeftToTheStart)
{
    std::vector<const char*> argv{"protractor"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    const auto status =
        platform::AnswerCommandLine(static_cast<int>(argv.size()), argv.data(), "1.2.3", out);
    std::rewind(out);
    char text[2048] = {};
    const std::string answer(text, std::fread(text, 1, sizeof text - 1, out));
    std::fclose(out);
    if (GetParam().answer == nullptr) {
        EXPECT_EQ(status, std::nullopt);
        EXPECT_EQ(answer, "");
    } else {
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(answer.starts_with(GetParam().answer)) << answer;
    }
}

constexpr const char* Usage = "Usage: protractor [OPTION]...\n";
constexpr const char* Version = "protractor 1.2.3\n";

const Case Cases[] = {
    {"no arguments", {}, nullptr},
    {"--help", {"--help"}, Usage},
    {"-h", {"-h"}, Usage},
    {"--version", {"--version"}, Version},
    {"after a toolkit option and its value", {"-display", ":1", "--help"}, Usage},
    {"the first of two wins", {"--version", "--help"}, Version},
    {"an unknown option stays the toolkit's", {"--bogus"}, nullptr},
    {"a display named -h", {"-display", "-h"}, nullptr},
    {"a style named --version, two dashes", {"--style", "--version"}, nullptr},
    {"a value given with =", {"-style=-h"}, nullptr},
    {"a near miss", {"--helpme", "-help", "-version"}, nullptr},
    {"a toolkit option as the last argument", {"-platform"}, nullptr},
    {"an empty argument", {""}, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine, testing::ValuesIn(Cases),
                         [](const auto& Info) { return CaseName(Info.param.what); });

TEST(CommandLineAnswer, VersionIsOneLine)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    const char* argv[] = {"protractor", "--version"};
    EXPECT_EQ(platform::AnswerCommandLine(2, argv, "1.2.3", out), 0);
    std::rewind(out);
    char text[64] = {};
    const std::size_t read = std::fread(text, 1, sizeof text - 1, out);
    EXPECT_EQ(std::string(text, read), "protractor 1.2.3\n");
    std::fclose(out);
}
} // namespace command_line

// Which scale and font resolution settings from the environment the toolkit may have.
namespace scale_settings {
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
    EXPECT_EQ(!problem.has_value(), GetParam().usable) << (problem ? *problem : "usable");
}

// Ratios from 1 (a device pixel for every pixel) to 4 (the window still on a 3840 x 2160
// screen): the font resolutions in units of 96.
const Case Cases[] = {
    {"QT_SCALE_FACTOR", "1", true},
    {"QT_SCALE_FACTOR", "1.25", true},
    {"QT_SCALE_FACTOR", " 1.37 ", true},
    {"QT_SCALE_FACTOR", "4", true},
    {"QT_SCALE_FACTOR", "4.01", false},
    {"QT_SCALE_FACTOR", "20", false},
    {"QT_SCALE_FACTOR", "0.99", false},
    {"QT_SCALE_FACTOR", "0.5", false},
    {"QT_SCALE_FACTOR", "0.25", false},
    {"QT_SCALE_FACTOR", "0", false},
    {"QT_SCALE_FACTOR", "nan", false},
    {"QT_SCALE_FACTOR", "inf", false},
    {"QT_SCALE_FACTOR", "1e-300", false},
    {"QT_SCALE_FACTOR", "-1", false},
    {"QT_SCALE_FACTOR", "", false},
    {"QT_SCALE_FACTOR", "1.5x", false},
    {"QT_SCREEN_SCALE_FACTORS", "1;2", true},
    {"QT_SCREEN_SCALE_FACTORS", "DP-1=1.5;HDMI-1=4;", true},
    {"QT_SCREEN_SCALE_FACTORS", "-3;nan;inf", false},
    {"QT_SCREEN_SCALE_FACTORS", "1;20", false},
    {"QT_SCREEN_SCALE_FACTORS", "0.3", false},
    {"QT_SCREEN_SCALE_FACTORS", "DP-1=0", false},
    {"QT_FONT_DPI", "96", true},
    {"QT_FONT_DPI", "144", true},
    {"QT_FONT_DPI", "384", true},
    {"QT_FONT_DPI", "385", false},
    {"QT_FONT_DPI", "1920", false},
    {"QT_FONT_DPI", "95", false},
    {"QT_FONT_DPI", "0", false},
    {"QT_FONT_DPI", "96.5", false},
    {"Xft.dpi", "96", true},
    {"Xft.dpi", "144.5", true},
    {"Xft.dpi", "384", true},
    {"Xft.dpi", "2000", false},
    {"Xft.dpi", "1e9", false},
    {"Xft.dpi", "72", false},
    {"Xft.dpi", "-96", false},
    {"Xft.dpi", "big", false},
    {"QT_QPA_PLATFORM", "nan", true}, // not a scale setting: not judged here
};

// QT_SCALE_FACTOR multiplies the ratio that the font resolution or a screen's factor gives.
TEST(ScaleSetting, TheScaleFactorCountsTimesTheOtherRatios)
{
    using platform::ScaleSettingProblem;
    EXPECT_FALSE(ScaleSettingProblem("QT_SCALE_FACTOR", "0.5", {2}));
    EXPECT_FALSE(ScaleSettingProblem("QT_SCALE_FACTOR", "2", {1, 2}));
    EXPECT_TRUE(ScaleSettingProblem("QT_SCALE_FACTOR", "2", {1, 2.5}));
    EXPECT_TRUE(ScaleSettingProblem("QT_SCALE_FACTOR", "0.75", {1, 2}));
    // The others count for the scale factor alone.
    EXPECT_FALSE(ScaleSettingProblem("QT_FONT_DPI", "192", {4}));
}

INSTANTIATE_TEST_SUITE_P(Values, ScaleSetting, testing::ValuesIn(Cases), [](const auto& Info) {
    return CaseName(std::string(Info.param.name) + "_" + Info.param.value + "_" +
                    std::to_string(Info.index));
});
} // namespace scale_settings

// Values from outside, as a message line quotes them.
namespace shown_value {
using platform::ShownValue;

TEST(ShownValue, EscapesWhatWouldBreakTheLineOrReachTheTerminal)
{
    EXPECT_EQ(ShownValue(":0"), ":0");
    EXPECT_EQ(ShownValue("a\nb"), "a\\x0ab");
    EXPECT_EQ(ShownValue("\x1b[31m"), "\\x1b[31m");
    EXPECT_EQ(ShownValue("a\\x0ab"), "a\\\\x0ab"); // an escape's look-alike stays apart
    EXPECT_EQ(ShownValue("\x7f"), "\\x7f");
    EXPECT_EQ(ShownValue("caf\xc3\xa9"), "caf\xc3\xa9"); // UTF-8 passes whole
    EXPECT_EQ(ShownValue("\xc2\x9b"
                         "2J"),
              "\\xc2\\x9b2J");              // a C1 control does not
    EXPECT_EQ(ShownValue("\xff"), "\\xff"); // nor a byte that is no text
}

TEST(ShownValue, CutsLongValues)
{
    EXPECT_EQ(ShownValue(std::string(100000, 'x')), std::string(80, 'x') + "...");
    EXPECT_EQ(ShownValue(std::string(80, 'x')), std::string(80, 'x'));
    EXPECT_EQ(ShownValue("abcdef", 3), "abc...");
}

// The name messages give, from an argv[0] of Argv0 (none at all where null), and the
// argv[0] the toolkit is then handed.
std::pair<std::string, std::string> Named(const char* Argv0)
{
    std::string given = Argv0 != nullptr ? Argv0 : "";
    char* arguments[] = {given.data(), nullptr};
    int argc = Argv0 != nullptr ? 1 : 0;
    char** argv = arguments;
    const std::string name = platform::KeepAProgramName(argc, argv);
    return {name, argc == 1 && argv[0] != nullptr ? argv[0] : "(none)"};
}

TEST(KeepAProgramName, NamesTheProgramByItsFileShownOrByOurOwn)
{
    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(Named("/usr/bin/protractor"), Pair("protractor", "/usr/bin/protractor"));
    EXPECT_EQ(Named("pro\ntractor"), Pair("pro\\x0atractor", "pro\ntractor"));
    EXPECT_EQ(Named(""), Pair("protractor", "protractor"));
    EXPECT_EQ(Named(nullptr), Pair("protractor", "protractor"));
    // A folder names no file: the toolkit would give the window no class.
    EXPECT_EQ(Named("/usr/bin/"), Pair("protractor", "protractor"));
    EXPECT_EQ(Named("./protractor"), Pair("protractor", "./protractor"));
}
} // namespace shown_value

} // namespace
