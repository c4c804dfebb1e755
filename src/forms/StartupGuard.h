#pragma once

namespace forms {

// Turns the toolkit's abort at start-up, when no display can be opened, into one clear line
// on standard error and exit code 1. Active from construction until Release.
class StartupGuard
{
public:
    explicit StartupGuard(const char* ProgramPath);
    void Release();
};

} // namespace forms
