// The timber bill: every piece of timber of the roof with its section, length and count.
#pragma once

#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/input.h"

namespace fidu::core {

// One line of the timber bill.
struct TStavkaIskaza {
    std::string Name;
    double B = 0, H = 0;  // m
    double Length = 0;    // m, one piece
    int Count = 0;
};

// brRuku: knee braces modelled per purlin line.
std::vector<TStavkaIskaza> BuildTimberBill(const TFiduUlaz& u, const TGeometrija& g, int brRuku);

}  // namespace fidu::core
