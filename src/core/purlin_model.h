// The purlin along the ridge on the gable walls and the posts with their 45° knee braces,
// solved for a unit line load and for self weight, with the post forces of every action.
#pragma once

#include <string>
#include <vector>

#include "core/actions.h"
#include "core/combinations.h"
#include "core/geometry.h"
#include "core/rafter_model.h"
#include "fem/frame_model.h"

namespace fidu::core {

// One knee brace of the purlin line: from its joint on the post to the purlin.
struct TRukaPodroznice {
    double Stup = 0;  // s of the post
    double Kraj = 0;  // s of the brace's end on the purlin
};

// Load cases of the purlin model: 0 a unit line load (kN/m downwards), 1 self weight; then
// wind along the ridge as the rafters pass it on zone by zone, from the front gable for the
// left and the right purlin, then from the rear gable likewise; then 1 kN at each purlin node
// in turn, for the imposed point load.
inline constexpr int kSlucajW3Podroznice = 2;  // + 2·direction + side
inline constexpr int kPrviSlucajQPodroznice = 6;

// Sub-variants of a purlin entry: Variant = side + 2·(direction of W3 or position of Q).
inline int StranaUnosa(int variant) {
    return variant % 2;
}
inline int PodvarijantaUnosa(int variant) {
    return variant / 2;
}

struct TModelPodroznice {
    fem::TFModel Model{0};
    TIntArr Clanovi;                       // purlin members from the front roof edge to the rear
    TIntArr CvoroviStupova;                // purlin node on each post (-1 if missing)
    int CvorZabatP = -1, CvorZabatS = -1;  // purlin nodes on the gable walls
    std::vector<TRukaPodroznice> Ruke;     // the braces modelled, per purlin line
    TIntArr CvoroviQ;  // purlin nodes: 1 kN at CvoroviQ[p] is load case kPrviSlucajQPodroznice + p
    double NStupJed = 0;  // axial force of the most compressed post base under the unit load
    double NStupVl = 0;   // and under self weight (kN, negative in compression)
    // Per action: post force of the left and right purlin line (kN, compression positive).
    TPoDjelovanjuLD SilaStupa{};
    std::vector<std::string> Napomene;  // notes for the report's conclusion
    std::string Greska;
};

TModelPodroznice BuildPurlinModel(const TFiduUlaz& u, const TGeometrija& g,
                                  const standards::TMaterijal& mat, const TDjelovanja& d,
                                  const TModelRoga& rog);

// The supports of the purlin chain: gable walls and posts.
bool JeOslonacPodroznice(const TModelPodroznice& p, int node);

// Combination entries of the purlin model: load-case 0 factor = the combined purlin line load
// of one side, load-case 1 factor = that of G; wind along the ridge from either gable, and Q at
// each purlin node, as sub-variants; per combination, sub-variant, then side (left first).
TModelKombArr KombPodrozniceGSN(const TGeometrija& g, const TKombinacije& k, const TModelRoga& rog,
                                const TModelPodroznice& p);
TModelKombGSUArr KombPodrozniceGSU(const TGeometrija& g, const TKombinacije& k,
                                   const TModelRoga& rog, const TModelPodroznice& p);

// The purlin model's factors of action factors f for side j and sub-variant v (the direction
// of W3 or the position of Q).
TDblArr FaktoriPodroznice(const TFaktori& f, const TModelRoga& rog, int j, int v);

// The s of the purlin node where Q stands in position q.
double PolozajQPodroznice(const TModelPodroznice& p, int q);

}  // namespace fidu::core
