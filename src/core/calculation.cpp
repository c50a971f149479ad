// The run: validation in the program's order, then the calculation stages and the report.
#include "core/calculation.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace fidu::core {

namespace {

// Limits beyond which a roof cannot be modelled sensibly (m).
constexpr double kMaxRaspon = 50.0;
constexpr double kMaxDuljina = 1000.0;
constexpr double kMaxPrepust = 5.0;

const char* FirstNonFinite(const TFiduUlaz& u) {
    const std::pair<const char*, double> values[] = {
        {"VS", u.VS},
        {"VD", u.VD},
        {"Dz", u.Dz},
        {"MaxRasponPod", u.MaxRasponPod},
        {"Alfa", u.Alfa},
        {"StrehaL", u.StrehaL},
        {"StrehaD", u.StrehaD},
        {"ZabatP", u.ZabatP},
        {"ZabatS", u.ZabatS},
        {"e", u.e},
        {"Hn", u.Hn},
        {"aPod", u.aPod},
        {"Ruka", u.Ruka},
        {"KlijRel", u.KlijRel},
        {"PajRel", u.PajRel},
        {"RazmakSidra", u.RazmakSidra},
        {"Vijenac", u.Vijenac},
        {"DuljKladice", u.DuljKladice},
        {"g", u.g},
        {"sk", u.sk},
        {"A", u.A},
        {"Ce", u.Ce},
        {"Ct", u.Ct},
        {"vb0", u.vb0},
        {"L", u.L},
        {"Duljina", u.Duljina},
    };
    for (const auto& [key, v] : values)
        if (!std::isfinite(v)) return key;
    const std::pair<const char*, TPresjek> sections[] = {
        {"Rog", u.Rog},           {"Pod", u.Pod},       {"Naz", u.Naz},           {"Stup", u.Stup},
        {"Klij", u.Klij},         {"Ruk", u.Ruk},       {"Klad", u.Klad},         {"Paj", u.Paj},
        {"MalaKlij", u.MalaKlij}, {"Ukruta", u.Ukruta}, {"SljGreda", u.SljGreda},
    };
    for (const auto& [key, p] : sections)
        if (!std::isfinite(p.b) || !std::isfinite(p.h)) return key;
    return nullptr;
}

bool Positive(const TPresjek& p) {
    return p.b > 0 && p.h > 0;
}

}  // namespace

std::string NazivVrsteKrovista(int tip) {
    switch (tip) {
        case 0:
            return "Roženičko krovište";
        case 1:
            return "Krovište s pajantom";
        case 2:
            return "Krovište na stolicu";
        default:
            return "";
    }
}

void TFiduProracun::AddDokaz(const std::string& element, const std::string& check, double eta) {
    Dokazi.push_back(TDokaz{element, check, eta});
}

void TFiduProracun::ResetResults() {
    Greska.clear();
    Napomene.clear();
    Izvjestaj.Clear();
    Dokazi.clear();
    for (auto& k : KombModela) k.clear();
    for (auto& o : OpisModela) o.clear();
    BrRuku = 0;
    for (TClanRez* r : {&RezKlij, &RezPaj, &RezPod, &RezStup, &RezRuka}) r->Valid = false;
    ProgibPod.Valid = false;
    ModelPodroznice.reset();
    ModelTreci.reset();
    Iskaz.clear();
}

bool TFiduProracun::Validate() {
    const TFiduUlaz& u = Ulaz;
    auto fail = [this](const char* msg) {
        Greska = msg;
        return false;
    };
    if (!(u.L > 0.5 && u.Duljina > 0.5))
        return fail("Raspon i duljina krovišta moraju biti veći od 0,5 m.");
    if (u.Alfa < 5 || u.Alfa > 75) return fail("Nagib krova mora biti između 5 i 75 stupnjeva.");
    if (u.e < 0.30 || u.e > 1.50) return fail("Razmak rogova mora biti između 0,30 i 1,50 m.");
    if (u.Rog.b <= 0 || u.Rog.h <= 0) return fail("Neispravne dimenzije roga.");
    if (u.Tip == 2 && u.BrojPod == 2 && !(u.aPod > 0.30 && u.aPod < u.L / 2 - 0.30))
        return fail("Položaj podrožnice mora biti između nazidnice i sljemena.");
    if (u.Dz < 0.05 || u.Dz > 1.0) return fail("Debljina zida mora biti između 5 i 100 cm.");
    if (u.StrehaL < 0 || u.StrehaD < 0 || u.ZabatP < 0 || u.ZabatS < 0)
        return fail("Prepusti ne mogu biti negativni.");

    // Beyond the program's seven rules: input that would give no meaningful numbers.
    if (const char* key = FirstNonFinite(u)) {
        Greska = std::string("Neispravan (nekonačan) broj u ulaznom podatku \"") + key + "\".";
        return false;
    }
    if (u.Tip < 0 || u.Tip > 2) return fail("Vrsta krovišta nije odabrana.");
    if (u.Tip == 2 && u.BrojPod < 1) return fail("Broj podrožnica (stolica) nije odabran.");
    if (u.Mat < 0 || u.Mat >= standards::BrojRazreda)
        return fail("Razred čvrstoće drva nije odabran.");
    if (u.SC < 1 || u.SC > 3) return fail("Klasa uporabe nije odabrana.");
    if (u.TrajSnijega < 0 || u.TrajSnijega >= standards::BrojTrajanja)
        return fail("Trajanje opterećenja snijegom nije odabrano.");
    if (u.Teren < 0 || u.Teren >= standards::BrojKategorija)
        return fail("Kategorija terena nije odabrana.");
    if (u.L > kMaxRaspon || u.Duljina > kMaxDuljina)
        return fail("Raspon krovišta smije biti najviše 50 m, a duljina najviše 1000 m.");
    if (u.StrehaL > kMaxPrepust || u.StrehaD > kMaxPrepust || u.ZabatP > kMaxPrepust ||
        u.ZabatS > kMaxPrepust)
        return fail("Prepusti strehe i zabata smiju biti najviše 5 m.");
    if (u.g < 0 || u.sk < 0 || u.Ce < 0 || u.Ct < 0 || u.vb0 < 0)
        return fail("Opterećenja i koeficijenti (g, s_k, C_e, C_t, v_b,0) ne mogu biti negativni.");
    if (u.Hn < 0) return fail("Visina nadozida ne može biti negativna.");
    if (!(u.RazmakSidra > 0)) return fail("Razmak sidara nazidnice mora biti veći od nule.");
    if (!Positive(u.Naz)) return fail("Neispravne dimenzije nazidnice.");
    if (u.Tip == 2) {
        if (!Positive(u.Pod)) return fail("Neispravne dimenzije podrožnice.");
        if (!Positive(u.Stup)) return fail("Neispravne dimenzije stupa.");
        if (!Positive(u.Klad)) return fail("Neispravne dimenzije kladice.");
        if (!(u.DuljKladice > 0)) return fail("Duljina kladice mora biti veća od nule.");
        if (u.Ruka > 0 && !Positive(u.Ruk)) return fail("Neispravne dimenzije ruke.");
        if (u.BrojPod >= 2 && !Positive(u.Klij)) return fail("Neispravne dimenzije kliješta.");
    }
    if (u.Tip == 0 && u.KlijRel > 0.01 && !Positive(u.Klij))
        return fail("Neispravne dimenzije kliješta.");
    if (u.Tip == 1 && !Positive(u.Paj)) return fail("Neispravne dimenzije pajante.");
    return true;
}

bool TFiduProracun::Run(const TFiduUlaz& u) {
    // 1-3: own copy, derived span and length, eaves measured from the wall axis
    Ulaz = u;
    if (Ulaz.VS > 0) Ulaz.L = Ulaz.VS - Ulaz.Dz;
    if (Ulaz.VD > 0) Ulaz.Duljina = Ulaz.VD;
    Ulaz.StrehaL += Ulaz.Dz / 2;
    Ulaz.StrehaD += Ulaz.Dz / 2;

    // 4: forget the previous run
    ResetResults();

    // 5: validation
    if (!Validate()) return false;

    // 6-8: material and geometry
    Materijal = standards::DajMaterijal(Ulaz.Mat);
    IzracunajGeometriju();
    if (BrPodroznica > 0 && DuljinaStupa <= 0.30) {
        Greska = "Duljina stupa je premala (" + Fmt2(DuljinaStupa) +
                 " m) - provjerite nagib i položaj podrožnice.";
        return false;
    }

    // 9: actions and combinations
    IzracunajDjelovanja();
    SastaviKombinacije(KombGSN, KombGSU, Ulaz.TrajSnijega, Psi0S, Psi2S, Kdef);

    // 10: the rafter pair
    ModelirajRog();
    if (!Greska.empty()) return false;

    // 11: the purlin with its posts and braces, loaded by the rafter reactions
    if (BrPodroznica > 0) {
        ModelirajPodroznicu();
        if (!Greska.empty()) return false;
    }

    // 12: the report
    PisiNaslovIPoglavlje1();
    PisiPoglavlje2();
    PisiPoglavlje3();
    PisiPoglavlje4();
    PisiPoglavlje5();
    PisiPoglavlje6();
    PisiPoglavlja7do9();
    PisiPoglavlje10();
    PisiPoglavlje12();
    PisiPoglavlje13();
    PisiPoglavlje14();
    return true;
}

}  // namespace fidu::core
