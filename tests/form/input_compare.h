// Test helper: field-by-field comparison of two input records.
#pragma once

#include <gtest/gtest.h>

#include "core/input.h"

namespace fidu::form {

// Compares two input records field by field, so that a failed test names the differing field
// instead of just reporting unequal records. ExpectSameInput checks the plain fields itself and
// passes each timber section to this helper, whose name argument labels the failure, as in
// "Rog.b". The checks are non-fatal, so one run reports every difference among the compared
// fields.
inline void ExpectSameSection(const core::TPresjek& a, const core::TPresjek& b, const char* name) {
    EXPECT_DOUBLE_EQ(a.b, b.b) << name << ".b";
    EXPECT_DOUBLE_EQ(a.h, b.h) << name << ".h";
}

// A field without a line here is not compared, so a new field of the record needs one added.
inline void ExpectSameInput(const core::TFiduUlaz& a, const core::TFiduUlaz& b) {
    EXPECT_EQ(a.Naziv, b.Naziv);
    EXPECT_EQ(a.Investitor, b.Investitor);
    EXPECT_EQ(a.Lokacija, b.Lokacija);
    EXPECT_EQ(a.Projektant, b.Projektant);
    EXPECT_EQ(a.Tip, b.Tip);
    EXPECT_EQ(a.BrojPod, b.BrojPod);
// The #f turns the field name into the failure text. EXPECT_DOUBLE_EQ allows 4 units in the last
// place, so rounding in text conversion does not fail the test.
#define FIDU_SAME_DOUBLE(f) EXPECT_DOUBLE_EQ(a.f, b.f) << #f
    FIDU_SAME_DOUBLE(VS);
    FIDU_SAME_DOUBLE(VD);
    FIDU_SAME_DOUBLE(Dz);
    FIDU_SAME_DOUBLE(MaxRasponPod);
    FIDU_SAME_DOUBLE(L);
    FIDU_SAME_DOUBLE(Duljina);
    FIDU_SAME_DOUBLE(Alfa);
    FIDU_SAME_DOUBLE(StrehaL);
    FIDU_SAME_DOUBLE(StrehaD);
    FIDU_SAME_DOUBLE(ZabatP);
    FIDU_SAME_DOUBLE(ZabatS);
    FIDU_SAME_DOUBLE(e);
    FIDU_SAME_DOUBLE(Hn);
    FIDU_SAME_DOUBLE(aPod);
    FIDU_SAME_DOUBLE(Ruka);
    FIDU_SAME_DOUBLE(KlijRel);
    FIDU_SAME_DOUBLE(PajRel);
    FIDU_SAME_DOUBLE(RazmakSidra);
    FIDU_SAME_DOUBLE(Vijenac);
    FIDU_SAME_DOUBLE(DuljKladice);
    FIDU_SAME_DOUBLE(g);
    FIDU_SAME_DOUBLE(sk);
    FIDU_SAME_DOUBLE(A);
    FIDU_SAME_DOUBLE(Ce);
    FIDU_SAME_DOUBLE(Ct);
    FIDU_SAME_DOUBLE(vb0);
#undef FIDU_SAME_DOUBLE
    EXPECT_EQ(a.BrKlijesta, b.BrKlijesta);
    ExpectSameSection(a.Rog, b.Rog, "Rog");
    ExpectSameSection(a.Pod, b.Pod, "Pod");
    ExpectSameSection(a.Naz, b.Naz, "Naz");
    ExpectSameSection(a.Stup, b.Stup, "Stup");
    ExpectSameSection(a.Klij, b.Klij, "Klij");
    ExpectSameSection(a.Ruk, b.Ruk, "Ruk");
    ExpectSameSection(a.Klad, b.Klad, "Klad");
    ExpectSameSection(a.Paj, b.Paj, "Paj");
    ExpectSameSection(a.MalaKlij, b.MalaKlij, "MalaKlij");
    ExpectSameSection(a.Ukruta, b.Ukruta, "Ukruta");
    ExpectSameSection(a.SljGreda, b.SljGreda, "SljGreda");
    EXPECT_EQ(a.Mat, b.Mat);
    EXPECT_EQ(a.SC, b.SC);
    EXPECT_EQ(a.TrajSnijega, b.TrajSnijega);
    EXPECT_EQ(a.Teren, b.Teren);
    EXPECT_EQ(a.Cpi, b.Cpi);
}

}  // namespace fidu::form
