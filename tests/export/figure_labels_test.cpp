// Every figure of every example roof, and of random roofs, reads clean: no recorded text box
// overlaps another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "../core/random_roofs.h"
#include "core/calculation.h"
#include "drawing/figures.h"
#include "drawing/recording_canvas.h"
#include "form/data_file.h"
#include "form/transfer.h"
#include "report/figure_id.h"
#include "report/report.h"
#include "text/utf8.h"

namespace fs = std::filesystem;
using fidu::core::TFiduProracun;
using fidu::drawing::TRecordingCanvas;
using fidu::drawing::TZapis;

namespace {

struct TBox {
    int X, Y, W, H;
    std::string Text;
};

// The boxes of the recorded texts, measured as the recording canvas measures them.
std::vector<TBox> TextBoxes(const TRecordingCanvas& c) {
    std::vector<TBox> boxes;
    for (const TZapis& z : c.Zapisi) {
        if (z.Op != TZapis::Natpis) continue;
        const double n = static_cast<double>(fidu::text::CodePointCount(z.Tekst));
        const int w = static_cast<int>(std::lround(n * c.SirinaZnaka * z.VisinaFonta));
        boxes.push_back({z.Tocke[0].X, z.Tocke[0].Y, w, z.VisinaFonta, z.Tekst});
    }
    return boxes;
}

// "a" over "b" for every pair of texts whose boxes share more than a pixel's edge.
std::vector<std::string> Overlaps(const TRecordingCanvas& c) {
    const std::vector<TBox> b = TextBoxes(c);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < b.size(); ++i)
        for (std::size_t j = i + 1; j < b.size(); ++j) {
            const int w = std::min(b[i].X + b[i].W, b[j].X + b[j].W) - std::max(b[i].X, b[j].X);
            const int h = std::min(b[i].Y + b[i].H, b[j].Y + b[j].H) - std::max(b[i].Y, b[j].Y);
            if (w > 0 && h > 0) out.push_back("\"" + b[i].Text + "\" over \"" + b[j].Text + "\"");
        }
    return out;
}

// The figure codes of a report, in report order.
std::vector<int> ReportFigures(const TFiduProracun& calc) {
    std::vector<int> codes;
    for (const fidu::report::TRepItem& item : calc.Izvjestaj().Items)
        if (item.Kind == fidu::report::rkFigure) codes.push_back(item.Number);
    return codes;
}

// Draws every figure of the calculation in each of the sizes the program uses and reports
// each overlap as a test failure.
void ExpectNoOverlaps(const TFiduProracun& calc, const std::string& roof) {
    const std::vector<fidu::drawing::TPravokutnik> sizes{
        {0, 0, 1600, 900}, {0, 0, 1600, 1000}, {0, 0, 1400, 1500}, {0, 0, 800, 500}};
    for (const int code : ReportFigures(calc))
        for (const auto& r : sizes) {
            TRecordingCanvas c;
            fidu::drawing::PaintFigure(c, r, &calc, fidu::report::FigureFromCode(code).value());
            for (const std::string& o : Overlaps(c))
                ADD_FAILURE() << roof << ", figure " << code << " at " << r.Right << "x" << r.Bottom
                              << ": " << o;
        }
}

}  // namespace

TEST(FigureLabels, ExampleRoofsHaveNoTextOverText) {
    int roofs = 0;
    for (const auto& e : fs::directory_iterator(fs::path(FIDU_SOURCE_DIR) / "examples")) {
        if (e.path().extension() != ".fdu") continue;
        fidu::form::FormModel model = fidu::form::DefaultFormModel();
        fidu::form::LoadDataFile(e.path(), model);
        TFiduProracun calc;
        if (!calc.Run(fidu::form::FormToInput(model))) continue;
        ++roofs;
        ExpectNoOverlaps(calc, e.path().stem().string());
    }
    EXPECT_GE(roofs, 5);
}

TEST(FigureLabels, RandomRoofsHaveNoTextOverText) {
    std::mt19937_64 rng(20261216);
    int roofs = 0;
    for (int i = 0; i < 60; ++i) {
        TFiduProracun calc;
        if (!calc.Run(fidu::core::test::RandomRoof(rng))) continue;
        ++roofs;
        ExpectNoOverlaps(calc, "random roof " + std::to_string(i));
    }
    EXPECT_GT(roofs, 5);
}
