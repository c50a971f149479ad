// fidu-calc --figure: metafiles of the calculated roof, and the exit codes of its failures.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <numeric>
#include <string>

#include "../export/emf_records.h"
#include "cli_run.h"
#include "text/file_io.h"

namespace fs = std::filesystem;
using namespace fidu::exporter::test;

namespace {

class FigureCli : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fidu::cli::test::TestDir("fidu_figure_cli_");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Exit status; stdout is dropped, stderr kept in `err`.
    int Run(const std::string& args) {
        const fs::path errFile = dir / "stderr.txt";
        const std::string cmd =
            std::string(FIDU_CALC) + " " + args + " >/dev/null 2>" + errFile.string();
        const int raw = std::system(cmd.c_str());
        err = fidu::text::ReadFileBytes(errFile);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    std::string Path(const char* name) const { return (dir / name).string(); }

    fs::path dir;
    std::string err;
};

std::string Example(const char* name) {
    return std::string(FIDU_EXAMPLES) + "/" + name;
}

// The title of a figure is its longest text.
std::u16string LongestText(const std::string& emf, int* advanceSum) {
    std::u16string best;
    for (const TDrawn& d : OfType(Play(emf), EmrExtTextOutW)) {
        const std::u16string t = TextOf(d.Rec);
        if (t.size() <= best.size()) continue;
        best = t;
        const std::uint32_t offDx = d.Rec.U(72);
        *advanceSum = 0;
        for (std::size_t i = 0; offDx && i < t.size(); ++i) *advanceSum += d.Rec.I(offDx + 4 * i);
    }
    return best;
}

}  // namespace

TEST_F(FigureCli, WritesEachFigureOfTheDefaultRoof) {
    ASSERT_EQ(Run("--figure 1200 " + Path("momenti.emf") + " --figure 2 " + Path("presjek.emf")), 0)
        << err;
    EXPECT_EQ(err, "");  // no toolkit chatter
    const std::string moments = fidu::text::ReadFileBytes(dir / "momenti.emf");
    const std::string section = fidu::text::ReadFileBytes(dir / "presjek.emf");
    for (const std::string* emf : {&moments, &section}) {
        ASSERT_TRUE(IsValidEmf(*emf));
        EXPECT_NEAR(FramePixels(*emf).Width, 1600, 0.5);
        EXPECT_NEAR(FramePixels(*emf).Height, 1000, 0.5);
    }
    // Titles in capitals; the fonts measured the text (a 1600 px figure has FontH 21, and a
    // 40-character title in it is some hundreds of pixels wide).
    int width = 0;
    const std::u16string title = LongestText(moments, &width);
    EXPECT_EQ(title.substr(0, 17), u"MOMENTI SAVIJANJA");
    EXPECT_GT(width, 10 * static_cast<int>(title.size()));
    EXPECT_LT(width, 21 * static_cast<int>(title.size()));
    EXPECT_EQ(LongestText(section, &width), u"POPREČNI PRESJEK KROVIŠTA");
}

// The text of figures is measured headless: fidu-calc loads no window toolkit (whose start-up
// cost more than the whole calculation).
TEST_F(FigureCli, LinksNoQt) {
    FILE* p = ::popen(("ldd " + std::string(FIDU_CALC)).c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string libs;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) libs.append(buf, n);
    ASSERT_EQ(::pclose(p), 0);
    EXPECT_NE(libs.find("libc.so"), std::string::npos) << libs;  // ldd did list the libraries
    EXPECT_EQ(libs.find("libQt"), std::string::npos) << libs;
}

TEST_F(FigureCli, BadCodesAreUsageErrors) {
    // Kind 6, an action beyond Q, a third model, a sub-number on a diagram, not numbers.
    for (const char* code : {"1650", "1113", "3000", "1201", "0", "-1", "12x", "abc"}) {
        EXPECT_EQ(Run(std::string("--figure ") + code + " " + Path("x.emf")), 2) << code;
        EXPECT_NE(err.find("Nepoznat kod slike"), std::string::npos) << code;
        EXPECT_FALSE(fs::exists(dir / "x.emf")) << code;
    }
    EXPECT_EQ(Run("--figure 1200"), 2);  // no file name
}

TEST_F(FigureCli, NothingIsWrittenWhenTheRoofHasNoSuchFigureOrTheRunFails) {
    // A couple roof has no purlin model.
    EXPECT_EQ(Run(Example("rozenicko_bez_klijesta.fdu") + " --figure 1200 " + Path("a.emf") +
                  " --figure 2200 " + Path("b.emf")),
              2);
    EXPECT_NE(err.find("Slika 2200 ne postoji za ovo krovište"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "a.emf"));
    EXPECT_FALSE(fs::exists(dir / "b.emf"));

    EXPECT_EQ(Run(Example("odbijeno_polozaj_podroznice.fdu") + " --figure 1 " + Path("c.emf")), 1);
    EXPECT_FALSE(fs::exists(dir / "c.emf"));
}

// An output that cannot be written has its own exit status; the report is still written.
TEST_F(FigureCli, UnwritableFileIsReportedAndKeepsNothing) {
    EXPECT_EQ(Run("--figure 1 " + Path("nema/mape/tlocrt.emf") + " -o " + Path("r.txt")), 3);
    EXPECT_TRUE(fs::exists(dir / "r.txt"));
    EXPECT_NE(err.find("Datoteka se ne može zapisati"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "nema"));
}
