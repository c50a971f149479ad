// The exported files of the example roofs against golden files, so that a restructuring of the
// calculation leaves every export byte for byte as it was. Regenerate with
// tests/export/update_golden.sh and read every change before committing it.
//
// Read by hand before the goldens were committed:
// - zadani_krov.dxf: outer walls 1230 × 1260 cm (plan dimensions "1230", "1260"), 18 rafters
//   drawn in the plan at e = 1320/17 = 77.6 cm ("N = 2x18, e = 78 cm"), post height "319".
// - every .dxf: each timber-bill row equals chapter 13 of the report golden
//   (tests/cli/golden/<stem>.txt), except that the 2.8 cm wide small ties and wind braces
//   print "2.8" here and "3" in the report.
// - every .ifc: members per tag equal the pieces of that bill (36 rafters, 2 purlins, 2 wall
//   plates, 6 posts, 6 sole pieces, 12 braces, 6 collars, 34 small ties in zadani_krov); the
//   diagonal wind braces of the bill are not in the model. The posts of zadani_krov are
//   extruded 3.188885 m (bill 3.19 m).
// - zadani_krov.figures.txt: 18 rafters in the plan, its dimension texts as in the DXF, and
//   the rafter's moment diagram peaks at -4.03 kNm, the MEd of the report's rafter check.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "docx_reader.h"
#include "drawing/figures.h"
#include "drawing/recording_canvas.h"
#include "export/docx_document.h"
#include "export/dxf_roof.h"
#include "export/ifc_roof.h"
#include "export/word_export.h"
#include "form/data_file.h"
#include "form/transfer.h"
#include "report/figure_id.h"
#include "report/report.h"
#include "text/file_io.h"

namespace fs = std::filesystem;
using fidu::core::TFiduProracun;

namespace {

const fs::path& GoldenDir() {
    static const fs::path dir = fs::path(FIDU_SOURCE_DIR) / "tests/export/golden";
    return dir;
}

struct TExample {
    std::string Stem;
    std::unique_ptr<TFiduProracun> Calc;
};

// Every example whose calculation succeeds, calculated once with a fixed report date.
const std::vector<TExample>& Examples() {
    static const std::vector<TExample> examples = [] {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(fs::path(FIDU_SOURCE_DIR) / "examples"))
            if (e.path().extension() == ".fdu") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        std::vector<TExample> out;
        for (const fs::path& f : files) {
            fidu::form::FormModel model = fidu::form::DefaultFormModel();
            fidu::form::LoadDataFile(f, model);
            auto calc = std::make_unique<TFiduProracun>();
            calc->DatumIzvjestaja = "01.01.2027.";
            if (calc->Run(fidu::form::FormToInput(model)))
                out.push_back({f.stem().string(), std::move(calc)});
        }
        return out;
    }();
    return examples;
}

bool Updating() {
    return std::getenv("FIDU_UPDATE_GOLDEN") != nullptr;
}

// The first line where two texts differ, to keep a failure readable in files of many pages.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream e(expected), a(actual);
    std::string le, la;
    for (int line = 1;; ++line) {
        const bool moreE = static_cast<bool>(std::getline(e, le));
        const bool moreA = static_cast<bool>(std::getline(a, la));
        if (!moreE && !moreA) return "same lines, different line ends";
        if (!moreE || !moreA || le != la)
            return "line " + std::to_string(line) + "\n  golden: " + (moreE ? le : "<end>") +
                   "\n  now:    " + (moreA ? la : "<end>");
    }
}

// Compares `actual` with the golden file `name`, or rewrites it under FIDU_UPDATE_GOLDEN.
void CheckGolden(const std::string& name, const std::string& actual) {
    const fs::path file = GoldenDir() / name;
    if (Updating()) {
        fs::create_directories(GoldenDir());
        fidu::text::WriteFileAtomic(file, actual);
        return;
    }
    ASSERT_TRUE(fs::exists(file)) << file << " is missing: run tests/export/update_golden.sh";
    const std::string expected = fidu::text::ReadFileBytes(file);
    if (expected != actual)
        ADD_FAILURE() << name << " differs at " << FirstDifference(expected, actual);
}

std::string Int(long long v) {
    std::array<char, 24> buf{};
    return std::string(buf.data(), std::to_chars(buf.data(), buf.data() + buf.size(), v).ptr);
}

std::string Hex(fidu::drawing::TBoja c) {
    static constexpr char H[] = "0123456789abcdef";
    std::string s;
    for (const std::uint8_t v : {c.R, c.G, c.B}) {
        s += H[v >> 4];
        s += H[v & 15];
    }
    return s;
}

std::string Points(const std::vector<fidu::drawing::TTockaPx>& pts) {
    std::string s;
    for (const auto& p : pts) s += " " + Int(p.X) + "," + Int(p.Y);
    return s;
}

// Only the state an operation draws with is written: pen for lines, pen and brush for shapes,
// the font for text.
std::string PenText(const fidu::drawing::TZapis& z) {
    return " p" + Hex(z.Olovka) + ":" + Int(z.SirinaOlovke) +
           (z.Stil == fidu::drawing::StilOlovke::Puna ? ":s" : ":d");
}

std::string BrushText(const fidu::drawing::TZapis& z) {
    using fidu::drawing::StilKista;
    const char* stil = z.StilKista_ == StilKista::Prazan ? ":n"
                       : z.StilKista_ == StilKista::Pun  ? ":s"
                                                         : ":h";
    return " b" + Hex(z.Kist) + stil;
}

// Line breaks and backslashes escaped so that every record stays on one line.
std::string OneLine(const std::string& s) {
    std::string out;
    for (const char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string RecordLine(const fidu::drawing::TZapis& z) {
    using fidu::drawing::TZapis;
    switch (z.Op) {
        case TZapis::Linija:
            return "L" + Points(z.Tocke) + PenText(z);
        case TZapis::Polilinija:
            return "PL" + Points(z.Tocke) + PenText(z);
        case TZapis::Poligon:
            return "PG" + Points(z.Tocke) + PenText(z) + BrushText(z);
        case TZapis::Pravokutnik:
            return "R" + Points(z.Tocke) + PenText(z) + BrushText(z);
        case TZapis::Elipsa:
            return "E" + Points(z.Tocke) + PenText(z) + BrushText(z);
        case TZapis::Ispuna:
            return "F" + Points(z.Tocke) + " " + Hex(z.Kist);
        case TZapis::Natpis:
            return "T" + Points(z.Tocke) + " f" + Hex(z.Font) + ":" + Int(z.VisinaFonta) +
                   (z.Bold ? ":b " : ":n ") + OneLine(z.Tekst);
    }
    return "?";
}

// Every figure of the report in report order, recorded on a 1600 × 1000 canvas whose text
// widths come from a fixed advance, not from fonts.
std::string FiguresText(const TFiduProracun& calc) {
    std::string out;
    for (const fidu::report::TRepItem& item : calc.Izvjestaj().Items) {
        if (item.Kind != fidu::report::rkFigure) continue;
        fidu::drawing::TRecordingCanvas canvas;
        fidu::drawing::PaintFigure(canvas, {0, 0, 1600, 1000}, &calc,
                                   fidu::report::FigureFromCode(item.Number).value());
        out += "figure " + Int(item.Number) + " " + OneLine(item.Text) + "\n";
        for (const fidu::drawing::TZapis& z : canvas.Zapisi) out += RecordLine(z) + "\n";
    }
    return out;
}

// Text widths without fonts: 0.6 × the height per code point, as the recording canvas measures.
int FixedMeasure(const std::string& utf8, int heightPx, bool) {
    std::size_t n = 0;
    for (const unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return static_cast<int>(std::lround(static_cast<double>(n) * 0.6 * heightPx));
}

// 64-bit FNV-1a of the bytes, as 16 hex digits.
std::string Fnv1a(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4)
        s[static_cast<std::size_t>(i)] = "0123456789abcdef"[h & 15];
    return s;
}

}  // namespace

TEST(ExportGolden, NoGoldenLeftUncompared) {
    ASSERT_FALSE(Examples().empty());
    // A golden of an example that is gone or now refused, or of a dropped kind, would never be
    // compared again.
    if (Updating()) return;
    std::set<std::string> compared;
    for (const TExample& ex : Examples())
        for (const char* ext : {".dxf", ".ifc", ".figures.txt", ".docx.txt"})
            compared.insert(ex.Stem + ext);
    for (const auto& e : fs::directory_iterator(GoldenDir())) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(compared.count(name)) << name << " is compared by no test";
    }
}

TEST(ExportGolden, Dxf) {
    for (const TExample& ex : Examples()) {
        SCOPED_TRACE(ex.Stem);
        const std::string dxf = fidu::exporter::DxfDocument(*ex.Calc);
        ASSERT_FALSE(dxf.empty());
        CheckGolden(ex.Stem + ".dxf", dxf);
    }
}

TEST(ExportGolden, Ifc) {
    for (const TExample& ex : Examples()) {
        SCOPED_TRACE(ex.Stem);
        fidu::exporter::TIfcOpcije opcije;
        opcije.FileName = ex.Stem + ".ifc";
        // The identifiers are the seeded std::mt19937_64's own draws, whose sequence the
        // standard fixes: these goldens hold for every standard library.
        opcije.Seed = 20270101;
        opcije.Timestamp = "2027-01-01T00:00:00";
        const std::string ifc = fidu::exporter::IfcDocument(*ex.Calc, opcije);
        ASSERT_FALSE(ifc.empty());
        CheckGolden(ex.Stem + ".ifc", ifc);
    }
}

TEST(ExportGolden, Figures) {
    for (const TExample& ex : Examples()) {
        SCOPED_TRACE(ex.Stem);
        CheckGolden(ex.Stem + ".figures.txt", FiguresText(*ex.Calc));
    }
}

// Every part of the .docx, uncompressed (deflate's output may change with zlib), as its size and
// digest. The main document part in full would add some 2 MB of goldens: its words are guarded
// readably by the report goldens, the drawing of its pictures by the figure records, and the
// digests catch any other byte that changes. It holds nothing random or dated besides the
// report date: picture ids count up and the zip times are fixed.
TEST(ExportGolden, Word) {
    for (const TExample& ex : Examples()) {
        SCOPED_TRACE(ex.Stem);
        fidu::exporter::TDocxDocument doc;
        fidu::exporter::BuildWordDocument(doc, *ex.Calc, nullptr, FixedMeasure);
        std::string digests;
        for (const auto& [name, bytes] : fidu::exporter::test::ZipEntries(doc.PackageBytes()))
            digests +=
                name + " " + Int(static_cast<long long>(bytes.size())) + " " + Fnv1a(bytes) + "\n";
        CheckGolden(ex.Stem + ".docx.txt", digests);
    }
}
