// Figures as metafiles: what the picture command and the Word export write, and how a failed
// drawing or a failed write leaves things.
#include "export/figure_metafile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <stdexcept>

#include "core/calculation.h"
#include "core/input.h"
#include "drawing/figures.h"
#include "emf_records.h"
#include "export/word_export.h"
#include "report/figure_id.h"
#include "text/file_io.h"

namespace fs = std::filesystem;
using namespace fidu::exporter;
using namespace fidu::exporter::test;
using fidu::report::ModelFigure;
using fidu::report::PlanFigure;
using fidu::report::SectionFigure;
using fidu::report::TFigureKind;
using fidu::report::TFigureModel;

namespace {

int HalfHeightPerByte(const std::string& s, int heightPx, bool) {
    return static_cast<int>(s.size()) * heightPx / 2;
}

class FigureMetafileTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        fidu::core::TFiduUlaz u;
        fidu::core::ZadaniUlaz(u);
        calc_ = new fidu::core::TFiduProracun;
        ASSERT_TRUE(calc_->Run(u)) << calc_->Greska();
    }
    static void TearDownTestSuite() { delete calc_; }

    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("fidu_emf_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static fidu::core::TFiduProracun* calc_;
    fs::path dir_;
};
fidu::core::TFiduProracun* FigureMetafileTest::calc_ = nullptr;

// Character heights of the fonts the texts were drawn in (GDI's negative heights turned round).
std::set<std::int32_t> TextHeights(const std::string& emf) {
    std::set<std::int32_t> h;
    for (const TDrawn& d : OfType(Play(emf), EmrExtTextOutW))
        if (d.Font) h.insert(-d.Font->Height);
    return h;
}

const fidu::report::TFigureId kMoments =
    ModelFigure(TFigureModel::RafterPair, TFigureKind::Moments);

}  // namespace

TEST_F(FigureMetafileTest, MomentDiagramIsACompleteMetafileOfTheAskedSize) {
    const std::string emf = FigureMetafile(*calc_, kMoments, 1600, 1000, HalfHeightPerByte);
    ASSERT_TRUE(IsValidEmf(emf));
    EXPECT_NEAR(FramePixels(emf).Width, 1600, 0.5);
    EXPECT_NEAR(FramePixels(emf).Height, 1000, 0.5);
    const std::vector<TDrawn> texts = OfType(Play(emf), EmrExtTextOutW);
    ASSERT_FALSE(texts.empty());
    bool title = false;
    for (const TDrawn& t : texts) title = title || TextOf(t.Rec).rfind(u"MOMENTI", 0) == 0;
    EXPECT_TRUE(title);
}

// FontH = max(10, min(W, 3H/2) / 54): 1600 × 1000 gives 27, 1600 × 900 gives 25, so texts keep
// their proportion to the figure.
TEST_F(FigureMetafileTest, CharacterHeightFollowsThePictureSize) {
    EXPECT_EQ(TextHeights(FigureMetafile(*calc_, kMoments, 1600, 1000, HalfHeightPerByte)),
              std::set<std::int32_t>{27});
    EXPECT_EQ(TextHeights(FigureMetafile(*calc_, kMoments, 1600, 900, HalfHeightPerByte)),
              std::set<std::int32_t>{25});
}

// Printed 16 cm wide in the Word report (and the PDF), every figure's text is at least 7 pt.
TEST(FigureTextSize, AtLeastSevenPointsOnTheReportPage) {
    using fidu::report::TFigureKind;
    for (const auto kind : {TFigureKind::Plan, TFigureKind::Section, TFigureKind::Moments}) {
        fidu::report::TFigureId id;
        id.Kind = kind;
        int w = 0, h = 0, fontH = 0, penW = 0;
        FigurePixelSize(id, w, h);
        fidu::drawing::FigureSizes({0, 0, w, h}, fontH, penW);
        EXPECT_GE(fontH * FigureWidthPt / w, 7.0) << w << "x" << h;
    }
}

// Without a successful run, for a model the roof lacks, and as the blank picture (of a code
// that names no figure) the picture is the white rectangle: no text at all.
TEST_F(FigureMetafileTest, NoRunMissingModelOrBlankGivesAWhitePicture) {
    const fidu::core::TFiduProracun fresh;
    fidu::core::TFiduUlaz couple;
    fidu::core::ZadaniUlaz(couple);
    couple.Tip = fidu::core::TVrstaKrovista::Rozenicko;
    fidu::core::TFiduProracun noPurlin;
    ASSERT_TRUE(noPurlin.Run(couple)) << noPurlin.Greska();
    const std::pair<const char*, std::string> cases[] = {
        {"no run", FigureMetafile(fresh, PlanFigure(), 1600, 1000, HalfHeightPerByte)},
        {"no purlin",
         FigureMetafile(noPurlin, ModelFigure(TFigureModel::Purlin, TFigureKind::Moments), 1600,
                        1000, HalfHeightPerByte)},
        {"blank", BlankFigureMetafile(1600, 1000, HalfHeightPerByte)},
    };
    for (const auto& [name, emf] : cases) {
        ASSERT_TRUE(IsValidEmf(emf)) << name;
        EXPECT_NEAR(FramePixels(emf).Width, 1600, 0.5) << name;
        EXPECT_TRUE(OfType(Play(emf), EmrExtTextOutW).empty()) << name;
        EXPECT_EQ(OfType(Play(emf), EmrRectangle).size(), 1u) << name;  // the white fill
    }
}

TEST_F(FigureMetafileTest, SavedFileIsTheMetafile) {
    const fs::path p = dir_ / "slika.emf";
    fidu::text::WriteFileAtomic(p, "old");
    SaveFigureMetafile(p, *calc_, SectionFigure(), 1600, 1000, HalfHeightPerByte);
    EXPECT_EQ(fidu::text::ReadFileBytes(p),
              FigureMetafile(*calc_, SectionFigure(), 1600, 1000, HalfHeightPerByte));
}

// A failed write throws with the file layer's message and leaves the old file as it was.
TEST_F(FigureMetafileTest, FailedWriteKeepsTheOldFileAndThrows) {
    // A directory in the way of the rename.
    const fs::path blocked = dir_ / "slika.emf";
    fs::create_directories(blocked);
    fidu::text::WriteFileAtomic(blocked / "inside", "old");
    try {
        SaveFigureMetafile(blocked, *calc_, PlanFigure(), 1600, 1000, HalfHeightPerByte);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Datoteka se ne može zapisati: " + blocked.string() + " (na tom mjestu je mapa)");
    }
    EXPECT_EQ(fidu::text::ReadFileBytes(blocked / "inside"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

    EXPECT_THROW(SaveFigureMetafile(dir_ / "nema" / "slika.emf", *calc_, PlanFigure(), 1600, 1000,
                                    HalfHeightPerByte),
                 std::runtime_error);
}

// An error while drawing passes on; the file is not touched.
TEST_F(FigureMetafileTest, DrawingErrorPassesOnAndWritesNothing) {
    const fs::path p = dir_ / "slika.emf";
    fidu::text::WriteFileAtomic(p, "old");
    auto failing = [](const std::string&, int, bool) -> int {
        throw std::runtime_error("mjerenje teksta nije uspjelo");
    };
    EXPECT_THROW(SaveFigureMetafile(p, *calc_, PlanFigure(), 1600, 1000, failing),
                 std::runtime_error);
    EXPECT_EQ(fidu::text::ReadFileBytes(p), "old");
}

// Through a figure cache, the first metafile of a figure (drawn and recorded) and every later
// one (played back) are byte for byte the metafile drawn directly: every pen, brush and font
// change and every shape arrives in the same order. Every kind of figure of a roof with a
// purlin model, at the report's sizes and at another.
TEST_F(FigureMetafileTest, CachedFigureIsTheFigureDrawnDirectly) {
    std::vector<fidu::report::TFigureId> figures{PlanFigure(), SectionFigure()};
    for (const auto model : {TFigureModel::RafterPair, TFigureModel::Purlin})
        for (const auto kind :
             {TFigureKind::StaticSystem, TFigureKind::Loads, TFigureKind::Moments,
              TFigureKind::ShearForces, TFigureKind::AxialForces, TFigureKind::Reactions})
            figures.push_back(ModelFigure(model, kind, kind == TFigureKind::Loads ? 2 : 0));
    TFigureCache cache;
    for (const auto& f : figures) {
        int w = 0, h = 0;
        FigurePixelSize(f, w, h);
        for (const auto& [fw, fh] : {std::pair{w, h}, std::pair{1200, 700}}) {
            const std::string direct = FigureMetafile(*calc_, f, fw, fh, HalfHeightPerByte);
            const int code = fidu::report::FigureCode(f);
            EXPECT_EQ(FigureMetafile(*calc_, f, fw, fh, HalfHeightPerByte, &cache), direct)
                << "recorded " << code << " " << fw;
            EXPECT_EQ(FigureMetafile(*calc_, f, fw, fh, HalfHeightPerByte, &cache), direct)
                << "played " << code << " " << fw;
        }
    }
}

// A drawing that fails leaves nothing in the cache: the next attempt draws again (and here
// fails again) instead of playing half a figure.
TEST_F(FigureMetafileTest, FailedDrawingIsNotCached) {
    TFigureCache cache;
    int calls = 0;
    auto failing = [&calls](const std::string&, int, bool) -> int {
        ++calls;
        throw std::runtime_error("mjerenje teksta nije uspjelo");
    };
    EXPECT_THROW(FigureMetafile(*calc_, kMoments, 1600, 900, failing, &cache), std::runtime_error);
    EXPECT_THROW(FigureMetafile(*calc_, kMoments, 1600, 900, failing, &cache), std::runtime_error);
    EXPECT_EQ(calls, 2);
}
