#pragma once

#include <string>
#include <vector>

namespace platform {

// What the toolkit reported while it looked for a way onto the screen, and the one line that
// tells the user why it found none.
struct StartupFailure
{
    // The X display named with -display on the command line, if any.
    std::string displayOption;
    // DISPLAY and WAYLAND_DISPLAY as the program found them; empty when not set.
    std::string displayVariable;
    std::string waylandVariable;

    // Platform plugins asked for that do not exist.
    std::vector<std::string> missingPlugins;
    // Plugins that exist but could not start, other than X and Wayland, which say why.
    std::vector<std::string> failedPlugins;
    // The platform plugins that are installed, as the toolkit listed them.
    std::vector<std::string> availablePlugins;
    bool xTried = false;
    bool waylandTried = false;

    // Takes in one of the toolkit's messages, keeping what it says about the failure.
    void Observe(const std::string& Message);

    // "cannot open a display: ..." or "no Qt platform plugin ...", without program name.
    std::string Explain() const;
};

} // namespace platform
