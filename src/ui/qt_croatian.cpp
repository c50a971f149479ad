// The Croatian catalogue of Qt's own texts, installed for the application's lifetime.
#include "ui/qt_croatian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace fidu::ui {

bool InstallQtCroatian() {
    // Owned by the application object, so it lives as long as the texts are needed.
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Croatian, QLocale::Croatia), "qtbase", "_",
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    return true;
}

}  // namespace fidu::ui
