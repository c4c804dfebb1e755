// SPDX-License-Identifier: MIT
#include "Readout.h"

#include "GeneralFormat.h"

#include <array>
#include <charconv>
#include <vector>

namespace measure {
namespace {

void AppendInteger(std::string& Out, std::int32_t Value)
{
    // The longest 32-bit value, "-2147483648", takes 11 characters, so 12 always suffice and the
    // error code of to_chars needs no check.
    std::array<char, 12> buffer{};
    // to_chars ignores the locale and writes no terminating zero, so the returned end pointer
    // alone bounds what is appended.
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), Value).ptr;
    Out.append(buffer.data(), end);
}

// Ends with its own newline, so the reading can follow two such lines directly.
void AppendPointLine(std::string& Out, TPoint Point)
{
    Out += "( ";
    AppendInteger(Out, Point.X);
    Out += ", ";
    AppendInteger(Out, Point.Y);
    Out += " )\n";
}

} // namespace

std::string ReadoutText(TPoint First, TPoint Second, long double Reading, bool DegreeSelected,
                        std::string_view DecimalSeparator)
{
    std::string out;
    // Only a hint to avoid regrowth; a longer text still fits.
    out.reserve(64);
    AppendPointLine(out, First);
    AppendPointLine(out, Second);
    out += DegreeSelected ? "Degree = " : "Radian = ";
    AppendGeneral15(out, Reading, DecimalSeparator);
    // In UTF-8 the sign takes two bytes, so the byte length exceeds the character count.
    if (DegreeSelected)
        out += "\u00B0";
    return out;
}

std::vector<std::string> LongestReadoutLines()
{
    // Built by appending: GCC 12 warns falsely about literal + std::string at -O3.
    const auto layout = [](std::string_view whole, char separator, std::string_view zeros,
                           std::size_t digits, std::string_view exponent) {
        // For example, "##", '.', no zeros and 13 digits give "##.#############": 15 significant
        // digits in all.
        std::string text(whole);
        text += separator;
        text.append(zeros);
        text.append(digits, '#');
        text.append(exponent);
        return text;
    };
    std::vector<std::string> lines{"( -#####, -##### )"};
    for (const char separator : {'.', ','}) {
        // Zeros before the first significant digit do not count towards the 15, so "0.000" is
        // still followed by 15 digits and makes the longest plain form.
        const std::string layouts[] = {
            layout("##", separator, "", 13, ""),   // E = 2
            layout("#", separator, "", 14, ""),    // E = 1
            layout("0", separator, "", 15, ""),    // E = 0
            layout("0", separator, "0", 15, ""),   // E = -1
            layout("0", separator, "00", 15, ""),  // E = -2
            layout("0", separator, "000", 15, ""), // E = -3
            layout("#", separator, "", 14, "E-#"), // below 0.0001
        };
        // The labels and the degree sign must match those ReadoutText writes, or the lines no
        // longer stand for real ones. Seven layouts, two separators and two units give 28 lines
        // after the point line.
        for (const std::string& reading : layouts) {
            std::string degrees = "Degree = ";
            degrees.append(reading).append("\u00B0");
            std::string radians = "Radian = ";
            radians.append(reading);
            lines.push_back(std::move(degrees));
            lines.push_back(std::move(radians));
        }
    }
    return lines;
}

} // namespace measure
