// SPDX-License-Identifier: MIT
#pragma once

#include "StartupFailure.h"

#include <string>

namespace platform {

// What the process can still learn of its surroundings once its start has failed, added to
// Facts: whether it ran out of open files and its limit, why the loader refused each
// platform plugin that HeldOutput says could not be loaded, and whether the X display
// names a screen its server lacks.
void GatherFailedStartFacts(StartFacts& Facts, const std::string& HeldOutput);

} // namespace platform
