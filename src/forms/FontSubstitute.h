// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QStringList>
#include <optional>
#include <string>

namespace forms {

// The font that stands in here for a font a window was designed with: a real face of the
// same kind and no wider, so that designed layouts keep their text inside their controls.
// For the narrow classic dialog face that is the first narrow face installed, at its natural
// width; where none is, the desktop's sans-serif, unsqueezed. The height is in
// device-independent pixels, so the text scales with the screen.
QFont SubstituteFont(const std::string& DesignedName, int PixelHeight);

// Real narrow sans-serif faces, the preferred first: what a text that must fit a narrow box
// tries before any synthetic squeeze.
const QStringList& NarrowFaces();

// Whether the face that Font gives is one of them.
bool IsNarrow(const QFont& Font);

// Font in the narrow face Family, where fontconfig has it or a face that it makes a metric
// alias of it; nothing otherwise.
std::optional<QFont> InNarrowFace(QFont Font, const QString& Family);

} // namespace forms
