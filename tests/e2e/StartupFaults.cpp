// SPDX-License-Identifier: MIT
// Injected with LD_PRELOAD into the program under test: the X connection, as the display
// libraries open it, misbehaves as PROTRACTOR_FAULT says, after printing a line of its own
// to standard error, as a failing library does.
//   exit    exit(3), as Xlib does when the connection breaks during the start
//   abort   abort()
//   print   only the line; the connection is then made as usual
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

struct xcb_connection_t;

extern "C" xcb_connection_t* xcb_connect(const char* Display, int* Screen) {
    const char* fault = std::getenv("PROTRACTOR_FAULT");
    std::fprintf(stderr, "fault injection: %s in xcb_connect\n", fault ? fault : "none");
    std::fflush(stderr);
    if (fault != nullptr && std::strcmp(fault, "exit") == 0)
        std::exit(3);
    if (fault != nullptr && std::strcmp(fault, "abort") == 0)
        std::abort();
    using Connect = xcb_connection_t* (*)(const char*, int*);
    const auto real = reinterpret_cast<Connect>(dlsym(RTLD_NEXT, "xcb_connect"));
    return real(Display, Screen);
}
