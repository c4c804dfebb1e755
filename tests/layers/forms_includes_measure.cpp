// SPDX-License-Identifier: MIT
// The form layer knows nothing of angles.
#include "measure/Measure.h"
