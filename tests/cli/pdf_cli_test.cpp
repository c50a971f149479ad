// fidu-calc --pdf on every example roof, read back as a permit office would: a valid file with
// embedded fonts and vector figures, the same words and numbers as the text report, every
// figure with its caption, nothing outside the margins; and the failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../export/pdf_tools.h"
#include "report/markup.h"
#include "cli_run.h"
#include "text/file_io.h"

namespace fs = std::filesystem;
using namespace fidu::exporter::test;

namespace {

// The page in points, as the export sets it up.
constexpr double kPageW = 595.276, kLeft = 70.9, kRight = 56.7;

class PdfCli : public ::testing::Test {
  protected:
    void SetUp() override {
        FIDU_SKIP_WITHOUT_PDF_TOOLS();
        dir = fidu::cli::test::TestDir("fidu_pdf_cli_");
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    TToolResult Calc(const std::string& args) {
        return RunTool(std::string(FIDU_CALC) + " " + args);
    }

    fs::path dir;
};

std::string Example(const std::string& name) {
    return std::string(FIDU_EXAMPLES) + "/" + name + ".fdu";
}

bool StartsWith(const std::string& s, const std::string& p) {
    return s.rfind(p, 0) == 0;
}

// One line of the text report as the PDF shows it, without white space: no underlines, table
// bars, section stars or check marks; a figure line becomes its numbered caption; the "^" of
// superscripts is the plain rendering's own.
struct TExpected {
    std::string Text;
    bool Caption = false;
    std::string Header;  // a table row's: the header row, which a new page repeats
};

std::vector<TExpected> ExpectedLines(const std::string& report) {
    std::vector<TExpected> out;
    int figure = 0;
    std::string header;  // of the table being read
    bool inTable = false;
    for (std::string line : Lines(report)) {
        const bool row = StartsWith(line, "  | ");
        if (!line.empty() && line.find_first_not_of(line[0]) == std::string::npos &&
            (line[0] == '=' || line[0] == '-'))
            continue;
        bool caption = false;
        if (StartsWith(line, "  [Slika: ")) {
            line = "Slika " + std::to_string(++figure) + ": " + line.substr(10, line.size() - 11);
            caption = true;
        } else if (StartsWith(line, "  | ")) {
            std::string cells;
            for (char c : line)
                if (c != '|') cells += c;
            line = cells;
        } else if (StartsWith(line, "* ")) {
            line = line.substr(2);
        } else if (StartsWith(line, "  >> ") || StartsWith(line, "  !! ")) {
            line = line.substr(5);
        }
        std::string text;
        for (char c : Squeezed(line))
            if (c != '^') text += c;
        if (row && !inTable) header = text;
        if (!text.empty()) out.push_back({text, caption, row && inTable ? header : ""});
        inTable = row;
    }
    return out;
}

// The PDF's text without each page's header line and page number (checked to be the page's
// own), the markup's characters spelt as the plain report spells them.
std::string PdfBody(const fs::path& pdf) {
    std::string body;
    const std::vector<std::string> pages = PageTexts(pdf);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        std::vector<std::string> lines;
        for (const std::string& l : Lines(pages[p]))
            if (!Squeezed(l).empty()) lines.push_back(l);
        if (lines.size() < 2) {
            ADD_FAILURE() << "page " << p + 1 << " has no header or number";
            continue;
        }
        EXPECT_TRUE(StartsWith(Squeezed(lines.front()), "Statičkiproračunkrovišta-"))
            << lines.front();
        EXPECT_EQ(Squeezed(lines.back()), std::to_string(p + 1));
        for (std::size_t i = 1; i + 1 < lines.size(); ++i) body += lines[i];
    }
    for (const auto& s : fidu::report::MarkupSymbols) {
        const std::string ch = s.Character, plain = Squeezed(s.Plain);
        for (std::size_t at = 0; (at = body.find(ch, at)) != std::string::npos;) {
            body.replace(at, ch.size(), plain);
            at += plain.size();
        }
    }
    std::string out;
    for (char c : Squeezed(body))
        if (c != '^') out += c;
    return out;
}

// Pages of each example's PDF: a change shows up here before anyone prints it.
struct TExample {
    const char* Name;
    int Pages;
};
const TExample kExamples[] = {
    {"zadani_krov", 21},
    {"jednostruka_stolica", 21},
    {"stolica_kratki_stupovi", 20},
    {"stolica_ruke_izvan_krova", 21},
    {"pajantno", 14},
    {"rozenicko_bez_klijesta", 14},
    {"rozenicko_s_klijestima", 14},
};

}  // namespace

TEST_F(PdfCli, EveryExampleIsTheTextReportWithItsFigures) {
    for (const TExample& ex : kExamples) {
        SCOPED_TRACE(ex.Name);
        const fs::path pdf = dir / (std::string(ex.Name) + ".pdf");
        const fs::path txt = dir / (std::string(ex.Name) + ".txt");
        const TToolResult run =
            Calc(Example(ex.Name) + " --pdf " + Quoted(pdf) + " -o " + Quoted(txt));
        ASSERT_EQ(run.Status, 0) << run.Out;

        const TToolResult check = RunTool("qpdf --check " + Quoted(pdf));
        EXPECT_EQ(check.Status, 0) << check.Out;
        EXPECT_EQ(PageCount(pdf), ex.Pages);

        // Every font embedded: the regular, bold and italic sans and the formulas' serif.
        const std::vector<std::string> fonts = Lines(RunTool("pdffonts " + Quoted(pdf)).Out);
        ASSERT_GT(fonts.size(), 2u);
        std::string names;
        for (std::size_t i = 2; i < fonts.size(); ++i) {
            EXPECT_NE(fonts[i].find(" yes yes yes "), std::string::npos) << fonts[i];
            names += fonts[i].substr(fonts[i].find('+') + 1, fonts[i].find(' ') - 7) + ";";
        }
        for (const char* f : {"LiberationSans;", "LiberationSans-Bold;", "LiberationSans-Italic;",
                              "LiberationSerif;"})
            EXPECT_NE(names.find(f), std::string::npos) << f << " in " << names;

        // Chapters are bookmarks.
        EXPECT_NE(RunTool("qpdf --json --json-key=outlines " + Quoted(pdf))
                      .Out.find("\"title\": \"5. Kombinacije djelovanja\""),
                  std::string::npos);

        // Figures are vector drawings, not pictures.
        EXPECT_EQ(RunTool("pdfimages -list " + Quoted(pdf)).Out.find("image"), std::string::npos);

        // Line after line the report's text, in order; only a figure's own labels may come
        // between the text before it and its caption.
        const std::string body = PdfBody(pdf);
        const std::vector<TExpected> expected = ExpectedLines(fidu::text::ReadFileBytes(txt));
        std::size_t at = 0;
        int captions = 0;
        for (const TExpected& e : expected) {
            auto here = [&](std::size_t i, const std::string& t) {
                return body.compare(i, t.size(), t) == 0;
            };
            std::size_t found =
                here(at, e.Text) ? at
                : e.Caption      ? body.find(e.Text, at)
                : !e.Header.empty() && here(at, e.Header) && here(at + e.Header.size(), e.Text)
                    ? at + e.Header.size()
                    : std::string::npos;
            if (found == std::string::npos) {
                ADD_FAILURE() << "expected: " << e.Text << "\nPDF has:  " << body.substr(at, 160);
                break;
            }
            captions += e.Caption;
            at = found + e.Text.size();
        }
        EXPECT_EQ(at, body.size()) << body.substr(at, 160);

        // As many captions as the report has figures, and no more.
        int pdfCaptions = 0;
        for (std::size_t i = 0; (i = body.find("Slika" + std::to_string(pdfCaptions + 1) + ":",
                                               i)) != std::string::npos;)
            ++pdfCaptions;
        EXPECT_EQ(pdfCaptions, captions);

        // Nothing beyond the side margins.
        for (const TWordBox& w : WordBoxes(pdf)) {
            EXPECT_GE(w.XMin, kLeft - 0.5) << w.Text << " page " << w.Page;
            EXPECT_LE(w.XMax, kPageW - kRight + 0.5) << w.Text << " page " << w.Page;
        }
    }
}

TEST_F(PdfCli, RefusedRunOrUnwritableFileWritesNoPdf) {
    const fs::path refused = dir / "odbijeno.pdf";
    EXPECT_EQ(Calc(Example("odbijeno_polozaj_podroznice") + " --pdf " + Quoted(refused)).Status, 1);
    EXPECT_FALSE(fs::exists(refused));

    const TToolResult r = Calc("--pdf " + Quoted(dir / "nema" / "mape" / "r.pdf"));
    EXPECT_EQ(r.Status, 3);  // an output that could not be written
    EXPECT_NE(r.Out.find("PDF dokument nije spremljen: "), std::string::npos) << r.Out;
    EXPECT_FALSE(fs::exists(dir / "nema"));

    EXPECT_EQ(Calc("--pdf").Status, 2);  // no file name
}
