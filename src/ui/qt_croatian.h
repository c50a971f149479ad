// Qt's own texts (dialogs, standard buttons, context menus) in Croatian.
#pragma once

namespace fidu::ui {

// Loads the system's Croatian translation of Qt (Debian: qt6-translations-l10n) into the
// running application; false when it is not installed. Call once, after QApplication exists.
bool InstallQtCroatian();

}  // namespace fidu::ui
