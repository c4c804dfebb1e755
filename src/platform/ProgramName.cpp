// SPDX-License-Identifier: MIT
#include "ProgramName.h"

#include "ShownValue.h"

#include <string_view>

namespace platform {
namespace {

// Writable and static, because Argv[0] is a char* and may go on pointing here after
// KeepAProgramName returns.
char OwnName[] = "protractor";
char* WithOwnName[] = {OwnName, nullptr};

} // namespace

void KeepAProgramName(int& Argc, char**& Argv)
{
    if (Argc < 1 || Argv == nullptr) {
        Argc = 1;
        Argv = WithOwnName;
    } else if (Argv[0] == nullptr || Argv[0][0] == '\0') {
        Argv[0] = OwnName;
    }
}

std::string ProgramName(const char* Argv0)
{
    std::string_view name = Argv0 != nullptr ? Argv0 : "";
    // Cuts after the last slash: "/usr/bin/protractor" gives "protractor", while "/usr/bin/"
    // leaves nothing and so falls back to OwnName below.
    if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    return name.empty() ? std::string(OwnName) : ShownValue(name, 40);
}

} // namespace platform
