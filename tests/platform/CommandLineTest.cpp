// SPDX-License-Identifier: MIT
// Which arguments ask for the usage or the version, and which are the toolkit's.
#include "platform/CommandLine.h"

#include "CaseName.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

using platform::CommandLineRequest;
using platform::ReadCommandLine;

// Checks how a command line is sorted into a request and how the version request is answered. Each
// table row becomes one test, which puts a program name before the row's arguments and compares
// what ReadCommandLine returns. The answer's text is tested apart, by letting Answer write to a
// temporary file and reading it back.
struct Case
{
    const char* what;
    std::vector<const char*> arguments; // after the program's name
    CommandLineRequest request;
};

void PrintTo(const Case& Case, std::ostream* Out)
{
    *Out << Case.what;
}

class CommandLine : public testing::TestWithParam<Case>
{
};

TEST_P(CommandLine, AsksFor)
{
    std::vector<const char*> argv{"protractor"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    EXPECT_EQ(ReadCommandLine(static_cast<int>(argv.size()), argv.data()), GetParam().request);
}

// An argument after an option that takes a value is that value, so the "-h" in "-display -h" asks
// for nothing. With "-platform" last there is no value to skip, and the search must stop at argc.
const Case Cases[] = {
    {"no arguments", {}, CommandLineRequest::Run},
    {"--help", {"--help"}, CommandLineRequest::Help},
    {"-h", {"-h"}, CommandLineRequest::Help},
    {"--version", {"--version"}, CommandLineRequest::Version},
    {"after a toolkit option and its value",
     {"-display", ":1", "--help"},
     CommandLineRequest::Help},
    {"the first of two wins", {"--version", "--help"}, CommandLineRequest::Version},
    {"an unknown option stays the toolkit's", {"--bogus"}, CommandLineRequest::Run},
    {"a display named -h", {"-display", "-h"}, CommandLineRequest::Run},
    {"a style named --version, two dashes", {"--style", "--version"}, CommandLineRequest::Run},
    {"a value given with =", {"-style=-h"}, CommandLineRequest::Run},
    {"a near miss", {"--helpme", "-help", "-version"}, CommandLineRequest::Run},
    {"a toolkit option as the last argument", {"-platform"}, CommandLineRequest::Run},
};

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine, testing::ValuesIn(Cases),
                         [](const auto& Info) { return CaseName(Info.param.what); });

TEST(CommandLineAnswer, VersionIsOneLine)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(platform::Answer(CommandLineRequest::Version, "1.2.3", out), 0);
    // Needed between writing and reading the same stream, and it takes the reading back to the
    // first byte.
    std::rewind(out);
    // Far larger than the 17 bytes expected, so extra output would show up in the comparison.
    char text[64] = {};
    const std::size_t read = std::fread(text, 1, sizeof text - 1, out);
    EXPECT_EQ(std::string(text, read), "protractor 1.2.3\n");
    std::fclose(out);
}

} // namespace
