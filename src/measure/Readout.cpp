#include "Readout.h"

#include "GeneralFormat.h"

#include <array>
#include <charconv>
#include <vector>

namespace measure {
namespace {

void AppendInteger(std::string& out, std::int32_t value)
{
    std::array<char, 12> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    out.append(buffer.data(), end);
}

void AppendPointLine(std::string& out, TPoint point)
{
    out += "( ";
    AppendInteger(out, point.X);
    out += ", ";
    AppendInteger(out, point.Y);
    out += " )\n";
}

} // namespace

std::string ReadoutText(TPoint First, TPoint Second, long double Reading, bool DegreeSelected,
                        std::string_view DecimalSeparator)
{
    std::string out;
    out.reserve(64);
    AppendPointLine(out, First);
    AppendPointLine(out, Second);
    out += DegreeSelected ? "Degree = " : "Radian = ";
    AppendGeneral15(out, Reading, DecimalSeparator);
    if (DegreeSelected)
        out += "\u00B0";
    return out;
}

std::vector<std::string> LongestReadoutLines()
{
    const std::string digits14(14, '#');
    const std::string digits15(15, '#');
    std::vector<std::string> lines{"( -#####, -##### )"};
    for (const char* separator : {".", ","}) {
        const std::string layouts[] = {
            "##" + std::string(separator) + std::string(13, '#'), // E = 2
            "#" + std::string(separator) + digits14,              // E = 1
            "0" + std::string(separator) + digits15,              // E = 0
            "0" + std::string(separator) + "0" + digits15,        // E = -1
            "0" + std::string(separator) + "00" + digits15,       // E = -2
            "0" + std::string(separator) + "000" + digits15,      // E = -3
            "#" + std::string(separator) + digits14 + "E-#",      // below 0.0001
        };
        for (const std::string& reading : layouts) {
            lines.push_back("Degree = " + reading + "\u00B0");
            lines.push_back("Radian = " + reading);
        }
    }
    return lines;
}

} // namespace measure
