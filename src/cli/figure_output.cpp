// Figure codes from the command line, and the metafiles written for them.
#include "cli/figure_output.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "core/calculation.h"
#include "export/figure_metafile.h"
#include "export/word_export.h"

namespace fidu::cli {

namespace {

constexpr int kWidth = 1600, kHeight = 1000;  // pixels, as the window saves pictures

// "Arial" as the screen draws it (Liberation Sans where Arial is missing), without kerning
// like GDI's text output.
int QtTextWidth(const std::string& utf8, int heightPx, bool bold) {
    QFont f;
    f.setFamilies({"Arial", "Liberation Sans"});
    f.setPixelSize(heightPx < 1 ? 1 : heightPx);
    f.setBold(bold);
    f.setKerning(false);
    return QFontMetrics(f).horizontalAdvance(QString::fromUtf8(utf8));
}

// Font metrics need an application object (a display they do not); it keeps its arguments.
struct TFontApp {
    int argc = 1;
    char name[10] = "fidu-calc";
    char* argv[2] = {name, nullptr};
    QGuiApplication app{argc, argv};
};

// Qt's warnings about a desktop it does not need (no runtime folder and the like) are noise
// on a command line; errors still reach stderr.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fputs((message + '\n').toUtf8().constData(), stderr);
}

std::unique_ptr<TFontApp> StartFonts() {
    if (QGuiApplication::instance()) return nullptr;
    qInstallMessageHandler(QuietQtMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    auto fonts = std::make_unique<TFontApp>();
    // Qt takes the C locale from the environment; keep C-library number handling neutral.
    std::setlocale(LC_NUMERIC, "C");
    return fonts;
}

}  // namespace

std::optional<report::TFigureId> ParseFigureCode(const std::string& text) {
    int code = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, code);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return report::FigureFromCode(code);
}

void WriteFigures(const core::TFiduProracun& calc, const std::vector<TFigureRequest>& figures) {
    if (figures.empty()) return;
    for (const TFigureRequest& f : figures)
        if (f.Figure.Model != report::TFigureModel::Roof && !calc.Model(f.Figure.Model))
            throw std::runtime_error("Slika " + std::to_string(report::FigureCode(f.Figure)) +
                                     " ne postoji za ovo krovište (nema modela podrožnice).");
    const std::unique_ptr<TFontApp> fonts = StartFonts();
    for (const TFigureRequest& f : figures)
        exporter::SaveFigureMetafile(f.File, calc, f.Figure, kWidth, kHeight, QtTextWidth);
}

void WriteWord(const core::TFiduProracun& calc, const std::string& file) {
    const std::unique_ptr<TFontApp> fonts = StartFonts();
    exporter::ExportWord(calc, file, nullptr, QtTextWidth);
}

}  // namespace fidu::cli
