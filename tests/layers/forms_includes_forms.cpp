// SPDX-License-Identifier: MIT
// A room sees its own headers: the check of the checks.
#include "forms/Forms.h"
