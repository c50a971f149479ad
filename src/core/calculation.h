// The calculation object: one run turns an input record into geometry, actions, combinations,
// model results, verifications and the report.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/combinations.h"
#include "core/formatting.h"
#include "core/input.h"
#include "core/member_checks.h"
#include "core/verification_register.h"
#include "fem/frame_model.h"
#include "report/report.h"
#include "standards/snow_wind.h"
#include "standards/timber.h"

namespace fidu::core {

// One line of the timber bill.
struct TStavkaIskaza {
    std::string Name;
    double B = 0, H = 0;  // m
    double Length = 0;    // m, one piece
    int Count = 0;
};

class TFiduProracun {
  public:
    TFiduProracun() = default;
    TFiduProracun(const TFiduProracun&) = delete;
    TFiduProracun& operator=(const TFiduProracun&) = delete;

    bool Run(const TFiduUlaz& u);

    // Register operations.
    void AddDokaz(const std::string& element, const std::string& check, double eta);
    double MaxUtilisation() const { return MaxUtilisationOf(Dokazi); }
    double MemberUtilisation(const std::string& name, bool& found) const {
        return MemberUtilisationOf(Dokazi, name, found);
    }

    // Wind pressure of action k (4..7) at horizontal position x (kN/m², positive towards the
    // surface) and the roof zone index there.
    double TlakVjetra(int k, double x, int& zone) const;
    // Height of the rafter seat line at x.
    double VisinaSjedala(double x) const;

    // Combination entries of the purlin model: load case 0 factor = the combined purlin line
    // load of one side, load case 1 factor = that of G; all entries of the left side first.
    TModelKombArr KombPodrozniceGSN() const;
    TModelKombGSUArr KombPodrozniceGSU() const;

    // Model 1 rafter pair, 2 purlin, 3 an unused slot; nullptr for anything else or none.
    const fem::TFModel* Model(int i) const;
    // The model with the factors and caption of the combination its force figures show.
    bool ModelResult(int i, const fem::TFModel*& m, TDblArr& f, std::string& caption) const;

    // The date printed in the title block; empty means today's local date. Tests fix it.
    std::string DatumIzvjestaja;

    TFiduUlaz Ulaz;
    standards::TMaterijal Materijal;
    report::TIzvjestaj Izvjestaj;
    std::string Greska;
    std::vector<std::string> Napomene;

    // Geometry (m unless stated).
    double AlfaRad = 0, TanA = 0, CosA = 0, SinA = 0;
    double DuljinaPodroznice = 0;
    int BrRogova = 0;
    double RazmakRogova = 0;
    int BrPodroznica = 0;
    double VisinaNazidnice = 0, VisinaH = 0, VisinaSljemena = 0;
    double XPodroznice = 0, YPodroznice = 0;
    double VisinaKladice = 0, DuljinaStupa = 0;
    double YKlijesta = 0, DuljinaKlijesta = 0, RasponKlijesta = 0, XKlijesta = 0;
    double DuljinaRogaL = 0, DuljinaRogaD = 0;
    double DuljinaRuke = 0;
    double OsZabataP = 0, OsZabataS = 0;
    TDblArr Stupovi;
    double RasponPodroznice = 0;

    int BrRuku = 0;

    // Actions.
    double GamaDrva = 0;  // kN/m³
    double GRog = 0;      // kN/m of rafter
    double Mi1 = 0;
    double SnijegS = 0;  // kN/m² of plan
    double Psi0S = 0, Psi2S = 0;
    double Kdef = 0;
    standards::TVjetar Vjetar;
    double EVjetar = 0;
    double CpiPlus = 0, CpiMinus = 0;

    std::vector<TKomb> KombGSN;
    std::vector<TKombGSU> KombGSU;

    std::unique_ptr<fem::TFModel> ModelRoga, ModelPodroznice, ModelTreci;

    // Rafter model bookkeeping (-1: no such node).
    TIntArr ClanoviRoga;
    int CvorLijevo = -1, CvorDesno = -1, CvorPodL = -1, CvorPodD = -1, CvorSljeme = -1;
    int CvorKlijL = -1, CvorKlijD = -1;
    // Purlin model bookkeeping.
    TIntArr ClanoviPodroznice, CvoroviStupova;

    // Transfer between the models, per action a: purlin line loads [a][left/right] (kN/m,
    // positive downwards), post forces [a][left/right] (kN, compression positive), horizontal
    // wind resultant (kN, positive towards +x); post base force per unit purlin load and from
    // self weight.
    std::array<std::array<double, 2>, BrojDjelovanja> OpterPodroznice{};
    std::array<std::array<double, 2>, BrojDjelovanja> SilaStupa{};
    std::array<double, BrojDjelovanja> HVjetar{};
    double NStupJed = 0, NStupVl = 0;

    // Member results.
    TClanRez RezRog, RezKlij, RezPaj, RezPod, RezStup, RezRuka;
    TProgibRez ProgibRog, ProgibPod;

    // Per model (index 1..3): factors and caption of the combination whose forces are shown.
    TDblArr KombModela[4];
    std::string OpisModela[4];

    std::vector<TDokaz> Dokazi;
    std::vector<TStavkaIskaza> Iskaz;

  private:
    void ResetResults();
    bool Validate();
    void IzracunajGeometriju();
    void RasporediStupove();
    void IzracunajDjelovanja();
    void ModelirajRog();
    void ModelirajPodroznicu();
    int CvorPodroznice(double s) const;

    // Report chapters.
    void PisiNaslovIPoglavlje1();
    void PisiPoglavlje2();
    void PisiPoglavlje3();
    void PisiPoglavlje4();
    void PisiPoglavlje5();
    void PisiPoglavlje6();
    void PisiPoglavlja7do9();
    void PisiPoglavlje10();
    void PisiPoglavlje12();
    void PisiPoglavlje13();
    void PisiPoglavlje14();
    void AddStavka(const std::string& name, const TPresjek& p, int count, double length);
};

std::string NazivVrsteKrovista(int tip);

}  // namespace fidu::core
