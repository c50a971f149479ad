// The plain-text report: one case per item kind and the table-splitting corner cases.
#include "report/text_render.h"

#include <gtest/gtest.h>

using namespace fidu::report;

namespace {
// The rule line that the renderer draws above and below a title.
const std::string R70(70, '=');
}

TEST(ReportText, EmptyDocument) {
    EXPECT_EQ(ReportToText(TIzvjestaj{}), "");
}

TEST(ReportText, Paragraph) {
    TIzvjestaj r;
    r.AddParagraph("abc");
    EXPECT_EQ(ReportToText(r), "abc\r\n");
}

TEST(ReportText, EveryKind) {
    TIzvjestaj r;
    // Even an empty title prints its blank line, both rules and the empty line between them.
    r.AddTitle("");
    // The underline is as long as the chapter text in characters: 18 dashes, although the UTF-8
    // text takes 19 bytes because of the "č".
    r.AddChapter("6. Proračun rogova");
    r.AddSection("6.3 Dokaz {eta}");
    r.AddFormula("{sigma}_{m,d}");
    r.AddFigure(PlanFigure(), "Tlocrt");
    r.AddCheck("ok", true);
    r.AddCheck("ne", false);
    // Each page break becomes one empty line, and two in a row are not merged.
    r.AddPageBreak();
    r.AddPageBreak();
    // An item of a kind the renderer does not know leaves no trace in the output.
    r.AddItem(9, "ignored", 0);
    const std::string expected = "\r\n" + R70 + "\r\n\r\n" + R70 +
                                 "\r\n"
                                 "\r\n6. Proračun rogova\r\n" +
                                 std::string(18, '-') +
                                 "\r\n"
                                 "\r\n* 6.3 Dokaz eta\r\n"
                                 "    sigmam,d\r\n"
                                 "  [Slika: Tlocrt]\r\n"
                                 "  >> ok\r\n"
                                 "  !! ne\r\n"
                                 "\r\n\r\n";
    EXPECT_EQ(ReportToText(r), expected);
}

TEST(ReportText, Tables) {
    TIzvjestaj r;
    // Markup is resolved inside the cells, and the stored line feeds come out as CR LF.
    r.AddTable({"Djelovanje|Naz.L R_{x}|Naz.L R_{y}", "G|0,00|1,52"});
    EXPECT_EQ(ReportToText(r),
              "  | Djelovanje | Naz.L Rx | Naz.L Ry |\r\n  | G | 0,00 | 1,52 |\r\n");
    TIzvjestaj empty;
    empty.AddTable({});
    EXPECT_EQ(ReportToText(empty), "");
    TIzvjestaj gaps;
    // The rows are stored as "a\n\nb\n". The empty row in the middle is printed as an empty cell,
    // but the last one leaves only a final line feed and prints no row.
    gaps.AddTable({"a", "", "b", ""});
    EXPECT_EQ(ReportToText(gaps), "  | a |\r\n  |  |\r\n  | b |\r\n");
}
