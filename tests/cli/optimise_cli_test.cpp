// fidu-calc --optimise: every example optimised, saved and calculated again; the target
// utilisation; the usage errors of the new options.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/calculation.h"
#include "form/data_file.h"
#include "form/transfer.h"
#include "cli_run.h"
#include "text/file_io.h"

namespace fs = std::filesystem;
using namespace fidu::cli::test;

namespace {

// The name is given with its extension, since only the directory is put in front of it.
std::string Example(const std::string& name) {
    return std::string(FIDU_EXAMPLES) + "/" + name;
}

// The figures mean something only while ok is true. A refused run leaves both at 0, and a
// utilisation of 0 would pass every upper limit below, so the tests look at ok first.
struct Calculated {
    bool ok = false;
    double maxEta = 0, volume = 0;
};

// The data file read as the window reads it, and calculated.
Calculated Calculate(const fs::path& file) {
    // LoadDataFile writes into a model that already holds the defaults, so the order of these two
    // lines matters.
    fidu::form::FormModel m = fidu::form::DefaultFormModel();
    fidu::form::LoadDataFile(file, m);
    fidu::core::TFiduProracun c;
    Calculated r;
    r.ok = c.Run(fidu::form::FormToInput(m));
    // A refused calculation has no results to read, so the zeros go back with ok still false.
    if (!r.ok) return r;
    r.maxEta = c.MaxUtilisation();
    // Each row of the timber list stands for Count equal pieces, so the volume of one piece is
    // multiplied by it before it is summed.
    for (const auto& s : c.Iskaz()) r.volume += s.B * s.H * s.Length * s.Count;
    return r;
}

// One test per example file. SetUp and TearDown run around each of them, and TearDown also runs
// after a failed ASSERT, so the working directory is removed in that case too.
class OptimiseExample : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { dir = TestDir("fidu_opt_"); }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

}  // namespace

// The saved design passes every check when calculated afresh, and holds no more timber than
// the example when the example itself passes.
TEST_P(OptimiseExample, SavedDesignPassesWithNoMoreTimber) {
    const fs::path saved = dir / "opt.fdu";
    const Result r = RunCalc(dir, Example(GetParam()) + " --optimise --save " + saved.string());
    // The rest of the test reads the saved file, so a failed run ends it here with the program's
    // own error text.
    ASSERT_EQ(r.status, 0) << r.err;
    // The search is for exact bytes, so the padding of the column titles is part of what is
    // checked.
    EXPECT_NE(r.out.find("Skupina     | prije      | poslije    | η prije | η poslije\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Volumen građe poslije: "), std::string::npos);

    // Both designs are calculated here from their data files, so the verdict does not rest on the
    // figures the program printed.
    const Calculated before = Calculate(Example(GetParam()));
    const Calculated after = Calculate(saved);
    ASSERT_TRUE(after.ok);
    EXPECT_LE(after.maxEta, 1.0);
    // An example that is refused or overloaded may need more timber to pass, so its volume is no
    // limit. The 1e-9 leaves room for rounding in the two sums.
    if (before.ok && before.maxEta <= 1.0) {
        EXPECT_LE(after.volume, before.volume + 1e-9);
    }
}

// The names are listed by hand and the directory is not scanned, so a new example has to be added
// here. The test expects status 0, so a refused example does not belong in the list.
INSTANTIATE_TEST_SUITE_P(Examples, OptimiseExample,
                         ::testing::Values("zadani_krov.fdu", "rozenicko_bez_klijesta.fdu",
                                           "rozenicko_s_klijestima.fdu", "pajantno.fdu",
                                           "jednostruka_stolica.fdu",
                                           "stolica_ruke_izvan_krova.fdu",
                                           "stolica_kratki_stupovi.fdu"));

TEST(OptimiseCli, TargetRefusalAndUsage) {
    const fs::path dir = TestDir("fidu_opt_");
    const fs::path saved = dir / "opt09.fdu";
    Result r = RunCalc(dir, Example("rozenicko_s_klijestima.fdu") +
                                " --optimise --eta 0,90 --save " + saved.string());
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind with position 0 can match only at the very start, so the title has to be the first
    // thing printed, with the target written with a decimal comma.
    EXPECT_EQ(r.out.rfind("Optimizacija presjeka - ciljna iskoristivost 0,90\n", 0), 0u);
    const Calculated after = Calculate(saved);
    ASSERT_TRUE(after.ok);
    // The limit is the requested 0,90 and not 1,0, which shows that the target reached the saved
    // design.
    EXPECT_LE(after.maxEta, 0.90);

    // a refused input is refused, with its message, and nothing is written
    const fs::path none = dir / "nista.fdu";
    r = RunCalc(dir,
                Example("odbijeno_polozaj_podroznice.fdu") + " --optimise --save " + none.string());
    EXPECT_EQ(r.status, 1);
    // The whole error output is compared here, so one extra line would fail the test.
    EXPECT_EQ(r.err,
              "Optimizacija presjeka nije uspjela: Položaj podrožnice mora biti između "
              "nazidnice i sljemena.\n");
    EXPECT_FALSE(fs::exists(none));

    // The accepted range is open at 0 and closed at 1: 1,5 lies above it, 0 is the excluded end
    // and x is no number. The other cases are a missing value and options given without the one
    // they depend on.
    struct Case {
        std::string args, err;
    } cases[] = {
        {"--optimise --eta 1,5",
         "Ciljna iskoristivost mora biti broj veći od 0 i najviše 1,00: 1,5\n"},
        {"--optimise --eta 0", "Ciljna iskoristivost mora biti broj veći od 0 i najviše 1,00: 0\n"},
        {"--optimise --eta x", "Ciljna iskoristivost mora biti broj veći od 0 i najviše 1,00: x\n"},
        {"--optimise --eta", "Opcija --eta traži ciljnu iskoristivost.\n"},
        {"--eta 0,9", "Opcija --eta ide samo uz --optimise.\n"},
        {"--save x.fdu", "Opcija --save ide samo uz --suggest ili --optimise.\n"},
    };
    for (const Case& c : cases) {
        r = RunCalc(dir, c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        // Only the beginning is compared, so further text may follow the message.
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
    }
    fs::remove_all(dir);
}

// A flat roof on a low knee wall: the deepest purlin on the tallest sill block leaves too short
// a post, so the largest sections are refused; the passing input starts the search instead.
TEST(OptimiseCli, LowRoofStartsFromItsOwnSections) {
    const fs::path dir = TestDir("fidu_opt_");
    std::string bytes = fidu::text::ReadFileBytes(Example("jednostruka_stolica.fdu"));
    // The first pair spells out its type, and the bare braces after it are converted to that type.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"Alfa=35,0", "Alfa=5,0"},
                                   {"Hn=0,50", "Hn=0,20"},
                                   {"sk=1,25", "sk=0,50"}}) {
        // The line end in the search makes the value match to its last digit: Alfa=35,0 is not
        // found in Alfa=35,05. A changed example stops the test here instead of running it on an
        // unaltered roof.
        const std::size_t i = bytes.find(from + "\r\n");
        ASSERT_NE(i, std::string::npos) << from;
        // Only from.size() bytes are replaced, so the line end found with them stays in place.
        bytes.replace(i, from.size(), to);
    }
    const fs::path low = dir / "nisko.fdu", saved = dir / "opt.fdu";
    fidu::text::WriteFileAtomic(low, bytes);
    const Calculated before = Calculate(low);
    // These two are preconditions: the case is about an input that passes as it stands, so the
    // test stops if the altered roof does not.
    ASSERT_TRUE(before.ok);
    ASSERT_LE(before.maxEta, 1.0);

    const Result r = RunCalc(dir, low.string() + " --optimise --save " + saved.string());
    ASSERT_EQ(r.status, 0) << r.err;
    const Calculated after = Calculate(saved);
    ASSERT_TRUE(after.ok);
    EXPECT_LE(after.maxEta, 1.0);
    // Strictly less: handing back the starting sections unchanged would satisfy the limit above
    // but not this one.
    EXPECT_LT(after.volume, before.volume);
    fs::remove_all(dir);
}
