// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// Opens standard input, output and error on /dev/null where the process was started with
// them closed, as some launchers and services do. Otherwise the next file or connection
// the process opens would take their numbers, and a message meant for standard error would
// be written into it. Call it first, before anything opens a file.
void OpenClosedStandardDescriptors();

} // namespace platform
