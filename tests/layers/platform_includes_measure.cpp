// The desktop plumbing knows no measurement.
#include "measure/Angle.h"
