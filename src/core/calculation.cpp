// The run: each stage record made from the ones before it, stopping at the first refusal.
#include "core/calculation.h"

#include <cmath>
#include <utility>

#include "core/input_validation.h"
#include "core/report_chapters.h"

namespace fidu::core {

namespace {

// The limit itself is refused: with purlins in the roof, a post of exactly 0.30 m stops the run.
constexpr double kNajkraciStup = 0.30;  // m

// False for NaN as well as for both infinities, so one test covers a division by zero and an
// undefined result.
bool Konacan(double x) {
    return std::isfinite(x);
}

// The first result that is not a finite number, named for the message; empty when all are.
// The input limits should keep every result finite: this is the last guard before printing.
std::string NekonacanRezultat(const TStanje& s) {
    const TGeometrija& g = s.Geometrija;
    const std::pair<const char*, double> geometry[] = {
        {"razmak rogova", g.RazmakRogova},
        {"visina sljemena", g.VisinaSljemena},
        {"duljina roga", g.DuljinaRogaL},
        {"duljina roga", g.DuljinaRogaD},
        {"duljina stupa", g.DuljinaStupa},
        {"raspon podrožnice", g.RasponPodroznice},
        {"duljina kliješta", g.DuljinaKlijesta},
        {"težina roga i pokrova", s.Djelovanja.GRog},
        {"opterećenje snijegom", s.Djelovanja.SnijegS},
    };
    for (const auto& [name, x] : geometry)
        if (!Konacan(x)) return name;
    for (const TDokaz& d : s.Provjere.Dokazi)
        if (!Konacan(d.Eta)) return "iskoristivost: " + d.Element + ", " + d.Check;
    // The product is tested besides its factors because finite factors can still overflow
    // together: 1e200 times 1e200 is infinite.
    for (const TStavkaIskaza& i : s.Iskaz)
        if (!Konacan(i.B) || !Konacan(i.H) || !Konacan(i.Length) ||
            !Konacan(i.B * i.H * i.Length * i.Count))
            return "iskaz građe: " + i.Name;
    return "";
}

}  // namespace

// A refused run keeps only its input: no half-made stage may be read as a result.
bool TFiduProracun::Fail(std::string message) {
    greska_ = std::move(message);
    // The input is moved out before the reset, which would otherwise wipe it too. The message
    // arrives by value, so a text taken from a stage record, such as s_.Rog->Greska, outlives that
    // record.
    TFiduUlaz u = std::move(s_.Ulaz);
    s_ = TStanje{};
    s_.Ulaz = std::move(u);
    return false;
}

// Each stage reads records filled above it, so the order of the steps is fixed. The reset at the
// start keeps results of an earlier run from showing through when this one stops early.
bool TFiduProracun::Run(const TFiduUlaz& u) {
    s_ = TStanje{};
    greska_.clear();
    s_.Ulaz = u;

    if (std::string e = ValidateInput(u, OsneMjere(u)); !e.empty()) return Fail(std::move(e));

    s_.Materijal = standards::DajMaterijal(u.Mat);
    s_.Geometrija = ComputeGeometry(u);
    const TGeometrija& g = s_.Geometrija;
    // Tested before g.Greska, so the message about the post wins when both apply. Without purlins
    // the post length is not looked at.
    if (g.BrPodroznica > 0 && g.DuljinaStupa <= kNajkraciStup)
        return Fail("Duljina stupa je premala (" + Fmt2(g.DuljinaStupa) +
                    " m) - provjerite nagib i položaj podrožnice.");
    if (!g.Greska.empty()) return Fail(g.Greska);

    s_.Djelovanja = ComputeActions(u, g, s_.Materijal);
    const TDjelovanja& d = s_.Djelovanja;
    // The last two flags leave out the imposed-load combinations when that load is zero, so the
    // number of combinations depends on the input.
    s_.Kombinacije =
        BuildCombinations(u.TrajSnijega, d.Psi0S, d.Psi2S, d.Kdef, d.Qk > 0, d.QkSila > 0);

    s_.Rog = BuildRafterModel(u, g, s_.Materijal, d);
    if (!s_.Rog->Greska.empty()) return Fail(s_.Rog->Greska);
    if (g.BrPodroznica > 0) {
        s_.Podroznica = BuildPurlinModel(u, g, s_.Materijal, d, *s_.Rog);
        if (!s_.Podroznica->Greska.empty()) return Fail(s_.Podroznica->Greska);
        s_.Napomene = s_.Podroznica->Napomene;
    }

    const TPodlogaProvjere p{s_.Materijal, u.SC, s_.Kombinacije};
    s_.RezultatiRoga = ScanRafterMembers(p, u, g, *s_.Rog);
    // A roof without purlins has no purlin model, hence no purlin results; the verifications then
    // receive null pointers for both.
    if (s_.Podroznica) s_.RezultatiPodroznice = ScanPurlinMembers(p, u, g, *s_.Rog, *s_.Podroznica);
    s_.Provjere = RunVerifications(p, u, g, d, *s_.Rog, *s_.RezultatiRoga, Podroznica(),
                                   s_.RezultatiPodroznice ? &*s_.RezultatiPodroznice : nullptr);
    s_.Iskaz =
        BuildTimberBill(u, g, s_.Podroznica ? static_cast<int>(s_.Podroznica->Ruke.size()) : 0);
    // Placed after the last numeric stage and before the report, so that no infinite or undefined
    // number gets printed.
    if (std::string what = NekonacanRezultat(s_); !what.empty())
        return Fail("Proračun je dao neispravan (nekonačan) rezultat (" + what +
                    ") - provjerite ulazne podatke.");
    if (!BezIzvjestaja) s_.Izvjestaj = WriteReport(s_, DatumIzvjestaja);
    return true;
}

// Needs the results as well as the model. The pointer leads into this object's state and dangles
// after the next Run.
const fem::TFModel* TFiduProracun::Model(report::TFigureModel model) const {
    if (model == report::TFigureModel::RafterPair && s_.Rog && s_.RezultatiRoga)
        return &s_.Rog->Model;
    if (model == report::TFigureModel::Purlin && s_.Podroznica && s_.RezultatiPodroznice)
        return &s_.Podroznica->Model;
    return nullptr;
}

// On false, f and caption keep their old values, but m has already been overwritten and may be
// null or point to a model.
bool TFiduProracun::ModelResult(report::TFigureModel model, const fem::TFModel*& m, TDblArr& f,
                                std::string& caption) const {
    m = Model(model);
    const TPrikazSila* prikaz = nullptr;
    if (model == report::TFigureModel::RafterPair && s_.RezultatiRoga)
        prikaz = &s_.RezultatiRoga->Prikaz;
    if (model == report::TFigureModel::Purlin && s_.RezultatiPodroznice)
        prikaz = &s_.RezultatiPodroznice->Prikaz;
    if (!m || !m->Rijeseno || !prikaz || prikaz->Faktori.empty()) return false;
    f = prikaz->Faktori;
    caption = prikaz->Opis;
    return true;
}

}  // namespace fidu::core
