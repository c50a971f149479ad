// Tests of number parsing and of the transfer between the form and the input record.
#include "form/transfer.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "input_compare.h"

namespace fidu::form {
namespace {

// Runs the callable, drops its result and returns the text of the FormError it throws. When
// nothing is thrown the placeholder comes back, so a missing error shows up as a text mismatch in
// the caller's EXPECT_EQ. Exceptions of other types are not caught here and fail the test through
// GoogleTest.
std::string MessageOf(auto&& call) {
    try {
        call();
    } catch (const FormError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(ParseFieldNumber, AcceptedForms) {
    struct Case {
        const char* text;
        double value;
    };
    // One comma or one dot may separate the decimals, digits may be absent on one side of it, and
    // blanks, tabs and line ends around the number are ignored. Underflow is accepted as zero,
    // whereas overflow is rejected in the next test.
    const Case cases[] = {
        {"1.5", 1.5},  {"1,5", 1.5},    {"  1,5  ", 1.5}, {"\t1,5\r\n", 1.5}, {"2e1", 20.0},
        {"2E-1", 0.2}, {"1,5e+2", 150}, {"-3", -3.0},     {"+4,25", 4.25},    {",5", 0.5},
        {"5.", 5.0},   {"007", 7.0},    {"1e-400", 0.0},  // too small for a double: zero
    };
    for (const Case& c : cases) {
        const auto v = ParseFieldNumber(c.text);
        // Dereferencing an empty optional is undefined, so the test must stop here if parsing
        // failed.
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
}

TEST(ParseFieldNumber, RejectedForms) {
    // Both separators together, blanks between digits, an exponent without digits and a second
    // sign are all refused. So are hexadecimal, "inf" and "nan", which the C library's strtod
    // would accept. The last entry has an exponent too large even for a 64-bit integer, so reading
    // the exponent must not wrap round to a usable value.
    const char* cases[] = {"",
                           "   ",
                           "1.2,5",
                           "12,3x",
                           "1 000",
                           "e5",
                           "1e",
                           "1e+",
                           "-",
                           ",",
                           "--1",
                           "+-1",
                           "0x10",
                           "1e400",
                           "-1e400",
                           "inf",
                           "nan",
                           "1,5 m",
                           "1e99999999999999999999"};
    for (const char* c : cases) EXPECT_FALSE(ParseFieldNumber(c).has_value()) << c;
}

TEST(ReadNumber, BadNumberMessageCarriesTheTextAsTyped) {
    FormModel m;
    m.SetText("VS", "12,3x");
    EXPECT_EQ(MessageOf([&] { ReadNumber(m, "VS"); }), "Neispravan broj u polju \"VS\": 12,3x");
    m.SetText("VS", " 12,3x ");
    EXPECT_EQ(MessageOf([&] { ReadNumber(m, "VS"); }), "Neispravan broj u polju \"VS\":  12,3x ");
    m.SetText("VS", "");
    // An empty field is an error, not a zero.
    EXPECT_EQ(MessageOf([&] { ReadNumber(m, "VS"); }), "Neispravan broj u polju \"VS\": ");
}

// Access goes by kind as well as by key: "Tip" and "Cpi" are registered, yet reading them as
// numbers fails with the same message as the row key "Rog", which is no field at all. Asking the
// edit field "VS" for a list index fails likewise.
TEST(ReadNumber, OnlyEditFieldsAreReachable) {
    FormModel m;
    EXPECT_EQ(MessageOf([&] { ReadNumber(m, "Tip"); }), "Interna greška: nema polja Tip");
    EXPECT_EQ(MessageOf([&] { ReadNumber(m, "Cpi"); }), "Interna greška: nema polja Cpi");
    EXPECT_EQ(MessageOf([&] { ReadNumber(m, "Rog"); }), "Interna greška: nema polja Rog");
    EXPECT_EQ(MessageOf([&] { m.Index("VS"); }), "Interna greška: nema polja VS");
    m.SetText("POD.B", "16");  // keys ignore case
    EXPECT_EQ(m.Text("Pod.b"), "16");
}

TEST(ReadInt, RoundsHalfToEvenAndRejectsValuesOutsideInt) {
    struct Case {
        const char* text;
        int value;
    };
    // Exact halves go to the even neighbour: 2,5 gives 2 but 3,5 gives 4. The smallest int is
    // written as -2147483647 - 1 because the literal 2147483648 does not fit an int before the
    // minus is applied.
    const Case cases[] = {{"2,5", 2},
                          {"3,5", 4},
                          {"-2,5", -2},
                          {"0,5", 0},
                          {"1,5", 2},
                          {"2,49", 2},
                          {"2,51", 3},
                          {"2147483647", 2147483647},
                          {"-2147483648", -2147483647 - 1}};
    FormModel m;
    for (const Case& c : cases) {
        m.SetText("BrKlijesta", c.text);
        EXPECT_EQ(ReadInt(m, "BrKlijesta"), c.value) << c.text;
    }
    // These parse as valid doubles but do not fit an int, and converting such a double is
    // undefined in C++. The range therefore has to be checked before the conversion; the user sees
    // the ordinary bad-number message.
    for (const char* big : {"2147483648", "1e10", "-1e10", "1e300"}) {
        m.SetText("BrKlijesta", big);
        EXPECT_EQ(MessageOf([&] { ReadInt(m, "BrKlijesta"); }),
                  std::string("Neispravan broj u polju \"BrKlijesta\": ") + big);
    }
}

TEST(FormToInput, TieCountIsRoundedAndRaisedToOne) {
    struct Case {
        const char* text;
        int pieces;
    };
    // Rounding comes first and the lower limit of 1 second: 0,5 rounds to 0 and is then raised to
    // 1, while 2,5 becomes 2. Zero and negative counts are corrected without an error.
    const Case cases[] = {{"0", 1}, {"-3", 1}, {"2,5", 2}, {"3,5", 4}, {"0,5", 1}, {"7", 7}};
    // FormToInput reads the whole form, so the other fields need valid text for this one to be
    // tested.
    FormModel m = DefaultFormModel();
    for (const Case& c : cases) {
        m.SetText("BrKlijesta", c.text);
        EXPECT_EQ(FormToInput(m).BrKlijesta, c.pieces) << c.text;
    }
}

TEST(Sections, CentimetresInTheFormMetresInTheRecord) {
    FormModel m;
    m.SetText("Klij.b", "16");
    m.SetText("Klij.h", "20");
    const core::TPresjek p = ReadSection(m, "Klij");
    EXPECT_DOUBLE_EQ(p.b, 0.16);
    EXPECT_DOUBLE_EQ(p.h, 0.20);
    // 0.125 m is shown as 12,5 and 0.16 m as 16: sections get one decimal, and only when it is not
    // zero.
    ShowSection(m, "Rog", core::Presjek(0.125, 0.16));
    EXPECT_EQ(m.Text("Rog.b"), "12,5");
    EXPECT_EQ(m.Text("Rog.h"), "16");
    ShowSection(m, "Ukruta", core::Presjek(0.028, 0.14));
    EXPECT_EQ(m.Text("Ukruta.b"), "2,8");  // 0.028·100 is 2.8000000000000003 in doubles
    m.SetText("Klij.h", "2x");
    // The message names the full key of the failing half, not the row key that was passed in.
    EXPECT_EQ(MessageOf([&] { ReadSection(m, "Klij"); }), "Neispravan broj u polju \"Klij.h\": 2x");
}

TEST(InputToForm, DefaultsAsTheFieldsShowThem) {
    const FormModel m = DefaultFormModel();
    struct Case {
        const char* key;
        const char* text;
    };
    // The number of decimals belongs to the field: two for "VS", one for "Alfa", none for "A", and
    // one optional decimal for the sections.
    const Case cases[] = {
        {"Naziv", "Obiteljska kuća"},
        {"VS", "12,30"},
        {"Alfa", "38,0"},
        {"A", "150"},
        {"vb0", "25,0"},
        {"KlijRel", "0,00"},
        {"BrKlijesta", "2"},
        {"g", "0,80"},
        {"Rog.b", "10"},
        {"Rog.h", "20"},
        {"MalaKlij.b", "2,8"},
        {"MalaKlij.h", "15"},
    };
    for (const Case& c : cases) EXPECT_EQ(m.Text(c.key), c.text) << c.key;
    EXPECT_EQ(m.Index("Tip"), 2);
    EXPECT_EQ(m.Index("BrojPod"), 1);
    EXPECT_EQ(m.Index("Mat"), 5);
    EXPECT_EQ(m.Index("SC"), 1);
    EXPECT_EQ(m.Index("TrajSnijega"), 3);
    EXPECT_EQ(m.Index("Teren"), 2);
    EXPECT_TRUE(m.Checked("Cpi"));
}

// The record goes to text and back, so equality also proves that the decimals shown lose nothing
// of the default values.
TEST(FormToInput, DefaultFormGivesTheDefaultRecord) {
    core::TFiduUlaz expected;
    core::ZadaniUlaz(expected);
    expected.Duljina = expected.VD;  // the form derives the length from VD
    ExpectSameInput(FormToInput(DefaultFormModel()), expected);
}

TEST(FormToInput, PurlinCountSelectsTheDoubleRoofAboveOne) {
    core::TFiduUlaz u;
    core::ZadaniUlaz(u);
    FormModel m;
    // The list only knows one or two purlins: a record with 3 selects index 1 and comes back as 2,
    // so the original count is not kept.
    for (const auto& [brojPod, index, back] : {std::tuple{1, 0, 1}, {2, 1, 2}, {3, 1, 2}}) {
        u.BrojPod = brojPod;
        InputToForm(u, m);
        EXPECT_EQ(m.Index("BrojPod"), index) << brojPod;
        EXPECT_EQ(FormToInput(m).BrojPod, back) << brojPod;
    }
}

// A list without a selection raises no error, unlike a bad number; the index -1 travels on into
// the record.
TEST(FormToInput, NothingSelectedPassesMinusOneAndZero) {
    FormModel m = DefaultFormModel();
    m.SetIndex("Tip", 7);  // outside the list
    m.SetIndex("SC", -1);
    const core::TFiduUlaz u = FormToInput(m);
    EXPECT_EQ(static_cast<int>(u.Tip), -1);
    EXPECT_EQ(u.SC, 0);  // index + 1
}

// Fields are read in a fixed order and the first bad one ends the transfer. "Pod.b" is reported
// ahead of "g", and once "Dz" is bad too it wins although it was set last.
TEST(FormToInput, FirstBadFieldInTransferOrderStopsIt) {
    FormModel m = DefaultFormModel();
    m.SetText("g", "x");          // transferred late
    m.SetText("Pod.b", "1e400");  // disabled for couple roofs, read all the same
    m.SetIndex("Tip", 0);
    EXPECT_EQ(MessageOf([&] { FormToInput(m); }), "Neispravan broj u polju \"Pod.b\": 1e400");
    m.SetText("Dz", "nan");
    EXPECT_EQ(MessageOf([&] { FormToInput(m); }), "Neispravan broj u polju \"Dz\": nan");
}

TEST(FormToInput, DerivedSpanAndLength) {
    FormModel m = DefaultFormModel();
    m.SetText("VS", "10,5");
    m.SetText("Dz", "0.25");
    m.SetText("VD", "9");
    const core::TFiduUlaz u = FormToInput(m);
    // The span is VS - Dz = 10.5 - 0.25 = 10.25, and the length is VD unchanged. The three texts
    // checked last have no field in the registry, so they must come out empty.
    EXPECT_DOUBLE_EQ(u.L, 10.25);
    EXPECT_DOUBLE_EQ(u.Duljina, 9.0);
    EXPECT_TRUE(u.Investitor.empty() && u.Lokacija.empty() && u.Projektant.empty());
}

}  // namespace
}  // namespace fidu::form
