// Word tables that fit: no cell's longest word is wider than its column, measured with the text
// measure the figures use (FreeType over Liberation Sans), on the reports of real roofs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../core/test_roofs.h"
#include "core/calculation.h"
#include "docx_reader.h"
#include "export/docx_document.h"
#include "export/font_measure.h"
#include "export/word_export.h"

using namespace fidu::exporter;
using namespace fidu::exporter::test;

namespace {

constexpr double kCellMarginsTw = 2 * 108;  // Word's default left and right cell margins

struct TRijec {
    std::string Text;
    double Tw = 0;
};

// The words of a cell (split at spaces, runs joined) and their widths in twips, each run
// measured at its size and weight as the document states them.
std::vector<TRijec> CellWords(const TXmlNode& tc, TFontMeasure& measure) {
    std::vector<TRijec> words(1);
    for (const TXmlNode* r : tc.All("w:r")) {
        const TXmlNode* pr = r->Child("w:rPr");
        const bool bold = pr && pr->Child("w:b");
        double pt = 10;
        if (pr && pr->Child("w:sz")) pt = std::stod(pr->Child("w:sz")->AttrOr("w:val")) / 2;
        if (pr && pr->Child("w:vertAlign")) pt *= 0.65;
        const std::string text = r->AllText();
        std::size_t i = 0;
        while (i <= text.size()) {
            const std::size_t sp = std::min(text.find(' ', i), text.size());
            const std::string part = text.substr(i, sp - i);
            words.back().Text += part;
            if (!part.empty())
                words.back().Tw += measure(part, static_cast<int>(std::lround(pt * 20)), bold);
            if (sp < text.size()) words.emplace_back();
            i = sp + 1;
        }
    }
    return words;
}

void ExpectWordsFit(const fidu::core::TFiduUlaz& roof, const std::string& name) {
    fidu::core::TFiduProracun calc;
    ASSERT_TRUE(calc.Run(roof)) << calc.Greska();
    TFontMeasure measure;
    TDocxDocument doc;
    BuildWordDocument(doc, calc, nullptr, std::ref(measure));
    const TXmlNode root = TXmlParser::Parse(doc.DocumentXml());
    const std::vector<const TXmlNode*> tables = root.All("w:tbl");
    ASSERT_FALSE(tables.empty());
    int cells = 0;
    for (const TXmlNode* t : tables)
        for (const TXmlNode* tc : t->All("w:tc")) {
            const double width = std::stod(tc->Child("w:tcPr")->Child("w:tcW")->AttrOr("w:w"));
            for (const TRijec& w : CellWords(*tc, measure)) {
                ++cells;
                EXPECT_LE(w.Tw + kCellMarginsTw, width)
                    << name << ": \"" << w.Text << "\" is " << w.Tw << " twips in a column of "
                    << width;
            }
        }
    EXPECT_GT(cells, 100);
}

}  // namespace

TEST(WordColumns, LongestWordOfEveryCellFitsItsColumn) {
    ExpectWordsFit(fidu::core::test::DefaultRoof(), "zadani krov");
    fidu::core::TFiduUlaz couple =
        fidu::core::test::DefaultRoof(fidu::core::TVrstaKrovista::Rozenicko);
    couple.KlijRel = 0.3;
    ExpectWordsFit(couple, "rozenicko");
}

TEST(WordColumns, NarrowedTableKeepsEveryLongestWord) {
    // Columns whose texts together are wider than the page, each of words that alone fit.
    TFontMeasure measure;
    TDocxDocument doc;
    doc.SetTextMeasure(std::ref(measure));
    TDocxTable& t = doc.AddTable(2, 3);
    t.AutoFit = true;
    t.FontSize = 9;
    const std::string longText(60, 'x');
    for (int c = 1; c <= 3; ++c) {
        doc.SelectCell(t, 1, c);
        doc.TypeText("ZADOVOLJAVA");
        doc.SelectCell(t, 2, c);
        std::string many;
        for (int k = 0; k < 30; ++k) many += "riječ ";
        doc.TypeText(many);
    }
    doc.EndKey();
    const TXmlNode root = TXmlParser::Parse(doc.DocumentXml());
    double total = 0;
    const double word = measure("ZADOVOLJAVA", 180, false);
    for (const TXmlNode* tc : root.All("w:tr")[0]->All("w:tc")) {
        const double width = std::stod(tc->Child("w:tcPr")->Child("w:tcW")->AttrOr("w:w"));
        EXPECT_GE(width, word + kCellMarginsTw);
        total += width;
    }
    // the page's text width in twips: A4 less the default margins of one inch each side
    EXPECT_LE(total, 11906 - 2 * 1440);
}
