// The verifications beyond the member scans — bearings, the wall plate between its anchors,
// the ties of the main truss, uplift — and the register of every utilisation in report order.
#pragma once

#include <optional>
#include <vector>

#include "core/member_checks.h"
#include "core/member_results.h"
#include "core/verification_register.h"

namespace fidu::core {

// The ties of a main truss (two purlins) carrying the wind's horizontal thrust, in compression.
struct TKlijestaVezaRez {
    double Ls = 0, E = 0;  // tributary length of the truss and rafter spacing, m
    int Komb = 0;
    double N = 0;  // kN
    int n = 1;     // boards
    double B = 0, H = 0, Lef = 0;
    double A = 0, D = 0, I = 0;  // m², buckling depth and radius of gyration, m
    standards::TIzvijanje Izvijanje;
    double Kmod = 0, Fc0d = 0, Sigma = 0, Eta = 0;
};

// The wall plate as a simple beam between anchors under the rafters' thrust (weak axis).
struct TNazidnicaRez {
    int Komb = 0;
    double T = 0;          // kN, thrust per rafter
    double E = 0, A = 0;   // rafter spacing and anchor spacing, m
    double Qh = 0, M = 0;  // kN/m, kNm
    double Wz = 0;         // m³
    double Kmod = 0, Fmd = 0, Sigma = 0, Eta = 0;
};

// Uplift at the wall plate: the smallest vertical reaction (kN per rafter, negative lifts).
struct TOdizanjeRez {
    double Umin = 0;
    int Komb = 0;
    double FtSidra = 0;  // kN per anchor
};

// The design tension of one connection over every ultimate combination (kN): 0 and Komb -1
// when no combination lifts it.
struct TSilaSidrenja {
    double Ft = 0;
    int Komb = -1;
    int Variant = 0;
};

// Uplift and anchorage forces of every connection that a lifting roof pulls apart.
struct TSidrenje {
    // Per rafter, for the rafter halfway along the roof and the one at the gable edge.
    struct TRog {
        TSilaSidrenja NaNazidnici;   // rafter to wall plate (per rafter)
        TSilaSidrenja NaPodroznici;  // rafter to purlin (per rafter)
        TSilaSidrenja Sidro;         // wall plate to ring beam (per anchor)
    } Srednji, Rubni;
    // Purlin roofs: over every post and gable support.
    std::optional<TSilaSidrenja> PodroznicaStup, StupPloca, PodroznicaZid;
};

struct TProvjerePodroznice {
    TLezajRez NaZidu;  // purlin on the gable wall
    double SilaNaZid = 0;
    // With posts:
    std::optional<TLezajRez> Kladica;       // post on the sill block
    double SilaStupa = 0, TlakNaPlocu = 0;  // kN, N/mm² under the sill block
    std::optional<TLezajRez> NaStupu;       // purlin on the post
};

struct TProvjere {
    std::optional<TProvjerePodroznice> Podroznica;
    std::optional<TKlijestaVezaRez> KlijestaVeza;
    TLezajRez RogNaNazidnici;
    std::optional<TLezajRez> RogNaPodroznici;
    TNazidnicaRez Nazidnica;
    TOdizanjeRez Odizanje;
    TSidrenje Sidrenje;
    std::vector<TDokaz> Dokazi;  // every utilisation, in report order
};

TProvjere RunVerifications(const TPodlogaProvjere& p, const TFiduUlaz& u, const TGeometrija& g,
                           const TDjelovanja& d, const TModelRoga& rog, const TRezultatiRoga& rr,
                           const TModelPodroznice* pod, const TRezultatiPodroznice* rp);

}  // namespace fidu::core
