#include "StartupFailure.h"

#include <algorithm>
#include <string_view>

namespace platform {
namespace {

// The text between the first pair of double quotes after Prefix, where Message starts so.
bool QuotedAfter(std::string_view Message, std::string_view Prefix, std::string& Quoted)
{
    if (!Message.starts_with(Prefix))
        return false;
    const std::size_t open = Message.find('"', Prefix.size());
    const std::size_t close = open == std::string_view::npos ? open : Message.find('"', open + 1);
    if (close == std::string_view::npos)
        return false;
    Quoted = Message.substr(open + 1, close - open - 1);
    return true;
}

std::vector<std::string> CommaList(std::string_view Text)
{
    std::vector<std::string> items;
    while (!Text.empty()) {
        const std::size_t comma = Text.find(',');
        std::string_view item = Text.substr(0, comma);
        while (item.starts_with(' '))
            item.remove_prefix(1);
        while (!item.empty() && (item.back() == '.' || item.back() == ' ' || item.back() == '\n'))
            item.remove_suffix(1);
        if (!item.empty())
            items.emplace_back(item);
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

} // namespace

void StartupFailure::Observe(const std::string& Message)
{
    std::string plugin;
    constexpr std::string_view AvailableMark = "Available platform plugins are:";
    if (QuotedAfter(Message, "Could not find the Qt platform plugin", plugin)) {
        missingPlugins.push_back(plugin);
    } else if (QuotedAfter(Message, "Could not load the Qt platform plugin", plugin)) {
        if (plugin != "xcb" && !plugin.starts_with("wayland"))
            failedPlugins.push_back(plugin);
    } else if (Message.starts_with("could not connect to display")) {
        xTried = true;
    } else if (Message.starts_with("Failed to create wl_display")) {
        waylandTried = true;
    } else if (const std::size_t at = Message.find(AvailableMark); at != std::string::npos) {
        availablePlugins = CommaList(std::string_view(Message).substr(at + AvailableMark.size()));
    }
}

std::string StartupFailure::Explain() const
{
    std::vector<std::string> reasons;
    if (!missingPlugins.empty()) {
        std::vector<std::string> quoted;
        for (const std::string& name : missingPlugins)
            quoted.push_back('"' + name + '"');
        reasons.push_back("no Qt platform plugin " + Joined(quoted, ", ") +
                          " is installed (available: " + Joined(availablePlugins, ", ") + ")");
    }
    for (const std::string& name : failedPlugins)
        reasons.push_back("the Qt platform plugin \"" + name + "\" could not start");
    if (waylandTried)
        reasons.push_back(waylandVariable.empty()
                              ? "no compositor answers, and WAYLAND_DISPLAY is not set"
                              : "no compositor answers at WAYLAND_DISPLAY=" + waylandVariable);
    if (xTried) {
        if (!displayOption.empty())
            reasons.push_back("no X server answers at -display " + displayOption);
        else if (!displayVariable.empty())
            reasons.push_back("no X server answers at DISPLAY=" + displayVariable);
        else if (!waylandTried)
            reasons.push_back("neither DISPLAY nor WAYLAND_DISPLAY is set");
        else
            reasons.push_back("DISPLAY is not set");
    }
    if (reasons.empty())
        return "cannot open a display: no platform plugin could start";
    const bool pluginMissing = !missingPlugins.empty() && reasons.size() == 1;
    return (pluginMissing ? "cannot start: " : "cannot open a display: ") + Joined(reasons, "; ");
}

} // namespace platform
