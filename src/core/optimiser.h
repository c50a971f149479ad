// The section optimiser: the least timber volume whose every verification stays within a target
// utilisation, chosen from the commercial sections of every member group the roof uses.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/input.h"
#include "core/section_table.h"

namespace fidu::core {

// One member group before and after; an η is absent when that run failed.
struct TPromjenaSkupine {
    TSkupina Skupina = TSkupina::Rog;
    TPresjek Prije, Poslije;
    std::optional<double> EtaPrije, EtaPoslije;  // the largest η of the group's checks
};

struct TOptimizacija {
    bool Uspjeh = false;
    bool Prekinuto = false;  // the caller cancelled the search
    std::string Greska;      // why nothing is returned: which group fails which check
    TFiduUlaz Ulaz;          // the input with the chosen sections (on success)
    std::vector<TPromjenaSkupine> Skupine;  // the groups the roof uses, in register order
    std::optional<double> VolumenPrije;     // m³ of the whole timber bill; absent when the
    double VolumenPoslije = 0;              // input's own run failed
    std::optional<double> NajvecaEtaPrije;
    double NajvecaEtaPoslije = 0;
    int BrojProracuna = 0;          // runs the search used, the verifying run included
    bool DosegnutaGranica = false;  // the bound of runs cut the search short: passing, but
                                    // perhaps not the least
};

struct TPostavkeOptimizacije {
    double CiljnaEta = 1.0;      // every η of the result stays at or below it; 0 < η <= 1
    int NajviseProracuna = 400;  // a bound on the search's runs
    // Candidate sections; by default the commercial table of the roof's strength class.
    std::optional<TTablicaPresjeka> Tablica;
    // Called after every run with the runs so far and the bound; false cancels the search.
    std::function<bool(int runs, int bound)> Napredak;
};

TOptimizacija Optimise(const TFiduUlaz& u, const TPostavkeOptimizacije& p = {});

// A section as the window shows it: whole centimetres, a board's millimetre ("2,8/14 cm").
std::string PresjekCm(const TPresjek& p);

// The plain-text table of an optimisation: group | before | after | η before | η after, then the
// timber volumes; `cilj` is the target utilisation.
std::string TablicaOptimizacije(const TOptimizacija& o, double cilj);

// The status text after an optimisation ("Presjeci optimizirani: ...").
std::string PorukaOptimizacije(const TOptimizacija& o);

}  // namespace fidu::core
