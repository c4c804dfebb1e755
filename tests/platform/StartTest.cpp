// SPDX-License-Identifier: MIT
// What the shell hands the process: the command line, and values from outside as a message
// quotes them.
#include "platform/Start.h"

#include "CaseName.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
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
        platform::ReadCommandLine(static_cast<int>(argv.size()), argv.data(), "1.2.3", out);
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
    EXPECT_EQ(platform::ReadCommandLine(2, argv, "1.2.3", out), 0);
    std::rewind(out);
    char text[64] = {};
    const std::size_t read = std::fread(text, 1, sizeof text - 1, out);
    EXPECT_EQ(std::string(text, read), "protractor 1.2.3\n");
    std::fclose(out);
}
} // namespace command_line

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
    // Beyond ASCII, byte by byte: a C1 control (U+009B) reaches no terminal whole.
    EXPECT_EQ(ShownValue("\xc2\x9b"
                         "2J"),
              "\\xc2\\x9b2J");
    EXPECT_EQ(ShownValue("\xff\x80"), "\\xff\\x80");
}

TEST(ShownValue, CutsLongValues)
{
    EXPECT_EQ(ShownValue(std::string(100000, 'x')), std::string(80, 'x') + "...");
    EXPECT_EQ(ShownValue(std::string(80, 'x')), std::string(80, 'x'));
    EXPECT_EQ(ShownValue("abcdef", 3), "abc...");
}

} // namespace shown_value

} // namespace
