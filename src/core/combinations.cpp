// The 36 ultimate and 32 serviceability combinations in their fixed order.
#include "core/combinations.h"

namespace fidu::core {

namespace {

// Indexed by the action constants (dG, dS1 and so on), as are the factor arrays, so the order here
// and in kOpis must follow theirs.
constexpr const char* kKratko[BrojDjelovanja] = {"G",   "S1", "S2", "S3", "W1L", "W2L", "W1D",
                                                  "W2D", "W3", "H",  "HL", "HD",  "Q"};
constexpr const char* kOpis[BrojDjelovanja] = {
    "stalno djelovanje (pokrov + vlastita težina)",
    "snijeg, raspodjela (i): {mu}_{1} na obje plohe",
    "snijeg, raspodjela (ii): 0,5{cdot}{mu}_{1} lijevo, {mu}_{1} desno",
    "snijeg, raspodjela (iii): {mu}_{1} lijevo, 0,5{cdot}{mu}_{1} desno",
    "vjetar slijeva, odizanje (c_{pe} negativni)",
    "vjetar slijeva, tlak na privjetrinu",
    "vjetar zdesna, odizanje (c_{pe} negativni)",
    "vjetar zdesna, tlak na privjetrinu",
    "vjetar uzduž sljemena ({theta} = 90{deg}), odizanje obiju ploha",
    "uporabno opterećenje krova q_{k} (kategorija H) na obje plohe",
    "uporabno opterećenje krova q_{k} (kategorija H) na lijevoj plohi",
    "uporabno opterećenje krova q_{k} (kategorija H) na desnoj plohi",
    "uporabno opterećenje krova Q_{k} (kategorija H), koncentrirano, na najnepovoljnijem mjestu",
};

constexpr int kSnijeg[3] = {dS1, dS2, dS3};
// Wind along the ridge, dW3, is left out and gets its own lines in BuildCombinations. The order
// within these arrays decides the numbers of the combinations.
constexpr int kVjetar[4] = {dW1L, dW2L, dW1D, dW2D};
constexpr int kUporabno[4] = {dH, dHL, dHD, dQ};
constexpr int kKratkotrajno = 3;
constexpr int kTrenutno = 4;

// Built by appending: g++ 12 warns falsely (-Wrestrict) on "K" + std::to_string(n).
std::string Label(char prefix, std::size_t n) {
    std::string s(1, prefix);
    s += std::to_string(n);
    return s;
}

// The imposed roof load takes the place of snow (with its own duration class), never combined
// with snow or wind.
void DodajGSN(std::vector<TKomb>& l, int traj, double gamaG, int s, double fs, int w, double fw) {
    TKomb k;
    k.Fakt[dG] = gamaG;
    k.Trajanje = 0;
    // A zero factor leaves both the action and its duration class out, so snow with psi0 = 0 does
    // not affect k_mod. The combination is still added, which keeps the numbering fixed.
    if (s >= 0 && fs != 0) {
        k.Fakt[s] = fs;
        // Relies on the imposed loads having indices from dH upward, above those of snow. A
        // negative snow class falls back to 0, the class of permanent load.
        k.Trajanje = s >= dH ? kKratkotrajno : (traj < 0 ? 0 : traj);
    }
    // Comes after snow so that wind, when present, overrides the duration class: the shortest
    // action in a combination sets it.
    if (w >= 0 && fw != 0) {
        k.Fakt[w] = fw;
        k.Trajanje = kTrenutno;
    }
    k.Oznaka = Label('K', l.size() + 1);
    k.Opis = OpisKombinacije(k.Fakt);
    l.push_back(k);
}

// The instantaneous and final factors of one combination are filled side by side. Creep raises the
// permanent part: kdef = 0.8 gives 1.0 and 1.8. The description is made from the instantaneous
// factors only.
void DodajGSU(std::vector<TKombGSU>& l, double kdef, int s, double fsi, double fsf, int w,
              double fwi, double fwf) {
    TKombGSU k;
    k.FaktInst[dG] = 1.0;
    k.FaktFin[dG] = 1.0 + kdef;
    if (s >= 0) {
        k.FaktInst[s] = fsi;
        k.FaktFin[s] = fsf;
    }
    if (w >= 0) {
        k.FaktInst[w] = fwi;
        k.FaktFin[w] = fwf;
    }
    k.Oznaka = Label('P', l.size() + 1);
    k.Opis = OpisKombinacije(k.FaktInst);
    l.push_back(k);
}

}  // namespace

// An index outside the table gives an empty string.
std::string KratkiNaziv(int k) {
    return (k >= 0 && k < BrojDjelovanja) ? kKratko[k] : "";
}

std::string OpisDjelovanja(int k) {
    return (k >= 0 && k < BrojDjelovanja) ? kOpis[k] : "";
}

// Labels come from the position in each list, so the order of these calls is the numbering seen in
// the report. K1 to K44 and P1 to P39 are made for every roof; only the imposed-load ones at the
// end depend on the flags.
TKombinacije BuildCombinations(int trajSnijega, double psi0S, double psi2S, double kdef,
                               bool imaQk, bool imaQ) {
    TKombinacije k;
    std::vector<TKomb>& gsn = k.GSN;
    std::vector<TKombGSU>& gsu = k.GSU;
    const int t = trajSnijega;
    DodajGSN(gsn, t, 1.35, -1, 0, -1, 0);
    for (int s : kSnijeg) DodajGSN(gsn, t, 1.35, s, 1.50, -1, 0);
    for (int w : kVjetar) {
        DodajGSN(gsn, t, 1.35, -1, 0, w, 1.50);
        // The second of each wind pair takes the permanent load at 1.00, for uplift, where the
        // weight of the roof helps.
        DodajGSN(gsn, t, 1.00, -1, 0, w, 1.50);
    }
    for (int s : kSnijeg)
        for (int w : kVjetar) DodajGSN(gsn, t, 1.35, s, 1.50, w, 0.90);  // 0.90 = 1.50 * psi0,W
    // Wind now leads and snow accompanies it: psi0S = 0.5 gives a snow factor of 0.75.
    for (int w : kVjetar)
        for (int s : kSnijeg) DodajGSN(gsn, t, 1.35, s, 1.50 * psi0S, w, 1.50);
    DodajGSN(gsn, t, 1.35, -1, 0, dW3, 1.50);
    DodajGSN(gsn, t, 1.00, -1, 0, dW3, 1.50);
    for (int s : kSnijeg) DodajGSN(gsn, t, 1.35, s, 1.50, dW3, 0.90);
    for (int s : kSnijeg) DodajGSN(gsn, t, 1.35, s, 1.50 * psi0S, dW3, 1.50);
    // the imposed load of category H: psi0 = psi1 = psi2 = 0, so it never accompanies
    for (int h : kUporabno)
        if (h == dQ ? imaQ : imaQk) DodajGSN(gsn, t, 1.35, h, 1.50, -1, 0);

    // Final deformation: leading action (1 + psi2*kdef), accompanying (psi0 + psi2*kdef);
    // for wind psi2 = 0.
    DodajGSU(gsu, kdef, -1, 0, 0, -1, 0, 0);
    // With psi2S = 0.2 and kdef = 0.8 the final snow factor is 1.16.
    for (int s : kSnijeg) DodajGSU(gsu, kdef, s, 1.0, 1 + psi2S * kdef, -1, 0, 0);
    for (int w : kVjetar) DodajGSU(gsu, kdef, -1, 0, 0, w, 1.0, 1.0);
    for (int s : kSnijeg)
        for (int w : kVjetar) DodajGSU(gsu, kdef, s, 1.0, 1 + psi2S * kdef, w, 0.6, 0.6);
    // As the accompanying action, snow with psi0S = 0.5 and the same values gets 0.5 instantaneous
    // and 0.66 final.
    for (int w : kVjetar)
        for (int s : kSnijeg) DodajGSU(gsu, kdef, s, psi0S, psi0S + psi2S * kdef, w, 1.0, 1.0);
    DodajGSU(gsu, kdef, -1, 0, 0, dW3, 1.0, 1.0);
    for (int s : kSnijeg) DodajGSU(gsu, kdef, s, 1.0, 1 + psi2S * kdef, dW3, 0.6, 0.6);
    for (int s : kSnijeg) DodajGSU(gsu, kdef, s, psi0S, psi0S + psi2S * kdef, dW3, 1.0, 1.0);
    // Optional, hence last: leaving them out shifts no other label. With only the concentrated
    // load present, it becomes P40 here and K45 above.
    for (int h : kUporabno)
        if (h == dQ ? imaQ : imaQk) DodajGSU(gsu, kdef, h, 1.0, 1.0, -1, 0, 0);  // psi2 = 0
    return k;
}

// Copies the factors into the vector form the model uses, with the position in gsn, so that a
// governing result can be traced back to its label and duration class.
TModelKombArr ModelKombGSN(const std::vector<TKomb>& gsn) {
    TModelKombArr r;
    for (std::size_t i = 0; i < gsn.size(); ++i)
        r.push_back({TDblArr(gsn[i].Fakt.begin(), gsn[i].Fakt.end()), static_cast<int>(i), 0});
    return r;
}

// Both factor sets travel under one index, so the two deflections of a combination stay paired.
TModelKombGSUArr ModelKombGSU(const std::vector<TKombGSU>& gsu) {
    TModelKombGSUArr r;
    for (std::size_t i = 0; i < gsu.size(); ++i)
        r.push_back({TDblArr(gsu[i].FaktInst.begin(), gsu[i].FaktInst.end()),
                     TDblArr(gsu[i].FaktFin.begin(), gsu[i].FaktFin.end()), static_cast<int>(i),
                     0});
    return r;
}

}  // namespace fidu::core
