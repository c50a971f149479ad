// The eight actions and the ultimate and serviceability combinations of them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/formatting.h"

namespace fidu::core {

inline constexpr int BrojDjelovanja = 13;
// The most places a moving point load takes on one member line: every node of the mesh
// (≈0,20 m) up to 30 m of line, evenly spread beyond, so long roofs stay bounded.
inline constexpr int kNajvisePolozajaQ = 150;
// The actions by their index in every factor list (and, up to dHD, in the load cases of the
// rafter model): permanent, snow in three distributions, wind across the ridge from either
// side, wind along the ridge, the imposed roof load on both slopes and on each alone, and the
// imposed point load, which moves and so is no single load case.
enum Djelovanje { dG = 0, dS1, dS2, dS3, dW1L, dW2L, dW1D, dW2D, dW3, dH, dHL, dHD, dQ };

// Ultimate (GSN) or serviceability (GSU) limit state.
enum class TGranicnoStanje { Nosivost, Uporabljivost };

// Per action: one value for the left and one for the right side of the roof.
using TPoDjelovanjuLD = std::array<std::array<double, 2>, BrojDjelovanja>;

using TFaktori = std::array<double, BrojDjelovanja>;

std::string KratkiNaziv(int k);     // "G", "S1", ... "W2D" of action index k
std::string OpisDjelovanja(int k);  // report description with markup

struct TKomb {
    std::string Oznaka;
    std::string Opis;
    TFaktori Fakt{};
    int Trajanje = 0;
};

struct TKombGSU {
    std::string Oznaka;
    std::string Opis;
    TFaktori FaktInst{};
    TFaktori FaktFin{};
};

struct TModelKomb {
    TDblArr Fakt;
    int Komb = 0;
    int Variant = 0;
};

struct TModelKombGSU {
    TDblArr FaktInst;
    TDblArr FaktFin;
    int Komb = 0;
    int Variant = 0;
};

using TModelKombArr = std::vector<TModelKomb>;
using TModelKombGSUArr = std::vector<TModelKombGSU>;

template <typename Factors>
std::string OpisKombinacije(const Factors& f) {
    std::string s;
    for (int k = 0; k < BrojDjelovanja && k < static_cast<int>(f.size()); ++k) {
        const double v = f[k];
        if (v > 1e-9 || v < -1e-9) {
            if (!s.empty()) s += " + ";
            s += Fmt2(v) + "{cdot}" + KratkiNaziv(k);
        }
    }
    return s;
}

// The ultimate (K1..K36) and serviceability (P1..P32) combinations of one roof.
struct TKombinacije {
    std::vector<TKomb> GSN;
    std::vector<TKombGSU> GSU;
};

// psi0S, psi2S: snow factors; kdef: creep factor; trajSnijega: snow load-duration class.
// K1–K36 and P1–P32 combine G, snow and wind across the ridge; after them come wind along the
// ridge (alone and with snow) and the imposed loads (each alone with G).
// imaQk, imaQ: whether the imposed load per m² and the point load are present.
TKombinacije BuildCombinations(int trajSnijega, double psi0S, double psi2S, double kdef,
                               bool imaQk, bool imaQ);

TModelKombArr ModelKombGSN(const std::vector<TKomb>& gsn);
TModelKombGSUArr ModelKombGSU(const std::vector<TKombGSU>& gsu);

}  // namespace fidu::core
