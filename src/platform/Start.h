// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// The process's start: its command line, and a failed start that says why in one line.
namespace platform {

// Call first. Opens closed standard descriptors on /dev/null, ignores SIGPIPE, answers --help
// and --version, ends a start that names no display, and passes the toolkit's messages on to
// standard error, explaining a start that it gives up in one last line.
void Start(int Argc, const char* const* Argv, std::string_view Version);

// Value as a message line quotes it: a byte that is not printable ASCII as \xNN, a backslash
// as \\, and anything past Limit bytes cut and marked "...".
std::string ShownValue(std::string_view Value, std::size_t Limit = 80);

} // namespace platform
