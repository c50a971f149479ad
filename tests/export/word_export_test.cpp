// The Word export: markup to runs, table splitting, the formatting of each report item, the
// progress calls, and the .docx of the default roof.
#include "export/word_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/calculation.h"
#include "core/input.h"
#include "docx_reader.h"
#include "report/figure_id.h"
#include "report/markup.h"
#include "report/report.h"

using namespace fidu::exporter;
using namespace fidu::exporter::test;
using fidu::core::TFiduProracun;
using fidu::report::TIzvjestaj;

namespace {

// Fixed advance: half the height per byte.
int HalfHeightPerByte(const std::string& s, int heightPx, bool bold) {
    // Integer arithmetic, so widths are the same on every machine and need no font: "abc" at
    // height 9 gives 3 * 9 / 2 = 13, and bold adds 1 for the whole string, not per byte. Bytes are
    // counted, so a two-byte UTF-8 letter such as "č" is as wide as two ASCII letters.
    return static_cast<int>(s.size()) * heightPx / 2 + (bold ? 1 : 0);
}

constexpr int Sub = TSegment::Subscript, Sup = TSegment::Superscript, Nor = TSegment::Normal;

// The body of the document of a report built by hand, with the figures of `calc`.
TXmlNode BuildBody(const TIzvjestaj& report, const TFiduProracun& calc = TFiduProracun()) {
    TDocxDocument d;
    BuildWordDocument(d, calc, report, nullptr, HalfHeightPerByte);
    const TXmlNode root = TXmlParser::Parse(d.DocumentXml());
    // A copy of the body is returned because root dies here. The pointers that All and Child give
    // lead into that copy, so a test must keep the returned node in a variable while it uses them.
    return *root.Child("w:body");
}

// Keeps absent and present-without-value apart: "-" means that the block or the element is
// missing, while the checks expect "" for an on/off element such as w:b or w:keepNext that stands
// there without a w:val.
std::string Prop(const TXmlNode& owner, const char* pr, const char* name) {
    const TXmlNode* p = owner.Child(pr);
    const TXmlNode* e = p ? p->Child(name) : nullptr;
    return e ? e->AttrOr("w:val") : "-";
}

std::string IndentOf(const TXmlNode& p) {
    // A paragraph without w:pPr or without w:ind counts as indented by "0", so callers can compare
    // plain and indented paragraphs in the same way, in twips.
    const TXmlNode* pPr = p.Child("w:pPr");
    const TXmlNode* ind = pPr ? pPr->Child("w:ind") : nullptr;
    return ind ? ind->AttrOr("w:left") : "0";
}

const TFiduProracun& DefaultRoof() {
    // Calculated once, on the first call, and then shared by the tests that ask for it. The object
    // is deliberately not deleted, so references to it hold until the process ends. Callers get it
    // const and cannot disturb one another.
    static TFiduProracun* calc = [] {
        auto* c = new TFiduProracun;
        fidu::core::TFiduUlaz u;
        fidu::core::ZadaniUlaz(u);
        c->DatumIzvjestaja = "1. 1. 2024.";
        // ADD_FAILURE and not ASSERT_TRUE, because the ASSERT macros return without a value and
        // this lambda must return a pointer. A failed run is reported in the test that calls
        // first; later tests get the same object with no further report.
        if (!c->Run(u)) ADD_FAILURE() << c->Greska();
        return c;
    }();
    return *calc;
}

std::string ReadAll(const std::filesystem::path& p) {
    // Binary mode keeps the zip bytes as they are on platforms that translate line ends. A file
    // that cannot be opened gives an empty string.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

TEST(SplitSegments, MarkupBecomesRunsOfOnePositionEach) {
    struct Case {
        const char* Text;
        TSegmenti Want;
    };
    // Neighbouring pieces of the same position join into one segment, and "_" or "^" opens a run
    // only with "{" right after it. In "_{a_{b}}" the run opens, "a" and "_" are literal, "{b"
    // starts a name, the first "}" ends that name, which stays bare as "b", and the second ends
    // the run: "a_b" as one subscript.
    const Case cases[] = {
        {"A_{d}", {{"A", Nor}, {"d", Sub}}},
        {"m^{2}", {{"m", Nor}, {"2", Sup}}},
        {"{alpha}", {{"α", Nor}}},
        {"{theta} = 5{deg}", {{"θ = 5°", Nor}}},
        {"{omega} = 5{deg}", {{"omega = 5°", Nor}}},  // a name outside the table stays bare
        {"x_y", {{"x_y", Nor}}},
        {"a^b_", {{"a^b_", Nor}}},
        {"{sigma}_{m,d} {le} f_{m,d}", {{"σ", Nor}, {"m,d", Sub}, {" ≤ f", Nor}, {"m,d", Sub}}},
        {"{lambda}_{rel}^{2}", {{"λ", Nor}, {"rel", Sub}, {"2", Sup}}},
        // Inside a run "_" is literal and a following "{" starts a symbol name.
        {"_{a_{b}}", {{"a_b", Sub}}},
        {"{gamma}_{M{cdot}x}", {{"γ", Nor}, {"M·x", Sub}}},
        // Unclosed run or name takes the rest of the text.
        {"k_{m,k", {{"k", Nor}, {"m,k", Sub}}},
        {"a{b", {{"ab", Nor}}},
        {"a_{x{alpha", {{"a", Nor}, {"xα", Sub}}},
        // An empty run adds nothing, so the text around it forms one segment.
        {"a_{}b", {{"ab", Nor}}},
        {"{}", {}},
        {"", {}},
        {"}", {{"}", Nor}}},
        {"{Sigma}{sigma}", {{"Σσ", Nor}}},  // case-sensitive names
        {"Kliješta_{č}", {{"Kliješta", Nor}, {"č", Sub}}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitSegments(c.Text), c.Want) << c.Text;
}

// Every name of the symbol table and its near misses (one letter more or less, another first
// letter) become what report::FindMarkupSymbol finds for them: the symbol's character, or the
// bare name.
TEST(SplitSegments, EverySymbolNameAndItsNearMisses) {
    for (const fidu::report::TMarkupSymbol& s : fidu::report::MarkupSymbols) {
        // The names must not be empty, as substr(1) of an empty string throws. For "le" the four
        // forms are "le", "lex", "l" and "xe"; a name of one letter also gives the empty name.
        const std::string name = s.Name;
        for (const std::string& n :
             {name, name + "x", name.substr(0, name.size() - 1), "x" + name.substr(1)}) {
            // The expectation comes from the lookup and not from the position in the list, because
            // a near miss may itself be a name in the table.
            const fidu::report::TMarkupSymbol* found = fidu::report::FindMarkupSymbol(n);
            const std::string want = found ? found->Character : n;
            // The letters on both sides show that the result joins the text around it: "a{le}b"
            // must be the single segment "a≤b", not three segments.
            EXPECT_EQ(SplitSegments("a{" + n + "}b"), (TSegmenti{{"a" + want + "b", Nor}})) << n;
        }
    }
}

// The form that fills a caller's buffers starts afresh: nothing of the text before is kept,
// and a first segment is not joined to the last one of that text.
TEST(SplitSegments, ReusedBuffersHoldOnlyTheLastMarkup) {
    std::string text;
    std::vector<TSegmentSpan> spans;
    // The lambda hands the same text and spans to each call, so anything left from an earlier
    // markup would show in the next result. Spans hold only a start and a length within text, so
    // the pieces are copied out before the next call overwrites it.
    auto segments = [&](const char* markup) {
        SplitSegments(markup, text, spans);
        TSegmenti out;
        for (const TSegmentSpan& s : spans) out.push_back({text.substr(s.Start, s.Len), s.SegKind});
        return out;
    };
    EXPECT_EQ(segments("{alpha}_{a long subscript} and a tail"),
              (TSegmenti{{"α", Nor}, {"a long subscript", Sub}, {" and a tail", Nor}}));
    // The text before ended in a Normal segment and this one begins with one, so a join across
    // calls would show here. The buffer then holds just "x2", without the markup characters.
    EXPECT_EQ(segments("x^{2}"), (TSegmenti{{"x", Nor}, {"2", Sup}}));
    EXPECT_EQ(text, "x2");
    EXPECT_EQ(segments("b"), (TSegmenti{{"b", Nor}}));
    EXPECT_EQ(segments(""), TSegmenti{});
    EXPECT_EQ(text, "");
}

TEST(SplitSegments, SymbolCharGivesTheCharacterColumn) {
    const std::pair<const char*, const char*> known[] = {
        {"alpha", "α"}, {"le", "≤"}, {"deg", "°"}, {"ok", "✔"}, {"ne", "✘"}, {"Sigma", "Σ"}};
    for (const auto& [name, ch] : known) {
        // The flag starts with the opposite of the expected value, here false and in the loop
        // below true, so the test fails if SymbolChar leaves it untouched.
        bool found = false;
        EXPECT_EQ(SymbolChar(name, found), ch) << name;
        EXPECT_TRUE(found) << name;
    }
    for (const char* name : {"omega", "ALPHA", ""}) {
        bool found = true;
        EXPECT_EQ(SymbolChar(name, found), "") << name;
        EXPECT_FALSE(found) << name;
    }
}

TEST(WordTable, RowsAndCellsSplitLikeLines) {
    using V = std::vector<std::string>;
    // A bar ends a cell rather than standing between two, so an empty cell needs a bar of its own:
    // "a||b" has three cells, but "a|b|" only two. Rows follow the same rule with line ends.
    EXPECT_EQ(TableCells("a||b"), (V{"a", "", "b"}));
    EXPECT_EQ(TableCells("a|b|"), (V{"a", "b"}));  // a bar at the end adds no cell
    EXPECT_EQ(TableCells("|a"), (V{"", "a"}));
    EXPECT_EQ(TableCells(" a | b "), (V{" a ", " b "}));  // no trimming
    EXPECT_EQ(TableCells(""), V{});
    EXPECT_EQ(TableRows("a|b\n1|2"), (V{"a|b", "1|2"}));
    EXPECT_EQ(TableRows("a\n"), (V{"a"}));
    // "\r\n" is one line end and a lone "\r" or "\n" is one each, so the two "\n" after "c" leave
    // an empty row between "c" and "d".
    EXPECT_EQ(TableRows("a\r\nb\rc\n\nd"), (V{"a", "b", "c", "", "d"}));
    EXPECT_EQ(TableRows(""), V{});
}

// The forms that give views fill the caller's vector afresh each time.
TEST(WordTable, ViewFormsSplitAsTheCopiesDoAndKeepNothingFromBefore) {
    using V = std::vector<std::string_view>;
    V pieces;
    // The longest split comes first, so that pieces left in the vector would show up in the
    // shorter results after it. The views own no characters: the text that was split must outlive
    // them.
    TableCells("a|b|c|d", pieces);
    EXPECT_EQ(pieces, (V{"a", "b", "c", "d"}));
    TableCells("x||", pieces);
    EXPECT_EQ(pieces, (V{"x", ""}));
    TableRows("a\r\nb\rc\n\nd", pieces);
    EXPECT_EQ(pieces, (V{"a", "b", "c", "", "d"}));
    TableRows("", pieces);
    EXPECT_EQ(pieces, V{});
}

TEST(WordTable, CellsFilledInPlaceAndShortRowsPadded) {
    TIzvjestaj report;
    // Three columns in the header, an empty cell in the middle of the second row and a last row
    // with one cell: the two cells missing there must still exist in the document, as empty ones.
    report.AddTable({"Element|Presjek|W_{y}", "a||b", "x"});
    report.AddParagraph("iza");
    const TXmlNode body = BuildBody(report);

    ASSERT_GE(body.Children.size(), 4u);
    const TXmlNode& tbl = body.Children[0];
    ASSERT_EQ(tbl.Name, "w:tbl");
    EXPECT_EQ(body.Children[1].AllText(), "");  // the paragraph typed after the table
    EXPECT_EQ(body.Children[2].AllText(), "iza");

    const std::vector<const TXmlNode*> rows = tbl.All("w:tr");
    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::vector<std::string>> text;
    for (const TXmlNode* r : rows) {
        text.emplace_back();
        for (const TXmlNode* c : r->All("w:tc")) text.back().push_back(c->AllText());
    }
    using V = std::vector<std::string>;
    EXPECT_EQ(text[0], (V{"Element", "Presjek", "Wy"}));
    EXPECT_EQ(text[1], (V{"a", "", "b"}));
    EXPECT_EQ(text[2], (V{"x", "", ""}));

    // Header row: bold, grey D9D9D9 (Word's 14277081), repeated on each page; body 9 pt.
    EXPECT_NE(rows[0]->Child("w:trPr")->Child("w:tblHeader"), nullptr);
    for (const TXmlNode* c : rows[0]->All("w:tc"))
        EXPECT_EQ(c->Child("w:tcPr")->Child("w:shd")->AttrOr("w:fill"), "D9D9D9");
    for (const TXmlNode* r : rows[0]->All("w:r")) EXPECT_EQ(Prop(*r, "w:rPr", "w:b"), "");
    for (const TXmlNode* r : rows[1]->All("w:r")) {
        EXPECT_EQ(Prop(*r, "w:rPr", "w:b"), "-");
        // w:sz counts half points, so 18 is 9 pt.
        EXPECT_EQ(Prop(*r, "w:rPr", "w:sz"), "18");
    }
    // "W_{y}" is split into the runs "W" and "y", and only the second is lowered.
    const std::vector<const TXmlNode*> wy = rows[0]->All("w:tc")[2]->All("w:r");
    ASSERT_EQ(wy.size(), 2u);
    EXPECT_EQ(Prop(*wy[1], "w:rPr", "w:vertAlign"), "subscript");
    EXPECT_NE(tbl.Child("w:tblPr")->Child("w:tblBorders"), nullptr);
}

TEST(WordTable, EmptyTableTextInsertsNothing) {
    TIzvjestaj report;
    report.AddTable({});
    const TXmlNode body = BuildBody(report);
    EXPECT_TRUE(body.All("w:tbl").empty());
}

TEST(WordExport, ItemKindsGetTheirStylesAndFormatting) {
    TIzvjestaj r;
    r.AddTitle("Naslov");
    r.AddChapter("6. Proračun rogova");
    r.AddSection("6.3 Dokaz nosivosti roga (GSN)");
    r.AddFormula("{sigma}_{m,d} = 5,1 N/mm^{2}");
    r.AddCheck("{eta} = 0,55 {le} 1,0 {ok}", true);
    r.AddCheck("{eta} = 1,21 > 1,0 {ne}", false);
    r.AddParagraph("Tekst");
    r.AddPageBreak();
    r.AddParagraph("Nova stranica");
    const TXmlNode body = BuildBody(r);

    std::vector<const TXmlNode*> paras;
    for (const TXmlNode& n : body.Children)
        if (n.Name == "w:p") paras.push_back(&n);
    // Each of the nine items gives one paragraph, so paras[k] belongs to the item added as number
    // k, counted from 0. At least one more paragraph has to follow them.
    ASSERT_GE(paras.size(), 10u);
    EXPECT_EQ(paras[0]->AllText(), "Naslov");
    EXPECT_EQ(Prop(*paras[0], "w:pPr", "w:pStyle"), "Heading1");
    EXPECT_EQ(Prop(*paras[1], "w:pPr", "w:pStyle"), "Heading2");
    EXPECT_EQ(Prop(*paras[2], "w:pPr", "w:pStyle"), "Heading3");
    // With no w:rPr the run carries no formatting of its own, and the look of the heading comes
    // from its style alone.
    for (int k : {0, 1, 2})
        EXPECT_EQ(paras[static_cast<std::size_t>(k)]->All("w:r")[0]->Child("w:rPr"), nullptr);

    // Formula: Cambria 10.5 pt, indented 28 pt = 560 twips, real subscript and superscript.
    const TXmlNode& f = *paras[3];
    EXPECT_EQ(f.AllText(), "σm,d = 5,1 N/mm2");
    EXPECT_EQ(IndentOf(f), "560");
    const std::vector<const TXmlNode*> fr = f.All("w:r");
    // The four runs are "σ", the subscript "m,d", " = 5,1 N/mm" and the superscript "2", which is
    // why indices 1 and 3 are checked for their position below.
    ASSERT_EQ(fr.size(), 4u);
    for (const TXmlNode* run : fr) {
        EXPECT_EQ(run->Child("w:rPr")->Child("w:rFonts")->AttrOr("w:ascii"), "Cambria");
        EXPECT_EQ(Prop(*run, "w:rPr", "w:sz"), "21");
    }
    EXPECT_EQ(Prop(*fr[1], "w:rPr", "w:vertAlign"), "subscript");
    EXPECT_EQ(Prop(*fr[3], "w:rPr", "w:vertAlign"), "superscript");

    // Check lines: bold, indented 28 pt, green when satisfied and red when not.
    const std::pair<std::size_t, const char*> checks[] = {{4, "008000"}, {5, "FF0000"}};
    for (const auto& [k, colour] : checks) {
        EXPECT_EQ(IndentOf(*paras[k]), "560");
        for (const TXmlNode* run : paras[k]->All("w:r")) {
            EXPECT_EQ(Prop(*run, "w:rPr", "w:b"), "");
            EXPECT_EQ(Prop(*run, "w:rPr", "w:color"), colour);
        }
    }
    EXPECT_EQ(paras[4]->AllText(), "η = 0,55 ≤ 1,0 ✔");
    EXPECT_EQ(paras[5]->AllText(), "η = 1,21 > 1,0 ✘");

    // The text after them: not indented, not bold, automatic colour, the style's font.
    EXPECT_EQ(paras[6]->AllText(), "Tekst");
    EXPECT_EQ(IndentOf(*paras[6]), "0");
    EXPECT_EQ(paras[6]->All("w:r")[0]->Child("w:rPr"), nullptr);

    // at() throws when there is no break, which fails the test, where an index into an empty
    // vector would be undefined.
    EXPECT_EQ(paras[7]->All("w:br").at(0)->AttrOr("w:type"), "page");
    EXPECT_EQ(paras[8]->AllText(), "Nova stranica");
}

TEST(WordExport, FiguresAreCentredPicturesWithNumberedItalicCaptions) {
    using namespace fidu::report;
    // The figures need a calculation that has run; the default argument of BuildBody is one that
    // has not.
    const TFiduProracun& calc = DefaultRoof();
    TIzvjestaj r;
    r.AddFigure(PlanFigure(), "Tlocrt");
    r.AddFigure(SectionFigure(), "Presjek");
    r.AddParagraph("Između");
    r.AddFigure(ModelFigure(TFigureModel::RafterPair, TFigureKind::Moments), "Momenti M_{Ed}");
    r.AddParagraph("Kraj");
    // The unknown code still gets a picture and a caption and takes the next number, 4.
    r.AddItem(rkFigure, "Nepoznata", 5);  // a code that names no figure
    const TXmlNode body = BuildBody(r, calc);

    std::vector<const TXmlNode*> paras;
    for (const TXmlNode& n : body.Children)
        if (n.Name == "w:p") paras.push_back(&n);
    ASSERT_GE(paras.size(), 10u);
    // Picture, caption, picture, caption, text, picture, caption, text, picture, caption.
    const std::size_t pictures[] = {0, 2, 5, 8}, captions[] = {1, 3, 6, 9};
    // Frame height / width of each figure's size: 1500/1400 the plan, 1000/1600 the section,
    // 900/1600 any other.
    const double aspect[] = {1500.0 / 1400, 1000.0 / 1600, 900.0 / 1600, 900.0 / 1600};
    const char* want[] = {"Slika 1: Tlocrt", "Slika 2: Presjek", "Slika 3: Momenti MEd",
                          "Slika 4: Nepoznata"};
    for (int k = 0; k < 4; ++k) {
        const TXmlNode& pic = *paras[pictures[k]];
        EXPECT_EQ(Prop(pic, "w:pPr", "w:jc"), "center");
        // keepNext holds the picture on the same page as its caption. The caption itself must not
        // have it, or it would also be tied to the text that follows.
        EXPECT_EQ(Prop(pic, "w:pPr", "w:keepNext"), "");
        const std::vector<const TXmlNode*> ext = pic.All("wp:extent");
        ASSERT_EQ(ext.size(), 1u);
        const double cx = std::stod(ext[0]->AttrOr("cx")), cy = std::stod(ext[0]->AttrOr("cy"));
        // 12700 EMU make one point, so the width is 453 * 12700 = 5753100 EMU; 16 cm are 453.5 pt,
        // taken here as 453 whole points.
        EXPECT_EQ(cx, 453.0 * 12700);  // 16 cm
        // One point of height is about 0.0022 of the width, so the tolerance admits a height
        // rounded to the nearest point but not one that is a whole point off.
        EXPECT_NEAR(cy / cx, aspect[k], 0.002) << k;

        const TXmlNode& cap = *paras[captions[k]];
        EXPECT_EQ(cap.AllText(), want[k]);
        EXPECT_EQ(Prop(cap, "w:pPr", "w:jc"), "center");
        EXPECT_EQ(Prop(cap, "w:pPr", "w:keepNext"), "-");
        for (const TXmlNode* run : cap.All("w:r")) {
            EXPECT_EQ(Prop(*run, "w:rPr", "w:i"), "");
            EXPECT_EQ(Prop(*run, "w:rPr", "w:sz"), "18");  // 9 pt
        }
    }
    // The caption's last run is "Ed": markup inside a caption keeps its position along with the
    // italics.
    EXPECT_EQ(Prop(*paras[6]->All("w:r").back(), "w:rPr", "w:vertAlign"), "subscript");
    EXPECT_EQ(paras[4]->AllText(), "Između");
    // The paragraph between two figures shows that neither the centring nor the italics and size
    // of a caption carry over to the text after it.
    EXPECT_EQ(Prop(*paras[4], "w:pPr", "w:jc"), "-");
    EXPECT_EQ(paras[4]->All("w:r")[0]->Child("w:rPr"), nullptr);
}

TEST(WordExport, ProgressEveryTenthItemRoundedHalfToEvenThenDone) {
    struct Case {
        int Items;
        std::vector<int> Want;
    };
    // Item i reports 100 * i / Items when i is a multiple of 10, counted from 0, and a last call
    // reports 100. With 25 items i is 0, 10 and 20, giving 0, 40 and 80; an empty report gives
    // just the last call.
    const Case cases[] = {
        {25, {0, 40, 80, 100}},
        // 100·10/16 = 62.5 → 62 (even).
        {16, {0, 62, 100}},
        // 12.5 → 12, 37.5 → 38, 62.5 → 62, 87.5 → 88.
        {80, {0, 12, 25, 38, 50, 62, 75, 88, 100}},
        {0, {100}},
    };
    const TFiduProracun calc;
    for (const Case& c : cases) {
        TIzvjestaj report;
        for (int i = 0; i < c.Items; ++i) report.AddParagraph("p");
        std::vector<int> got;
        std::vector<std::string> texts;
        ExportWord(
            calc, report, "",
            [&](int p, const std::string& t) {
                got.push_back(p);
                texts.push_back(t);
            },
            HalfHeightPerByte);
        EXPECT_EQ(got, c.Want) << c.Items;
        // An ASSERT, because back() on an empty vector is undefined.
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), "Gotovo.");
        for (std::size_t k = 0; k + 1 < texts.size(); ++k) EXPECT_EQ(texts[k], "Izvoz u Word...");
    }
}

TEST(WordExport, UnwritablePathThrowsDokumentNijeSpremljen) {
    const TFiduProracun calc;
    TIzvjestaj report;
    report.AddParagraph("p");
    std::vector<int> got;
    // The folder in the middle of the path must not exist, and the export must not create it;
    // otherwise the file could be written and no error would come.
    const std::filesystem::path bad =
        std::filesystem::temp_directory_path() / "fidu_nema_te_mape" / "izvjestaj.docx";
    try {
        ExportWord(
            calc, report, bad, [&](int p, const std::string&) { got.push_back(p); },
            HalfHeightPerByte);
        // Reached only when ExportWord returns normally. An exception of a type not derived from
        // std::runtime_error passes the handler and is reported by the test framework.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // rfind with position 0 can match only at the very start, so this tests the prefix. The
        // next check asks for a reason after it.
        EXPECT_EQ(std::string(e.what()).rfind("Dokument nije spremljen: ", 0), 0u) << e.what();
        EXPECT_GT(std::string(e.what()).size(), std::string("Dokument nije spremljen: ").size());
    }
    EXPECT_EQ(got, std::vector<int>{0});  // no "Gotovo."
    EXPECT_FALSE(std::filesystem::exists(bad));
}

TEST(WordExport, DefaultRoofDocument) {
    const TFiduProracun& calc = DefaultRoof();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "fidu_word_export_test";
    // The folder has to be there before the export, which throws when it is missing, as the test
    // above shows. An existing one left from an earlier run is no error.
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "krov.docx";
    ExportWord(calc, file, nullptr, HalfHeightPerByte);
    const std::map<std::string, std::string> z = ZipEntries(ReadAll(file));
    // The entries are already in memory, so the folder can go before the first ASSERT that might
    // leave the test early.
    std::filesystem::remove_all(dir);

    // The body is copied, since the parsed root is a temporary that is gone at the end of this
    // statement.
    const TXmlNode body = *TXmlParser::Parse(z.at("word/document.xml")).Child("w:body");
    const auto& items = calc.Izvjestaj().Items;

    // Headings in report order with their styles.
    std::vector<std::pair<std::string, std::string>> wantHeadings, gotHeadings;
    // Indexed by the item's Kind, so the kinds up to rkSection must be 0, 1 and 2 in the order
    // title, chapter, section. A new kind placed among them would shift the styles or read past
    // the array.
    static const char* style[] = {"Heading1", "Heading2", "Heading3"};
    for (const auto& it : items)
        if (it.Kind <= fidu::report::rkSection) {
            std::string plain;
            for (const TSegment& s : SplitSegments(it.Text)) plain += s.SegText;
            wantHeadings.emplace_back(style[it.Kind], plain);
        }
    // Whatever paragraph directly in the body has a style counts as a heading, so a styled
    // paragraph of another sort would break the comparison below. Paragraphs inside table cells
    // are not children of the body and are not seen.
    for (const TXmlNode& n : body.Children)
        if (n.Name == "w:p" && Prop(n, "w:pPr", "w:pStyle") != "-")
            gotHeadings.emplace_back(Prop(n, "w:pPr", "w:pStyle"), n.AllText());
    ASSERT_FALSE(wantHeadings.empty());
    EXPECT_EQ(gotHeadings, wantHeadings);
    EXPECT_EQ(gotHeadings.front().first, "Heading1");  // the title

    // Tables with a repeated header row.
    const std::vector<const TXmlNode*> tables = body.All("w:tbl");
    ASSERT_FALSE(tables.empty());
    for (const TXmlNode* t : tables)
        EXPECT_NE(t->All("w:tr").at(0)->Child("w:trPr")->Child("w:tblHeader"), nullptr);

    // Figures: one EMF picture each, captions numbered in report order.
    std::vector<std::string> wantCaptions;
    // The number is the count of captions collected so far plus one, so the first figure gets 1
    // and other items in between do not affect it.
    for (const auto& it : items)
        if (it.Kind == fidu::report::rkFigure) {
            std::string plain;
            for (const TSegment& s : SplitSegments(it.Text)) plain += s.SegText;
            wantCaptions.push_back("Slika " + std::to_string(wantCaptions.size() + 1) + ": " +
                                   plain);
        }
    EXPECT_EQ(wantCaptions.size(), 19u);  // with the W3 and HL loads of the rafter, W3 of the purlin
    std::vector<std::string> gotCaptions;
    // Captions are recognised by their text alone, so an ordinary paragraph in the report that
    // begins with "Slika " would be counted as one.
    for (const TXmlNode& n : body.Children)
        if (n.Name == "w:p" && n.AllText().rfind("Slika ", 0) == 0)
            gotCaptions.push_back(n.AllText());
    EXPECT_EQ(gotCaptions, wantCaptions);
    EXPECT_EQ(body.All("a:blip").size(), wantCaptions.size());
    // Pictures are numbered from 1, like the captions. The ASSERT comes first because z.at would
    // throw on a missing entry.
    for (std::size_t k = 1; k <= wantCaptions.size(); ++k) {
        const std::string name = "word/media/image" + std::to_string(k) + ".emf";
        ASSERT_TRUE(z.count(name)) << name;
        // An EMF header carries the signature " EMF" at byte 40, which shows that the entry holds
        // a metafile and not merely a file of that name.
        EXPECT_EQ(z.at(name).substr(40, 4), " EMF") << name;
    }

    const TXmlNode hdr = TXmlParser::Parse(z.at("word/header1.xml"));
    EXPECT_EQ(hdr.AllText(), "Statički proračun krovišta - " + calc.Ulaz().Naziv);
}
