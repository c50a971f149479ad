// Member results of the two frame models: the strength and deflection scans of every member
// group and the combination whose forces each model's figures show.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/member_checks.h"
#include "core/purlin_model.h"
#include "core/rafter_model.h"

namespace fidu::core {

// The combination whose internal forces a model's figures show: its factors per load case of
// that model and its caption ("K12 = 1,35·G + ...").
struct TPrikazSila {
    TDblArr Faktori;
    std::string Opis;
};

struct TRezultatiRoga {
    TClanRez Rog;
    TProgibRez Progib;
    std::optional<TClanRez> Klijesta;  // tie of a couple roof
    std::optional<TClanRez> Pajanta;   // collar beam
    TPrikazSila Prikaz;
};

struct TRezultatiPodroznice {
    int Strane = 1;       // purlin lines verified: 2 when the two differ, else 1
    TModelKombArr Unosi;  // the ultimate entries of the purlin model: per combination, left side first
    TClanRez Podroznica;
    TProgibRez Progib;
    TPrikazSila Prikaz;
    double QEd = 0;                // kN/m, governing purlin line load
    std::optional<TClanRez> Stup;  // when there are posts
    std::optional<TClanRez> Ruka;  // when braces were modelled
};

TRezultatiRoga ScanRafterMembers(const TPodlogaProvjere& p, const TFiduUlaz& u,
                                 const TGeometrija& g, const TModelRoga& m);
TRezultatiPodroznice ScanPurlinMembers(const TPodlogaProvjere& p, const TFiduUlaz& u,
                                       const TGeometrija& g, const TModelRoga& rog,
                                       const TModelPodroznice& m);

// Which side a purlin-model result belongs to ("lijeva podrožnica" / "desna podrožnica"), or
// empty under one purlin.
std::string Strana(int strane, int variant, const char* lijevo, const char* desno);

// The note of a purlin-model entry: its side, and for wind along the ridge the gable it blows
// from, for Q where it stands. f are the combination's action factors.
std::string NapomenaPodroznice(int strane, const TFaktori& f, int variant,
                               const TModelPodroznice& pm, const char* lijevo,
                               const char* desno);

// The note of a rafter-model entry: where Q stands, or empty.
std::string NapomenaRoga(const TFaktori& f, int variant, const TModelRoga& r);

}  // namespace fidu::core
