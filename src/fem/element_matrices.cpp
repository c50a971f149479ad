// Local stiffness, equivalent nodal loads and local load components of one beam element.
#include "fem/frame_model.h"

namespace fidu::fem {

// Gives, in an element's local axes, its stiffness and the nodal loads that stand for a uniform
// load on it. Both results run axial, transverse, moment at I, then the same at J, and both pick
// their formulas by the same two end releases, so a released end has no rotational stiffness and
// gets no moment. Both only read the model and give zeros for an index outside it.
TMatrica6 TFModel::LokalnaKrutost(int e) const {
    TMatrica6 k{};
    if (!ImaElement(e)) return k;
    const TElement& el = Elementi[static_cast<std::size_t>(e)];
    const double L = el.Le;
    // The negated test also catches a NaN length, which L <= 0.0 would let through.
    if (!(L > 0.0)) return k;
    auto set = [&k](int i, int j, double v) {
        k[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = v;
        k[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = v;
    };
    const double EI = el.EI;
    set(0, 0, el.EA / L);
    set(3, 3, el.EA / L);
    set(0, 3, -el.EA / L);
    // A released end's rotation is eliminated beforehand: with J released, 4EI/L − (2EI/L)² /
    // (4EI/L) = 3EI/L is left at I, and row and column 5 stay zero.
    if (!el.ZglobI && !el.ZglobJ) {
        set(1, 1, 12.0 * EI / (L * L * L));
        set(4, 4, 12.0 * EI / (L * L * L));
        set(1, 4, -12.0 * EI / (L * L * L));
        set(1, 2, 6.0 * EI / (L * L));
        set(1, 5, 6.0 * EI / (L * L));
        set(2, 4, -6.0 * EI / (L * L));
        set(4, 5, -6.0 * EI / (L * L));
        set(2, 2, 4.0 * EI / L);
        set(5, 5, 4.0 * EI / L);
        set(2, 5, 2.0 * EI / L);
    } else if (el.ZglobJ && !el.ZglobI) {
        set(1, 1, 3.0 * EI / (L * L * L));
        set(4, 4, 3.0 * EI / (L * L * L));
        set(1, 4, -3.0 * EI / (L * L * L));
        set(1, 2, 3.0 * EI / (L * L));
        set(2, 4, -3.0 * EI / (L * L));
        set(2, 2, 3.0 * EI / L);
    } else if (el.ZglobI && !el.ZglobJ) {
        set(1, 1, 3.0 * EI / (L * L * L));
        set(4, 4, 3.0 * EI / (L * L * L));
        set(1, 4, -3.0 * EI / (L * L * L));
        set(1, 5, 3.0 * EI / (L * L));
        set(4, 5, -3.0 * EI / (L * L));
        set(5, 5, 3.0 * EI / L);
    }
    // released at both ends: axial force only
    return k;
}

TVektor6 TFModel::EkvivalentnoOpterecenje(int e, double qa, double qt) const {
    TVektor6 f{};
    if (!ImaElement(e)) return f;
    const TElement& el = Elementi[static_cast<std::size_t>(e)];
    const double L = el.Le;
    f[0] = f[3] = qa * L / 2.0;
    if (!el.ZglobI && !el.ZglobJ) {
        f[1] = qt * L / 2.0;
        f[2] = qt * L * L / 12.0;
        f[4] = qt * L / 2.0;
        f[5] = -qt * L * L / 12.0;
    } else if (el.ZglobI && !el.ZglobJ) {
        // The fixed end draws the larger share: qt = 8 and L = 1 give 3 at I, 5 at J and a moment
        // of −1 at J.
        f[1] = 3.0 * qt * L / 8.0;
        f[4] = 5.0 * qt * L / 8.0;
        f[5] = -qt * L * L / 8.0;
    } else if (el.ZglobJ && !el.ZglobI) {
        f[1] = 5.0 * qt * L / 8.0;
        f[2] = qt * L * L / 8.0;
        f[4] = 3.0 * qt * L / 8.0;
    } else {
        f[1] = qt * L / 2.0;
        f[4] = qt * L / 2.0;
    }
    return f;
}

}  // namespace fidu::fem
