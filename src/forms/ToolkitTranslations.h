// SPDX-License-Identifier: MIT
#pragma once

class QCoreApplication;

namespace forms {

// Installs the toolkit's own translations for the session's language on Application: what
// the toolkit draws (menus, the error box's button, shortcut names). Where there is none
// for that language, the toolkit's English stays.
void LoadToolkitTranslations(QCoreApplication& Application);

} // namespace forms
