// Tests of the field registry, its groups and the field enabling rule.
#include "form/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fidu::form {
namespace {

// The data-file schema: every key in registry order.
TEST(Registry, KeysInOrderWithSectionRowsExpanded) {
    // These are 35 plain keys followed by 11 section rows, each expanded into a ".b" and a ".h"
    // key, so 35 + 22 = 57 in all. Positions matter as well as names: "VS" is the seventeenth
    // entry here, which is why the lookup test expects index 16 for it. An added field must be
    // placed in this list, and the 57 in the edit count below has to follow.
    const std::vector<std::string> expected = {"Naziv",      "Tip",         "BrojPod",
                                               "Mat",        "SC",          "TrajSnijega",
                                               "g",          "sk",          "A",
                                               "Ce",         "Ct",          "vb0",
                                               "Teren",      "Cpi",         "qk",
                                               "QkSila",     "VS",
                                               "VD",         "Dz",          "Alfa",
                                               "StrehaL",    "StrehaD",     "ZabatP",
                                               "ZabatS",     "e",           "Hn",
                                               "Vijenac",    "aPod",        "MaxRasponPod",
                                               "Ruka",       "KlijRel",     "PajRel",
                                               "BrKlijesta", "RazmakSidra", "DuljKladice",
                                               "Rog.b",      "Rog.h",       "Pod.b",
                                               "Pod.h",      "Naz.b",       "Naz.h",
                                               "Stup.b",     "Stup.h",      "Klij.b",
                                               "Klij.h",     "Ruk.b",       "Ruk.h",
                                               "Klad.b",     "Klad.h",      "Paj.b",
                                               "Paj.h",      "MalaKlij.b",  "MalaKlij.h",
                                               "Ukruta.b",   "Ukruta.h",    "SljGreda.b",
                                               "SljGreda.h"};
    std::vector<std::string> keys;
    for (const FieldDef& f : Fields()) keys.emplace_back(f.key);
    // Comparing the whole vectors catches a missing, renamed, added or moved key in one check.
    EXPECT_EQ(keys, expected);
}

TEST(Registry, KindsAndListItems) {
    struct Case {
        const char* key;
        FieldKind kind;
        std::size_t items;
        const char* first;
        const char* last;
    };
    // The item count with the first and last texts fixes both ends of each list. Order matters
    // because the form hands over the selected index, not the text, so swapping two items would
    // silently change the meaning of a selection.
    const Case cases[] = {
        {"Tip", FieldKind::Combo, 3, "Roženičko krovište", "Krovište stolica"},
        {"BrojPod", FieldKind::Combo, 2, "jednostruka (1 podrožnica)", "dvostruka (2 podrožnice)"},
        {"Mat", FieldKind::Combo, 13, "C14", "GL32h"},
        {"SC", FieldKind::Combo, 3, "1", "3"},
        {"TrajSnijega", FieldKind::Combo, 5, "stalno", "trenutno"},
        {"Teren", FieldKind::Combo, 5, "0", "IV"},
    };
    for (const Case& c : cases) {
        const FieldDef* f = FindField(c.key);
        // The two ASSERT checks end the test at once, because the lines after them dereference f
        // and call front() and back(), which are undefined on an empty list.
        ASSERT_NE(f, nullptr) << c.key;
        EXPECT_EQ(f->kind, c.kind) << c.key;
        ASSERT_EQ(f->items.size(), c.items) << c.key;
        EXPECT_EQ(f->items.front(), c.first);
        EXPECT_EQ(f->items.back(), c.last);
    }
    EXPECT_EQ(FindField("Mat")->items[5], "C24");  // the default strength class
    EXPECT_EQ(FindField("Cpi")->kind, FieldKind::Check);
    EXPECT_EQ(FindField("Cpi")->label, "Uzeti unutarnji tlak (c_pi = +0,2 / -0,3)");
    // Each comparison yields a bool that adds 0 or 1. The six combos of the table above and the
    // single check box "Cpi" leave 57 - 6 - 1 = 50 edit fields, so a field given the wrong kind
    // shifts the sum.
    int edits = 0;
    for (const FieldDef& f : Fields()) edits += f.kind == FieldKind::Edit;
    EXPECT_EQ(edits, 57 - 6 - 1);
}

TEST(Registry, LabelsAndUnits) {
    EXPECT_EQ(FindField("VS")->label, "Vanjska širina kuće VŠ");
    EXPECT_EQ(FindField("VS")->unit, "m");
    EXPECT_EQ(FindField("Alfa")->unit, "°");
    EXPECT_EQ(FindField("g")->unit, "kN/m2");
    // A quantity without a dimension has an empty unit string.
    EXPECT_EQ(FindField("Ce")->unit, "");
    EXPECT_EQ(FindField("BrKlijesta")->unit, "kom");
    // The label belongs to the section row and does not tell width from height. rowKey is the part
    // of the key before the dot, the same name that ReadSection and ShowSection take.
    EXPECT_EQ(FindField("Klij.h")->label, "Kliješta (1 kom)");
    EXPECT_EQ(FindField("Klij.h")->rowKey, "Klij");
}

// Group membership and row positions as the window lays them out.
TEST(Registry, GroupsAndRows) {
    // Stops the test before the fixed indices up to 5 are used on a shorter list.
    ASSERT_EQ(Groups().size(), 6u);
    EXPECT_EQ(Groups()[0].caption, "Opći podaci");
    EXPECT_EQ(Groups()[5].caption, "Poprečni presjeci [cm] i iskoristivost");
    EXPECT_EQ(Groups()[4].left, 356);
    EXPECT_EQ(Groups()[4].height, 512);
    struct Case {
        const char* key;
        int group, row;
    };
    // Rows count from zero within each group, not over the whole registry: "Cpi" is the eighth
    // field of group 3, so its row is 7. The .b and .h fields of one section share a row, hence
    // "Rog.b" and "Rog.h" both at 0, and "SljGreda.h", in the last of eleven section rows, at 10.
    const Case cases[] = {
        {"Naziv", 0, 0},        {"Tip", 1, 0},   {"BrojPod", 1, 1}, {"Mat", 2, 0},
        {"TrajSnijega", 2, 2},  {"g", 3, 0},     {"Cpi", 3, 7},     {"QkSila", 3, 9},    {"VS", 4, 0},
        {"DuljKladice", 4, 18}, {"Rog.b", 5, 0}, {"Rog.h", 5, 0},   {"Pod.b", 5, 1},
        {"SljGreda.h", 5, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindField(c.key)->group, c.group) << c.key;
        EXPECT_EQ(FindField(c.key)->rowIndex, c.row) << c.key;
    }
    ASSERT_EQ(SectionRows().size(), 11u);
    EXPECT_EQ(SectionRows()[0].key, "Rog");
    EXPECT_EQ(SectionRows()[10].label, "Sljemena greda");
}

TEST(Registry, LookupIgnoresCase) {
    // The pointers are compared, so both spellings must lead to the same registry entry and not
    // merely to equal ones. The key read from that entry keeps its registered spelling, whatever
    // was asked for.
    EXPECT_EQ(FindField("POD.B"), FindField("Pod.b"));
    EXPECT_EQ(FindField("pod.b")->key, "Pod.b");
    // The index is the zero-based place in the registry order listed in the first test. An unknown
    // key gives -1 here and a null pointer from FindField.
    EXPECT_EQ(FindFieldIndex("vs"), 16);
    // the imposed load's two fields differ by more than case
    EXPECT_NE(FindField("qk"), FindField("QkSila"));
    EXPECT_EQ(FindField("Pod"), nullptr);  // a row key is not a field
    EXPECT_EQ(FindFieldIndex(""), -1);
}

TEST(Registry, EnablingRule) {
    // tip and brojPod are zero-based list indices, not counts: brojPod 0 means one purlin and 1
    // means two, while tip 0, 1 and 2 are the couple, collar-beam and purlin roofs.
    struct Case {
        const char* key;
        int tip, brojPod;
        bool enabled;
    };
    // The answer depends on both indices together. "BrKlijesta" is off for a purlin roof with one
    // purlin (2, 0), on with two (2, 1), and on for a couple roof even at (0, 0). "aPod" stays off
    // for the couple roof although brojPod is 1, so a leftover purlin selection must not enable
    // it.
    const Case cases[] = {
        // purlin roof with one purlin
        {"aPod", 2, 0, false},
        {"BrKlijesta", 2, 0, false},
        {"Klij.b", 2, 0, false},
        {"Klij.h", 2, 0, false},
        {"MaxRasponPod", 2, 0, true},
        {"Stup.b", 2, 0, true},
        {"Ruk.h", 2, 0, true},
        {"Klad.b", 2, 0, true},
        {"BrojPod", 2, 0, true},
        {"SljGreda.b", 2, 0, false},
        {"PajRel", 2, 0, false},
        // two purlins enable the four
        {"aPod", 2, 1, true},
        {"BrKlijesta", 2, 1, true},
        {"Klij.b", 2, 1, true},
        {"Klij.h", 2, 1, true},
        // couple roof: BrojPod disabled whatever it holds
        {"BrojPod", 0, 1, false},
        {"aPod", 0, 1, false},
        {"KlijRel", 0, 1, true},
        {"BrKlijesta", 0, 0, true},
        {"SljGreda.h", 0, 0, true},
        {"Pod.b", 0, 0, false},
        // collar-beam roof
        {"PajRel", 1, 0, true},
        {"Paj.h", 1, 0, true},
        {"KlijRel", 1, 0, false},
        {"Klij.b", 1, 0, false},
        {"SljGreda.b", 1, 0, true},
        {"Ruka", 1, 0, false},
        // always enabled, also with nothing selected
        {"Rog.b", -1, -1, true},
        {"Naz.h", 0, 0, true},
        {"MalaKlij.b", 1, 0, true},
        {"Ukruta.h", 2, 1, true},
        {"VS", 1, 0, true},
        {"Cpi", 0, 0, true},
        // keys compare ignoring case
        {"APOD", 2, 0, false},
        {"apod", 2, 1, true},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed key
    // and indices tell which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(FieldEnabled(c.key, c.tip, c.brojPod), c.enabled)
            << c.key << " tip=" << c.tip << " brojPod=" << c.brojPod;
}

}  // namespace
}  // namespace fidu::form
