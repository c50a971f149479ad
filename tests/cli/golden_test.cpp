// The reports of the example roofs against their reviewed golden texts. Regenerate with
// tests/cli/update_golden.sh and read every change before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/calculation.h"
#include "form/data_file.h"
#include "form/transfer.h"
#include "report/text_render.h"
#include "text/file_io.h"

namespace fs = std::filesystem;

namespace {

// The report of one example with a fixed date, or the refusal message.
std::string ReportOf(const fs::path& example) {
    fidu::form::FormModel model = fidu::form::DefaultFormModel();
    fidu::form::LoadDataFile(example, model);
    fidu::core::TFiduProracun calc;
    calc.DatumIzvjestaja = "01.01.2027.";
    if (!calc.Run(fidu::form::FormToInput(model))) return "Greška: " + calc.Greska() + "\r\n";
    return fidu::report::ReportToText(calc.Izvjestaj());
}

}  // namespace

TEST(GoldenReports, EveryExample) {
    const fs::path golden = fs::path(FIDU_SOURCE_DIR) / "tests/cli/golden";
    const bool update = std::getenv("FIDU_UPDATE_GOLDEN") != nullptr;
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(FIDU_EXAMPLES)) {
        if (entry.path().extension() != ".fdu") continue;
        const fs::path expected = golden / (entry.path().stem().string() + ".txt");
        const std::string text = ReportOf(entry.path());
        if (update) {
            fs::create_directories(golden);
            fidu::text::WriteFileAtomic(expected, text);
            continue;
        }
        ASSERT_TRUE(fs::exists(expected)) << expected << " is missing: run update_golden.sh";
        EXPECT_EQ(text, fidu::text::ReadFileBytes(expected)) << entry.path().filename();
        ++compared;
    }
    if (!update) {
        EXPECT_GE(compared, 6);
    }
}
