// Fixed-decimal numbers of the drawing and model files, appended straight into the file text.
#pragma once

#include <string>

namespace fidu::exporter {

// Appends exactly what std::to_chars(x, std::chars_format::fixed, decimals) writes (the sign of
// a negative x kept even when it rounds to zero, halves to even); decimals 1..6.
void AppendFixed(std::string& out, double x, int decimals);

}  // namespace fidu::exporter
