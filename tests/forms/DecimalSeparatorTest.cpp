// SPDX-License-Identifier: MIT
#include "forms/DecimalSeparator.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

TEST(DecimalSeparator, OneCharacterIsKeptAndAnythingElseFallsBackToAPoint)
{
    const struct
    {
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
