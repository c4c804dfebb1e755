// SPDX-License-Identifier: MIT
// The desktop plumbing knows no form.
#include "forms/Forms.h"
