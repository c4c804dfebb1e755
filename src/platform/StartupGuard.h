#pragma once

namespace platform {

// Turns the toolkit's abort at start-up, when it finds no way onto the screen, into one
// line on standard error that names the cause, and exit code 1. Active from construction
// until Release. Meanwhile standard error is held back, so that the toolkit's and the
// display libraries' own complaints do not come before that line; after a good start they
// are passed on as they were.
class StartupGuard
{
public:
    StartupGuard(int Argc, char** Argv);
    ~StartupGuard();
    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;

    // Ends the guard and passes on what was held back. Safe to call more than once.
    void Release();
};

} // namespace platform
