// SPDX-License-Identifier: MIT
#include "X11Screens.h"

#include <xcb/xcb.h>

namespace platform {

int MissingX11Screen(const std::string& DisplayName)
{
    const std::size_t colon = DisplayName.rfind(':');
    if (colon == std::string::npos || DisplayName.find('.', colon) == std::string::npos)
        return -1;
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(DisplayName.c_str(), &screen);
    // libxcb connects, then closes again when the server lacks the screen asked for.
    const int missing =
        xcb_connection_has_error(connection) == XCB_CONN_CLOSED_INVALID_SCREEN ? screen : -1;
    xcb_disconnect(connection);
    return missing;
}

} // namespace platform
