#include "Readout.h"

#include "GeneralFormat.h"

#include <array>
#include <charconv>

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

} // namespace measure
