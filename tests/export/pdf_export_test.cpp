// The PDF report read back by poppler and qpdf: markup as real scripts, check colours, tables
// broken between whole rows under a repeated header, text kept inside the margins whatever
// its length or bytes, and a failed write reported.
#include "export/pdf_export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/input.h"
#include "export/font_measure.h"
#include "export/pdf_fonts.h"
#include "export/word_export.h"
#include "pdf_tools.h"
#include "report/report.h"
#include "text/file_io.h"

namespace fs = std::filesystem;
using namespace fidu::exporter;
using namespace fidu::exporter::test;
using fidu::core::TFiduProracun;
using fidu::report::TIzvjestaj;

namespace {

// The page as the export sets it up, in points.
constexpr double kPageW = 595.276, kPageH = 841.89, kLeft = 70.9, kRight = 56.7;

class PdfExport : public TPdfFolderTest {
  protected:
    // The PDF of a report built by hand, for a roof of that name, written to `name`.
    fs::path Write(const TIzvjestaj& report, const std::string& name = "r.pdf",
                   const std::string& roof = "Kuća") {
        TFiduProracun calc;
        fidu::core::TFiduUlaz u;
        fidu::core::ZadaniUlaz(u);
        u.Naziv = roof;
        calc.Run(u);
        TPdfFonts fonts;
        TFontMeasure measure;
        const fs::path p = dir_ / name;
        fidu::text::WriteFileAtomic(
            p, PdfDocumentBytes(calc, report, fonts, std::ref(measure), nullptr));
        EXPECT_EQ(RunTool("qpdf --check " + Quoted(p)).Status, 0) << name;
        return p;
    }
};

const TWordBox* FindWord(const std::vector<TWordBox>& words, const std::string& text) {
    for (const TWordBox& w : words)
        if (w.Text == text) return &w;
    return nullptr;
}

// Pixels of a page rendered at 50 dpi that are clearly of one colour: (r, g, b) each either
// above 200 (wanted high) or below 60.
int ColouredPixels(const fs::path& pdf, bool r, bool g, bool b) {
    const fs::path ppm = pdf.parent_path() / "page";
    RunTool("pdftoppm -r 50 -f 1 -l 1 -singlefile " + Quoted(pdf) + " " + Quoted(ppm));
    const std::string img = fidu::text::ReadFileBytes(ppm.string() + ".ppm");
    // "P6\n<w> <h>\n255\n" then RGB bytes.
    std::size_t at = 0;
    for (int fields = 0; fields < 4; ++fields) {
        while (at < img.size() && std::isspace(static_cast<unsigned char>(img[at]))) ++at;
        while (at < img.size() && !std::isspace(static_cast<unsigned char>(img[at]))) ++at;
    }
    ++at;
    auto level = [](unsigned char c, bool high) { return high ? c > 100 : c < 60; };
    int count = 0;
    for (std::size_t i = at; i + 2 < img.size(); i += 3) {
        const auto* px = reinterpret_cast<const unsigned char*>(img.data() + i);
        if (level(px[0], r) && level(px[1], g) && level(px[2], b)) ++count;
    }
    return count;
}

}  // namespace

// Subscripts sit lower and superscripts higher than their text, both smaller; symbols and
// Croatian letters come out as the characters themselves.
// The typesetter sets markup without a brace as it stands, without splitting it: that holds
// because such markup is one normal segment of its own bytes, underscores, carets, closing
// braces and all. An opening brace anywhere makes a symbol or a script.
TEST(PdfMarkup, WithoutABraceTheMarkupIsItsOwnNormalSegment) {
    for (const std::string_view markup :
         {"M_Ed = 12,5 kNm", "x^2 + y_1", "a}b", "_", "^", "kraj_", "Čvor ✔ ž", "100 %", " "}) {
        std::string text;
        std::vector<TSegmentSpan> spans;
        SplitSegments(markup, text, spans);
        EXPECT_EQ(text, markup);
        ASSERT_EQ(spans.size(), 1u) << markup;
        EXPECT_EQ(spans[0].Start, 0u);
        EXPECT_EQ(spans[0].Len, markup.size());
        EXPECT_EQ(spans[0].SegKind, TSegment::Normal) << markup;
    }
    for (const std::string_view markup : {"M_{Ed}", "x^{2}", "{alpha}", "a{b"}) {
        std::string text;
        std::vector<TSegmentSpan> spans;
        SplitSegments(markup, text, spans);
        EXPECT_TRUE(text != markup || spans.size() != 1 || spans[0].SegKind != TSegment::Normal)
            << markup;
    }
}

TEST_F(PdfExport, MarkupBecomesScriptsSymbolsAndLetters) {
    TIzvjestaj r;
    r.AddParagraph("Baza _{ispod} Vrh ^{iznad}");
    r.AddFormula("{sigma}_{m,d} {le} f_{m,d};  {gamma}_{M} = 1,30;  25{deg};  2{times}18");
    r.AddParagraph("čćžšđ ČĆŽŠĐ");
    const fs::path pdf = Write(r);

    const std::vector<TWordBox> words = WordBoxes(pdf);
    const TWordBox *base = FindWord(words, "Baza"), *sub = FindWord(words, "ispod"),
                   *top = FindWord(words, "Vrh"), *sup = FindWord(words, "iznad");
    ASSERT_TRUE(base && sub && top && sup);
    auto middle = [](const TWordBox* w) { return (w->YMin + w->YMax) / 2; };
    EXPECT_GT(middle(sub), middle(base) + 1.5);
    EXPECT_LT(sub->YMax - sub->YMin, 0.8 * (base->YMax - base->YMin));
    EXPECT_LT(middle(sup), middle(top) - 1.5);
    EXPECT_LT(sup->YMax - sup->YMin, 0.8 * (top->YMax - top->YMin));

    const std::string text = Squeezed(PageTexts(pdf).at(0));
    EXPECT_NE(text.find("σm,d≤fm,d;γM=1,30;25°;2×18"), std::string::npos) << text;
    EXPECT_NE(text.find("čćžšđČĆŽŠĐ"), std::string::npos) << text;
}

// Characters Liberation lacks (the markup's check marks) come from the fallback face, which
// is embedded like the others.
TEST_F(PdfExport, MissingCharactersComeFromTheFallbackFace) {
    if (RunTool("fc-list ':family=DejaVu Sans'").Out.empty())
        GTEST_SKIP() << "Nije instaliran font DejaVu Sans (fonts-dejavu-core).";
    TIzvjestaj r;
    r.AddParagraph("Oznake {ok} i {ne} uz tekst.");
    const fs::path pdf = Write(r, "r.pdf", "Kuća ✔");
    const std::string text = Squeezed(PageTexts(pdf).at(0));
    EXPECT_NE(text.find("Oznake✔i✘uztekst."), std::string::npos) << text;
    EXPECT_NE(text.find("Kuća✔"), std::string::npos) << text;
    const std::string fonts = RunTool("pdffonts " + Quoted(pdf)).Out;
    EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
    EXPECT_EQ(fonts.find(" no "), std::string::npos) << fonts;  // every font embedded
}

// A satisfied check is green, a failed one red; body text is neither.
TEST_F(PdfExport, CheckLinesAreGreenOrRed) {
    struct Case {
        bool ok;
        bool green, red;
    } cases[] = {{true, true, false}, {false, false, true}};
    for (const Case& c : cases) {
        TIzvjestaj r;
        r.AddParagraph("Tekst prije dokaza.");
        r.AddCheck("Iskoristivost {eta} = 0,32 - ZADOVOLJAVA", c.ok);
        const fs::path pdf = Write(r);
        EXPECT_EQ(ColouredPixels(pdf, false, true, false) > 0, c.green) << c.ok;
        EXPECT_EQ(ColouredPixels(pdf, true, false, false) > 0, c.red) << c.ok;
    }
}

// A table longer than a page continues under its header row on every page; no row is split,
// even one whose cells run over several lines.
TEST_F(PdfExport, LongTablesBreakBetweenRowsUnderTheirHeader) {
    std::vector<std::string> rows = {"Oznaka|Vrijednost|Opis"};
    const int n = 90;
    for (int i = 1; i <= n; ++i) {
        std::string opis = "Pa" + std::to_string(i);
        for (int k = 0; k < 25; ++k) opis += " riječ";
        rows.push_back("R" + std::to_string(i) + "|" + std::to_string(i) + ",5|" + opis + " Pz" +
                       std::to_string(i));
    }
    TIzvjestaj r;
    r.AddChapter("1. Tablica");
    r.AddTable(rows);
    const fs::path pdf = Write(r);

    const int pages = PageCount(pdf);
    ASSERT_GE(pages, 3);
    const std::vector<TWordBox> words = WordBoxes(pdf);
    std::vector<int> headers(static_cast<std::size_t>(pages) + 1, 0);
    for (const TWordBox& w : words)
        if (w.Text == "Oznaka") ++headers[static_cast<std::size_t>(w.Page)];
    for (int p = 1; p <= pages; ++p) EXPECT_EQ(headers[static_cast<std::size_t>(p)], 1) << p;

    int lastPage = 0;
    for (int i = 1; i <= n; ++i) {
        const TWordBox* first = FindWord(words, "Pa" + std::to_string(i));
        const TWordBox* last = FindWord(words, "Pz" + std::to_string(i));
        ASSERT_TRUE(first && last) << i;
        EXPECT_EQ(first->Page, last->Page) << "row " << i;
        EXPECT_GT(last->YMin, first->YMin) << "row " << i << " runs over several lines";
        EXPECT_GE(first->Page, lastPage) << "rows in order";
        lastPage = first->Page;
    }
}

// A heading never stays alone at the foot of a page: it goes along with the first line of its
// paragraph, or with the header and first row of its table, wherever the page ends.
TEST_F(PdfExport, HeadingsKeepWithWhatFollows) {
    TIzvjestaj r;
    for (int k = 1; k <= 30; ++k) {
        for (int i = 0; i < k; ++i) r.AddParagraph("Punjenje stranice.");
        r.AddChapter("Naslov" + std::to_string(k));
        if (k % 2 == 0)
            r.AddParagraph("Prvi" + std::to_string(k) + " redak odlomka.");
        else
            r.AddTable({"Zaglavlje|Vrijednost", "Prvi" + std::to_string(k) + "|1,0"});
    }
    const fs::path pdf = Write(r);
    const std::vector<TWordBox> words = WordBoxes(pdf);
    for (int k = 1; k <= 30; ++k) {
        const TWordBox* heading = FindWord(words, "Naslov" + std::to_string(k));
        const TWordBox* first = FindWord(words, "Prvi" + std::to_string(k));
        ASSERT_TRUE(heading && first) << k;
        EXPECT_EQ(heading->Page, first->Page) << k;
    }
}

// A page break starts a new page, but never an empty one.
TEST_F(PdfExport, PageBreaksMakeNoEmptyPages) {
    struct Case {
        std::vector<int> items;  // 0 a paragraph, 1 a page break
        int pages;
    } cases[] = {
        {{1, 0}, 1}, {{0, 1, 0}, 2}, {{0, 1, 1, 0}, 2}, {{0, 1}, 1}, {{0, 0, 1, 0, 1, 0}, 3},
    };
    for (const Case& c : cases) {
        TIzvjestaj r;
        for (int item : c.items) {
            if (item == 0)
                r.AddParagraph("Odlomak.");
            else
                r.AddPageBreak();
        }
        EXPECT_EQ(PageCount(Write(r)), c.pages) << ::testing::PrintToString(c.items);
    }
}

// Words longer than a line, a table wider than the page, malformed bytes and a roof name
// longer than the header line: the PDF is valid and every word stays inside the margins,
// the header above the body.
TEST_F(PdfExport, TextStaysInsideTheMarginsWhateverItIs) {
    const std::string word(300, 'W');
    std::string name;
    for (int i = 0; i < 40; ++i) name += "Građevina" + std::to_string(i) + " ";
    TIzvjestaj r;
    r.AddTitle("NASLOV");
    r.AddParagraph("Početak " + word + " kraj.");
    r.AddFormula("\xff\xfe loše \xc3 kraj");
    r.AddTable({"A|B|C|D|E|F|G|H|I|J|K|L", word + "|" + word + "|x||||||||||z"});
    r.AddCheck(word, true);
    const fs::path pdf = Write(r, "r.pdf", name);

    double w = 0, h = 0;
    const std::vector<TWordBox> words = WordBoxes(pdf, &w, &h);
    EXPECT_NEAR(w, kPageW, 0.5);
    EXPECT_NEAR(h, kPageH, 0.5);
    double headerBottom = 0, bodyTop = kPageH;
    for (const TWordBox& b : words) {
        EXPECT_GE(b.XMin, kLeft - 0.5) << b.Text;
        EXPECT_LE(b.XMax, kPageW - kRight + 0.5) << b.Text;
        if (b.Page != 1) continue;
        if (b.Text.rfind("Građevina", 0) == 0) headerBottom = std::max(headerBottom, b.YMax);
        if (b.Text == "NASLOV") bodyTop = b.YMin;
    }
    EXPECT_LT(headerBottom, bodyTop);

    std::string all;
    for (const std::string& page : PageTexts(pdf)) all += Squeezed(page);
    EXPECT_NE(all.find("Početak" + word + "kraj."), std::string::npos);
    EXPECT_NE(all.find("\uFFFD\uFFFDloše\uFFFDkraj"), std::string::npos);
}

// An empty report is one page with its header and number; no figure is ever a bitmap.
TEST_F(PdfExport, EmptyReportIsOnePageAndFiguresAreVectors) {
    const fs::path empty = Write(TIzvjestaj());
    EXPECT_EQ(PageCount(empty), 1);
    EXPECT_EQ(Squeezed(PageTexts(empty).at(0)), "Statičkiproračunkrovišta-Kuća1");

    TIzvjestaj r;
    r.AddFigure(fidu::report::PlanFigure(), "Tlocrt");
    r.AddFigure(fidu::report::ModelFigure(fidu::report::TFigureModel::RafterPair,
                                          fidu::report::TFigureKind::Moments),
                "Momenti");
    r.Items.push_back({fidu::report::rkFigure, "Nepoznata", 9999, 1});  // names no figure
    const fs::path pdf = Write(r, "slike.pdf");
    const std::string images = RunTool("pdfimages -list " + Quoted(pdf)).Out;
    EXPECT_EQ(images.find("image"), std::string::npos) << images;
    std::string all;
    for (const std::string& page : PageTexts(pdf)) all += Squeezed(page);
    for (const char* caption : {"Slika1:Tlocrt", "Slika2:Momenti", "Slika3:Nepoznata"})
        EXPECT_NE(all.find(caption), std::string::npos) << caption;
}

TEST_F(PdfExport, FailedWriteIsReportedAndLeavesNoFile) {
    TFiduProracun calc;
    fidu::core::TFiduUlaz u;
    fidu::core::ZadaniUlaz(u);
    ASSERT_TRUE(calc.Run(u));
    TFontMeasure measure;
    const fs::path target = dir_ / "nema" / "mape" / "r.pdf";
    std::vector<std::string> progress;
    try {
        ExportPdf(
            calc, target, [&](int, const std::string& t) { progress.push_back(t); },
            std::ref(measure));
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("PDF dokument nije spremljen: ", 0), 0u) << e.what();
    }
    EXPECT_FALSE(fs::exists(dir_ / "nema"));
    EXPECT_FALSE(progress.empty());
    EXPECT_EQ(std::count(progress.begin(), progress.end(), "Gotovo."), 0);

    const fs::path ok = dir_ / "r.pdf";
    progress.clear();
    ExportPdf(
        calc, ok, [&](int, const std::string& t) { progress.push_back(t); }, std::ref(measure));
    EXPECT_EQ(fidu::text::ReadFileBytes(ok).rfind("%PDF-", 0), 0u);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), "Gotovo.");
}
