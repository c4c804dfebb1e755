// SPDX-License-Identifier: MIT
#include "ShownValue.h"

namespace platform {
namespace {

// The length of the well-formed UTF-8 character at the start of Text that is not a control
// character, or 0.
std::size_t PrintableCharacter(std::string_view Text)
{
    // Text must not be empty, which the loop in ShownValue sees to. The cast matters where char is
    // signed: 0xc2 would be negative there and fail the range checks below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(Text[i]); };
    const unsigned char lead = byte(0);
    if (lead >= 0x20 && lead < 0x7f)
        return 1;
    // 0xc0 and 0xc1 could only start overlong forms, and a lead above 0xf4 would pass U+10FFFF.
    std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                         : lead >= 0xe0 && lead <= 0xef ? 3
                         : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                        : 0;
    if (length == 0 || length > Text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
    if (lead == 0xc2 && byte(1) < 0xa0)
        return 0; // U+0080 to U+009F: control characters too
    return length;
}

} // namespace

std::string ShownValue(std::string_view Value, std::size_t Limit)
{
    constexpr char Hex[] = "0123456789abcdef";
    std::string shown;
    while (!Value.empty()) {
        // Checked between characters, so none is cut in half: an escape begun at 79 of 80 still
        // ends whole, at 83.
        if (shown.size() >= Limit) {
            shown += "...";
            break;
        }
        // A backslash takes the escape branch too, so a literal \x41 in Value shows as \\x41 and
        // cannot pass for an escape.
        const std::size_t length = Value.front() == '\\' ? 0 : PrintableCharacter(Value);
        if (length > 0) {
            shown.append(Value.substr(0, length));
            Value.remove_prefix(length);
            continue;
        }
        const auto byte = static_cast<unsigned char>(Value.front());
        shown += '\\';
        if (byte == '\\') {
            shown += '\\';
        } else {
            shown += 'x';
            shown += Hex[byte >> 4];
            shown += Hex[byte & 15];
        }
        // One byte only, the rest is judged afresh: U+0085 (c2 85) shows as \xc2\x85.
        Value.remove_prefix(1);
    }
    return shown;
}

} // namespace platform
