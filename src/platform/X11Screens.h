// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace platform {

// Where the X display name asks for a screen by number (":0.7") and a server answers there
// but has no such screen: that number. Otherwise -1, also where no server answers. Asks the
// server only where the name gives a screen number.
int MissingX11Screen(const std::string& DisplayName);

} // namespace platform
