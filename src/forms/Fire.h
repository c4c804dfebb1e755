// SPDX-License-Identifier: MIT
#pragma once

#include "TApplication.h"

#include <utility>

namespace forms {

// Runs an event handler, if one is bound, and shows any error it raises right here. Errors
// are caught in our own frame so they never unwind through the toolkit's code, which is
// built without exception support and would leak what its frames hold.
template <class Handler, class... Args> void Fire(const Handler& handler, Args&&... args)
{
    if (!handler)
        return;
    try {
        handler(std::forward<Args>(args)...);
    } catch (...) {
        Application->HandleException();
    }
}

} // namespace forms
