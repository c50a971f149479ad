// The field registry, the group layout and the field enabling rule as constant tables.
#include "form/registry.h"

#include <array>

#include "text/string_util.h"

namespace fidu::form {

namespace {

using Items = std::span<const std::string_view>;
using Kind = FieldKind;

// Holds the input form as compile-time tables of list items, groups, cross-section rows and
// fields. E, C and S build the field entries, NumberRows fills in their row positions, and the
// public functions hand out views of the finished tables. FieldEnabled finds an entry through
// FindField and decides by its registered key or row key. Order carries meaning: a field's
// position is also its slot in FormModel, and a list item's position is the selected index that
// the transfer code puts into the input record.
constexpr std::string_view kTipItems[] = {"Roženičko krovište", "Pajantno krovište",
                                          "Krovište stolica"};
// The record holds index + 1, so the second item gives BrojPod = 2; FieldEnabled compares with the
// raw index 1.
constexpr std::string_view kBrojPodItems[] = {"jednostruka (1 podrožnica)",
                                              "dvostruka (2 podrožnice)"};
constexpr std::string_view kMatItems[] = {"C14", "C16", "C18", "C20",   "C22",   "C24",  "C27",
                                          "C30", "C35", "C40", "GL24h", "GL28h", "GL32h"};
constexpr std::string_view kScItems[] = {"1", "2", "3"};
constexpr std::string_view kTrajItems[] = {"stalno", "dugotrajno", "srednjetrajno", "kratkotrajno",
                                           "trenutno"};
constexpr std::string_view kTerenItems[] = {"0", "I", "II", "III", "IV"};

// FieldDef::group is a position in this table, so the cross-section group must stay at
// kSectionGroup. The boxes keep gaps of 8 pixels: the first column ends at 8 + 340 = 348 and the
// next starts at 356, and both columns end at height 520.
constexpr std::array<GroupDef, 6> kGroups = {{
    {"Opći podaci", 8, 8, 340, 56},
    {"Vrsta krovišta", 8, 72, 340, 78},
    {"Materijal", 8, 158, 340, 104},
    {"Opterećenja", 8, 270, 340, 250},
    {"Geometrija", 356, 8, 350, 512},
    {"Poprečni presjeci [cm] i iskoristivost", 714, 8, 300, 324},
}};

// These keys must equal the row names passed to S below, because the transfer code builds the edit
// keys from them, "Rog" giving "Rog.b" and "Rog.h".
constexpr std::array<SectionRowDef, 11> kSectionRows = {{
    {"Rog", "Rog"},
    {"Pod", "Podrožnica"},
    {"Naz", "Nazidnica"},
    {"Stup", "Stup"},
    {"Klij", "Kliješta (1 kom)"},
    {"Ruk", "Ruka"},
    {"Klad", "Kladica"},
    {"Paj", "Pajanta"},
    {"MalaKlij", "Mala kliješta"},
    {"Ukruta", "Kose ukrute"},
    {"SljGreda", "Sljemena greda"},
}};

// The key doubles as the row key, so a plain field gets a row of its own. The trailing 0 is a
// placeholder that NumberRows replaces.
constexpr FieldDef E(std::string_view key, std::string_view label, std::string_view unit,
                     int group) {
    return {key, Kind::Edit, label, unit, {}, group, key, 0};
}
constexpr FieldDef C(std::string_view key, std::string_view label, Items items, int group) {
    return {key, Kind::Combo, label, {}, items, group, key, 0};
}
// Both edits of a section pass the same row name, which is what puts them on one row and lets
// FieldEnabled switch them together.
constexpr FieldDef S(std::string_view key, std::string_view label, std::string_view row) {
    return {key, Kind::Edit, label, {}, {}, kSectionGroup, row, 0};
}

// Numbers each group's rows in order; the two edits of a section row share one row.
constexpr std::array<FieldDef, kFieldCount> NumberRows(std::array<FieldDef, kFieldCount> f) {
    for (std::size_t i = 0; i < f.size(); ++i) {
        // Only the previous entry is compared, so a group's fields must be contiguous: a group
        // resumed later would restart at 0 and overlap its earlier rows. In the section group,
        // Rog.b and Rog.h get 0 and 0, Pod.b and Pod.h get 1 and 1.
        if (i == 0 || f[i].group != f[i - 1].group)
            f[i].rowIndex = 0;
        else
            f[i].rowIndex = f[i - 1].rowIndex + (f[i].rowKey == f[i - 1].rowKey ? 0 : 1);
    }
    return f;
}

// The number of entries must match kFieldCount. Too many do not compile, but too few do, leaving
// value-initialized entries with an empty key at the end.
constexpr std::array<FieldDef, kFieldCount> kFields = NumberRows({{
    E("Naziv", "Građevina", "", 0),
    C("Tip", "Tip krovišta", kTipItems, 1),
    C("BrojPod", "Stolica", kBrojPodItems, 1),
    C("Mat", "Razred čvrstoće", kMatItems, 2),
    C("SC", "Klasa uporabe", kScItems, 2),
    C("TrajSnijega", "Trajanje snijega", kTrajItems, 2),
    E("g", "Pokrov sa slojevima g", "kN/m2", 3),
    E("sk", "Snijeg s_k", "kN/m2", 3),
    E("A", "Nadmorska visina A", "m", 3),
    E("Ce", "Koef. izloženosti C_e", "", 3),
    E("Ct", "Toplinski koef. C_t", "", 3),
    E("vb0", "Osnovna brzina vjetra v_b,0", "m/s", 3),
    C("Teren", "Kategorija terena", kTerenItems, 3),
    {"Cpi", Kind::Check, "Uzeti unutarnji tlak (c_pi = +0,2 / -0,3)", {}, {}, 3, "Cpi", 0},
    E("qk", "Uporabno q_k (krov kat. H), 0 = bez", "kN/m2", 3),
    E("QkSila", "Uporabna sila Q_k, 0 = bez", "kN", 3),
    E("VS", "Vanjska širina kuće VŠ", "m", 4),
    E("VD", "Vanjska duljina kuće VD", "m", 4),
    E("Dz", "Debljina zida dz", "m", 4),
    E("Alfa", "Nagib krova", "°", 4),
    E("StrehaL", "Streha lijevo", "m", 4),
    E("StrehaD", "Streha desno", "m", 4),
    E("ZabatP", "Prepust zabata prednji", "m", 4),
    E("ZabatS", "Prepust zabata stražnji", "m", 4),
    E("e", "Razmak rogova (približno)", "m", 4),
    E("Hn", "Visina nadozida", "m", 4),
    E("Vijenac", "Visina stropa iznad terena", "m", 4),
    E("aPod", "Podrožnica od osi nazidnice a", "m", 4),
    E("MaxRasponPod", "Najveći raspon podrožnice", "m", 4),
    E("Ruka", "Projekcija ruke c (45°), 0 = bez", "m", 4),
    E("KlijRel", "Roženičko: kliješta na / H (0=bez)", "0-1", 4),
    E("PajRel", "Pajantno: visina pajante / H", "0-1", 4),
    E("BrKlijesta", "Broj komada kliješta u vezu", "kom", 4),
    E("RazmakSidra", "Razmak sidara nazidnice", "m", 4),
    E("DuljKladice", "Duljina kladice", "m", 4),
    S("Rog.b", "Rog", "Rog"),
    S("Rog.h", "Rog", "Rog"),
    S("Pod.b", "Podrožnica", "Pod"),
    S("Pod.h", "Podrožnica", "Pod"),
    S("Naz.b", "Nazidnica", "Naz"),
    S("Naz.h", "Nazidnica", "Naz"),
    S("Stup.b", "Stup", "Stup"),
    S("Stup.h", "Stup", "Stup"),
    S("Klij.b", "Kliješta (1 kom)", "Klij"),
    S("Klij.h", "Kliješta (1 kom)", "Klij"),
    S("Ruk.b", "Ruka", "Ruk"),
    S("Ruk.h", "Ruka", "Ruk"),
    S("Klad.b", "Kladica", "Klad"),
    S("Klad.h", "Kladica", "Klad"),
    S("Paj.b", "Pajanta", "Paj"),
    S("Paj.h", "Pajanta", "Paj"),
    S("MalaKlij.b", "Mala kliješta", "MalaKlij"),
    S("MalaKlij.h", "Mala kliješta", "MalaKlij"),
    S("Ukruta.b", "Kose ukrute", "Ukruta"),
    S("Ukruta.h", "Kose ukrute", "Ukruta"),
    S("SljGreda.b", "Sljemena greda", "SljGreda"),
    S("SljGreda.h", "Sljemena greda", "SljGreda"),
}});

bool IsOneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
    for (std::string_view k : keys)
        if (k == key) return true;
    return false;
}

}  // namespace

std::span<const FieldDef> Fields() {
    return kFields;
}
std::span<const GroupDef> Groups() {
    return kGroups;
}
std::span<const SectionRowDef> SectionRows() {
    return kSectionRows;
}

int FindFieldIndex(std::string_view key) {
    // Keys must differ by more than letter case, otherwise the later entry could not be reached by
    // key.
    for (std::size_t i = 0; i < kFields.size(); ++i)
        if (text::EqualsIgnoreCase(kFields[i].key, key)) return static_cast<int>(i);
    return -1;
}

const FieldDef* FindField(std::string_view key) {
    const int i = FindFieldIndex(key);
    // The pointer refers to the constant table and stays valid for the whole run.
    return i < 0 ? nullptr : &kFields[static_cast<std::size_t>(i)];
}

bool FieldEnabled(std::string_view key, int tipIndex, int brojPodIndex) {
    const FieldDef* f = FindField(key);
    if (!f) return true;
    // The comparisons below are case-sensitive, so they use the table's spelling: a caller's
    // "apod" becomes "aPod" here.
    const std::string_view k = f->key;  // the registered spelling
    const bool purlinRoof = tipIndex == 2;
    // The purlin choice counts only for a purlin roof; an index left over from another roof type
    // has no effect.
    const bool twoPurlins = purlinRoof && brojPodIndex == 1;
    if (k == "BrojPod") return purlinRoof;
    if (k == "aPod") return twoPurlins;
    // Row keys cover both edits of a section, so "Pod" here stands for Pod.b and Pod.h. Whole keys
    // are compared, so the field "Ruka" and the row "Ruk" need separate entries.
    if (IsOneOf(k, {"MaxRasponPod", "Ruka", "DuljKladice"}) ||
        IsOneOf(f->rowKey, {"Pod", "Stup", "Ruk", "Klad"}))
        return purlinRoof;
    if (k == "KlijRel") return tipIndex == 0;
    if (k == "PajRel" || f->rowKey == "Paj") return tipIndex == 1;
    // Klij.b is enabled for (0, 0) and (2, 1) but not for (1, 1) or (2, 0). The row "MalaKlij" is
    // a different key and falls through to the final true.
    if (k == "BrKlijesta" || f->rowKey == "Klij") return tipIndex == 0 || twoPurlins;
    if (f->rowKey == "SljGreda") return tipIndex == 0 || tipIndex == 1;
    return true;
}

}  // namespace fidu::form
