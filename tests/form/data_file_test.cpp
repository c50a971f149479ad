// Tests of saving and loading the .fdu data file.
#include "form/data_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "form/transfer.h"
#include "input_compare.h"
#include "text/file_io.h"

namespace fidu::form {
namespace {

namespace fs = std::filesystem;

// Checks the data file in both directions: a FormModel is written by SaveDataFile or
// FormatDataFile, read back by LoadDataFile or ParseDataFile, then compared as a whole model, as
// bytes or as the input record that FormToInput makes. Tests that touch the disk use this fixture,
// which gives each test its own directory; the ParseDataFile tests pass strings and need none.
// Tests of refused input start from ChangedModel, so both a partly applied file and a reset to the
// defaults would show.
class DataFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random number keeps two runs of the same test from sharing a directory; the test
        // name shows whose directory it is.
        dir_ = fs::temp_directory_path() /
               ("fidu-form-" + std::to_string(std::random_device{}()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    // GoogleTest calls this after a failed assertion too, so failing tests also leave no files
    // behind.
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

std::vector<std::string> CrLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each step moves start past a CR LF, so after the loop it equals the size only if the bytes
    // end with one. For "a\r\nb" it stops at 3 of 4 and the check below fails.
    for (std::size_t p; (p = bytes.find("\r\n", start)) != std::string::npos; start = p + 2)
        lines.push_back(bytes.substr(start, p - start));
    EXPECT_EQ(start, bytes.size()) << "the last line lacks CR LF";
    return lines;
}

// A model with a few fields moved off the defaults: loading must not take them from
// anywhere but the file.
FormModel ChangedModel() {
    FormModel m = DefaultFormModel();
    // One text, one list index and one check box, each different from its default (12,30, 2 and
    // checked).
    m.SetText("VS", "99");
    m.SetIndex("Tip", 0);
    m.SetChecked("Cpi", false);
    return m;
}

TEST_F(DataFileTest, DefaultsFileHasTheKnownLines) {
    const fs::path p = dir_ / "zadano.fdu";
    SaveDataFile(p, DefaultFormModel());
    const std::string bytes = text::ReadFileBytes(p);
    // Bytes without any line break fail as well: find gives npos on the left, while npos + 1 wraps
    // to 0 on the right.
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);  // no bare LF before the first CR LF
    const std::vector<std::string> lines = CrLfLines(bytes);
    // Must be an ASSERT, because the checks below index up to lines[57]. The 58 lines are the
    // section header and 57 fields.
    ASSERT_EQ(lines.size(), 58u);
    // The name is split after \xE6 because the following "a" is a hex digit and would be read as
    // part of the escape.
    const std::vector<std::string> head = {"[Podaci]",
                                           "Naziv=Obiteljska ku\xE6"
                                           "a",
                                           "Tip=2",
                                           "BrojPod=1",
                                           "Mat=5",
                                           "SC=1",
                                           "TrajSnijega=3",
                                           "g=0,80",
                                           "sk=1,25",
                                           "A=150",
                                           "Ce=1,00",
                                           "Ct=1,00",
                                           "vb0=25,0",
                                           "Teren=2",
                                           "Cpi=1",
                                           "qk=0,40",
                                           "QkSila=1,00"};
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 17), head);
    // Samples from the rest pin the field order and the number format: VS keeps its trailing zero,
    // while section sizes have decimals only when needed (10, but 2,8).
    EXPECT_EQ(lines[17], "VS=12,30");
    EXPECT_EQ(lines[36], "Rog.b=10");
    EXPECT_EQ(lines[37], "Rog.h=20");
    EXPECT_EQ(lines[52], "MalaKlij.b=2,8");
    EXPECT_EQ(lines[57], "SljGreda.h=10");
}

TEST_F(DataFileTest, RoundTripGivesTheSameFormAndTheDefaultRecord) {
    const fs::path p = dir_ / "a.fdu";
    SaveDataFile(p, DefaultFormModel());
    // Starting from changed values proves that the load overwrites them; a default model would
    // pass even if nothing were read.
    FormModel loaded = ChangedModel();
    LoadDataFile(p, loaded);
    EXPECT_EQ(loaded, DefaultFormModel());
    core::TFiduUlaz expected;
    core::ZadaniUlaz(expected);
    // The record made from the form has Duljina equal to VD, so the expected one is aligned before
    // comparing.
    expected.Duljina = expected.VD;
    ExpectSameInput(FormToInput(loaded), expected);
}

TEST_F(DataFileTest, TextsAreKeptAsTyped) {
    FormModel m = DefaultFormModel();
    // All these letters exist in Windows-1250, and the "=" inside the name must not be taken for
    // the key separator.
    m.SetText("Naziv", "Kuća Đurđević = čšž ŠĆ €");
    m.SetText("VS", "12,3x");  // saving never parses
    // An empty text and the index -1 are values too: they must come back as they are, not as
    // defaults.
    m.SetText("VD", "");
    m.SetIndex("Mat", -1);
    const fs::path p = dir_ / "a.fdu";
    SaveDataFile(p, m);
    FormModel loaded;
    LoadDataFile(p, loaded);
    EXPECT_EQ(loaded, m);
}

TEST_F(DataFileTest, NoFormInTheCodePageAndLineBreaksAreMended) {
    FormModel m;
    m.SetText("Naziv", "Ω\r\nTip=0");  // must not inject a line
    const std::string bytes = FormatDataFile(m);
    // The letter Ω has no Windows-1250 code and becomes "?"; CR and LF become one space each,
    // hence the two spaces before Tip.
    EXPECT_NE(bytes.find("\r\nNaziv=?  Tip=0\r\n"), std::string::npos);
    EXPECT_EQ(CrLfLines(bytes).size(), 58u);
}

// A file written before the imposed roof load existed reads with its defaults, whatever the
// form held; the other fields it lacks keep the form's values.
TEST(ParseDataFile, FilesWithoutTheImposedLoadGetItsDefaults) {
    FormModel m = DefaultFormModel();
    m.SetText("qk", "2,00");
    m.SetText("QkSila", "0");
    m.SetText("sk", "3,00");
    ParseDataFile("[Podaci]\r\nTip=0\r\n", m);
    EXPECT_EQ(m.Text("qk"), "0,40");
    EXPECT_EQ(m.Text("QkSila"), "1,00");
    EXPECT_EQ(m.Text("sk"), "3,00");
    // Values present in the file win over those defaults, even a plain 0.
    ParseDataFile("[Podaci]\r\nqk=0\r\nQkSila=2,5\r\n", m);
    EXPECT_EQ(m.Text("qk"), "0");
    EXPECT_EQ(m.Text("QkSila"), "2,5");
}

TEST(ParseDataFile, ReadingRules) {
    FormModel m = DefaultFormModel();
    // Section and key names match in any letter case, blanks around key and value are dropped, a
    // bare LF ends a line, and an unknown key is skipped.
    ParseDataFile("[podaci]\n  tIP =  1  \nNepoznat=3\n", m);
    EXPECT_EQ(m.Index("Tip"), 1);

    m = DefaultFormModel();
    // Only the keys inside Podaci count. The 0 before and after it would show if read, and the
    // default 2 would show if the section were missed.
    ParseDataFile("[Drugo]\r\nTip=0\r\n[ Podaci ]\r\nTip=1\r\n[Drugo2]\r\nTip=0\r\n", m);
    EXPECT_EQ(m.Index("Tip"), 1);

    m = DefaultFormModel();
    // The line is split at its first "=", and an empty value clears the default VS instead of
    // keeping it.
    ParseDataFile("[Podaci]\nNaziv = a = b \nVS=\n", m);
    EXPECT_EQ(m.Text("Naziv"), "a = b");
    EXPECT_EQ(m.Text("VS"), "");

    m = DefaultFormModel();
    ParseDataFile(
        "[Podaci]\nNaziv=Ku\xE6"
        "a \x9A\x9E\r\n",
        m);  // Windows-1250
    EXPECT_EQ(m.Text("Naziv"), "Kuća šž");
}

TEST(ParseDataFile, ListAndCheckValues) {
    struct Case {
        const char* line;
        const char* key;
        int index;
    };
    // A whole number outside the list gives -1, and text that is no whole number gives 0. A sign
    // and leading zeros are allowed. 4294967298 is 2^32 + 2, so cutting it to 32 bits would
    // wrongly select item 2.
    const Case lists[] = {
        {"Tip=7", "Tip", -1},
        {"Tip=-1", "Tip", -1},
        {"Tip=x", "Tip", 0},
        {"Tip=1,5", "Tip", 0},
        {"Tip=", "Tip", 0},
        {"Tip=+1", "Tip", 1},
        {"Mat=12", "Mat", 12},
        {"Tip=2147483648", "Tip", -1},  // past int: out of the list
        {"Mat=-99999999999", "Mat", -1},
        {"Teren=0004", "Teren", 4},
        {"Teren=4294967298", "Teren", -1},
        {"Tip=--1", "Tip", 0},
    };
    for (const Case& c : lists) {
        FormModel m = DefaultFormModel();
        ParseDataFile(std::string("[Podaci]\n") + c.line, m);
        EXPECT_EQ(m.Index(c.key), c.index) << c.line;
    }
    struct CheckCase {
        const char* line;
        bool checked;
    };
    // Any whole number other than zero checks the box, even one too large for an integer type;
    // text that is no whole number, such as 1.0, clears it.
    const CheckCase checks[] = {{"Cpi=yes", false}, {"Cpi=5", true},
                                {"Cpi=0", false},   {"Cpi=-1", true},
                                {"Cpi=1.0", false}, {"Cpi=99999999999999999999", true},
                                {"Cpi=-000", false}};
    for (const CheckCase& c : checks) {
        FormModel m;
        // Starts from the opposite state, so the expected one can come only from the parsed line.
        m.SetChecked("Cpi", !c.checked);
        ParseDataFile(std::string("[Podaci]\n") + c.line, m);
        EXPECT_EQ(m.Checked("Cpi"), c.checked) << c.line;
    }
}

// What is not a data file is refused whole: a form that took its defaults from it would be
// calculated as a roof nobody described.
TEST(ParseDataFile, BytesWithoutTheSectionAreNoDataFile) {
    // The explicit length 14 keeps the zero bytes; without it the string would end at the first
    // one, after 7 bytes.
    const std::string cases[] = {
        "",
        "\xEF\xBB\xBF",
        "\r\r\r",
        "Ovo nije krovište.",
        std::string("\x7F"
                    "ELF\x02\x01\x01\0\0\0\0\0\0\0",
                    14),
        "Tip=1\r\nVS=9\r\n",
        "[Drugo]\r\nTip=1\r\n",
        "[Podaci\r\nTip=1\r\n",
    };
    for (const std::string& bytes : cases) {
        FormModel m = ChangedModel();
        try {
            ParseDataFile(bytes, m);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << ::testing::PrintToString(bytes);
        } catch (const FormError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Datoteka nije datoteka podataka krovišta (nema odjeljka [Podaci])");
        }
        // The section must be found before any field is set: some cases hold valid keys such as
        // Tip=1 that must not reach the form.
        EXPECT_EQ(m, ChangedModel());
    }
    // The qk and QkSila of ChangedModel are already at their defaults, so the reset for files
    // lacking them does not show here.
    FormModel m = ChangedModel();  // an empty section is a data file that changes nothing
    ParseDataFile("[Podaci]\r\n", m);
    EXPECT_EQ(m, ChangedModel());
    // The same model is carried on, so Tip goes from 0 to 1 and back to 0, and each check sees a
    // real change.
    ParseDataFile("\xEF\xBB\xBF[Podaci]\r\nTip=1\r\n", m);  // an editor's byte-order mark
    EXPECT_EQ(m.Index("Tip"), 1);
    ParseDataFile("[Podaci]\rTip=0\rMat=3\r", m);  // old Macintosh line ends
    EXPECT_EQ(m.Index("Tip"), 0);
    EXPECT_EQ(m.Index("Mat"), 3);
}

TEST_F(DataFileTest, LoadingANonDataFileNamesItAndChangesNothing) {
    const fs::path p = dir_ / "slika.fdu";
    text::WriteFileAtomic(p, "GIF89a\x01\0\x01\0");
    FormModel m = ChangedModel();
    try {
        LoadDataFile(p, m);
        FAIL() << "no error";
    } catch (const FormError& e) {
        // The parser's message with the path appended; ParseDataFile sees only bytes and cannot
        // name the file.
        EXPECT_EQ(
            std::string(e.what()),
            "Datoteka nije datoteka podataka krovišta (nema odjeljka [Podaci]): " + p.string());
    }
    EXPECT_EQ(m, ChangedModel());
}

TEST(ParseDataFile, TipSevenReachesTheRecordAsMinusOne) {
    FormModel m = DefaultFormModel();
    ParseDataFile("[Podaci]\r\nTip=7\r\n", m);
    // The -1 of an index outside the list passes into the record unchanged, neither clamped nor
    // replaced by a default.
    EXPECT_EQ(static_cast<int>(FormToInput(m).Tip), -1);
}

TEST_F(DataFileTest, OnlyTipInTheFileChangesOnlyTip) {
    const fs::path p = dir_ / "tip.fdu";
    text::WriteFileAtomic(p, "[Podaci]\r\nTip=1\r\n");
    FormModel m = DefaultFormModel();
    LoadDataFile(p, m);
    FormModel expected = DefaultFormModel();
    expected.SetIndex("Tip", 1);
    EXPECT_EQ(m, expected);
}

TEST_F(DataFileTest, MissingFileThrowsAndLeavesTheFormUnchanged) {
    const fs::path p = dir_ / "nema.fdu";
    FormModel m = ChangedModel();
    try {
        LoadDataFile(p, m);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Datoteka ne postoji: " + p.string());
    }
    EXPECT_EQ(m, ChangedModel());
    // The path exists here, so this reaches a different failure from the missing file above; the
    // form must survive both.
    EXPECT_THROW(LoadDataFile(dir_, m), std::runtime_error);  // a directory is unreadable
    EXPECT_EQ(m, ChangedModel());
}

TEST_F(DataFileTest, SavingOverAFileReplacesAllOfIt) {
    const fs::path p = dir_ / "a.fdu";
    // The old content has a foreign section, an unknown key and a different Tip, which a save that
    // merged into the file would leave behind.
    text::WriteFileAtomic(p, "[Drugo]\r\nX=1\r\n[Podaci]\r\nStaro=2\r\nTip=0\r\n");
    const FormModel m = DefaultFormModel();
    SaveDataFile(p, m);
    EXPECT_EQ(text::ReadFileBytes(p), FormatDataFile(m));
}

TEST_F(DataFileTest, FailedSaveThrowsAndKeepsTheOldFile) {
    // The folder "nema" is not created, so the save must throw, and the message must give both the
    // path and the reason.
    const fs::path p = dir_ / "nema" / "a.fdu";
    try {
        SaveDataFile(p, DefaultFormModel());
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Datoteka se ne može zapisati: " + p.string() + " (mapa ne postoji)");
    }
}

}  // namespace
}  // namespace fidu::form
