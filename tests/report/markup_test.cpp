// Markup to plain text and the report document operations.
#include "report/markup.h"

#include <gtest/gtest.h>

#include "report/report.h"

using namespace fidu::report;

// A subscript loses its underscore and braces, while a superscript keeps the caret. Without a
// following brace both signs are ordinary text, as in "x_1". A group left open runs to the end of
// the input, and a closing brace without an opening one is kept.
TEST(Markup, PlainText) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"{sigma}_{m,d} = M_{Ed}/W_{y} = ", "sigmam,d = MEd/Wy = "},
        {" cm^{2}", " cm^2"},
        {"{deg}", " st."},
        {"Iskoristivost {eta} = ", "Iskoristivost eta = "},
        {"x_1", "x_1"},
        {"a^b", "a^b"},
        {"abc_", "abc_"},
        {"abc^", "abc^"},
        {"{theta}", "theta"},
        {"{}", ""},
        {"a{b", "ab"},
        {"_{a_{b}}", "a_b"},
        {"_{m,k", "m,k"},
        {"^{2", "^2"},
        {"{Sigma}", "SUMA"},
        {"{sigma}", "sigma"},
        {"a}b", "a}b"},
        {"0,5{cdot}{mu}_{1}", "0,5*mi1"},
        {"{lambda}_{rel}^{2}", "lambdarel^2"},
        {"_{{le}}", "<="},
    };
    for (const auto& c : cases) EXPECT_EQ(MarkupToPlain(c.in), c.out) << c.in;
}

// Symbol names are case-sensitive: "Alpha" is not found and gives a null pointer. The texts are C
// strings, so STREQ compares their contents and not their addresses.
TEST(Markup, SymbolTable) {
    EXPECT_EQ(MarkupSymbols.size(), 26u);
    EXPECT_STREQ(FindMarkupSymbol("le")->Character, "\u2264");
    EXPECT_STREQ(FindMarkupSymbol("deg")->Plain, " st.");
    // the wind direction: θ in the documents, "theta" in the plain text as before
    EXPECT_STREQ(FindMarkupSymbol("theta")->Character, "\u03B8");
    EXPECT_STREQ(FindMarkupSymbol("theta")->Plain, "theta");
    EXPECT_EQ(FindMarkupSymbol("Alpha"), nullptr);
}

// Table rows are joined with a line feed, and a table without rows still adds an item with empty
// text. The figure's number is its code: 1000 for the model, 100 for the loads and 2 for the
// action give 1102.
TEST(ReportDocument, ItemsAndFlags) {
    TIzvjestaj r;
    r.AddCheck("a", false);
    r.AddCheck("b", true);
    r.AddTable({"a|b", "1|2"});
    r.AddTable({});
    r.AddFigure(ModelFigure(TFigureModel::RafterPair, TFigureKind::Loads, 2), "cap");
    r.AddPageBreak();
    ASSERT_EQ(r.Items.size(), 6u);
    EXPECT_EQ(r.Items[0].Ok, 0);
    EXPECT_EQ(r.Items[0].Kind, rkCheck);
    EXPECT_EQ(r.Items[1].Ok, 1);
    EXPECT_EQ(r.Items[2].Text, "a|b\n1|2");
    EXPECT_EQ(r.Items[3].Text, "");
    EXPECT_EQ(r.Items[3].Kind, rkTable);
    EXPECT_EQ(r.Items[4].Number, 1102);
    EXPECT_EQ(r.Items[4].Ok, 1);
    EXPECT_EQ(r.Items[5].Kind, rkPageBreak);
    r.Clear();
    EXPECT_TRUE(r.Items.empty());
}
