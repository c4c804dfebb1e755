// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace platform {

// A value from outside (a program name, an environment variable) as a message line may quote
// it: control characters and bytes that are not text shown as \xNN escapes, so the line stays
// one line and nothing reaches the terminal raw, and anything past Limit characters cut and
// marked with "...".
std::string ShownValue(std::string_view Value, std::size_t Limit = 80);

} // namespace platform
