// The frame solution as it was before the band solve: dense assembly in the model's own node
// order and dense LU, for comparing the band solve against.
#pragma once

#include <vector>

#include "fem/frame_model.h"

namespace fidu::fem::test {

struct TGustoRjesenje {
    bool Rijeseno = false;
    std::vector<TDblArr> Pomaci;                   // [load case][3·node + d]
    std::vector<std::vector<TVektor6>> SileKraja;  // [load case][element], local
};

// Expects a model that passes the solver's checks (valid indices, finite data).
TGustoRjesenje GustoRjesenje(const TFModel& m);

}  // namespace fidu::fem::test
