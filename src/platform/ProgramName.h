// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace platform {

// Gives the process a name where it was started without one (an empty argv[0], or none at
// all): the toolkit takes the window's class from it, by which launchers match the window.
void KeepAProgramName(int& Argc, char**& Argv);

// The program's name for its messages: Argv0 without its folder, with control characters
// escaped, or "protractor" where there is none.
std::string ProgramName(const char* Argv0);

} // namespace platform
