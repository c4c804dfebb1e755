// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

// Holds standard error back in a memory file, so that what is written there can still be
// passed on or set aside. Nothing held is lost: however the process ends while holding, at
// exit() from a library, abort(), a fatal signal or a sanitizer's report, what was held is
// passed on first, in the order it was written (a fatal signal is then raised again, so the
// exit status and core dumps stay as they were). A fatal signal the process ignores stays
// ignored. What may run inside a signal handler is marked so; it allocates and locks nothing.
namespace platform::held_stderr {

// Starts holding. Does nothing where standard error is closed, or cannot be held.
void Hold();

// Puts standard error back and passes on what was held. Async-signal-safe; only the first
// call after Hold does anything.
void PassOn();

// Passes on what was held, with fatal signals waiting meanwhile, and lets go of the held
// stream: the guard's end after a good start. Safe to call twice.
void End();

// Writes Size bytes of Data to standard error, in order with what is held: where holding
// cannot take them (a file-size limit, a full memory file), passes on what was held first.
void Write(const char* Data, std::size_t Size);

// What has been held so far.
std::string Text();

// Ends the process with exit code 1 after writing Line to standard error as it was, then,
// where ThenHeld, what was held.
[[noreturn]] void ExitWith(const std::string& Line, bool ThenHeld);

} // namespace platform::held_stderr
