// The measurement knows nothing of windows.
#include "forms/Types.h"
