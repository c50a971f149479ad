// The checks an input must pass before anything is calculated, in the program's order.
#pragma once

#include <string>

#include "core/geometry.h"
#include "core/input.h"

namespace fidu::core {

// The message of the first rule the input breaks, or empty when it may be calculated. The
// spans and overhangs are judged as measured from the wall axes (m).
std::string ValidateInput(const TFiduUlaz& u, const TOsneMjere& m);

}  // namespace fidu::core
