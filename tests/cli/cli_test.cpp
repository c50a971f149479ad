// fidu-calc as a user runs it: outputs, files and exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "core/calculation.h"
#include "form/data_file.h"
#include "form/transfer.h"
#include "report/text_render.h"
#include "cli_run.h"
#include "text/file_io.h"

namespace fs = std::filesystem;
using namespace fidu::cli::test;

namespace {

// Each test works in its own scratch folder, made before it and deleted with everything in it
// afterwards, so files and exports need no clean-up of their own.
class Cli : public ::testing::Test {
  protected:
    void SetUp() override { dir = TestDir("fidu_cli_"); }
    void TearDown() override { fs::remove_all(dir); }

    // The arguments reach a shell unquoted, so a test may add redirections such as "> /dev/full",
    // but paths passed here must hold no spaces. Every run overwrites stderr.txt in dir; the
    // Result keeps its own copy.
    Result Run(const std::string& args) { return RunCalc(dir, args); }

    // Bytes go out exactly as given, so a test controls line ends and encoding. A name used again
    // replaces the earlier file.
    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir / name;
        fidu::text::WriteFileAtomic(p, bytes);
        return p;
    }

    fs::path dir;
};

std::string Example(const char* name) {
    return std::string(FIDU_EXAMPLES) + "/" + name;
}

}  // namespace

// Runs the same default input through the library in this process and expects the program to print
// that text byte for byte, apart from the line ends.
TEST_F(Cli, DefaultReportIsTheRunsTextWithLf) {
    const Result r = Run("");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    fidu::core::TFiduUlaz u;
    fidu::core::ZadaniUlaz(u);
    fidu::core::TFiduProracun calc;
    ASSERT_TRUE(calc.Run(u));
    std::string expected = fidu::report::ReportToText(calc.Izvjestaj());
    // Erasing one character at the start of each CR LF pair drops the CR and leaves the LF; the
    // loop ends when no pair is left.
    for (std::size_t i; (i = expected.find("\r\n")) != std::string::npos;) expected.erase(i, 1);
    EXPECT_EQ(r.out, expected);
    // The comparison above would still pass if both sides changed together, so these two lines pin
    // actual figures of the report.
    EXPECT_NE(r.out.find("  | Broj rogova | n | 2x18 |"), std::string::npos);
    EXPECT_NE(r.out.find("= [1 + 7*0,1836]*0,5*1,25*25,86^2/1000 = 0,956 kN/m^2"),
              std::string::npos);
}

TEST_F(Cli, SavedDefaultsReadBackToTheSameReport) {
    const fs::path f = dir / "zadano.fdu";
    ASSERT_EQ(Run("--save-defaults " + f.string()).status, 0);
    const std::string bytes = fidu::text::ReadFileBytes(f);
    // The file holds ć as the single byte E6, not as UTF-8. The literal is split after it because
    // the next letter, a, is a hex digit and would be taken into the escape. Finding the text at
    // position 0 means the file starts with it.
    EXPECT_EQ(bytes.rfind("[Podaci]\r\nNaziv=Obiteljska ku\xE6"
                          "a\r\nTip=2\r\nBrojPod=1\r\n",
                          0),
              0u);
    EXPECT_EQ(Run(f.string()).out, Run("").out);
    // The saved defaults must equal the example byte for byte, so a change of any default or of
    // the file's layout needs that example updated too.
    EXPECT_EQ(bytes, fidu::text::ReadFileBytes(Example("zadani_krov.fdu")));
}

TEST_F(Cli, ReportToFile) {
    const fs::path f = dir / "izvjestaj.txt";
    const Result r = Run(Example("pajantno.fdu") + " -o " + f.string());
    ASSERT_EQ(r.status, 0) << r.err;
    // With -o the report goes to the file alone and standard output stays empty.
    EXPECT_TRUE(r.out.empty());
    const std::string text = fidu::text::ReadFileBytes(f);
    EXPECT_NE(text.find("Vrsta krovišta: Krovište s pajantom."), std::string::npos);
}

TEST_F(Cli, ExitStatusesAndMessages) {
    // The trailing x makes 12,3x unreadable as a number, which ends with 2 while reading. Tip=7
    // below reads well as an integer but is no offered choice, so the calculation refuses it with
    // 1.
    const fs::path bad = Write("los.fdu", "[Podaci]\r\nVS=12,3x\r\n");
    const fs::path listOutside = Write("tip7.fdu", "[Podaci]\r\nTip=7\r\n");
    struct Case {
        std::string args;
        int status;
        std::string err;
    } cases[] = {
        {bad.string(), 2, "Neispravan broj u polju \"VS\": 12,3x\n"},
        {(dir / "nema.fdu").string(), 2,
         "Datoteka ne postoji: " + (dir / "nema.fdu").string() + "\n"},
        {"--nepoznato", 2, "Nepoznata opcija: --nepoznato\n"},
        {"-o", 2, "Opcija -o traži ime datoteke.\n"},
        {Example("odbijeno_polozaj_podroznice.fdu"), 1,
         "Greška: Položaj podrožnice mora biti između nazidnice i sljemena.\n"},
        {listOutside.string(), 1, "Greška: Vrsta krovišta nije odabrana.\n"},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        // Only the start of standard error is compared, so text after the message is allowed; a
        // shorter output simply fails to match.
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
    }
}

// What is not a data file is refused as unreadable input, never calculated as the defaults.
TEST_F(Cli, NonDataFilesAreRefused) {
    // The length 18 is needed for the second entry: its bytes include zeros, and without a length
    // the string would end after the first 8. The last three hold no section at all: an empty
    // file, a lone UTF-8 byte order mark and bare CRs.
    const std::pair<const char*, std::string> files[] = {
        {"tekst.fdu", "Ovo nije krovište.\n"},  // 19 bytes of text
        {"smece.fdu", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF\xFE", 18)},
        {"prazna.fdu", ""},
        {"bom.fdu", "\xEF\xBB\xBF"},
        {"cr.fdu", "\r\r\r\r"},
    };
    for (const auto& [name, bytes] : files) {
        const fs::path f = Write(name, bytes);
        const Result r = Run(f.string());
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_EQ(r.err, "Datoteka nije datoteka podataka krovišta (nema odjeljka [Podaci]): " +
                             f.string() + "\n")
            << name;
        EXPECT_TRUE(r.out.empty()) << name;
    }
}

// Integers past their range and magnitudes no roof has are refused by name, never printed.
TEST_F(Cli, AbsurdValuesAreRefusedWithTheirMessage) {
    // The first two values lie one step outside the 32-bit int range. The last two are near the
    // largest and the smallest positive double, so they still read as numbers and are left for the
    // range checks to refuse.
    const std::pair<const char*, const char*> cases[] = {
        {"Tip=2147483648", "Vrsta krovišta nije odabrana."},
        {"Mat=-2147483649", "Razred čvrstoće drva nije odabran."},
        {"Teren=99999999999999999999", "Kategorija terena nije odabrana."},
        {"BrKlijesta=715827883", "Broj komada kliješta u spoju mora biti između 1 i 10."},
        {"g=1e200", "Težina pokrova g mora biti između 0 i 10 kN/m²."},
        {"Klij.h=1,79e308", "Dimenzije kliješta moraju biti između 1 i 100 cm."},
        {"DuljKladice=4,9e-324", "Duljina kladice mora biti između 0,10 i 10 m."},
    };
    for (const auto& [line, message] : cases) {
        // Each file sets a single field, so a message about that field shows that no other field
        // was refused first.
        const fs::path f = Write("f.fdu", std::string("[Podaci]\r\n") + line + "\r\n");
        const Result r = Run(f.string());
        EXPECT_EQ(r.status, 1) << line;
        EXPECT_EQ(r.err, std::string("Greška: ") + message + "\n") << line;
        EXPECT_TRUE(r.out.empty()) << line;
    }
    // an integer field that does not even fit an int is a bad number of its field
    const fs::path f = Write("f.fdu", "[Podaci]\r\nBrKlijesta=1e10\r\n");
    const Result r = Run(f.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "Neispravan broj u polju \"BrKlijesta\": 1e10\n");
}

TEST_F(Cli, DashReadsTheDataFileFromStandardInput) {
    const std::string file = Example("pajantno.fdu");
    const Result fromFile = Run(file);
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    const Result fromStdin = Run("- < " + file);
    EXPECT_EQ(fromStdin.status, 0) << fromStdin.err;
    // Equal output also means that the report does not depend on how the data came in.
    EXPECT_EQ(fromStdin.out, fromFile.out);
    const Result empty = Run("- < /dev/null");
    EXPECT_EQ(empty.status, 2);
    // Where a path would stand, the message names standard input.
    EXPECT_EQ(empty.err,
              "Datoteka nije datoteka podataka krovišta (nema odjeljka [Podaci]): standardni "
              "ulaz\n");
}

// Exit 3 for an output that was not written, standard output included; an export that fails
// does not take the report with it.
TEST_F(Cli, OutputsThatCannotBeWrittenExitWithThree) {
    // Writes to /dev/full fail as on a full disk; systems without this device skip the test.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // The redirection takes standard output away from the pipe, so only the status and standard
    // error can tell of the failure.
    Result r = Run("> /dev/full");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "Standardni izlaz se ne može zapisati (disk je pun)\n");
    r = Run("-o /dev/full");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "Datoteka se ne može zapisati: /dev/full (disk je pun)\n");
    EXPECT_EQ(Run("--help > /dev/full").status, 3);
    EXPECT_EQ(Run("--save-defaults /dev/full").status, 3);

    // The folder nema is never created, so the DXF export must fail while the IFC export beside it
    // can succeed.
    const fs::path dxf = dir / "nema" / "krov.dxf", ifc = dir / "krov.ifc";
    r = Run("--dxf " + dxf.string() + " --ifc " + ifc.string());
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "Datoteka se ne može zapisati: " + dxf.string() + " (mapa ne postoji)\n");
    EXPECT_NE(r.out.find("5. Kombinacije djelovanja"), std::string::npos);  // the report
    EXPECT_TRUE(fs::exists(ifc));                                           // and the other export
}

TEST_F(Cli, HelpListsTheExitStatuses) {
    const Result r = Run("--help");
    EXPECT_EQ(r.status, 0);
    // The line break inside the expected text pins the wrapping of the help as well as its words.
    EXPECT_NE(r.out.find("Izlazni kôd: 0 uspjeh, 1 proračun odbijen ili neuspješan, 2 pogrešna "
                         "upotreba ili\nnečitljiv ulaz, 3 izlaz"),
              std::string::npos)
        << r.out;
}

TEST_F(Cli, Summary) {
    Result r = Run("--summary");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Proračun završen. Najveća iskoristivost ", 0), 0u);
    EXPECT_NE(r.out.find("L = VŠ - dz = 12,00 m;   e = 77,6 cm;   stupova po podrožnici: 3"),
              std::string::npos);
    r = Run("--summary " + Example("odbijeno_polozaj_podroznice.fdu"));
    EXPECT_EQ(r.status, 1);
    // With --summary the refusal is printed on standard output; without it the same message goes
    // to standard error and standard output stays empty.
    EXPECT_EQ(r.out, "Greška: Položaj podrožnice mora biti između nazidnice i sljemena.\n");
}

TEST_F(Cli, SuggestAndSave) {
    const fs::path f = dir / "prijedlog.fdu";
    const Result r = Run("--suggest --save " + f.string());
    ASSERT_EQ(r.status, 0) << r.err;
    // The notice about the suggested sections goes to standard error, apart from the program's
    // normal output.
    EXPECT_EQ(r.err,
              "Presjeci predloženi prema iskustvenoj tablici (raspon 12,00 m). Provjerite "
              "proračunom.\n");
    // The saved file is read back through the form's own loader, which checks the stored fields
    // rather than their layout in the file.
    fidu::form::FormModel m = fidu::form::DefaultFormModel();
    fidu::form::LoadDataFile(f, m);
    EXPECT_EQ(m.Text("Rog.b"), "8");  // last row of the two-purlin table: rafter 8/16
    EXPECT_EQ(m.Text("Rog.h"), "16");
    EXPECT_EQ(Run("--save x.fdu").status, 2);  // --save only with --suggest
}

TEST_F(Cli, EveryExampleRuns) {
    for (const char* name :
         {"zadani_krov.fdu", "rozenicko_bez_klijesta.fdu", "rozenicko_s_klijestima.fdu",
          "pajantno.fdu", "jednostruka_stolica.fdu"}) {
        const Result r = Run(Example(name));
        EXPECT_EQ(r.status, 0) << name << r.err;
        EXPECT_NE(r.out.find("5. Kombinacije djelovanja"), std::string::npos) << name;
        // A result that is not finite prints as nan or inf. The search covers the whole text, so a
        // report word containing these letters would fail here too.
        EXPECT_EQ(r.out.find("nan"), std::string::npos) << name;
        EXPECT_EQ(r.out.find("inf"), std::string::npos) << name;
    }
}

TEST_F(Cli, ExportFiles) {
    const fs::path docx = dir / "krov.docx", dxf = dir / "krov.dxf", ifc = dir / "krov.ifc";
    const Result r = Run("--word " + docx.string() + " --dxf " + dxf.string() + " --ifc " +
                         ifc.string() + " -o " + (dir / "r.txt").string());
    ASSERT_EQ(r.status, 0) << r.err;
    // Only the opening bytes of each export are checked, enough to tell its format; the DXF must
    // also use CR LF line ends.
    EXPECT_EQ(fidu::text::ReadFileBytes(docx).substr(0, 2), "PK");  // a zip package
    EXPECT_EQ(fidu::text::ReadFileBytes(dxf).rfind("  0\r\nSECTION\r\n", 0), 0u);
    EXPECT_EQ(fidu::text::ReadFileBytes(ifc).rfind("ISO-10303-21;", 0), 0u);

    // a refused run writes none of them
    const fs::path other = dir / "drugi.dxf";
    // The roof is refused with status 1, so no export may be written before the calculation has
    // succeeded.
    EXPECT_EQ(Run(Example("odbijeno_polozaj_podroznice.fdu") + " --dxf " + other.string()).status,
              1);
    EXPECT_FALSE(fs::exists(other));
}
