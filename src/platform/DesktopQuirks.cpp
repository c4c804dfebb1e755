// SPDX-License-Identifier: MIT
#include "DesktopQuirks.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

struct Entry
{
    DisplayServer server;
    std::string_view name;
    Quirk quirk;
};

// Each row was seen on the Debian package of that desktop.
constexpr std::array Quirks{
    Entry{DisplayServer::X11, "Fluxbox", Quirk::AnswersFrameRequestOnlyOnceManaged},
};

} // namespace

bool HasQuirk(DisplayServer Server, std::string_view Name, Quirk Which)
{
    return std::any_of(Quirks.begin(), Quirks.end(), [&](const Entry& entry) {
        return entry.server == Server && entry.name == Name && entry.quirk == Which;
    });
}

} // namespace platform
