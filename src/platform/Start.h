// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// The process's start: its command line, and a failed start that says why in one line.
namespace platform {

// Call first. Opens closed standard descriptors on /dev/null, ignores SIGPIPE, and ends the
// process where the command line is answered or no display is named; then passes the
// toolkit's messages to standard error, and explains a start that the toolkit gives up.
void Start(int Argc, const char* const* Argv, std::string_view Version);

// Answers --help, -h or --version on Out with the exit status (1 where Out cannot be written);
// nothing where neither is asked. Keeps the values of the toolkit's options for a failed start.
std::optional<int> ReadCommandLine(int Argc, const char* const* Argv, std::string_view Version,
                                   std::FILE* Out);

// Value as a message line quotes it: a byte that is not printable ASCII as \xNN, a backslash
// as \\, and anything past Limit bytes cut and marked "...".
std::string ShownValue(std::string_view Value, std::size_t Limit = 80);

} // namespace platform
