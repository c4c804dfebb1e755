// SPDX-License-Identifier: MIT
#include "ScaleSettings.h"

#include "ShownValue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace platform {
namespace {

// A quarter leaves the controls' text a few pixels high; twenty makes the window as wide
// as the widest screens made.
constexpr double SmallestScale = 0.25;
constexpr double LargestScale = 20.0;
// The same range as the factors at 96 dpi to a scale of 1: 96 * 0.25 = 24 and 96 * 20 = 1920.
constexpr long SmallestDpi = 24;
constexpr long LargestDpi = 96 * 20;

// Reads Text as one number, whatever the locale, with spaces allowed around it but not inside.
// "inf" and "nan" parse too, so callers must test for a finite value.
std::optional<double> Number(std::string_view Text)
{
    while (!Text.empty() && Text.front() == ' ')
        Text.remove_prefix(1);
    while (!Text.empty() && Text.back() == ' ')
        Text.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    // The end must be reached as well: "1.5x" parses as 1.5 but stops at the "x", so it is
    // refused.
    if (Text.empty() || error != std::errc() || end != Text.data() + Text.size())
        return std::nullopt;
    return value;
}

// Why Value lies outside [Smallest, Largest], where it does.
std::optional<std::string> OutOfRange(double Value, double Smallest, double Largest)
{
    if (Value < Smallest)
        return "too small to read";
    if (Value > Largest)
        return "larger than any screen";
    return std::nullopt;
}

std::optional<std::string> FactorProblem(std::string_view Text)
{
    const auto value = Number(Text);
    // The finite test must stay: a NaN compares false with 0 and with both bounds, and would pass
    // as usable.
    if (!value || !std::isfinite(*value) || *value <= 0)
        return "not a finite positive number";
    return OutOfRange(*value, SmallestScale, LargestScale);
}

} // namespace

std::optional<std::string> ScaleSettingProblem(std::string_view Name, std::string_view Value)
{
    if (Name == "QT_SCALE_FACTOR")
        return FactorProblem(Value);
    if (Name == "QT_SCREEN_SCALE_FACTORS") {
        // "factor;factor;..." or "screen=factor;...", one for each screen.
        while (!Value.empty()) {
            // Takes one entry a turn: "A=2;;1.5" checks 2, skips the empty entry, then checks 1.5.
            // The first bad entry condemns the whole list.
            const std::size_t end = Value.find(';');
            std::string_view entry = Value.substr(0, end);
            if (const std::size_t equals = entry.find('='); equals != std::string_view::npos)
                entry.remove_prefix(equals + 1);
            if (!entry.empty())
                if (auto problem = FactorProblem(entry))
                    return problem;
            // The last entry has no semicolon after it; emptying Value then ends the loop.
            Value = end == std::string_view::npos ? std::string_view() : Value.substr(end + 1);
        }
        return std::nullopt;
    }
    if (Name == "QT_FONT_DPI") {
        const auto value = Number(Value);
        // A fraction is refused, but "96.0" passes, since the value is compared and not its
        // spelling.
        if (!value || !std::isfinite(*value) || *value <= 0 || *value != std::floor(*value))
            return "not a whole positive number";
        return OutOfRange(*value, SmallestDpi, LargestDpi);
    }
    return std::nullopt;
}

void DropUnusableScaleSettings(const char* Program)
{
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"}) {
        const char* value = std::getenv(name);
        // Only an unset variable is skipped. One set to nothing is still checked: no number for
        // QT_SCALE_FACTOR or QT_FONT_DPI, but a usable, empty list for QT_SCREEN_SCALE_FACTORS.
        if (value == nullptr)
            continue;
        if (const auto problem = ScaleSettingProblem(name, value)) {
            // Printed before the removal, as value points into the environment and may not outlast
            // unsetenv.
            std::fprintf(stderr, "%s: ignoring %s=%s: %s\n", Program, name,
                         ShownValue(value).c_str(), problem->c_str());
            unsetenv(name);
        }
    }
}

} // namespace platform
