// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// Once the event loop runs, says in one line on standard error when fontconfig offers no
// font at all: every text would then be drawn as empty boxes. Names the package that gives
// the default face. The window opens all the same.
void SayWhenThereAreNoFonts(const char* Program);

} // namespace platform
