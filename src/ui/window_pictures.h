// Pictures of the window's three pages as PNG files, for looking at the layout.
#pragma once

#include <QString>
#include <QStringList>

namespace fidu::ui {

class TMainForm;

// Shows each page in turn and saves it as DIR/fidu_page<n>.png (n from 1); returns the files
// written. The window must be shown.
QStringList SaveWindowPictures(TMainForm& window, const QString& dir);

}  // namespace fidu::ui
