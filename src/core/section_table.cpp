// The commercial sawn-timber and glulam sections and the rules each member group is held to.
#include "core/section_table.h"

#include <algorithm>
#include <cmath>

#include "standards/timber.h"

namespace fidu::core {

namespace {

// A section in millimetres, so that the rules compare whole numbers.
struct TMm {
    int b, h;
};

// Sawn timber. The sizes that Croatian sawmills and timber yards commonly stock: beams on a
// 2 cm grid from 8 to 24 cm wide and up to 28 cm deep, boards 24, 28, 38 and 48 mm thick and
// 10 to 24 cm wide. They agree with every section of the program's empirical suggestion table.
// No published Croatian sawmill catalogue could be checked for this list: it is the common
// trade grid, not a citation.
std::vector<TMm> PiljenaGradja() {
    std::vector<TMm> t;
    for (int b = 80; b <= 240; b += 20)
        for (int h = b; h <= 280; h += 20) t.push_back({b, h});
    for (int d : {24, 28, 38, 48})
        for (int h : {100, 120, 140, 160, 180, 200, 240}) t.push_back({d, h});
    return t;
}

// Glulam. Depths in steps of one 40 mm lamella from 120 to 400 mm, widths 80 to 240 mm: the
// stock cross-sections of standard glulam members as Studiengemeinschaft Holzleimbau lists them
// (brettschichtholz.de, "Standardbauteile": GL 24h, 40 mm lamellae, widths from 60 mm).
// Widths above 180 mm are made to order; a Croatian glulam maker's list could not be checked.
std::vector<TMm> LijepljenoLamelirano() {
    std::vector<TMm> t;
    for (int b = 80; b <= 240; b += 20)
        for (int h = 120; h <= 400; h += 40)
            if (h >= b) t.push_back({b, h});
    return t;
}

// Whether a section as sold (b <= h) suits group s, and in which position it is built in.
bool Pravilo(TSkupina s, TMm p) {
    switch (s) {
        case TSkupina::Rog:  // an upright beam at least 8 cm wide
            return p.b >= 80 && p.h <= 3 * p.b;
        case TSkupina::Klijesta:  // a board or plank: at most 8 cm thick, at least twice as wide
            return p.b <= 80 && p.h >= 2 * p.b;
        case TSkupina::Pajanta:
            return p.b >= 80 && 2 * p.h <= 5 * p.b;
        case TSkupina::Stup:  // square or nearly so
            return p.b >= 100 && p.h - p.b <= 20;
        case TSkupina::Kladica:
            return p.b >= 80 && p.h - p.b <= 20;
        case TSkupina::Ruka:
            return p.b >= 80 && p.h - p.b <= 20;
        case TSkupina::Podroznica:
            return p.b >= 100 && p.h <= 2 * p.b;
        case TSkupina::Nazidnica:  // laid flat (see below), at least 12 cm wide for its anchors
            return p.b >= 80 && p.h >= 120 && p.h <= 2 * p.b;
    }
    return false;
}

// The sill block may lie either way up; the wall plate lies flat, its width on the wall.
bool Polozeno(TSkupina s) {
    return s == TSkupina::Nazidnica;
}
bool ObaPolozaja(TSkupina s) {
    return s == TSkupina::Kladica;
}

}  // namespace

const char* NazivSkupine(TSkupina s) {
    switch (s) {
        case TSkupina::Rog:
            return "Rog";
        case TSkupina::Klijesta:
            return "Kliješta";
        case TSkupina::Pajanta:
            return "Pajanta";
        case TSkupina::Stup:
            return "Stup";
        case TSkupina::Kladica:
            return "Kladica";
        case TSkupina::Ruka:
            return "Ruka";
        case TSkupina::Podroznica:
            return "Podrožnica";
        case TSkupina::Nazidnica:
            return "Nazidnica";
    }
    return "";
}

TPresjek& PresjekSkupine(TFiduUlaz& u, TSkupina s) {
    switch (s) {
        case TSkupina::Rog:
            return u.Rog;
        case TSkupina::Klijesta:
            return u.Klij;
        case TSkupina::Pajanta:
            return u.Paj;
        case TSkupina::Stup:
            return u.Stup;
        case TSkupina::Kladica:
            return u.Klad;
        case TSkupina::Ruka:
            return u.Ruk;
        case TSkupina::Podroznica:
            return u.Pod;
        case TSkupina::Nazidnica:
            return u.Naz;
    }
    return u.Rog;
}

const TPresjek& PresjekSkupine(const TFiduUlaz& u, TSkupina s) {
    return PresjekSkupine(const_cast<TFiduUlaz&>(u), s);
}

TTablicaPresjeka TablicaPresjeka(int mat) {
    const std::vector<TMm> piljeno = PiljenaGradja();
    // Ties stay sawn boards in a glulam roof too: glulam is not made that thin.
    const std::vector<TMm> grede =
        standards::DajMaterijal(mat).Lijepljeno ? LijepljenoLamelirano() : piljeno;
    TTablicaPresjeka t;
    for (int i = 0; i < kBrojSkupina; ++i) {
        const auto s = static_cast<TSkupina>(i);
        const std::vector<TMm>& izvor = s == TSkupina::Klijesta ? piljeno : grede;
        std::vector<TPresjek>& lista = t[i];
        for (const TMm& p : izvor) {
            if (!Pravilo(s, p)) continue;
            if (Polozeno(s))
                lista.push_back(Presjek(p.h / 1000.0, p.b / 1000.0));
            else
                lista.push_back(Presjek(p.b / 1000.0, p.h / 1000.0));
            if (ObaPolozaja(s) && p.h != p.b) lista.push_back(Presjek(p.h / 1000.0, p.b / 1000.0));
        }
        std::stable_sort(lista.begin(), lista.end(), [](const TPresjek& a, const TPresjek& b) {
            return PresjekA(a) < PresjekA(b);
        });
    }
    return t;
}

bool PristajeUzOstale(const TFiduUlaz& u, TSkupina s, const TPresjek& p) {
    constexpr double kTol = 1e-6;  // m
    switch (s) {
        case TSkupina::Podroznica:
            return p.b >= u.Stup.b - kTol;
        case TSkupina::Stup:
            return p.b <= u.Pod.b + kTol;
        case TSkupina::Kladica:
            return std::fabs(p.b - u.Stup.b) < kTol;
        default:
            return true;
    }
}

}  // namespace fidu::core
