// Queries of the verification register that the window and the conclusion read.
#include "core/verification_register.h"

namespace fidu::core {

double MemberUtilisationOf(const std::vector<TDokaz>& reg, const std::string& name, bool& found) {
    found = false;
    double m = 0;
    const std::string prefix = name + " -";
    for (const auto& d : reg) {
        if (d.Element == name || d.Element.compare(0, prefix.size(), prefix) == 0) {
            found = true;
            if (d.Eta > m) m = d.Eta;
        }
    }
    return m;
}

double MaxUtilisationOf(const std::vector<TDokaz>& reg) {
    double m = 0;
    for (const auto& d : reg)
        if (d.Eta > m) m = d.Eta;
    return m;
}

}  // namespace fidu::core
