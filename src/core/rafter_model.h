// The rafter pair as a plane frame under the eight actions, with the node map that the checks
// and the figures read, the purlin line loads and the horizontal wind resultants.
#pragma once

#include <array>
#include <string>

#include "core/actions.h"
#include "core/combinations.h"
#include "core/geometry.h"
#include "fem/frame_model.h"

namespace fidu::core {

// Load cases of the rafter model: one per action up to dHD, then these, then Q_k at each node
// of the rafter chain in turn (Q moves, so it is no single load case).
inline constexpr int kSlucajTlak = dQ;        // 1 kN/m² pressing on both slopes
inline constexpr int kSlucajW1LF = dQ + 1;    // W1L on the rafter at the gable edge (zone F)
inline constexpr int kSlucajW1DF = dQ + 2;    // W1D likewise
inline constexpr int kPrviSlucajQ = dQ + 3;

// Which rafter of the roof an entry's loads describe: the rafters share one section and are
// designed for the worst (wind along the ridge as in the gable strip); the anchorage forces
// are found for the rafter in the middle of the roof and for the one at the gable edge.
enum class TRogUzduz { Mjerodavni, Srednji, Rubni };

struct TModelRoga {
    fem::TFModel Model{0};  // the load cases above, solved
    TIntArr Clanovi;                     // rafter members from the left eaves to the right
    // Nodes (-1: none in this roof).
    int CvorLijevo = -1, CvorDesno = -1;  // wall plates
    int CvorPodL = -1, CvorPodD = -1;     // the two purlins
    int CvorSljeme = -1;
    int CvorKlijL = -1, CvorKlijD = -1;  // joints of tie or collar beam
    // Per action: the rafter's purlin reaction per metre of purlin (kN/m, positive downwards),
    // left and right purlin (both the ridge purlin's under one purlin).
    TPoDjelovanjuLD OpterPodroznice{};
    // Per action: horizontal resultant of the loads normal to the rafters (kN, towards +x).
    std::array<double, BrojDjelovanja> HVjetar{};
    double DuljinaKrova = 0;  // m along the ridge, for the zones of wind along it
    TIntArr CvoroviQ;  // the rafter chain's nodes: Q_k at CvoroviQ[p] is load case kPrviSlucajQ + p
    // Purlin reaction per metre of purlin (kN/m, downwards) of 1 kN/m² pressing on the rafter,
    // left and right purlin; and the largest purlin reaction of Q_k anywhere on the rafter (kN).
    std::array<double, 2> OpterPodrozniceTlak{};
    std::array<double, 2> SilaPodrozniceQ{};
    std::string Greska;  // why the model could not be built or solved; empty when it was
};

// The model's entries of the combinations for one rafter of the roof: a combination with Q
// gives one entry per position of Q (Variant = position), any other one entry.
TModelKombArr UnosiRogaGSN(const TKombinacije& k, const TModelRoga& r);
TModelKombArr UnosiRogaGSN(const TKombinacije& k, const TModelRoga& r, const TDjelovanja& d,
                           TRogUzduz rog);
TModelKombGSUArr UnosiRogaGSU(const TKombinacije& k, const TModelRoga& r);

// The factors over the model's load cases of action factors f, Q at position q.
TDblArr FaktoriRoga(const TFaktori& f, const TModelRoga& r, int q);
TDblArr FaktoriRoga(const TFaktori& f, const TModelRoga& r, const TDjelovanja& d, int q,
                    TRogUzduz rog);

// x of the node where Q stands in position q.
double PolozajQ(const TModelRoga& r, int q);

TModelRoga BuildRafterModel(const TFiduUlaz& u, const TGeometrija& g,
                            const standards::TMaterijal& mat, const TDjelovanja& d);

}  // namespace fidu::core
