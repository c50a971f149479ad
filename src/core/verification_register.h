// One recorded verification with its utilisation.
#pragma once

#include <string>
#include <vector>

#include "core/combinations.h"

namespace fidu::core {

struct TDokaz {
    std::string Element;  // member or group, e.g. "Rog" or "Podrožnica - ležaj na stupu"
    std::string Check;    // what was verified
    double Eta = 0;       // utilisation; satisfied when <= 1
    TGranicnoStanje Stanje = TGranicnoStanje::Nosivost;
};

// Largest utilisation of the records that belong to member `name`: Element equal to it, or
// starting with it followed by " -". found is false when none belongs.
double MemberUtilisationOf(const std::vector<TDokaz>& reg, const std::string& name, bool& found);
double MaxUtilisationOf(const std::vector<TDokaz>& reg);

}  // namespace fidu::core
