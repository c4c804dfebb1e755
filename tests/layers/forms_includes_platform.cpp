// SPDX-License-Identifier: MIT
// The form layer knows nothing of display servers.
#include "platform/Start.h"
