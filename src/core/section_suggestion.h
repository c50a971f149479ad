// Usual cross-sections for a roof from an empirical table by layout and span.
#pragma once

#include "core/input.h"

namespace fidu::core {

// Overwrites the suggested sections of u; true when the span lay inside the table.
bool PredloziPresjeke(TFiduUlaz& u);

// Index of the table row PredloziPresjeke applies to u, or -1 when the layout has no row.
int RedakPrijedloga(const TFiduUlaz& u);

// The span the suggestion uses, in metres.
double RasponPrijedloga(const TFiduUlaz& u);

}  // namespace fidu::core
