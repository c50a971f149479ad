// fidu-calc: reads a data file (or takes the defaults), runs the calculation, prints the report.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "cli/figure_output.h"
#include "core/calculation.h"
#include "core/optimiser.h"
#include "core/section_suggestion.h"
#include "core/summary.h"
#include "export/dxf_roof.h"
#include "export/font_measure.h"
#include "export/ifc_roof.h"
#include "form/data_file.h"
#include "form/transfer.h"
#include "report/text_render.h"
#include "text/file_io.h"

namespace {

using namespace fidu;

constexpr int kOk = 0, kRefused = 1, kBadInput = 2;

const char* const kUsage =
    "Upotreba: fidu-calc [DATOTEKA.fdu] [opcije]\n"
    "  -o, --report DATOTEKA     izvještaj u datoteku umjesto na standardni izlaz\n"
    "  --summary                 samo statusna poruka, sažetak raspona i iskoristivosti\n"
    "  --suggest                 prije proračuna predloži presjeke iz iskustvene tablice\n"
    "  --save DATOTEKA.fdu       uz --suggest ili --optimise: spremi nove podatke i završi\n"
    "  --optimise                najmanji volumen građe uz koji su svi dokazi zadovoljeni:\n"
    "                            presjeci prije i poslije, iskoristivosti i volumeni\n"
    "  --eta BROJ                uz --optimise: ciljna iskoristivost (zadano 1,00)\n"
    "  --save-defaults DATOTEKA  spremi zadane podatke i završi\n"
    "  --figure KOD DATOTEKA.emf slika proračunatog krovišta (1600 x 1000) kao EMF;\n"
    "                            KOD: 1 tlocrt, 2 presjek, model*1000 + vrsta*100 + slučaj\n"
    "                            (npr. 1200 momenti para rogova); opcija se može ponoviti\n"
    "  --word DATOTEKA.docx      izvještaj sa slikama kao Word dokument\n"
    "  --pdf DATOTEKA.pdf        izvještaj sa slikama kao PDF dokument (A4)\n"
    "  --dxf DATOTEKA.dxf        tlocrt, presjek i iskaz građe kao DXF (R12, cm)\n"
    "  --ifc DATOTEKA.ifc        3D model krovišta kao IFC4\n"
    "  -h, --help                ova pomoć\n";

struct Options {
    std::optional<std::string> input, report, saveDefaults, save, word, pdf, dxf, ifc;
    bool summary = false, suggest = false, help = false, optimise = false;
    std::optional<double> eta;
    std::vector<cli::TFigureRequest> figures;
};

struct UsageError {
    std::string message;
};

void Print(std::FILE* f, const std::string& s) {
    std::fwrite(s.data(), 1, s.size(), f);
}

Options ParseArgs(int argc, char** argv) {
    Options o;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) {
            if (i + 1 >= args.size())
                throw UsageError{std::string("Opcija ") + a + " traži " + what + "."};
            return args[++i];
        };
        if (a == "-o" || a == "--report")
            o.report = value("ime datoteke");
        else if (a == "--save-defaults")
            o.saveDefaults = value("ime datoteke");
        else if (a == "--save")
            o.save = value("ime datoteke");
        else if (a == "--word")
            o.word = value("ime datoteke");
        else if (a == "--pdf")
            o.pdf = value("ime datoteke");
        else if (a == "--dxf")
            o.dxf = value("ime datoteke");
        else if (a == "--ifc")
            o.ifc = value("ime datoteke");
        else if (a == "--figure") {
            const std::string code = value("kod slike i ime datoteke");
            const std::optional<report::TFigureId> c = cli::ParseFigureCode(code);
            if (!c) throw UsageError{"Nepoznat kod slike: " + code};
            o.figures.push_back({*c, value("ime datoteke slike")});
        } else if (a == "--summary")
            o.summary = true;
        else if (a == "--suggest")
            o.suggest = true;
        else if (a == "--optimise")
            o.optimise = true;
        else if (a == "--eta") {
            const std::string v = value("ciljnu iskoristivost");
            o.eta = form::ParseFieldNumber(v);
            if (!o.eta || !(*o.eta > 0 && *o.eta <= 1))
                throw UsageError{"Ciljna iskoristivost mora biti broj veći od 0 i najviše 1,00: " +
                                 v};
        } else if (a == "-h" || a == "--help")
            o.help = true;
        else if (!a.empty() && a[0] == '-' && a != "-")
            throw UsageError{"Nepoznata opcija: " + a};
        else if (o.input)
            throw UsageError{"Zadano je više ulaznih datoteka: " + *o.input + ", " + a};
        else
            o.input = a;
    }
    if (o.save && !o.suggest && !o.optimise)
        throw UsageError{"Opcija --save ide samo uz --suggest ili --optimise."};
    if (o.eta && !o.optimise) throw UsageError{"Opcija --eta ide samo uz --optimise."};
    return o;
}

std::string WithLf(const std::string& crlf) {
    std::string out;
    out.reserve(crlf.size());
    for (std::size_t i = 0; i < crlf.size(); ++i)
        if (!(crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n')) out += crlf[i];
    return out;
}

std::string SummaryText(const core::TFiduProracun& calc, bool ok) {
    std::string s = core::StatusNakonProracuna(calc, ok) + "\n";
    if (!ok) return s;
    s += core::SazetakRaspona(calc) + "\n";
    for (const auto& row : core::RedoviIskoristivosti()) {
        bool found = false;
        const double eta = calc.MemberUtilisation(row.Member, found);
        if (found) s += std::string(row.Member) + ": " + core::TekstIskoristivosti(eta) + "\n";
    }
    return s;
}

// The files asked for besides the report, after a successful run. The fonts are loaded once,
// and only when a figure or the Word document needs them.
void WriteFiles(const core::TFiduProracun& calc, const Options& o) {
    cli::CheckFigures(calc, o.figures);
    std::optional<exporter::TFontMeasure> fonts;
    if (!o.figures.empty() || o.word || o.pdf) fonts.emplace();
    if (!o.figures.empty()) cli::WriteFigures(calc, o.figures, *fonts);
    if (o.dxf) exporter::ExportDxf(calc, *o.dxf);
    if (o.ifc) exporter::ExportIfc(calc, *o.ifc);
    if (o.word) cli::WriteWord(calc, *o.word, *fonts);
    if (o.pdf) cli::WritePdf(calc, *o.pdf, *fonts);
}

int Main(const Options& o) {
    if (o.help) {
        Print(stdout, kUsage);
        return kOk;
    }
    form::FormModel model = form::DefaultFormModel();
    if (o.saveDefaults) {
        form::SaveDataFile(*o.saveDefaults, model);
        return kOk;
    }
    if (o.input && *o.input != "-") form::LoadDataFile(*o.input, model);
    core::TFiduUlaz u = form::FormToInput(model);

    if (o.suggest) {
        const bool inside = core::PredloziPresjeke(u);
        Print(stderr, core::PorukaPrijedloga(inside, core::RasponPrijedloga(u)) + "\n");
        if (o.save) {
            form::InputToForm(u, model);
            form::SaveDataFile(*o.save, model);
            return kOk;
        }
    }

    if (o.optimise) {
        core::TPostavkeOptimizacije p;
        if (o.eta) p.CiljnaEta = *o.eta;
        const core::TOptimizacija r = core::Optimise(u, p);
        if (!r.Uspjeh) {
            Print(stderr, core::PorukaOptimizacije(r) + "\n");
            return kRefused;
        }
        Print(stdout, core::TablicaOptimizacije(r, p.CiljnaEta));
        if (o.save) {
            form::InputToForm(r.Ulaz, model);
            form::SaveDataFile(*o.save, model);
        }
        return kOk;
    }

    core::TFiduProracun calc;
    const bool ok = calc.Run(u);
    if (o.summary) {
        Print(stdout, SummaryText(calc, ok));
        if (!ok) return kRefused;
        WriteFiles(calc, o);
        return kOk;
    }
    if (!ok) {
        Print(stderr, "Greška: " + calc.Greska() + "\n");
        return kRefused;
    }
    WriteFiles(calc, o);
    const std::string text = WithLf(report::ReportToText(calc.Izvjestaj()));
    if (o.report)
        text::WriteFileAtomic(*o.report, text);
    else
        Print(stdout, text);
    return kOk;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Main(ParseArgs(argc, argv));
    } catch (const UsageError& e) {
        Print(stderr, e.message + "\n" + kUsage);
    } catch (const std::exception& e) {
        Print(stderr, std::string(e.what()) + "\n");
    }
    return kBadInput;
}
