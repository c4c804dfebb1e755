// SPDX-License-Identifier: MIT
// Values from outside, as a message line quotes them.
#include "platform/ShownValue.h"

#include "platform/ProgramName.h"

#include <gtest/gtest.h>
#include <string>

namespace {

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

TEST(ProgramName, IsTheFileNameShownOrOurOwn)
{
    EXPECT_EQ(platform::ProgramName("/usr/bin/protractor"), "protractor");
    EXPECT_EQ(platform::ProgramName("pro\ntractor"), "pro\\x0atractor");
    EXPECT_EQ(platform::ProgramName(""), "protractor");
    EXPECT_EQ(platform::ProgramName(nullptr), "protractor");
    EXPECT_EQ(platform::ProgramName("/usr/bin/"), "protractor");
}

} // namespace
