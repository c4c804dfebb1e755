// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <string>

namespace forms {

// The font that stands in here for a font a window was designed with: a real face of the
// same kind and no wider, so that designed layouts keep their text inside their controls.
// For the narrow classic dialog face that is the first narrow face installed, at its natural
// width; where none is, the desktop's sans-serif, unsqueezed. The height is in
// device-independent pixels, so the text scales with the screen.
QFont SubstituteFont(const std::string& DesignedName, int PixelHeight);

} // namespace forms
