// SPDX-License-Identifier: MIT
// The desktop plumbing knows no measurement.
#include "measure/Measure.h"
