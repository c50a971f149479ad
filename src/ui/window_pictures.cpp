// Pictures of the window's three pages as PNG files.
#include "ui/window_pictures.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>

#include "ui/main_window.h"

namespace fidu::ui {

QStringList SaveWindowPictures(TMainForm& window, const QString& dir) {
    QStringList written;
    QDir().mkpath(dir);
    QTabWidget* pages = window.Pages();
    const int current = pages->currentIndex();
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        // Layout and painting of the new page can wait in the event queue; handling them here lets
        // the grab show that page finished.
        QApplication::processEvents();
        const QString file = QDir(dir).filePath(QString("fidu_page%1.png").arg(i + 1));
        // A picture that fails to save is left out of the list, and later ones keep their numbers.
        if (window.grab().save(file)) written << file;
    }
    pages->setCurrentIndex(current);
    return written;
}

}  // namespace fidu::ui
