// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <string_view>

namespace platform {

// What the command line asks for before any window: the usage, the version, or the tool.
enum class CommandLineRequest { Run, Help, Version };

// Finds --help, -h or --version among the arguments. Values of the toolkit's own options
// (such as "-display :1") are skipped, so a display named "-h" is still a display. Every
// other argument is left for the toolkit, as it always was.
CommandLineRequest ReadCommandLine(int Argc, const char* const* Argv);

// Prints the answer to Help or Version on Out; returns the exit status: 0, or 1 with a line
// on standard error where the answer could not be written (a closed or full output).
int Answer(CommandLineRequest Request, std::string_view Version, std::FILE* Out);

} // namespace platform
