// The short texts a front end shows after a command: status line, span summary, utilisation.
#pragma once

#include <string>
#include <vector>

#include "core/calculation.h"

namespace fidu::core {

// "Proračun završen. ..." after a successful run, "Greška: ..." after a failed one.
std::string StatusNakonProracuna(const TFiduProracun& c, bool ok);

// The span summary of the info label.
std::string SazetakRaspona(const TFiduProracun& c);

// The status text after the section suggestion; `span` in metres.
std::string PorukaPrijedloga(bool insideTable, double span);

// The cross-section rows that show a utilisation, with the member name they read.
struct TRedIskoristivosti {
    const char* RowKey;
    const char* Member;
};
const std::vector<TRedIskoristivosti>& RedoviIskoristivosti();

// Colour class of a utilisation label: 0 green (<= 0.9), 1 orange, 2 red (> 1).
int RazredIskoristivosti(double eta);

// η × 100 without decimals and " %".
std::string TekstIskoristivosti(double eta);

}  // namespace fidu::core
