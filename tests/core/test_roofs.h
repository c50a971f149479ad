// Input records of the roofs the core tests start from.
#pragma once

#include "core/input.h"

namespace fidu::core::test {

// The default roof (ZadaniUlaz), optionally with another roof type.
inline TFiduUlaz DefaultRoof(TVrstaKrovista tip = TVrstaKrovista::Stolica) {
    TFiduUlaz u;
    ZadaniUlaz(u);
    u.Tip = tip;
    return u;
}

}  // namespace fidu::core::test
