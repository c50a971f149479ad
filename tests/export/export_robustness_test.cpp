// Random roofs through every export: for a sample of the roofs the run accepts, the Word
// document, the DXF drawing, the IFC model and every figure of the report are written whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "../core/random_roofs.h"
#include "core/calculation.h"
#include "emf_records.h"
#include "export/dxf_roof.h"
#include "export/figure_metafile.h"
#include "export/ifc_roof.h"
#include "export/word_export.h"
#include "report/figure_id.h"
#include "text/file_io.h"

namespace fs = std::filesystem;
using namespace fidu;

namespace {

// Widths need not be real to exercise every writer.
int HalfHeightPerByte(const std::string& s, int heightPx, bool) {
    return static_cast<int>(s.size()) * heightPx / 2;
}

}  // namespace

TEST(ExportRobustness, EveryExportOfASampleOfRandomRoofs) {
    const fs::path dir = fs::temp_directory_path() /
                         ("fidu-export-robustness-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    std::mt19937_64 rng(20261216);  // the roofs of the core robustness test
    core::TFiduProracun calc;
    int accepted = 0, exported = 0;
    for (int i = 0; i < 150 && exported < 6; ++i) {
        if (!calc.Run(core::test::RandomRoof(rng)) || accepted++ % 5 != 0) continue;
        ++exported;
        const fs::path docx = dir / "r.docx", dxf = dir / "r.dxf", ifc = dir / "r.ifc";
        ASSERT_NO_THROW(exporter::ExportWord(calc, docx, nullptr, HalfHeightPerByte)) << i;
        ASSERT_NO_THROW(exporter::ExportDxf(calc, dxf)) << i;
        ASSERT_NO_THROW(exporter::ExportIfc(calc, ifc)) << i;
        EXPECT_EQ(text::ReadFileBytes(docx).substr(0, 2), "PK") << i;
        const std::string d = text::ReadFileBytes(dxf);
        EXPECT_TRUE(d.ends_with("  0\r\nEOF\r\n")) << i;
        const std::string f = text::ReadFileBytes(ifc);
        EXPECT_NE(f.find("END-ISO-10303-21;"), std::string::npos) << i;
        for (const report::TRepItem& item : calc.Izvjestaj().Items) {
            if (item.Kind != report::rkFigure) continue;
            const std::optional<report::TFigureId> figure = report::FigureFromCode(item.Number);
            if (!figure) continue;
            const fs::path emf = dir / "s.emf";
            ASSERT_NO_THROW(
                exporter::SaveFigureMetafile(emf, calc, *figure, 1600, 1000, HalfHeightPerByte))
                << i << " " << item.Number;
            EXPECT_TRUE(exporter::test::IsValidEmf(text::ReadFileBytes(emf))) << i;
        }
    }
    fs::remove_all(dir);
    EXPECT_GE(exported, 3);
}
