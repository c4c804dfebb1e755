// SPDX-License-Identifier: MIT
#include "Platform.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <ranges>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_aux.h>
#include <xcb/xcb_xrm.h>

namespace platform {

std::string ShownValue(std::string_view Value, std::size_t Limit)
{
    const auto byte = [Value](std::size_t k) {
        return k < Value.size() ? static_cast<unsigned char>(Value[k]) : 0u;
    };
    std::string shown;
    std::size_t i = 0;
    while (i < Value.size() && shown.size() < Limit) {
        // A printable character passes whole: ASCII, or a well-formed UTF-8 sequence that is
        // not a C1 control (U+0080 to U+009F).
        const unsigned lead = byte(i);
        std::size_t length = lead >= 0x20 && lead < 0x7f && lead != '\\' ? 1
                             : lead >= 0xc2 && lead <= 0xf4 ? 2 + (lead >= 0xe0) + (lead >= 0xf0)
                                                            : 0;
        for (std::size_t k = 1; k < length; ++k)
            if ((byte(i + k) & 0xc0) != 0x80 || (lead == 0xc2 && byte(i + 1) < 0xa0))
                length = 0;
        constexpr char Hex[] = "0123456789abcdef";
        shown += length > 0     ? std::string(Value.substr(i, length))
                 : lead == '\\' ? std::string("\\\\")
                                : std::string{'\\', 'x', Hex[lead >> 4], Hex[lead & 15]};
        i += std::max<std::size_t>(length, 1);
    }
    return i < Value.size() ? shown + "..." : shown;
}

namespace {

// A write to a vanished reader or past ulimit -f raises its signal from the writer itself:
// that write just fails. The same signal sent from outside still ends the process.
void EndOnlyBySignalsFromOutside(int Signal, siginfo_t* Info, void* /*Context*/)
{
    if (Info->si_code == SI_USER && Info->si_pid == getpid())
        return;
    std::signal(Signal, SIG_DFL);
    raise(Signal); // delivered once this handler returns
}

} // namespace

void OpenClosedStandardDescriptors()
{
    // Each takes its own number, the lowest free one, since the ones below are open by now.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF)
            open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    struct sigaction failedWrite = {};
    failedWrite.sa_sigaction = EndOnlyBySignalsFromOutside;
    failedWrite.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&failedWrite.sa_mask);
    for (const int signal : {SIGPIPE, SIGXFSZ})
        sigaction(signal, &failedWrite, nullptr);
}

namespace {

char OwnName[] = "protractor";
char* WithOwnName[] = {OwnName, nullptr};

// The name of the toolkit's option, one dash or two, that takes the next argument as value.
std::string_view OptionWithValue(std::string_view Argument)
{
    const std::size_t dashes = Argument.starts_with("--") ? 2 : Argument.starts_with('-');
    const std::string_view name = Argument.substr(dashes);
    for (const std::string_view option :
         {"display", "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "qwindowicon", "qwindowtitle", "style", "stylesheet", "session", "title", "name",
          "visual", "geometry", "qwindowscreen"})
        if (dashes > 0 && name == option)
            return name;
    return {};
}

constexpr std::string_view Usage =
    "Usage: protractor [OPTION]...\n"
    "Measure the angle of a line against the horizontal. Click \"1\" or \"2\", then release\n"
    "the mouse over the drawing area to place that point; the window shows both points'\n"
    "coordinates and the angle in degrees or radians.\n"
    "\n"
    "Options:\n"
    "  -h, --help           show this help and exit\n"
    "      --version        show the version and exit\n"
    "  -display DISPLAY     open the window on this X display (default: $DISPLAY)\n"
    "  -platform NAME       use this display system: xcb (X11) or wayland\n"
    "  -style NAME          draw the controls in this style, for example Fusion\n"
    "\n"
    "The manual: man protractor\n";

// The ratios Value of Name gives, one a screen for QT_SCREEN_SCALE_FACTORS ("[screen=]f;...");
// nothing where Value is malformed.
std::optional<std::vector<double>> Ratios(std::string_view Name, std::string_view Value)
{
    const bool perScreen = Name == "QT_SCREEN_SCALE_FACTORS";
    const double unit = Name.ends_with("DPI") || Name.ends_with("dpi") ? 96 : 1;
    std::vector<double> ratios;
    for (std::size_t begin = 0, end = 0; end != Value.npos; begin = end + 1) {
        end = perScreen ? Value.find(';', begin) : Value.npos;
        std::string_view entry = Value.substr(begin, end == Value.npos ? end : end - begin);
        if (perScreen && entry.find('=') != entry.npos)
            entry.remove_prefix(entry.find('=') + 1);
        if (perScreen && entry.empty())
            continue;
        entry.remove_prefix(std::min(entry.find_first_not_of(" \t\n"), entry.size()));
        entry.remove_suffix(entry.size() - (entry.find_last_not_of(" \t\n") + 1));
        double value = 0;
        const auto [at, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
        if (entry.empty() || error != std::errc() || at != entry.data() + entry.size() ||
            !std::isfinite(value) || value <= 0 ||
            (Name == "QT_FONT_DPI" && value != std::floor(value)))
            return std::nullopt;
        ratios.push_back(value / unit);
    }
    return ratios;
}

// Xft.dpi as the toolkit will read it: from the named screen's root window resources.
std::optional<std::string> XftDpi(const std::string& Display)
{
    int number = 0;
    xcb_connection_t* connection =
        xcb_connect(Display.empty() ? nullptr : Display.c_str(), &number);
    xcb_xrm_database_t* resources = xcb_connection_has_error(connection) != 0
                                        ? nullptr
                                        : xcb_xrm_database_from_resource_manager(
                                              connection, xcb_aux_get_screen(connection, number));
    char* value = nullptr; // stays null where there is no such resource
    if (resources != nullptr)
        xcb_xrm_resource_get_string(resources, "Xft.dpi", nullptr, &value);
    const auto dpi = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    std::free(value);
    xcb_xrm_database_free(resources);
    xcb_disconnect(connection);
    return dpi;
}

std::vector<std::string> PlatformsAsked(int Argc, const char* const* Argv, bool WaylandSession)
{
    return AskedPlatforms(ToolkitOption(Argc, Argv, "platform"),
                          qgetenv("QT_QPA_PLATFORM").toStdString(), WaylandSession);
}

} // namespace

std::string KeepAProgramName(int& Argc, char**& Argv)
{
    if (Argc < 1 || Argv == nullptr) {
        Argc = 1;
        Argv = WithOwnName;
    }
    std::string_view name = Argv[0] != nullptr ? Argv[0] : "";
    name.remove_prefix(name.rfind('/') == name.npos ? 0 : name.rfind('/') + 1);
    if (name.empty()) {
        Argv[0] = OwnName;
        return OwnName;
    }
    return ShownValue(name, 40);
}

std::optional<int> AnswerCommandLine(int Argc, const char* const* Argv, std::string_view Version,
                                     std::FILE* Out)
{
    std::string text;
    for (int i = 1; i < Argc && text.empty(); ++i) {
        const std::string_view argument = Argv[i] != nullptr ? Argv[i] : "";
        if (argument == "--help" || argument == "-h")
            text = Usage;
        else if (argument == "--version")
            text.append("protractor ").append(Version).append("\n");
        i += OptionWithValue(argument).empty() ? 0 : 1;
    }
    if (text.empty())
        return std::nullopt;
    if (std::fwrite(text.data(), 1, text.size(), Out) == text.size() && std::fflush(Out) == 0)
        return 0;
    std::fprintf(stderr, "protractor: cannot write to standard output: %s\n", std::strerror(errno));
    return 1;
}

std::string ToolkitOption(int Argc, const char* const* Argv, std::string_view Name)
{
    std::string value;
    for (int i = 1; i + 1 < Argc; ++i)
        if (OptionWithValue(Argv[i] != nullptr ? Argv[i] : "") == Name && Argv[i + 1] != nullptr)
            value = Argv[++i];
    return value;
}

void SayOnStandardError(std::string_view Text)
{
    while (!Text.empty()) {
        const ssize_t wrote = write(STDERR_FILENO, Text.data(), Text.size());
        if (wrote <= 0 && errno != EINTR)
            break;
        Text.remove_prefix(static_cast<std::size_t>(std::max(wrote, ssize_t{0})));
    }
}

std::optional<std::string> ScaleSettingProblem(std::string_view Name, std::string_view Value,
                                               std::initializer_list<double> Others)
{
    if (Name != "QT_SCALE_FACTOR" && Name != "QT_SCREEN_SCALE_FACTORS" && Name != "QT_FONT_DPI" &&
        Name != "Xft.dpi")
        return std::nullopt;
    const auto ratios = Ratios(Name, Value);
    if (!ratios)
        return Name == "QT_FONT_DPI" ? "not a whole positive number"
                                     : "not a finite positive number";
    const std::vector<double> others =
        Name == "QT_SCALE_FACTOR" ? std::vector<double>(Others) : std::vector<double>{1};
    for (const double ratio : *ratios)
        for (const double other : others)
            if (const double total = ratio * other; total < 1 || total > 4) {
                char problem[128];
                std::snprintf(problem, sizeof problem, "a device pixel ratio of %.3g %s", total,
                              total < 1 ? "leaves pixels that no pointer can reach (the least is 1)"
                                        : "makes the window larger than a screen can hold (the "
                                          "most is 4)");
                return problem;
            }
    return std::nullopt;
}

void DropUnusableScaleSettings(const char* Program, int Argc, const char* const* Argv)
{
    // The ratios of a usable setting; an unusable one is named, and dropped as Drop says.
    const auto read = [Program](const char* Name, const char* Value,
                                std::initializer_list<double> Others, auto Drop) {
        const auto problem = Value ? ScaleSettingProblem(Name, Value, Others) : std::nullopt;
        if (problem) {
            SayOnStandardError(std::string(Program) + ": ignoring " + Name + "=" +
                               ShownValue(Value) + ": " + *problem + "\n");
            Drop();
        }
        return Value && !problem ? Ratios(Name, Value) : std::nullopt;
    };
    const auto unset = [](const char* Name) { return [Name] { unsetenv(Name); }; };
    // QT_FONT_DPI, else the desktop's Xft.dpi, which an unusable one overrules.
    auto ratios = read("QT_FONT_DPI", std::getenv("QT_FONT_DPI"), {1}, unset("QT_FONT_DPI"));
    // Read unless Wayland comes first by name or by the session: WAYLAND_DISPLAY alone does
    // not count here, as Qt falls back to X where no compositor answers it.
    if (!ratios &&
        PlatformsAsked(Argc, Argv, qgetenv("XDG_SESSION_TYPE") == "wayland").front() == "xcb") {
        const auto xft = XftDpi(ToolkitOption(Argc, Argv, "display"));
        ratios = read("Xft.dpi", xft ? xft->c_str() : nullptr, {1},
                      [] { setenv("QT_FONT_DPI", "96", 1); });
    }
    std::vector<double> all = ratios.value_or(std::vector<double>{1});
    // A screen's own factor stands in for the font resolution's ratio on that screen.
    const auto screens = read("QT_SCREEN_SCALE_FACTORS", std::getenv("QT_SCREEN_SCALE_FACTORS"),
                              {1}, unset("QT_SCREEN_SCALE_FACTORS"));
    if (screens)
        all.insert(all.end(), screens->begin(), screens->end());
    const auto [least, most] = std::minmax_element(all.begin(), all.end());
    read("QT_SCALE_FACTOR", std::getenv("QT_SCALE_FACTOR"), {*least, *most},
         unset("QT_SCALE_FACTOR"));
}

namespace {

// The address space a start is given at least: a start took 102 to 104 MiB under a limit.
constexpr long LeastMemoryKiB = 128 * 1024;

bool starting = true;
std::string programName;
QString pluginFolder; // -platformpluginpath, else QT_QPA_PLATFORM_PLUGIN_PATH
StartFacts facts;

// Finds each platform asked for among the keys of the plugins in the toolkit's folders (the
// first has it, as for the toolkit), and asks the loader why it does not load.
void AskThePluginFolders()
{
    QStringList available;
    for (const QString& folder :
         {pluginFolder, QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms"})
        for (const QFileInfo& file :
             folder.isEmpty() ? QFileInfoList() : QDir(folder).entryInfoList(QDir::Files))
            for (const auto& key :
                 QPluginLoader(file.filePath()).metaData()[u"MetaData"][u"Keys"].toArray()) {
                available.append(key.toString());
                for (StartFacts::Platform& platform : facts.platforms)
                    if (!platform.loadError &&
                        key.toString().toLower().toStdString() == platform.name) {
                        const std::string path = file.filePath().toStdString();
                        void* plugin = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
                        // "path: library: cannot open shared object file: ..." names the library.
                        const std::string error = plugin ? dlclose(plugin), "" : dlerror();
                        platform.loadError =
                            error.substr(error.starts_with(path + ": ") ? path.size() + 2 : 0);
                    }
            }
    available.removeDuplicates();
    facts.available = ShownValue(available.join(", ").toStdString(), 200);
}

// Connects to the X display once more, catching on standard error the words a refusing
// server gives, which libxcb writes there.
void AskTheXServer()
{
    const std::string& name =
        facts.displayOption.empty() ? facts.displayVariable : facts.displayOption;
    int words[2];
    if (name.empty() || pipe2(words, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    const int standardError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    dup2(words[1], STDERR_FILENO);
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(name.c_str(), &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    dup2(standardError, STDERR_FILENO);
    std::string said(512, '\0');
    said.resize(
        static_cast<std::size_t>(std::max(read(words[0], said.data(), said.size()), ssize_t{0})));
    for (const int fd : {standardError, words[0], words[1]})
        close(fd);
    facts.xAnswers = error == 0;
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
        facts.missingScreen = screen;
    else if (error != 0)
        facts.xRefusal = said.substr(0, said.find_last_not_of(" \n\r\t") + 1);
}

// Whether a compositor answers at WAYLAND_DISPLAY's socket (default wayland-0).
bool CompositorAnswers()
{
    const std::string name = facts.waylandVariable.empty() ? "wayland-0" : facts.waylandVariable;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string path = name.starts_with('/') || !runtime ? name : runtime + ("/" + name);
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    if (!path.starts_with('/') || path.size() >= sizeof address.sun_path)
        return false;
    path.copy(address.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answers = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}

// The process's limit on Resource, in Units; 0 where there is none.
long Limit(int Resource, rlim_t Unit)
{
    rlimit value{};
    return getrlimit(Resource, &value) == 0 && value.rlim_cur != RLIM_INFINITY
               ? static_cast<long>(value.rlim_cur / Unit)
               : 0L;
}

// Whether fewer than Needed more files can be opened.
bool OutOfFiles(int Needed)
{
    const int file = Needed > 0 ? open("/dev/null", O_RDONLY | O_CLOEXEC) : -1;
    if (file < 0)
        return Needed > 0 && (errno == EMFILE || errno == ENFILE);
    const bool out = OutOfFiles(Needed - 1);
    close(file);
    return out;
}

// Whether a thread starts now, as the toolkit starts one: with the default stack.
bool AThreadStarts()
{
    pthread_t thread{};
    if (pthread_create(
            &thread, nullptr, [](void*) -> void* { return nullptr; }, nullptr) != 0)
        return false;
    pthread_join(thread, nullptr);
    return true;
}

[[noreturn]] void ExplainAndExit()
{
    facts.outOfFiles = facts.outOfFiles || OutOfFiles(1);
    facts.fileLimit = Limit(RLIMIT_NOFILE, 1);
    if (!facts.outOfFiles && !facts.tooLittleMemory && !facts.noThread) {
        AskThePluginFolders();
        // Only where the toolkit asked it: a server that never answers would hold the start.
        if (std::ranges::any_of(facts.platforms, [](auto& p) { return p.name == "xcb"; }))
            AskTheXServer();
        facts.compositorAnswers = CompositorAnswers();
    }
    SayOnStandardError(programName + ": " + ExplainFailedStart(facts) + "\n");
    std::_Exit(1);
}

void Handler(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    // The toolkit gives up here, for want of a display: the one way it ends on its own.
    if (Type == QtFatalMsg && starting)
        ExplainAndExit();
    const QByteArray text = (qFormatLogMessage(Type, Context, Message) + u'\n').toLocal8Bit();
    SayOnStandardError({text.constData(), static_cast<std::size_t>(text.size())});
    // A warning may be of a thread that failed to start, which the toolkit would wait for
    // forever: asked of the system, not read from the text.
    if (starting && Type != QtDebugMsg && Type != QtInfoMsg && !AThreadStarts()) {
        facts.noThread = true;
        ExplainAndExit();
    }
}

} // namespace

void WatchStartupMessages(const std::string& Program, int Argc, char** Argv)
{
    programName = Program;
    facts.displayOption = ToolkitOption(Argc, Argv, "display");
    facts.displayVariable = qEnvironmentVariable("DISPLAY").toStdString();
    facts.waylandVariable = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
    const std::string folder = ToolkitOption(Argc, Argv, "platformpluginpath");
    pluginFolder = folder.empty() ? qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")
                                  : QString::fromStdString(folder);
    for (const std::string& name : PlatformsAsked(Argc, Argv,
                                                  qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                                                      qgetenv("XDG_SESSION_TYPE") == "wayland"))
        facts.platforms.push_back({name, std::nullopt});
    qInstallMessageHandler(Handler);
    // A start takes a dozen descriptors; short of them, a library would trap without a word.
    facts.outOfFiles = OutOfFiles(16);
    // Short of memory, the toolkit fails part-way and waits forever for what failed.
    facts.memoryLimitKiB = Limit(RLIMIT_AS, 1024);
    facts.tooLittleMemory = facts.memoryLimitKiB > 0 && facts.memoryLimitKiB < LeastMemoryKiB;
    if (facts.outOfFiles || facts.tooLittleMemory)
        ExplainAndExit();
}

void StartupDone()
{
    starting = false;
}

std::vector<std::string> AskedPlatforms(std::string_view Option, std::string_view Variable,
                                        bool WaylandSession)
{
    std::vector<std::string> names;
    for (const auto entry : std::views::split(Option.empty() ? Variable : Option, ';'))
        if (const std::string name(entry.begin(), std::ranges::find(entry, ':')); !name.empty())
            names.push_back(QString::fromStdString(name).toLower().toStdString());
    using Names = std::vector<std::string>;
    return !names.empty() ? names : WaylandSession ? Names{"wayland", "xcb"} : Names{"xcb"};
}

std::string ExplainFailedStart(const StartFacts& Facts)
{
    if (Facts.tooLittleMemory)
        return "cannot start: the memory limit is " + std::to_string(Facts.memoryLimitKiB) +
               " KiB, below the " + std::to_string(LeastMemoryKiB) +
               " KiB a start takes (see ulimit -v)";
    if (Facts.noThread)
        return "cannot start: no thread could be started" +
               (Facts.memoryLimitKiB > 0
                    ? " (the memory limit is " + std::to_string(Facts.memoryLimitKiB) +
                          " KiB, see ulimit -v)"
                    : "");
    if (Facts.outOfFiles)
        return "cannot start: too many open files" +
               (Facts.fileLimit > 0
                    ? " (the limit is " + std::to_string(Facts.fileLimit) + ", see ulimit -n)"
                    : "");
    const std::string x = Facts.displayOption.empty()
                              ? "DISPLAY=" + ShownValue(Facts.displayVariable)
                              : "-display " + ShownValue(Facts.displayOption);
    const std::string server = "the X server at " + x;
    const bool noX = Facts.displayOption.empty() && Facts.displayVariable.empty(),
               noWayland = Facts.waylandVariable.empty();
    const std::string wayland =
        noWayland ? "wayland-0" : "WAYLAND_DISPLAY=" + ShownValue(Facts.waylandVariable);
    std::string missing, reasons;
    const auto add = [&](const std::string& reason) { // each once: wayland-egl's is wayland's
        if (("; " + reasons + "; ").find("; " + reason + "; ") == std::string::npos)
            reasons.append(reasons.empty() ? "" : "; ").append(reason);
    };
    for (const auto& [name, loadError] : Facts.platforms)
        if (!loadError)
            missing.append(missing.empty() ? "\"" : ", \"").append(ShownValue(name)).append("\"");
        else if (!loadError->empty())
            add("the Qt platform plugin \"" + ShownValue(name) +
                "\" could not be loaded: " + ShownValue(*loadError, 200));
        else if (name.starts_with("wayland"))
            add(Facts.compositorAnswers
                    ? "a compositor answers at " + wayland + ", but Qt could not start on it"
                : !noWayland ? "no compositor answers at " + wayland
                : noX        ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                             : "no compositor answers, and WAYLAND_DISPLAY is not set");
        else if (name != "xcb")
            add("the Qt platform plugin \"" + ShownValue(name) + "\" could not start");
        else
            add(!Facts.xRefusal.empty()
                    ? server + " refused authorisation: \"" + ShownValue(Facts.xRefusal) + "\""
                : Facts.missingScreen >= 0
                    ? server + " has no screen " + std::to_string(Facts.missingScreen)
                : Facts.xAnswers ? server + " answers, but Qt could not start on it"
                : !noX           ? "no X server answers at " + x
                : noWayland      ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                                 : "DISPLAY is not set");
    if (!missing.empty())
        missing = "no Qt platform plugin " + missing +
                  " is installed (available: " + Facts.available + ")";
    // Only plugins that are not there: no display was tried.
    return (reasons.empty() ? "cannot start: " : "cannot open a display: ") +
           (missing.empty() || reasons.empty() ? missing + reasons : missing + "; " + reasons);
}

QRect FitWithin(QRect Outer, QRect Available)
{
    if (Available.isEmpty())
        return Outer;
    const int width = std::min(Outer.width(), Available.width());
    const int height = std::min(Outer.height(), Available.height());
    return {std::clamp(Outer.x(), Available.x(), Available.x() + Available.width() - width),
            std::clamp(Outer.y(), Available.y(), Available.y() + Available.height() - height),
            width, height};
}

int StepBase(int Size, double Ratio)
{
    const int step = qRound(Ratio);
    const int device = qRound(Size * Ratio);
    if (step <= 1)
        return 0;
    for (int base = 0; base < Size && qRound(base * Ratio) <= device; ++base)
        if ((device - qRound(base * Ratio)) % step == 0)
            return base;
    return Size;
}

void KeepOnScreen(QWidget& Window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const QPoint corner = Window.pos();
    const QScreen* screen = QGuiApplication::screenAt(corner);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        // The work area the window manager publishes, held to the screen.
        const QRect area = screen->availableGeometry() & screen->geometry();
        const QRect outer = FitWithin(QRect(corner, Window.size().grownBy(FrameAllowance)),
                                      area.isEmpty() ? screen->geometry() : area);
        Window.resize(outer.size().shrunkBy(FrameAllowance).expandedTo(QSize(1, 1)));
        Window.move(outer.topLeft());
    }
    // Unset, Qt's base is -1 scaled, which some managers read as huge. A widget hands its
    // base on only to an existing native window, and never a base of 0: both are set.
    Window.winId();
    QWindow& window = *Window.windowHandle();
    const auto keepSteps = [&Window, &window](QSize Size) {
        const double ratio = window.devicePixelRatio();
        const QSize base(StepBase(Size.width(), ratio), StepBase(Size.height(), ratio));
        Window.setBaseSize(base);
        window.setBaseSize(base);
    };
    keepSteps(Window.size());
    // Moved to a screen of another ratio, an X11 window keeps its device size: the X server
    // is asked for the logical size in the new ratio, which holds whatever order the toolkit
    // reports the change in.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QObject::connect(
        &window, &QWindow::screenChanged, &Window,
        [&Window, &window, keepSteps, x11, ratio = window.devicePixelRatio()]() mutable {
            const double now = window.devicePixelRatio();
            if (now == ratio || x11 == nullptr)
                return;
            xcb_connection_t* connection = x11->connection();
            const auto native = static_cast<xcb_window_t>(Window.winId());
            xcb_get_geometry_reply_t* device =
                xcb_get_geometry_reply(connection, xcb_get_geometry(connection, native), nullptr);
            if (device == nullptr)
                return;
            const QSize size(qRound(device->width / ratio), qRound(device->height / ratio));
            std::free(device);
            ratio = now;
            keepSteps(size); // the steps first: a manager fits the request to them
            const std::uint32_t wanted[] = {
                static_cast<std::uint32_t>(qRound(size.width() * now)),
                static_cast<std::uint32_t>(qRound(size.height() * now))};
            xcb_configure_window(connection, native,
                                 XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, wanted);
            xcb_flush(connection);
        });
}

} // namespace platform
