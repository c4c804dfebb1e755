#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {

// What the program knew of its surroundings when its start failed.
struct StartFacts
{
    // The X display named with -display on the command line, if any.
    std::string displayOption;
    // DISPLAY and WAYLAND_DISPLAY as the program found them; empty when not set.
    std::string displayVariable;
    std::string waylandVariable;
    // Why the loader refused a platform plugin that exists, by plugin name (the dynamic
    // loader's own words, naming the library it lacks).
    std::map<std::string, std::string> pluginLoadErrors;
    // The process had used up its open files when the start failed.
    bool outOfFiles = false;
    long fileLimit = 0;
};

// The one line that says why the start failed, without the program's name, and whether its
// cause is known: where it is not, the user needs the held output after it.
struct Explanation
{
    std::string line;
    bool causeKnown = false;
};

// Reads what was written to standard error during the failed start, the toolkit's messages
// and the display libraries' own complaints alike, and names the cause: no display, no
// server, a server that refused authorisation, no such plugin, a plugin that could not be
// loaded, too many open files, a Wayland compositor that is gone.
Explanation ExplainFailedStart(std::string_view HeldOutput, const StartFacts& Facts);

} // namespace platform
