// The closed sets of the roof model: roof type and member kind, with their report names.
#pragma once

#include <string>

namespace fidu::core {

// The three roof systems; the values are the list index of the data file.
enum class TVrstaKrovista : int {
    Rozenicko = 0,  // couple roof: rafter pairs, optionally with ties
    Pajantno = 1,   // collar-beam roof
    Stolica = 2,    // purlin roof on posts with knee braces
};

// "Roženičko krovište", ...; empty for a value outside the set.
std::string NazivVrsteKrovista(TVrstaKrovista tip);
bool PoznataVrsta(TVrstaKrovista tip);

// Member kinds of the frame models. The frame solver carries them as an opaque tag (Oznaka).
enum class TVrstaClana : int {
    Rog = 1,
    Klijesta = 2,  // tie of a couple roof
    Podroznica = 3,
    Stup = 4,
    Ruka = 5,  // knee brace
    Pajanta = 6,
};

constexpr int Oznaka(TVrstaClana v) {
    return static_cast<int>(v);
}

}  // namespace fidu::core
