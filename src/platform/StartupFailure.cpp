// SPDX-License-Identifier: MIT
#include "StartupFailure.h"

#include "ShownValue.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// The text between the first pair of double quotes after Mark, where Line holds Mark.
bool QuotedAfter(std::string_view Line, std::string_view Mark, std::string& Quoted)
{
    // From a line such as: Could not load the Qt platform plugin "xcb" in "" even though it was
    // found, this takes xcb and ignores the later quotes. Quoted is left alone where the result is
    // false.
    const std::size_t at = Line.find(Mark);
    if (at == std::string_view::npos)
        return false;
    const std::size_t open = Line.find('"', at + Mark.size());
    // Without this test, open + 1 would wrap from npos to 0 and the search would start again at
    // the front of the line.
    const std::size_t close = open == std::string_view::npos ? open : Line.find('"', open + 1);
    if (close == std::string_view::npos)
        return false;
    Quoted = Line.substr(open + 1, close - open - 1);
    return true;
}

// Splits at commas, trims each item, drops empty ones and sorts the rest: " xcb, wayland,
// minimal." becomes minimal, wayland, xcb.
std::vector<std::string> CommaList(std::string_view Text)
{
    std::vector<std::string> items;
    while (!Text.empty()) {
        const std::size_t comma = Text.find(',');
        std::string_view item = Text.substr(0, comma);
        while (item.starts_with(' '))
            item.remove_prefix(1);
        // The toolkit ends its list with a full stop, which would otherwise stick to the last
        // name.
        while (!item.empty() && (item.back() == '.' || item.back() == ' ' || item.back() == '\r'))
            item.remove_suffix(1);
        if (!item.empty())
            items.emplace_back(item);
        // The last item has no comma after it; npos + 1 would be 0 and take the same text again
        // without end.
        Text = comma == std::string_view::npos ? std::string_view() : Text.substr(comma + 1);
    }
    std::sort(items.begin(), items.end());
    return items;
}

std::string Joined(const std::vector<std::string>& Items, std::string_view Separator)
{
    std::string text;
    for (const std::string& item : Items) {
        if (!text.empty())
            text += Separator;
        text += item;
    }
    return text;
}

bool Contains(const std::vector<std::string>& Items, const std::string& Item)
{
    return std::find(Items.begin(), Items.end(), Item) != Items.end();
}

// What the held output says about the failure, line by line.
struct Observed
{
    std::vector<std::string> missingPlugins; // asked for, not installed
    std::vector<std::string> failedPlugins;  // installed, could not start
    std::vector<std::string> availablePlugins;
    bool xTried = false;
    bool waylandTried = false;
    bool waylandBroke = false;
    bool outOfFiles = false;

    // Sorts one line into at most one of the branches below, by the wording the toolkit and its
    // plugins use. Flags are only ever set, so what one line showed is not undone by a later one.
    void Take(std::string_view Line)
    {
        std::string plugin;
        constexpr std::string_view AvailableMark = "Available platform plugins are:";
        if (QuotedAfter(Line, "Could not find the Qt platform plugin", plugin)) {
            missingPlugins.push_back(plugin);
        } else if (QuotedAfter(Line, "Could not load the Qt platform plugin", plugin)) {
            // A plugin reported several times is kept once, in the order first seen, so that it
            // yields one reason and not several.
            if (!Contains(failedPlugins, plugin))
                failedPlugins.push_back(plugin);
        } else if (Line.find("could not connect to display") != std::string_view::npos) {
            xTried = true;
        } else if (Line.find("Failed to create wl_display") != std::string_view::npos) {
            waylandTried = true;
        } else if (Line.find("The Wayland connection broke") != std::string_view::npos) {
            waylandBroke = true;
        } else if (const std::size_t at = Line.find(AvailableMark); at != std::string_view::npos) {
            availablePlugins = CommaList(Line.substr(at + AvailableMark.size()));
        }
        // Tested apart from the chain above, since these words can end a line that also matches
        // one of its marks.
        if (Line.find("Too many open files") != std::string_view::npos)
            outOfFiles = true;
    }
};

std::string XDisplayNamed(const StartFacts& Facts)
{
    if (!Facts.displayOption.empty())
        return "-display " + ShownValue(Facts.displayOption);
    return "DISPLAY=" + ShownValue(Facts.displayVariable);
}

} // namespace

// Works in two passes: each line goes through Observed::Take, then the reasons are put together
// from what was seen and from Facts. A start that tried both systems may give "cannot open a
// display: no compositor answers at WAYLAND_DISPLAY=wayland-9; no X server answers at DISPLAY=:5".
std::string ExplainFailedStart(std::string_view Messages, const StartFacts& Facts)
{
    Observed seen;
    while (!Messages.empty()) {
        const std::size_t end = Messages.find('\n');
        seen.Take(Messages.substr(0, end));
        // A last line without a newline has been taken by now, so the loop ends on an empty view.
        Messages = end == std::string_view::npos ? std::string_view() : Messages.substr(end + 1);
    }

    // Comes first and returns alone: without free descriptors, plugins fail to load and
    // connections fail to open, so the reasons below would name consequences and not the cause.
    if (Facts.outOfFiles || seen.outOfFiles) {
        std::string line = "cannot start: too many open files";
        if (Facts.fileLimit > 0)
            line += " (the limit is " + std::to_string(Facts.fileLimit) + ", see ulimit -n)";
        return line;
    }

    std::vector<std::string> reasons;
    if (!seen.missingPlugins.empty()) {
        std::vector<std::string> quoted;
        for (const std::string& name : seen.missingPlugins)
            quoted.push_back('"' + ShownValue(name) + '"');
        reasons.push_back("no Qt platform plugin " + Joined(quoted, ", ") +
                          " is installed (available: " + Joined(seen.availablePlugins, ", ") + ")");
    }
    // A loader error is the most exact reason. Without one, xcb and the wayland plugins are passed
    // over here, because the connection messages handled below account for them; another plugin
    // has no such message and gets the general line.
    for (const std::string& name : seen.failedPlugins) {
        if (const auto error = Facts.pluginLoadErrors.find(name);
            error != Facts.pluginLoadErrors.end())
            reasons.push_back("the Qt platform plugin \"" + ShownValue(name) +
                              "\" could not be loaded: " + ShownValue(error->second, 200));
        else if (name != "xcb" && !name.starts_with("wayland"))
            reasons.push_back("the Qt platform plugin \"" + ShownValue(name) +
                              "\" could not start");
    }
    // A connection that broke had been made, so this goes before waylandTried, whose reason says
    // that nothing answers.
    if (seen.waylandBroke)
        reasons.push_back("the Wayland compositor at WAYLAND_DISPLAY=" +
                          ShownValue(Facts.waylandVariable) + " closed the connection");
    else if (seen.waylandTried)
        reasons.push_back(Facts.waylandVariable.empty()
                              ? "no compositor answers, and WAYLAND_DISPLAY is not set"
                              : "no compositor answers at WAYLAND_DISPLAY=" +
                                    ShownValue(Facts.waylandVariable));
    // From the most exact reason to the least: a refusal or a missing screen means that the server
    // did answer, so both must be ruled out before the line says that none does.
    if (seen.xTried && !Facts.xRefusal.empty()) {
        reasons.push_back("the X server at " + XDisplayNamed(Facts) + " refused authorisation: \"" +
                          ShownValue(Facts.xRefusal) + "\"");
    } else if (seen.xTried) {
        // Screens count from 0, so 0 is a real answer here and only a negative number means that
        // no screen is missing.
        if (Facts.missingScreen >= 0)
            reasons.push_back("the X server at " + XDisplayNamed(Facts) + " has no screen " +
                              std::to_string(Facts.missingScreen));
        else if (!Facts.displayOption.empty() || !Facts.displayVariable.empty())
            reasons.push_back("no X server answers at " + XDisplayNamed(Facts));
        else if (!seen.waylandTried)
            reasons.push_back("neither DISPLAY nor WAYLAND_DISPLAY is set");
        else
            reasons.push_back("DISPLAY is not set");
    }
    // Keeps the line from ending at its colon where no message was recognised.
    if (reasons.empty())
        reasons.push_back("no platform plugin could start");
    // The display is left out of the wording only where a missing plugin is the sole reason. A
    // mistyped -platform name alone gives "cannot start: no Qt platform plugin ..."; with a failed
    // X connection besides, there are two reasons and the line begins "cannot open a display: ".
    const bool pluginMissing = !seen.missingPlugins.empty() && reasons.size() == 1;
    return (pluginMissing ? "cannot start: " : "cannot open a display: ") + Joined(reasons, "; ");
}

} // namespace platform
