// The .docx document layer: insertion-point editing, the WordprocessingML it writes, and the
// package as a readable zip.
#include "export/docx_document.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "export/font_measure.h"

#include "docx_reader.h"

using namespace fidu::exporter;
using namespace fidu::exporter::test;

namespace {

// The first 88 bytes of a metafile: header record with the frame (0, 0, w, h) in 0.01 mm.
std::string EmfHeader(std::int32_t w, std::int32_t h) {
    // Bytes not written below stay zero, so the frame's left and top are 0, and the right and
    // bottom edges at offsets 32 and 36 equal the width and the height.
    std::string b(88, '\0');
    // The value is copied in the host's byte order, which is the little-endian order a metafile
    // uses only on a little-endian machine.
    auto put = [&](std::size_t at, std::int32_t v) { std::memcpy(b.data() + at, &v, 4); };
    put(0, 1);
    put(4, 88);
    put(32, w);
    put(36, h);
    std::memcpy(b.data() + 40, " EMF", 4);
    return b;
}

// Returns a copy of the body, because the parsed tree ends with this call. Keep the result in a
// named variable: Child and All hand out pointers into it. A document without w:body must not get
// here, as the child is dereferenced unchecked.
TXmlNode Body(const TDocxDocument& d) {
    const TXmlNode root = TXmlParser::Parse(d.DocumentXml());
    EXPECT_EQ(root.Name, "w:document");
    return *root.Child("w:body");
}

// The value of a property element under pPr or rPr ("" when present without w:val, "-" when
// absent).
std::string Prop(const TXmlNode& owner, const char* pr, const char* name) {
    // Only direct children are searched, and a missing pPr or rPr gives "-" just as a missing
    // property inside it does. A "-" therefore does not prove that the properties element itself
    // exists.
    const TXmlNode* p = owner.Child(pr);
    const TXmlNode* e = p ? p->Child(name) : nullptr;
    return e ? e->AttrOr("w:val") : "-";
}

}  // namespace

// The font is changed between the calls, never after the text, so each piece must keep the format
// that was set when it was typed. Five formats in a row give five runs.
TEST(DocxDocument, TypedRunsCarryTheirCharacterFormatting) {
    TDocxDocument d;
    d.Font().Name = "Cambria";
    d.Font().Size = 10.5;
    d.TypeText("M");
    d.Font().Subscript = true;
    d.TypeText("Ed");
    d.Font().Subscript = false;
    d.Font().Superscript = true;
    d.TypeText("2");
    // A fresh TDocxFont drops the name, the size and the superscript together, which is why the
    // runs typed from here on carry no w:sz.
    d.Font() = TDocxFont{};
    d.Font().Bold = true;
    d.Font().Italic = true;
    // The colour number holds red in its lowest byte, while w:color is written red first: 255 is
    // 0x0000FF and becomes FF0000, and 32768 is 0x008000, whose middle byte is green, so it stays
    // 008000.
    d.Font().Color = 255;  // Word's red
    d.TypeText("ne");
    d.Font().Color = 32768;  // Word's green
    d.TypeText("da");
    d.TypeParagraph();

    const TXmlNode body = Body(d);
    const std::vector<const TXmlNode*> runs = body.Children.front().All("w:r");
    // Fatal on purpose: the checks below index the runs, and a smaller count would read past the
    // vector.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0]->AllText(), "M");
    EXPECT_EQ(runs[0]->Child("w:rPr")->Child("w:rFonts")->AttrOr("w:ascii"), "Cambria");
    EXPECT_EQ(Prop(*runs[0], "w:rPr", "w:sz"), "21");  // half-points of 10.5 pt
    EXPECT_EQ(Prop(*runs[0], "w:rPr", "w:vertAlign"), "-");
    EXPECT_EQ(Prop(*runs[1], "w:rPr", "w:vertAlign"), "subscript");
    EXPECT_EQ(runs[1]->AllText(), "Ed");
    EXPECT_EQ(Prop(*runs[2], "w:rPr", "w:vertAlign"), "superscript");
    // An empty result means that the element is there without w:val, which in WordprocessingML
    // switches the property on.
    EXPECT_EQ(Prop(*runs[3], "w:rPr", "w:b"), "");
    EXPECT_EQ(Prop(*runs[3], "w:rPr", "w:i"), "");
    EXPECT_EQ(Prop(*runs[3], "w:rPr", "w:color"), "FF0000");
    EXPECT_EQ(Prop(*runs[3], "w:rPr", "w:sz"), "-");  // the style's size
    EXPECT_EQ(Prop(*runs[4], "w:rPr", "w:color"), "008000");
}

// Three calls with an unchanged font must end in a single run, even though one of them loses a
// character and another ends in the middle of a UTF-8 sequence.
TEST(DocxDocument, TextIsEscapedAndRunsOfOneFormatJoin) {
    TDocxDocument d;
    d.TypeText("a < b & \"c\" > d");
    d.TypeText(" i ž\x01");  // a control character XML cannot hold is dropped
    // 0xC3 announces a second byte that never comes. It is expected back as U+FFFD, the bytes EF
    // BF BD at the end of the text below.
    d.TypeText("\xC3");      // a cut UTF-8 sequence
    d.SetHeader("Krov <1> & 'A'", 8);
    d.TypeParagraph();

    const TXmlNode body = Body(d);
    ASSERT_EQ(body.Children.front().All("w:r").size(), 1u);
    EXPECT_EQ(body.Children.front().AllText(), "a < b & \"c\" > d i ž\xEF\xBF\xBD");
    const TXmlNode hdr = TXmlParser::Parse(d.HeaderXml());
    EXPECT_EQ(hdr.AllText(), "Krov <1> & 'A'");
    // Both kinds of quotes are escaped as well, so the result also fits inside an attribute value.
    EXPECT_EQ(XmlEscape("<&>\"'"), "&lt;&amp;&gt;&quot;&apos;");
    // Plain ASCII passes in pieces; every other byte is read as UTF-8 and judged by XML 1.0's
    // character ranges (tab, line feed and carriage return are the controls it allows).
    const std::pair<std::string, std::string> cases[] = {
        {"ab c~", "ab c~"},
        {"a\x7F" "b", "a\x7F" "b"},             // DEL is a character XML allows
        {std::string("a\x1F" "b\x00" "c", 5), "abc"},  // controls it does not are dropped
        {"\t\n\r", "\t\n\r"},
        {"x\xEF\xBF\xBEy\xEF\xBF\xBF", "xy"},  // U+FFFE and U+FFFF are not characters
        {"\xC5\xBE<\xC5\xBE", "\xC5\xBE&lt;\xC5\xBE"},  // ž < ž
        {"ok\xC3", "ok\xEF\xBF\xBD"},            // a cut sequence at the end: U+FFFD
    };
    // The literals are split after some hex escapes because \x takes in every hex digit that
    // follows, and the letter b or c would become part of the number. The explicit length 5 keeps
    // the NUL and the c behind it, where a plain C string would end.
    for (const auto& [in, out] : cases) EXPECT_EQ(XmlEscape(in), out) << in;
}

// Tabs and line ends inside a run become Word's own elements between the text pieces, and a
// cut UTF-8 sequence before a line end stays a replacement character of its own piece.
TEST(DocxDocument, TabsAndLineEndsSplitARunIntoItsElements) {
    // Without xml:space="preserve" a reader may trim blanks at the ends of a piece, so each w:t
    // that the run is split into has to repeat it.
    const std::string t = "<w:t xml:space=\"preserve\">";
    // The cases fix how line ends count: "\r\n" is one break, while "\r\r" is two. Tabs or breaks
    // at either end must not leave an empty w:t beside them.
    const struct {
        const char* Text;
        std::string Xml;
    } slucajevi[] = {
        {"a\tb", t + "a</w:t><w:tab/>" + t + "b</w:t>"},
        {"\t\tx\t", "<w:tab/><w:tab/>" + t + "x</w:t><w:tab/>"},
        {"x\r\ny", t + "x</w:t><w:br/>" + t + "y</w:t>"},
        {"x\r\ry\n", t + "x</w:t><w:br/><w:br/>" + t + "y</w:t><w:br/>"},
        {"a&<b>\n\"c\"", t + "a&amp;&lt;b&gt;</w:t><w:br/>" + t + "&quot;c&quot;</w:t>"},
        {"\xC3\nz", t + "\xEF\xBF\xBD</w:t><w:br/>" + t + "z</w:t>"},
    };
    for (const auto& s : slucajevi) {
        TDocxDocument d;
        d.TypeText(s.Text);
        const std::string xml = d.DocumentXml();
        // The expected pieces follow <w:r> directly, so the search also fails if an unformatted
        // run writes a w:rPr, even an empty one.
        EXPECT_NE(xml.find("<w:r>" + s.Xml + "</w:r>"), std::string::npos) << s.Text << "\n" << xml;
    }
}

// Formatting is set once, before the first paragraph, and never switched off by hand. The second
// paragraph must inherit it from TypeParagraph, and the heading must lose it through SetStyle
// alone.
TEST(DocxDocument, ParagraphFormatIsKeptByTypeParagraphAndResetBySetStyle) {
    TDocxDocument d;
    d.ParagraphFormat().LeftIndent = 28;
    d.ParagraphFormat().Alignment = TDocxAlign::Centre;
    d.ParagraphFormat().KeepWithNext = true;
    d.Font().Bold = true;
    d.TypeText("prvi");
    d.TypeParagraph();
    d.TypeText("drugi");  // same paragraph and character formatting
    d.TypeParagraph();
    d.SetStyle(TDocxStyle::Heading2);
    d.TypeText("treći");
    d.TypeParagraph();

    const TXmlNode body = Body(d);
    // The count is a lower bound because the body holds more than the typed paragraphs, its
    // w:sectPr among them.
    ASSERT_GE(body.Children.size(), 3u);
    for (int k : {0, 1}) {
        const TXmlNode& p = body.Children[static_cast<std::size_t>(k)];
        // Indents are written in twips, twentieths of a point: 28 × 20 = 560.
        EXPECT_EQ(p.Child("w:pPr")->Child("w:ind")->AttrOr("w:left"), "560");  // 28 pt
        EXPECT_EQ(Prop(p, "w:pPr", "w:jc"), "center");
        EXPECT_EQ(Prop(p, "w:pPr", "w:keepNext"), "");
        EXPECT_EQ(Prop(*p.All("w:r")[0], "w:rPr", "w:b"), "");
    }
    const TXmlNode& h = body.Children[2];
    EXPECT_EQ(Prop(h, "w:pPr", "w:pStyle"), "Heading2");
    EXPECT_EQ(Prop(h, "w:pPr", "w:ind"), "-");
    EXPECT_EQ(Prop(h, "w:pPr", "w:jc"), "-");
    // Bold was still on when SetStyle was called, so a run without any w:rPr shows that the style
    // change clears character formatting as well as paragraph formatting.
    EXPECT_EQ(h.All("w:r")[0]->Child("w:rPr"), nullptr);
}

TEST(DocxDocument, StylesPageSetupHeaderAndPageNumbers) {
    TDocxDocument d;
    // The third argument is the left margin. It alone has a value of its own, so putting it on
    // another side shows up in the checks below.
    d.SetPageMargins(56.7, 56.7, 70.9, 56.7);
    d.SetStyleFont(TDocxStyle::Normal, "Arial", 10);
    d.SetStyleSpaceAfter(TDocxStyle::Normal, 3);
    d.SetStyleFont(TDocxStyle::Heading1, "Arial", 16);
    d.SetStyleFont(TDocxStyle::Heading3, "Arial", 11);
    d.SetHeader("Zaglavlje", 8);
    d.AddPageNumbers(TDocxAlign::Centre, true);

    const TXmlNode body = Body(d);
    const TXmlNode* sect = body.Child("w:sectPr");
    ASSERT_NE(sect, nullptr);
    const TXmlNode* mar = sect->Child("w:pgMar");
    // Twips: 56.7 pt × 20 = 1134, 70.9 pt × 20 = 1418.
    EXPECT_EQ(mar->AttrOr("w:top"), "1134");
    EXPECT_EQ(mar->AttrOr("w:bottom"), "1134");
    EXPECT_EQ(mar->AttrOr("w:left"), "1418");
    EXPECT_EQ(mar->AttrOr("w:right"), "1134");
    EXPECT_EQ(sect->Child("w:titlePg"), nullptr);  // numbers on the first page too
    EXPECT_EQ(sect->Child("w:headerReference")->AttrOr("r:id"), "rIdHeader");
    EXPECT_EQ(sect->Child("w:footerReference")->AttrOr("r:id"), "rIdFooter");

    const TXmlNode styles = TXmlParser::Parse(d.StylesXml());
    // The pointers lead into styles, which has to outlive the map. Looking up an unknown id with
    // [] gives a null pointer, hence the fatal check on Normal before it is used.
    std::map<std::string, const TXmlNode*> byId;
    for (const TXmlNode* s : styles.All("w:style")) byId[s->AttrOr("w:styleId")] = s;
    const TXmlNode* normal = byId["Normal"];
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->AttrOr("w:default"), "1");
    EXPECT_EQ(normal->Child("w:rPr")->Child("w:rFonts")->AttrOr("w:ascii"), "Arial");
    // Sizes are written in half-points, so 10 pt gives 20, and the headings' 16 pt and 11 pt give
    // 32 and 22.
    EXPECT_EQ(Prop(*normal, "w:rPr", "w:sz"), "20");
    EXPECT_EQ(normal->Child("w:pPr")->Child("w:spacing")->AttrOr("w:after"), "60");  // 3 pt
    EXPECT_EQ(Prop(*byId["Heading1"], "w:rPr", "w:sz"), "32");
    // Word recognises its built-in heading styles by this lower-case name, not by the style id.
    EXPECT_EQ(byId["Heading1"]->Child("w:name")->AttrOr("w:val"), "heading 1");
    EXPECT_EQ(Prop(*byId["Heading3"], "w:rPr", "w:sz"), "22");
    EXPECT_EQ(byId["Heading3"]->Child("w:rPr")->Child("w:rFonts")->AttrOr("w:ascii"), "Arial");
    // Outline levels count from zero, so Heading2 is level 1. No font was set for this style, yet
    // it has to be in the styles part.
    EXPECT_EQ(Prop(*byId["Heading2"], "w:pPr", "w:outlineLvl"), "1");

    const TXmlNode hdr = TXmlParser::Parse(d.HeaderXml());
    EXPECT_EQ(hdr.AllText(), "Zaglavlje");
    EXPECT_EQ(Prop(*hdr.All("w:r")[0], "w:rPr", "w:sz"), "16");
    const TXmlNode ftr = TXmlParser::Parse(d.FooterXml());
    const std::vector<const TXmlNode*> fields = ftr.All("w:fldSimple");
    ASSERT_EQ(fields.size(), 1u);
    // The number is a PAGE field that Word evaluates on each page. Literal digits would show the
    // same number everywhere.
    EXPECT_EQ(fields[0]->AttrOr("w:instr"), " PAGE ");
    EXPECT_EQ(Prop(*ftr.All("w:p")[0], "w:pPr", "w:jc"), "center");
}

// The table is filled cell by cell, and its first row is formatted only afterwards. The typed
// cells must still pick up the row's settings, and text after EndKey must land behind the table.
TEST(DocxDocument, TableWithHeaderRowBeforeTheOpenParagraph) {
    TDocxDocument d;
    d.TypeText("prije");
    d.TypeParagraph();
    // This reference is used until the last line of the test, after further text and paragraphs,
    // so AddTable must return a table that stays where it is while the document grows.
    TDocxTable& t = d.AddTable(2, 3);
    t.Borders = true;
    t.FontSize = 9;
    t.SpaceAfter = 0;
    // Rows and columns count from 1, so (2, 3) below is the last cell of this table.
    d.SelectCell(t, 1, 1);
    d.TypeText("Element");
    d.SelectCell(t, 2, 3);
    d.TypeText("W");
    d.Font().Subscript = true;
    d.TypeText("y");
    t.Row(1).Bold = true;
    // 14277081 is 0xD9D9D9. Its three bytes are equal, so this check would not notice red and blue
    // being swapped.
    t.Row(1).Shading = 14277081;
    t.Row(1).HeadingFormat = true;
    t.AutoFit = true;
    d.EndKey();
    EXPECT_FALSE(d.Font().Subscript);  // the end of the document keeps its own formatting
    d.TypeText("poslije");
    d.TypeParagraph();

    const TXmlNode body = Body(d);
    ASSERT_GE(body.Children.size(), 3u);
    EXPECT_EQ(body.Children[0].AllText(), "prije");
    const TXmlNode& tbl = body.Children[1];
    ASSERT_EQ(tbl.Name, "w:tbl");
    EXPECT_EQ(body.Children[2].AllText(), "poslije");

    const TXmlNode* borders = tbl.Child("w:tblPr")->Child("w:tblBorders");
    ASSERT_NE(borders, nullptr);
    EXPECT_EQ(borders->Child("w:insideV")->AttrOr("w:val"), "single");
    EXPECT_EQ(tbl.Child("w:tblGrid")->Children.size(), 3u);
    const std::vector<const TXmlNode*> rows = tbl.All("w:tr");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0]->Child("w:trPr")->Child("w:tblHeader"), nullptr);
    // Only a row marked as a heading gets a w:trPr. The second row has no row properties and must
    // not write an empty element.
    EXPECT_EQ(rows[1]->Child("w:trPr"), nullptr);
    const std::vector<const TXmlNode*> head = rows[0]->All("w:tc");
    const std::vector<const TXmlNode*> second = rows[1]->All("w:tc");
    ASSERT_EQ(head.size(), 3u);
    ASSERT_EQ(second.size(), 3u);
    // Shading belongs to the cells in the file format, so the row's colour must reach all three of
    // them, including the two that were never typed into.
    for (const TXmlNode* c : head)
        EXPECT_EQ(c->Child("w:tcPr")->Child("w:shd")->AttrOr("w:fill"), "D9D9D9");
    EXPECT_EQ(second[0]->Child("w:tcPr")->Child("w:shd"), nullptr);
    const TXmlNode* r1 = head[0]->All("w:r")[0];
    EXPECT_EQ(r1->AllText(), "Element");
    EXPECT_EQ(Prop(*r1, "w:rPr", "w:b"), "");
    EXPECT_EQ(Prop(*r1, "w:rPr", "w:sz"), "18");  // 9 pt
    // Zero spacing has to be written out. If it were left out, the paragraph would fall back on
    // the spacing of its style.
    EXPECT_EQ(head[0]->Child("w:p")->Child("w:pPr")->Child("w:spacing")->AttrOr("w:after"), "0");
    const std::vector<const TXmlNode*> w = second[2]->All("w:r");
    ASSERT_EQ(w.size(), 2u);
    // The "-" shows that bold set on row 1 stays in row 1. The subscript of the next run comes
    // from the font at typing time, not from the table.
    EXPECT_EQ(Prop(*w[0], "w:rPr", "w:b"), "-");
    EXPECT_EQ(Prop(*w[1], "w:rPr", "w:vertAlign"), "subscript");
    EXPECT_TRUE(second[0]->All("w:r").empty());
    EXPECT_THROW(d.SelectCell(t, 3, 1), std::out_of_range);
}

TEST(DocxDocument, PictureWidthAndHeightFromTheFrame) {
    // The ratio is height over width: 9000 / 16000 = 0.5625. A frame of zero height and bytes that
    // are no metafile give no value, so callers must test the result before using it.
    EXPECT_DOUBLE_EQ(*EmfAspectRatio(EmfHeader(16000, 9000)), 0.5625);
    EXPECT_FALSE(EmfAspectRatio(EmfHeader(16000, 0)));
    EXPECT_FALSE(EmfAspectRatio("not a metafile"));

    TDocxDocument d;
    d.ParagraphFormat().Alignment = TDocxAlign::Centre;
    d.AddPicture(EmfHeader(16000, 9000), 453);
    d.TypeParagraph();
    d.AddPicture(EmfHeader(14000, 15000), 453);
    // The refused picture must leave nothing behind: only two extents, two images and two drawing
    // ids are expected after it.
    EXPECT_THROW(d.AddPicture("GIF89a", 453), std::invalid_argument);

    const TXmlNode body = Body(d);
    const std::vector<const TXmlNode*> extents = body.All("wp:extent");
    ASSERT_EQ(extents.size(), 2u);
    // 453 pt × 12700 EMU/pt = 5753100; × 9/16 = 3236118.75; × 15/14 = 6164035.7.
    EXPECT_EQ(extents[0]->AttrOr("cx"), "5753100");
    EXPECT_EQ(extents[0]->AttrOr("cy"), "3236119");
    EXPECT_EQ(extents[1]->AttrOr("cy"), "6164036");
    const std::vector<const TXmlNode*> blips = body.All("a:blip");
    ASSERT_EQ(blips.size(), 2u);
    EXPECT_EQ(blips[0]->AttrOr("r:embed"), "rIdImg1");
    EXPECT_EQ(blips[1]->AttrOr("r:embed"), "rIdImg2");
    // Drawing ids must be unique within a document, also when the pictures themselves look the
    // same.
    const std::vector<const TXmlNode*> ids = body.All("wp:docPr");
    EXPECT_NE(ids[0]->AttrOr("id"), ids[1]->AttrOr("id"));
}

// No TypeParagraph comes between the break and "b", so InsertPageBreak has to close the paragraph
// that holds the break. The result is "a", the break, then "b".
TEST(DocxDocument, PageBreakIsARunOfItsOwnParagraph) {
    TDocxDocument d;
    d.TypeText("a");
    d.TypeParagraph();
    d.InsertPageBreak();
    d.TypeText("b");
    const TXmlNode body = Body(d);
    ASSERT_GE(body.Children.size(), 3u);
    const std::vector<const TXmlNode*> br = body.Children[1].All("w:br");
    ASSERT_EQ(br.size(), 1u);
    EXPECT_EQ(br[0]->AttrOr("w:type"), "page");
    EXPECT_EQ(body.Children[2].AllText(), "b");
}

TEST(DocxDocument, PackageHoldsEveryPartAndItsRelationships) {
    TDocxDocument d;
    d.TypeText("Sadržaj");
    // Both pictures share one header, and the text appended to it makes their bytes differ, so
    // exchanged image parts would be noticed.
    d.AddPicture(EmfHeader(100, 50) + "slika1", 453);
    d.AddPicture(EmfHeader(100, 50) + "slika2", 453);
    const std::map<std::string, std::string> z = ZipEntries(d.PackageBytes());

    for (const char* part :
         {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/styles.xml",
          "word/header1.xml", "word/footer1.xml", "word/_rels/document.xml.rels"}) {
        ASSERT_TRUE(z.count(part)) << part;
        // Parsing doubles as a check that the part is well-formed, since TXmlParser throws on
        // anything it cannot read.
        EXPECT_NO_THROW(TXmlParser::Parse(z.at(part))) << part;
    }
    EXPECT_EQ(z.at("word/document.xml"), d.DocumentXml());
    EXPECT_EQ(z.at("word/media/image1.emf"), EmfHeader(100, 50) + "slika1");
    EXPECT_EQ(z.at("word/media/image2.emf"), EmfHeader(100, 50) + "slika2");

    const TXmlNode types = TXmlParser::Parse(z.at("[Content_Types].xml"));
    std::map<std::string, std::string> defaults, overrides;
    for (const TXmlNode& n : types.Children) {
        if (n.Name == "Default")
            defaults[n.AttrOr("Extension")] = n.AttrOr("ContentType");
        else
            overrides[n.AttrOr("PartName")] = n.AttrOr("ContentType");
    }
    // Images get their type from the file extension through one Default entry, however many there
    // are. The XML parts checked below are named one by one in Override entries.
    EXPECT_EQ(defaults["emf"], "image/x-emf");
    EXPECT_EQ(overrides["/word/document.xml"],
              "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
    EXPECT_TRUE(overrides.count("/word/header1.xml"));

    const TXmlNode root = TXmlParser::Parse(z.at("_rels/.rels"));
    EXPECT_EQ(root.Children.at(0).AttrOr("Target"), "word/document.xml");
    // Every relationship of the document points at a part of the package.
    const TXmlNode rels = TXmlParser::Parse(z.at("word/_rels/document.xml.rels"));
    std::map<std::string, std::string> target;
    for (const TXmlNode& r : rels.Children) target[r.AttrOr("Id")] = r.AttrOr("Target");
    // Targets are relative to the folder of the part that owns them, here word/, while those in
    // _rels/.rels start at the root of the package. The prefix turns them into entry names.
    for (const auto& [id, t] : target) EXPECT_TRUE(z.count("word/" + t)) << id << " " << t;
    EXPECT_EQ(target["rIdImg2"], "media/image2.emf");
    for (const char* id : {"rIdStyles", "rIdHeader", "rIdFooter", "rIdImg1"})
        EXPECT_TRUE(target.count(id)) << id;
}

TEST(DocxDocument, SaveWritesThePackageOrThrows) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "fidu_docx_document_test";
    std::filesystem::create_directories(dir);
    TDocxDocument d;
    d.TypeText("Spremljeno");
    const std::filesystem::path file = dir / "dokument.docx";
    d.Save(file);
    // Binary mode matters, since any translation of line ends would damage the archive.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(ZipEntries(bytes).at("word/document.xml"), d.DocumentXml());
    // Save does not create missing folders. A path it cannot open must end in an exception rather
    // than in a silent loss of the document.
    EXPECT_THROW(d.Save(dir / "nema_mape" / "dokument.docx"), std::runtime_error);
    std::filesystem::remove_all(dir);
}

// Typing into a cell again after other cells joins the new text to the cell's last run (the
// run's text moves behind the others'); the other cells keep theirs.
TEST(DocxDocument, CellTypedAgainAfterOtherCellsKeepsItsText) {
    TDocxDocument d;
    TDocxTable& t = d.AddTable(1, 3);
    d.SelectCell(t, 1, 1);
    d.TypeText("pr");
    d.SelectCell(t, 1, 2);
    d.TypeText("drugi");
    d.SelectCell(t, 1, 3);
    d.TypeText("tre");
    d.SelectCell(t, 1, 1);
    // The first cell already holds "pr", so these two calls must extend it to "prvi & prvi". The
    // ampersand also shows that escaping works on a run that is continued later.
    d.TypeText("vi & ");
    d.TypeText("prvi");
    d.SelectCell(t, 1, 3);
    d.TypeText("\xC4\x87i");  // ći
    d.EndKey();
    d.TypeText("kraj");

    const TXmlNode body = Body(d);
    const std::vector<const TXmlNode*> cells = body.Children[0].All("w:tc");
    ASSERT_EQ(cells.size(), 3u);
    const char* want[] = {"prvi & prvi", "drugi", "tre\xC4\x87i"};
    for (std::size_t c = 0; c < 3; ++c) {
        // One run per cell proves that the later text joined the earlier run. The text alone would
        // look the same if a second run had been opened.
        EXPECT_EQ(cells[c]->All("w:r").size(), 1u) << c;
        EXPECT_EQ(cells[c]->AllText(), want[c]) << c;
    }
    EXPECT_EQ(body.Children[1].AllText(), "kraj");
}

// Content-fitted columns measured through a TFontMeasure handed over by reference (widths from
// views of the text, one call per word) come out as measured through another callable around
// the same measure, which gets every text as a string of its own.
TEST(DocxDocument, FontMeasureByReferenceFitsTheSameColumns) {
    TFontMeasure fonts;
    // The same document is built for each measure, so any difference in the XML can come only from
    // the measured widths. An empty measure makes the document estimate them.
    auto document = [](TDocxMeasure measure) {
        TDocxDocument d;
        d.SetTextMeasure(std::move(measure));
        TDocxTable& t = d.AddTable(3, 3);
        t.FontSize = 9;
        t.AutoFit = true;
        t.Row(1).Bold = true;
        const char* texts[3][3] = {{"Element", "Kombinacija djelovanja", "M"},
                                   {"Rog 1", "1,35 G + 1,5 S", "12,5"},
                                   {"Podro\xC5\xBEnica", "G + S + 0,6 W", "-3,04"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                d.SelectCell(t, r + 1, c + 1);
                d.TypeText(texts[r][c]);
                // The last column mixes normal and subscript text, and the subscript part contains
                // a blank. Its first word therefore spans two runs, as in "M" followed by "y,d",
                // and the measure has to cope with both formats.
                if (c == 2) {
                    d.Font().Subscript = true;
                    d.TypeText("y,d najve\xC4\x87i");
                    d.Font().Subscript = false;
                }
            }
        d.EndKey();
        return d.DocumentXml();
    };
    const std::string byReference = document(std::ref(fonts));
    const std::string throughLambda =
        document([&fonts](const std::string& s, int h, bool b) { return fonts(s, h, b); });
    EXPECT_EQ(byReference, throughLambda);
    // Without this check the test would also pass if both measures were ignored.
    EXPECT_NE(byReference, document(nullptr));  // the estimate differs: the measure was used
}

// The document's XML goes through a buffer handed over in pieces of two kilobytes: a long
// document of plain and formatted runs (empty properties taken back at every offset against
// the pieces) reads back as typed.
TEST(DocxDocument, LongDocumentReadsBackRunByRun) {
    TDocxDocument d;
    std::vector<std::string> typed;
    for (int i = 0; i < 700; ++i) {
        // The filler is 0 to 36 letters long, so paragraphs differ in length and their runs begin
        // at changing offsets in the buffer. For multiples of 37 it is empty and only the number
        // remains, as in "0<0>".
        std::string text(static_cast<std::size_t>(i % 37), 'a' + static_cast<char>(i % 26));
        text += std::to_string(i);
        // Every third paragraph begins with a bold run and therefore has two runs. In the others
        // both calls use the same font and must join into one.
        d.Font().Bold = i % 3 == 0;
        d.TypeText(text);
        d.Font().Bold = false;
        d.TypeText("<" + std::to_string(i) + ">");
        d.TypeParagraph();
        typed.push_back(text + "<" + std::to_string(i) + ">");
    }
    const TXmlNode body = Body(d);
    ASSERT_GE(body.Children.size(), typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const std::vector<const TXmlNode*> runs = body.Children[i].All("w:r");
        ASSERT_EQ(runs.size(), i % 3 == 0 ? 2u : 1u) << i;  // unformatted text joins one run
        EXPECT_EQ(body.Children[i].AllText(), typed[i]) << i;
        // The plain text that follows a bold run must not inherit its properties or leave an empty
        // w:rPr behind.
        EXPECT_EQ(runs.back()->Child("w:rPr"), nullptr) << i;
    }
}
