// SPDX-License-Identifier: MIT
// The measurement knows nothing of windows.
#include "forms/Forms.h"
