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
    // Wind along the ridge (θ = 90°): b is the building's width across the ridge.
    double SirinaZgrade = 0;  // m
    double EVjetar90 = 0;     // e = min(b, 2h), m
    double Cpe90[4] = {};     // c_pe,10 of zones F, G, H, I at the pitch
    // Imposed load of category H: per m² of plan, and the point load.
    double Qk = 0;      // kN/m²
    double QkSila = 0;  // kN
};

TDjelovanja ComputeActions(const TFiduUlaz& u, const TGeometrija& g,
                           const standards::TMaterijal& mat);

// Net wind pressure of wind action k at horizontal position x (kN/m², positive towards the
// surface) and the roof zone there (0 F, 1 G, 2 H, 3 I, 4 J). Wind along the ridge (W3) is the
// load of the rafter in the gable strip: F within e/4 of either eaves edge, G between. For the
// rafter at the gable edge (rubniRog) wind across the ridge has zone F instead of G at the
// windward edge.
double TlakVjetra(const TFiduUlaz& u, const TGeometrija& g, const TDjelovanja& d, Djelovanje k,
                  double x, int& zone, bool rubniRog = false);

// Net pressure of wind along the ridge on a whole rafter in zone H or I (kN/m²).
double TlakVjetra90(const TDjelovanja& d, int zone);

// The zone of wind along the ridge at s, measured along the ridge from the windward roof edge:
// 1 the gable strip (F and G), 2 H, 3 I.
int ZonaUzduz(const TDjelovanja& d, double s);

}  // namespace fidu::core
