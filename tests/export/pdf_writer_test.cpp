// The PDF writer read back by poppler and qpdf: its numbers, its embedded font subsets (drawn
// without a complaint, copied out as the characters they came from) and its outline.
#include "export/pdf_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/input.h"
#include "export/font_measure.h"
#include "export/pdf_export.h"
#include "export/pdf_fonts.h"
#include "export/word_export.h"
#include "pdf_tools.h"
#include "report/report.h"
#include "text/file_io.h"

namespace fs = std::filesystem;
using namespace fidu::exporter;
using namespace fidu::exporter::test;

// PDF numbers have no exponent (ISO 32000-1, 7.3.3): fixed point, rounded half away from zero
// at the places asked for; zeros that carry nothing and the sign of a zero are left out.
TEST(PdfNumber, FixedPointRoundedAndTrimmed) {
    struct Case {
        double v;
        int decimals;
        const char* text;
    } cases[] = {
        {0, 3, "0"},
        {-0.0, 3, "0"},
        {-0.0004, 3, "0"},  // rounds to a zero, written without its sign
        {-0.0006, 3, "-0.001"},
        {595.276, 3, "595.276"},
        {841.89, 3, "841.89"},  // one trailing zero trimmed
        {10, 3, "10"},          // all of them, and the point
        {100, 0, "100"},
        {0.125, 2, "0.13"},  // exactly half: away from zero
        {-0.125, 2, "-0.13"},
        {2.5, 0, "3"},
        {0.9996, 3, "1"},  // rounding carries into the whole part
        {-12.34567, 4, "-12.3457"},
        {0.00004, 4, "0"},
        {0.00006, 4, "0.0001"},
        {1.0 / 3.0, 3, "0.333"},
        {128 / 255.0, 3, "0.502"},
        {123456789.5, 0, "123456790"},
        {2e12, 3, "1000000000000"},  // clamped
        {-1e300, 2, "-1000000000000"},
        {std::numeric_limits<double>::infinity(), 3, "1000000000000"},
        {std::nan(""), 3, "0"},
        {453.0 / 1600, 6, "0.283125"},  // a figure's scale, to six places
        {-2e12, 6, "-1000000000000"},   // the clamp's 1e18 millionths still fit the integer
        {1.5, 9, "1.5"},                // more places than six are six
        {1.2345678, 9, "1.234568"},
    };
    for (const Case& c : cases) {
        std::string out = "x";
        AppendPdfNumber(out, c.v, c.decimals);
        EXPECT_EQ(out, std::string("x") + c.text) << c.v << " to " << c.decimals;
    }
}

// Three places, the figures' and the text's numbers, and whole numbers go their own short ways:
// every thousandth after whole parts of each length, both signs, read against the number put
// together from its whole part and its digits, trailing zeros dropped.
TEST(PdfNumber, EveryThousandthAsWholePartAndTrimmedDigits) {
    for (const long long whole : {0LL, 1LL, 7LL, 10LL, 42LL, 99LL, 100LL, 595LL, 999LL, 1000LL,
                                  9999LL, 10000LL, 123456LL, 999999999LL}) {
        for (int f = 0; f < 1000; ++f) {
            for (const int sign : {1, -1}) {
                // Whole parts and thousandths, exact enough that the thousandth stays the same.
                const double v = sign * (static_cast<double>(whole) + f / 1000.0);
                std::string digits = std::to_string(1000 + f).substr(1);
                while (!digits.empty() && digits.back() == '0') digits.pop_back();
                std::string expected = sign < 0 && (whole > 0 || f > 0) ? "-" : "";
                expected += std::to_string(whole);
                if (!digits.empty()) expected += "." + digits;
                std::string out;
                AppendPdfNumber(out, v, 3);
                ASSERT_EQ(out, expected) << whole << " + " << f << "/1000, sign " << sign;
            }
        }
    }
}

// Whole numbers below 1e9 skip the rounding at any number of places: their text is the
// integer's own, at each length where the digits are put differently.
TEST(PdfNumber, WholeNumbersAsTheIntegersText) {
    for (const int v :
         {0, 1, 9, 10, 99, 100, 999, 1000, 9999, 10000, 99999, 100000, 841, 123456789, 999999999}) {
        for (const int sign : {1, -1}) {
            for (const int decimals : {0, 3, 6}) {
                std::string out;
                AppendPdfNumber(out, sign * static_cast<double>(v), decimals);
                EXPECT_EQ(out, std::to_string(v == 0 ? 0 : sign * v)) << sign * v;
            }
        }
    }
}

namespace {

class PdfWriter : public TPdfFolderTest {
  protected:
    // The default roof's whole report under that roof name, or `report` in its place.
    fs::path Write(const std::string& roof, const fidu::report::TIzvjestaj* report = nullptr) {
        fidu::core::TFiduProracun calc;
        fidu::core::TFiduUlaz u;
        fidu::core::ZadaniUlaz(u);
        u.Naziv = roof;
        EXPECT_TRUE(calc.Run(u));
        TPdfFonts fonts;
        TFontMeasure measure;
        const fs::path p = dir_ / "r.pdf";
        fidu::text::WriteFileAtomic(p, PdfDocumentBytes(calc, report ? *report : calc.Izvjestaj(),
                                                        fonts, std::ref(measure), nullptr));
        const TToolResult check = RunTool("qpdf --check " + Quoted(p));
        EXPECT_EQ(check.Status, 0) << check.Out;
        return p;
    }

    static bool HaveDejaVu() { return !RunTool("fc-list ':family=DejaVu Sans'").Out.empty(); }
};

}  // namespace

// Every font is an embedded subset with a ToUnicode map, and poppler draws every page of the
// whole report (figures, formulas, the fallback face) without a word on its error output.
TEST_F(PdfWriter, EveryFontIsAnEmbeddedSubsetThatRenders) {
    if (!HaveDejaVu()) GTEST_SKIP() << "Nije instaliran font DejaVu Sans (fonts-dejavu-core).";
    const fs::path pdf = Write("Kuća ✔");
    const std::vector<std::string> rows = Lines(RunTool("pdffonts " + Quoted(pdf)).Out);
    ASSERT_EQ(rows.size(), 2u + 5u) << "header, rule, four Liberation faces and DejaVu Sans";
    for (std::size_t i = 2; i < rows.size(); ++i) {
        const std::string& row = rows[i];
        // "ABCDEF+Name": six capitals, then the face's own name.
        ASSERT_GT(row.size(), 7u);
        for (std::size_t k = 0; k < 6; ++k) EXPECT_TRUE(row[k] >= 'A' && row[k] <= 'Z') << row;
        EXPECT_EQ(row[6], '+') << row;
        EXPECT_NE(row.find("CID TrueType      Identity-H       yes yes yes"), std::string::npos)
            << row;
    }
    const int pages = PageCount(pdf);
    ASSERT_GT(pages, 10);
    const TToolResult render = RunTool("pdftoppm -r 20 " + Quoted(pdf) + " " + Quoted(dir_ / "p"));
    EXPECT_EQ(render.Status, 0);
    EXPECT_EQ(render.Out, "");
    int images = 0;
    for (const auto& e : fs::directory_iterator(dir_)) images += e.path().extension() == ".ppm";
    EXPECT_EQ(images, pages);
}

// Text copied out of the PDF is the text put in: Croatian letters, Greek, a root sign and a
// check mark from the fallback face.
TEST_F(PdfWriter, TextCopiesOutAsItWent) {
    if (!HaveDejaVu()) GTEST_SKIP() << "Nije instaliran font DejaVu Sans (fonts-dejavu-core).";
    const std::string line = "čćžšđ ČĆŽŠĐ σ γ λ ψ √ ✔";
    fidu::report::TIzvjestaj r;
    r.AddParagraph(line);
    r.AddFormula(line);
    const fs::path pdf = Write("Kuća", &r);
    const std::vector<std::string> lines = Lines(RunTool("pdftotext " + Quoted(pdf) + " -").Out);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 2) << ::testing::PrintToString(lines);
}

// The bookmarks are the report's chapters with their sections under them, in order, each
// pointing at the page that shows its heading.
TEST_F(PdfWriter, OutlineHoldsTheChaptersAndSections) {
    fidu::core::TFiduProracun calc;
    fidu::core::TFiduUlaz u;
    fidu::core::ZadaniUlaz(u);
    ASSERT_TRUE(calc.Run(u));
    std::vector<std::string> expected;
    for (const fidu::report::TRepItem& item : calc.Izvjestaj().Items) {
        if (item.Kind != fidu::report::rkChapter && item.Kind != fidu::report::rkSection) continue;
        std::string title(item.Kind == fidu::report::rkSection ? "  " : "");
        for (const TSegment& seg : SplitSegments(item.Text)) title += seg.SegText;
        expected.push_back(title);
    }
    ASSERT_GT(expected.size(), 10u);

    const fs::path pdf = Write(u.Naziv);
    const std::vector<std::string> pages = PageTexts(pdf);
    // pdftohtml's XML: <item page="N">title</item>, a nested <outline> for the kids.
    const std::string xml = RunTool("pdftohtml -xml -i -q -stdout " + Quoted(pdf)).Out;
    std::vector<std::string> found;
    int depth = 0;
    for (std::size_t i = xml.find("<outline>"); i != std::string::npos && i < xml.size();) {
        if (xml.compare(i, 9, "<outline>") == 0) {
            ++depth;
            i += 9;
        } else if (xml.compare(i, 10, "</outline>") == 0) {
            --depth;
            i += 10;
        } else if (xml.compare(i, 12, "<item page=\"") == 0) {
            const int page = std::atoi(xml.c_str() + i + 12);
            const std::size_t from = xml.find('>', i) + 1, to = xml.find("</item>", from);
            std::string title = xml.substr(from, to - from);
            for (std::size_t amp; (amp = title.find("&amp;")) != std::string::npos;)
                title.replace(amp, 5, "&");
            ASSERT_GE(page, 1);
            ASSERT_LE(page, static_cast<int>(pages.size()));
            EXPECT_NE(Squeezed(pages[static_cast<std::size_t>(page - 1)]).find(Squeezed(title)),
                      std::string::npos)
                << title << " on page " << page;
            found.push_back(std::string(depth == 2 ? "  " : depth == 1 ? "" : "?") + title);
            i = to + 7;
        } else {
            ++i;
        }
    }
    EXPECT_EQ(found, expected);
}

// Under a new matrix a width, a dash or a font size means something else: the writer, which
// leaves out a setting equal to the last one, writes each again after the matrix even though
// its number did not change, and after the state is restored it knows the old ones again.
TEST_F(PdfWriter, AfterAMatrixWidthDashAndFontSizeAreWrittenAgain) {
    TPdfFonts fonts;
    TPdfPisac pdf(fonts, 595.276, 841.89);
    pdf.NewPage();
    auto draw = [&pdf] {
        pdf.LineWidth(2);
        pdf.Dash({3, 3});
        pdf.MoveTo(10, 10);
        pdf.LineTo(50, 10);
        pdf.Stroke();
        pdf.Text(TPdfFont::Sans, 10, 10, 30, "A");
    };
    draw();
    pdf.Save();
    pdf.Transform(453.0 / 1600, 70.9, 100);
    draw();
    pdf.Restore();
    draw();
    const fs::path p = dir_ / "m.pdf", q = dir_ / "m.qdf";
    fidu::text::WriteFileAtomic(p, pdf.Bytes());
    ASSERT_EQ(RunTool("qpdf --qdf --object-streams=disable " + Quoted(p) + " " + Quoted(q)).Status, 0);
    const std::string all = fidu::text::ReadFileBytes(q);
    const std::size_t cm = all.find("0.283125 0 0 0.283125 70.9 100 cm");
    ASSERT_NE(cm, std::string::npos);
    const std::size_t restore = all.find("\nQ\n", cm);
    ASSERT_NE(restore, std::string::npos);
    const auto count = [&all](std::string_view what, std::size_t from, std::size_t to) {
        int n = 0;
        for (std::size_t i = all.find(what, from); i < to; i = all.find(what, i + 1)) ++n;
        return n;
    };
    for (const std::string_view op : {"2 w\n", "[3 3] 0 d\n", "/F0 10 Tf"}) {
        EXPECT_EQ(count(op, 0, cm), 1) << op;        // the page's own
        EXPECT_EQ(count(op, cm, restore), 1) << op;  // again under the matrix
        EXPECT_EQ(count(op, restore, all.size()), 0) << op;  // the page's state is back
    }
}

// A path of whole-number points written at once reads as the one written point by point:
// negative, one-digit and ten-digit numbers, and a page longer than the room its content
// starts with (128 kB), so that it grows in the middle of a path.
TEST_F(PdfWriter, PolyPathWritesWhatMoveToAndLineToWrite) {
    const std::vector<fidu::drawing::TTockaPx> kratka = {
        {0, 0}, {-7, 12}, {123456, -2147483647}, {2147483647, 5}, {-1, -1}};
    std::vector<fidu::drawing::TTockaPx> duga;
    for (int i = 0; i < 30000; ++i) duga.push_back({(i * 7919) % 99991 - 50000, -i});
    auto sadrzaj = [this, &kratka, &duga](bool odjednom, const std::string& ime) {
        TPdfFonts fonts;
        TPdfPisac pdf(fonts, 595.276, 841.89);
        pdf.NewPage();
        for (const auto& put : {std::cref(kratka), std::cref(duga)}) {
            const std::vector<fidu::drawing::TTockaPx>& tocke = put.get();
            if (odjednom) {
                pdf.PolyPath(tocke);
            } else {
                pdf.MoveTo(tocke[0].X, tocke[0].Y);
                for (std::size_t i = 1; i < tocke.size(); ++i) pdf.LineTo(tocke[i].X, tocke[i].Y);
            }
            pdf.Stroke();
        }
        const fs::path p = dir_ / (ime + ".pdf"), q = dir_ / (ime + ".qdf");
        fidu::text::WriteFileAtomic(p, pdf.Bytes());
        EXPECT_EQ(RunTool("qpdf --qdf --object-streams=disable " + Quoted(p) + " " + Quoted(q)).Status,
                  0);
        const std::string all = fidu::text::ReadFileBytes(q);
        const std::size_t od = all.find(" m\n"), kraj = all.find("endstream", od);
        return od == std::string::npos ? std::string() : all.substr(od, kraj - od);
    };
    const std::string poTocku = sadrzaj(false, "po_tocku");
    ASSERT_NE(poTocku.find("123456 -2147483647 l\n"), std::string::npos);
    EXPECT_EQ(sadrzaj(true, "odjednom"), poTocku);
}
