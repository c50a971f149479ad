// The calculation: one run turns the input record into a pipeline of stage records, each made
// by one function from the ones before it, and the façade that owns them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/actions.h"
#include "core/combinations.h"
#include "core/geometry.h"
#include "core/input.h"
#include "core/member_results.h"
#include "core/purlin_model.h"
#include "core/rafter_model.h"
#include "core/timber_bill.h"
#include "core/verifications.h"
#include "report/figure_id.h"
#include "report/report.h"
#include "standards/timber.h"

namespace fidu::core {

// Every record of one run. A stage that did not run (a failed run, a roof without purlins)
// leaves its record empty.
struct TStanje {
    TFiduUlaz Ulaz;  // as typed
    TGeometrija Geometrija;
    standards::TMaterijal Materijal;
    TDjelovanja Djelovanja;
    TKombinacije Kombinacije;
    std::optional<TModelRoga> Rog;
    std::optional<TModelPodroznice> Podroznica;
    std::optional<TRezultatiRoga> RezultatiRoga;
    std::optional<TRezultatiPodroznice> RezultatiPodroznice;
    TProvjere Provjere;
    std::vector<TStavkaIskaza> Iskaz;
    std::vector<std::string> Napomene;
    report::TIzvjestaj Izvjestaj;
};

class TFiduProracun {
  public:
    TFiduProracun() = default;
    TFiduProracun(const TFiduProracun&) = delete;
    TFiduProracun& operator=(const TFiduProracun&) = delete;

    bool Run(const TFiduUlaz& u);

    // The date printed in the title block; empty means today's local date. Tests fix it.
    std::string DatumIzvjestaja;
    // When set, the run stops before the report: a search that reads only the register and
    // the timber bill needs nothing more.
    bool BezIzvjestaja = false;

    const TStanje& Stanje() const { return s_; }
    const TFiduUlaz& Ulaz() const { return s_.Ulaz; }
    const TGeometrija& Geometrija() const { return s_.Geometrija; }
    const standards::TMaterijal& Materijal() const { return s_.Materijal; }
    const TDjelovanja& Djelovanja() const { return s_.Djelovanja; }
    const TKombinacije& Kombinacije() const { return s_.Kombinacije; }
    const TModelRoga* Rog() const { return s_.Rog ? &*s_.Rog : nullptr; }
    const TModelPodroznice* Podroznica() const { return s_.Podroznica ? &*s_.Podroznica : nullptr; }
    const std::vector<TStavkaIskaza>& Iskaz() const { return s_.Iskaz; }
    const std::vector<TDokaz>& Dokazi() const { return s_.Provjere.Dokazi; }
    const report::TIzvjestaj& Izvjestaj() const { return s_.Izvjestaj; }
    const std::string& Greska() const { return greska_; }

    double MaxUtilisation() const { return MaxUtilisationOf(Dokazi()); }
    double MemberUtilisation(const std::string& name, bool& found) const {
        return MemberUtilisationOf(Dokazi(), name, found);
    }

    // The solved frame of a figure model; nullptr for the roof drawings or a model this roof
    // lacks.
    const fem::TFModel* Model(report::TFigureModel model) const;
    // The model with the factors and caption of the combination its force figures show.
    bool ModelResult(report::TFigureModel model, const fem::TFModel*& m, TDblArr& f,
                     std::string& caption) const;

  private:
    bool Fail(std::string message);

    TStanje s_;
    std::string greska_;
};

}  // namespace fidu::core
