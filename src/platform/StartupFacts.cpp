// SPDX-License-Identifier: MIT
#include "StartupFacts.h"

#include "X11Screens.h"

#include <QLibraryInfo>
#include <QString>
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {
namespace {

// The dynamic loader's own reason why an installed platform plugin could not be loaded,
// for each plugin the toolkit says it found but could not load.
void AskTheLoader(StartFacts& Facts, const std::string& Held)
{
    const std::string folder =
        QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms/";
    constexpr std::string_view Mark = "Could not load the Qt platform plugin \"";
    // Goes through each mention of the mark; a plugin named twice just writes the same map entry
    // again.
    for (std::size_t at = Held.find(Mark); at != std::string::npos; at = Held.find(Mark, at + 1)) {
        const std::size_t start = at + Mark.size();
        const std::string name = Held.substr(start, Held.find('"', start) - start);
        // The first file that exists decides: "wayland" gets libqwayland-generic.so only where
        // there is no libqwayland.so.
        for (const std::string& file : {"libq" + name + ".so", "libq" + name + "-generic.so"}) {
            const std::string path = folder + file;
            if (access(path.c_str(), F_OK) != 0)
                continue;
            // Loading the plugin again makes the loader repeat its reason for dlerror. One that
            // loads now gets no entry, so ExplainFailedStart gives no loader error for it.
            if (void* plugin = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL)) {
                dlclose(plugin);
            } else if (const char* error = dlerror()) {
                std::string reason = error;
                // "path: library: cannot open shared object file: ..." names the library.
                if (reason.starts_with(path + ": "))
                    reason.erase(0, path.size() + 2);
                Facts.pluginLoadErrors[name] = reason;
            }
            break;
        }
    }
}

bool OutOfFiles()
{
    const int probe = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (probe >= 0) {
        close(probe);
        return false;
    }
    // EMFILE is the process's own limit, ENFILE the whole system's. Any other error from the probe
    // is no sign of running out.
    return errno == EMFILE || errno == ENFILE;
}

} // namespace

void GatherFailedStartFacts(StartFacts& Facts, const std::string& HeldOutput)
{
    Facts.outOfFiles = OutOfFiles();
    // With no limit set, or none to be read, fileLimit stays as it was; at 0 the message leaves
    // the number out.
    if (rlimit limit{}; getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        Facts.fileLimit = static_cast<long>(limit.rlim_cur);
    AskTheLoader(Facts, HeldOutput);
    // The option goes before the variable, as in XDisplayNamed, so the screen looked up belongs to
    // the display that the message names.
    Facts.missingScreen =
        MissingX11Screen(Facts.displayOption.empty() ? Facts.displayVariable : Facts.displayOption);
}

} // namespace platform
