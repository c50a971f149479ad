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

struct TModelPodroznice {
    // Load case 0: a unit line load on the purlin (kN/m downwards); case 1: self weight.
    fem::TFModel Model{2};
    TIntArr Clanovi;                       // purlin members from the front roof edge to the rear
    TIntArr CvoroviStupova;                // purlin node on each post (-1 if missing)
    int CvorZabatP = -1, CvorZabatS = -1;  // purlin nodes on the gable walls
    std::vector<TRukaPodroznice> Ruke;     // the braces modelled, per purlin line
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
// of one side, load-case 1 factor = that of G; all entries of the left side first.
TModelKombArr KombPodrozniceGSN(const TGeometrija& g, const TKombinacije& k, const TModelRoga& rog);
TModelKombGSUArr KombPodrozniceGSU(const TGeometrija& g, const TKombinacije& k,
                                   const TModelRoga& rog);

}  // namespace fidu::core
