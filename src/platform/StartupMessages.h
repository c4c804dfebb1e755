// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace platform {

// The toolkit's messages during the start, printed on standard error as they come, in the
// toolkit's own format: nothing is held back, so whatever ends the process meanwhile loses
// nothing. Where the toolkit finds no display and gives up, its advice to reinstall is
// replaced by one line that names the cause (ExplainFailedStart), and the process ends with
// exit code 1. A reader that has gone away does not end the process.
//
// Call first in main, before the application object; StartupDone once it exists.
void WatchStartupMessages(const std::string& Program, int Argc, char** Argv);
void StartupDone();

} // namespace platform
