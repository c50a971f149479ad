// fidu: the program entry of the window.
#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <clocale>
#include <cstdio>

#include "ui/main_window.h"
#include "ui/qt_croatian.h"
#include "ui/temp_exports.h"
#include "ui/window_pictures.h"

namespace {

void PrintError(const QString& message) {
    std::fputs((message + '\n').toUtf8().constData(), stderr);
}

// Hidden option for checking the layout without a person: "--screenshot DIR" calculates the
// default roof, saves a picture of each page into DIR and quits (exit 1 when nothing was saved).
int SaveScreenshots(fidu::ui::TMainForm& window, const QString& dir) {
    window.ShowError = PrintError;
    window.Calculate();
    const QStringList files = fidu::ui::SaveWindowPictures(window, dir);
    for (const QString& f : files) PrintError(f);
    return files.isEmpty() ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Qt takes the C locale from the environment; keep C-library number handling neutral.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("FIDU - drvena krovišta");

    // Qt's own dialogs and buttons in Croatian, from the system's Qt translations.
    if (!fidu::ui::InstallQtCroatian())
        PrintError(
            "Hrvatski prijevod Qt-a (qtbase_hr.qm) nije pronađen; dijalozi su na engleskom.");
    QLocale::setDefault(QLocale(QLocale::Croatian, QLocale::Croatia));

    // Documents exported only to be shown are kept for a day.
    fidu::ui::RemoveOldTemporaryExports(fidu::ui::TemporaryExportFolder(),
                                        QDateTime::currentDateTime());

    fidu::ui::TMainForm window;
    window.show();

    const QStringList args = QApplication::arguments();
    const qsizetype at = args.indexOf("--screenshot");
    if (at >= 0) {
        if (at + 1 >= args.size()) {
            PrintError("Nedostaje mapa za slike: --screenshot MAPA");
            return 2;
        }
        return SaveScreenshots(window, args.at(at + 1));
    }
    return QApplication::exec();
}
