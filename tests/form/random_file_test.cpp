// Arbitrary bytes as a data file: reading either applies what it can or throws the form's
// error; nothing crashes, and a record that reads is accepted or refused by the run.
#include <gtest/gtest.h>

#include <random>

#include "core/calculation.h"
#include "form/data_file.h"
#include "form/transfer.h"

using namespace fidu;

TEST(RandomDataFile, ReadingNeverCrashes) {
    std::mt19937_64 rng(42);
    const std::string alphabet = "[]=\r\n Podacitip.,-+e0123456789VSAlfaRogb\xE6\x9A\x01";
    const char* keys[] = {"Tip", "VS", "Alfa", "Rog.b", "Mat", "Cpi", "e", "BrKlijesta", "SC"};
    for (int i = 0; i < 100; ++i) {
        std::string bytes = "[Podaci]\r\n";
        const int lines = static_cast<int>(rng() % 12);
        for (int l = 0; l < lines; ++l) {
            if (rng() % 2) {
                bytes += keys[rng() % 9];
                bytes += '=';
            }
            const int n = static_cast<int>(rng() % 12);
            for (int k = 0; k < n; ++k) bytes += alphabet[rng() % alphabet.size()];
            bytes += "\r\n";
        }
        form::FormModel m = form::DefaultFormModel();
        try {
            form::ParseDataFile(bytes, m);
            const core::TFiduUlaz u = form::FormToInput(m);
            core::TFiduProracun calc;
            if (!calc.Run(u)) {
                EXPECT_FALSE(calc.Greska().empty());
            }
        } catch (const form::FormError& e) {
            EXPECT_NE(std::string(e.what()).size(), 0u);
        }
    }
}
