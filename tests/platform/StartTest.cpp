// SPDX-License-Identifier: MIT
// Values from outside as a message line quotes them.
#include "platform/Start.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using platform::ShownValue;

TEST(ShownValue, EscapesWhatWouldBreakTheLineOrReachTheTerminal) {
    EXPECT_EQ(ShownValue(":0"), ":0");
    EXPECT_EQ(ShownValue("a\nb"), "a\\x0ab");
    EXPECT_EQ(ShownValue("\x1b[31m"), "\\x1b[31m");
    EXPECT_EQ(ShownValue("a\\x0ab"), "a\\\\x0ab"); // an escape's look-alike stays apart
    EXPECT_EQ(ShownValue("\x7f"), "\\x7f");
    EXPECT_EQ(ShownValue(std::string("a\0b", 3)), "a\\x00b");
    // Beyond ASCII, byte by byte: a C1 control (U+009B) reaches no terminal whole.
    EXPECT_EQ(ShownValue("\xc2\x9b"
                         "2J"),
              "\\xc2\\x9b2J");
    EXPECT_EQ(ShownValue("\xff\x80"), "\\xff\\x80");
}

TEST(ShownValue, CutsLongValues) {
    EXPECT_EQ(ShownValue(std::string(100000, 'x')), std::string(80, 'x') + "...");
    EXPECT_EQ(ShownValue(std::string(80, 'x')), std::string(80, 'x'));
    EXPECT_EQ(ShownValue("abcdef", 3), "abc...");
    // The cut counts bytes of the value, not of what is shown for them.
    EXPECT_EQ(ShownValue("\n\n\n\n", 2), "\\x0a\\x0a...");
}

} // namespace
