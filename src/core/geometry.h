// The derived geometry of a roof with every placement: spans measured between the wall axes,
// rafters, purlins, posts, knee braces, ties, and the heights of every level.
#pragma once

#include <string>
#include <vector>

#include "core/formatting.h"
#include "core/input.h"

namespace fidu::core {

// The plan dimensions the calculation works with, measured from the wall axes (m).
struct TOsneMjere {
    double L = 0;        // span between the wall-plate axes: VS - Dz, or L as typed
    double Duljina = 0;  // building length: VD, or Duljina as typed
    double StrehaL = 0;  // eaves overhangs from the wall axis (typed + Dz/2)
    double StrehaD = 0;
    double MaxRasponPod = 0;  // allowed purlin span, at least 1 m
};

TOsneMjere OsneMjere(const TFiduUlaz& u);

// Lengths in m. x runs across the building from the left wall-plate axis, s along the ridge
// from the front roof edge, heights from the top of the floor slab.
struct TGeometrija {
    TOsneMjere Mjere;
    TVrstaKrovista Tip = TVrstaKrovista::Rozenicko;

    double AlfaRad = 0, TanA = 0, CosA = 0, SinA = 0;

    // Along the ridge: rafter pairs, gable-wall axes (the purlins' end supports), posts.
    double DuljinaPodroznice = 0;  // length of the roof, purlins and wall plates
    int BrRogova = 0;              // rafter pairs
    double RazmakRogova = 0;       // e
    TDblArr PolozajiRogova;        // s of each rafter pair's axis: i·e
    double OsZabataP = 0, OsZabataS = 0;
    TDblArr Stupovi;              // s of each post (under a rafter)
    double RasponPodroznice = 0;  // largest purlin span
    std::string Greska;           // why the posts cannot be placed; empty when they can

    // Across: purlins and the tie or collar beam.
    int BrPodroznica = 0;                // 0 couple or collar-beam roof, 1 ridge purlin, 2 purlins
    TDblArr PoprecniPolozajiPodroznica;  // x of each purlin axis
    double XPodroznice = 0;              // x of the left (or only) purlin
    double XKlijesta = 0;                // x of the left joint of tie or collar beam; 0 = none
    double RasponKlijesta = 0;           // system length of tie or collar beam
    double DuljinaKlijesta = 0;          // timber length of one tie or collar board

    // Heights.
    double VisinaNazidnice = 0;  // top of the wall plate: Hn + h of the plate
    double VisinaH = 0;          // wall plate to ridge
    double VisinaSljemena = 0;
    double YPodroznice = 0;  // rafter seat at the purlin
    double VisinaKladice = 0;
    double DuljinaStupa = 0;
    double YKlijesta = 0;

    // Rafters and knee braces.
    double DuljinaRogaL = 0, DuljinaRogaD = 0;  // ridge to eaves end
    double ProjekcijaRuke = 0;       // horizontal projection of a brace as built; 0 = no braces
    bool RukePrekratakStup = false;  // braces asked for, but the post is too short for them
    double DuljinaRuke = 0;

    // Height of the rafter seat line at x.
    double VisinaSjedala(double x) const;
};

// The geometry of a validated input.
TGeometrija ComputeGeometry(const TFiduUlaz& u);

// The rafter's axis s clamped so that a rafter of width b stays on the roof (first and last).
double OsRoga(const TGeometrija& g, int i, double b);

}  // namespace fidu::core
