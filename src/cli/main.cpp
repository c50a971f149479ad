// fidu-calc: reads a data file (or takes the defaults), runs the calculation, prints the report.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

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

constexpr int kOk = 0, kRefused = 1, kBadInput = 2, kNotWritten = 3;

const char* const kUsage =
    "Upotreba: fidu-calc [DATOTEKA.fdu | -] [opcije]\n"
    "  DATOTEKA.fdu              podaci krovišta (bez nje zadani podaci; - čita standardni ulaz)\n"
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
    "  -h, --help                ova pomoć\n"
    "Izlazni kôd: 0 uspjeh, 1 proračun odbijen ili neuspješan, 2 pogrešna upotreba ili\n"
    "nečitljiv ulaz, 3 izlaz (izvještaj, datoteka ili standardni izlaz) nije zapisan.\n";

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

// Standard output is an output like any file: a full disk or a closed pipe is a failure.
// Writes and flushes the text, and names the reason when its bytes did not all arrive.
bool PrintOut(const std::string& text) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    int err = written ? 0 : errno;
    if (std::fflush(stdout) != 0 && err == 0) err = errno;
    if (written && err == 0 && !std::ferror(stdout)) return true;
    Print(stderr, "Standardni izlaz se ne može zapisati (" +
                      text::ErrorReason(err != 0 ? err : EIO) + ")\n");
    return false;
}

// The whole of standard input, for "-" in place of a file name.
std::string ReadStdin() {
    std::string bytes;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) bytes.append(buf, n);
    if (std::ferror(stdin)) throw std::runtime_error("Standardni ulaz se ne može pročitati.");
    return bytes;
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
    // the text between CR LF pairs in pieces; a CR alone stays
    for (std::size_t i = 0; i < crlf.size();) {
        std::size_t cr = crlf.find('\r', i);
        if (cr == std::string::npos) cr = crlf.size();
        out.append(crlf, i, cr - i);
        if (cr == crlf.size()) break;
        if (cr + 1 >= crlf.size() || crlf[cr + 1] != '\n') out += '\r';
        i = cr + 1;
    }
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

// The files asked for besides the report, after a successful run: each is tried, a failure is
// reported and the others are still written. The fonts are loaded once, and only when a figure
// or the Word document needs them. kNotWritten when any failed.
int WriteFiles(const core::TFiduProracun& calc, const Options& o) {
    int status = kOk;
    auto attempt = [&status](auto&& write) {
        try {
            write();
        } catch (const std::exception& e) {
            Print(stderr, std::string(e.what()) + "\n");
            status = kNotWritten;
        }
    };
    std::optional<exporter::TFontMeasure> fonts;
    auto measure = [&fonts]() -> exporter::TFontMeasure& {
        if (!fonts) fonts.emplace();
        return *fonts;
    };
    for (const cli::TFigureRequest& f : o.figures)
        attempt([&] { cli::WriteFigures(calc, {f}, measure()); });
    if (o.dxf) attempt([&] { exporter::ExportDxf(calc, *o.dxf); });
    if (o.ifc) attempt([&] { exporter::ExportIfc(calc, *o.ifc); });
    // The Word document and the PDF show the same figures: drawn once for both.
    exporter::TFigureCache figures;
    exporter::TFigureCache* shared = o.word && o.pdf ? &figures : nullptr;
    if (o.word) attempt([&] { cli::WriteWord(calc, *o.word, measure(), shared); });
    if (o.pdf) attempt([&] { cli::WritePdf(calc, *o.pdf, measure(), shared); });
    return status;
}

int Worst(int a, int b) {
    return a > b ? a : b;
}

// The report on standard output or in its file; kNotWritten when it did not arrive.
int WriteReport(const core::TFiduProracun& calc, const Options& o) {
    const std::string text = WithLf(report::ReportToText(calc.Izvjestaj()));
    if (!o.report) {
        return PrintOut(text) ? kOk : kNotWritten;
    }
    try {
        text::WriteFileAtomic(*o.report, text, text::TTrajnost::Sustav);
    } catch (const text::WriteError& e) {
        Print(stderr, std::string(e.what()) + "\n");
        return kNotWritten;
    }
    return kOk;
}

#if defined(__GLIBC__)
// A run writes a few megabytes of fresh heap, and each 4 kB page of it costs the kernel a
// fault (about a fifth of a report's CPU time). The heap is grown once by 8 MB from the next
// 2 MB boundary on and that room is offered for transparent huge pages; the room below the
// boundary is taken by a block that is never written, so the run's allocations go above it.
// Where the system gives huge pages, one 2 MB page replaces 512 faults; where it does not,
// nothing changes.
void HugePageHeap() {
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    constexpr std::size_t kRoom = std::size_t{8} << 20;
    // The free block at the heap's top, where the next allocations come from.
    void* const brk = sbrk(0);
    if (brk == reinterpret_cast<void*>(-1)) return;
    const std::uintptr_t top = reinterpret_cast<std::uintptr_t>(brk) - mallinfo2().keepcost;
    const std::uintptr_t boundary = (top + 4096 + kHuge - 1) & ~(kHuge - 1);
    // kept to the end of the process, reachable from here (so no leak checker counts it)
    static void* below = nullptr;
    below = std::malloc(boundary - top - 32);
    void* room = std::malloc(kRoom);  // grows the heap; freed, it stays the heap's top
    // The compiler must not drop the two blocks as unused.
    asm volatile("" : : "r"(below), "r"(room) : "memory");
    std::free(room);
    const auto grown = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kHuge - 1);
    if (grown > boundary)
        madvise(reinterpret_cast<void*>(boundary), grown - boundary, MADV_HUGEPAGE);
}
#endif

int Main(const Options& o) {
    if (o.help) {
        return PrintOut(kUsage) ? kOk : kNotWritten;
    }
    form::FormModel model = form::DefaultFormModel();
    if (o.saveDefaults) {
        form::SaveDataFile(*o.saveDefaults, model);
        return kOk;
    }
#if defined(__GLIBC__)
    HugePageHeap();  // only where a calculation follows: a huge page is dear for a short command
#endif
    if (o.input && *o.input == "-")
        form::LoadDataBytes(ReadStdin(), "standardni ulaz", model);
    else if (o.input)
        form::LoadDataFile(*o.input, model);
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
    if (!ok && !o.summary) {
        Print(stderr, "Greška: " + calc.Greska() + "\n");
        return kRefused;
    }
    if (o.summary) {
        const int printed = PrintOut(SummaryText(calc, ok)) ? kOk : kNotWritten;
        if (!ok) return Worst(kRefused, printed);
        cli::CheckFigures(calc, o.figures);
        return Worst(printed, WriteFiles(calc, o));
    }
    cli::CheckFigures(calc, o.figures);  // a figure this roof lacks is bad usage: write nothing
    const int report = WriteReport(calc, o);
    return Worst(report, WriteFiles(calc, o));
}


}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // A run lives a few milliseconds and allocates the same large tables many times over. By
    // default glibc maps each of them afresh and gives freed memory back at once, so every
    // reuse faults its pages in again; keeping the memory makes the next table reuse it.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // glibc's largest: it refuses more, keeping its own
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
    try {
        return Main(ParseArgs(argc, argv));
    } catch (const UsageError& e) {
        Print(stderr, e.message + "\n" + kUsage);
    } catch (const text::WriteError& e) {
        Print(stderr, std::string(e.what()) + "\n");
        return kNotWritten;
    } catch (const std::exception& e) {
        Print(stderr, std::string(e.what()) + "\n");
    }
    return kBadInput;
}
