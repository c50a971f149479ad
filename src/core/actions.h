// The characteristic actions on the roof: permanent load, snow, wind with its zone pressures.
#pragma once

#include "core/combinations.h"
#include "core/geometry.h"
#include "core/input.h"
#include "standards/snow_wind.h"
#include "standards/timber.h"

namespace fidu::core {

struct TDjelovanja {
    double GamaDrva = 0;  // kN/m³, unit weight of the timber
    double GRog = 0;      // kN/m of rafter: the rafter and the roofing it carries
    double Mi1 = 0;       // snow shape coefficient
    double SnijegS = 0;   // kN/m² of plan
    double Psi0S = 0, Psi2S = 0;
    double Kdef = 0;
    standards::TVjetar Vjetar;
    double EVjetar = 0;  // e = min(b, 2h), m
    double CpiPlus = 0, CpiMinus = 0;
};

TDjelovanja ComputeActions(const TFiduUlaz& u, const TGeometrija& g,
                           const standards::TMaterijal& mat);

// Net wind pressure of wind action k at horizontal position x (kN/m², positive towards the
// surface) and the roof zone there (1 G, 2 H, 3 I, 4 J).
double TlakVjetra(const TFiduUlaz& u, const TGeometrija& g, const TDjelovanja& d, Djelovanje k,
                  double x, int& zone);

}  // namespace fidu::core
