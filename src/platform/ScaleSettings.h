// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The toolkit's scale and font resolution settings from the environment, checked before the
// toolkit reads them: QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS and QT_FONT_DPI. A value that
// is not a finite positive number, or would make the window smaller than its text can be
// read or larger than any screen, is not usable.
//
// Why Value is not usable for the setting Name, or nothing where it is (or where Name is
// none of those settings).
std::optional<std::string> ScaleSettingProblem(std::string_view Name, std::string_view Value);

// Removes each unusable setting from the environment, with one line on standard error that
// names it and its value, so that the window opens as it would without it.
void DropUnusableScaleSettings(const char* Program);

} // namespace platform
