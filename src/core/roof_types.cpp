// Report names of the roof types.
#include "core/roof_types.h"

namespace fidu::core {

// Gives each roof type its Croatian report name and treats an empty name as the sign of an unknown
// type.
std::string NazivVrsteKrovista(TVrstaKrovista tip) {
    switch (tip) {
        case TVrstaKrovista::Rozenicko:
            return "Roženičko krovište";
        case TVrstaKrovista::Pajantno:
            return "Krovište s pajantom";
        case TVrstaKrovista::Stolica:
            return "Krovište na stolicu";
    }
    // Reached when a number cast to the enum matches no case.
    return "";
}

bool PoznataVrsta(TVrstaKrovista tip) {
    return !NazivVrsteKrovista(tip).empty();
}

}  // namespace fidu::core
