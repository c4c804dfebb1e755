// SPDX-License-Identifier: MIT
// The form layer knows nothing of the window built with it.
#include "Unit1.h"
