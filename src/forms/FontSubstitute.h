#pragma once

#include <QFont>
#include <string>

namespace forms {

// The font that stands in here for a font a window was designed with: a face of the same
// kind and no wider, so that designed layouts keep their text inside their controls. Falls
// back to the desktop's sans-serif where the stand-in is not installed. The height is in
// device-independent pixels, so the text scales with the screen.
QFont SubstituteFont(const std::string& DesignedName, int PixelHeight);

} // namespace forms
