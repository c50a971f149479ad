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

struct TModelRoga {
    fem::TFModel Model{BrojDjelovanja};  // one load case per action, solved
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
    std::string Greska;  // why the model could not be built or solved; empty when it was
};

TModelRoga BuildRafterModel(const TFiduUlaz& u, const TGeometrija& g,
                            const standards::TMaterijal& mat, const TDjelovanja& d);

}  // namespace fidu::core
