// The run keeps its input as typed; the derived plan dimensions live in the geometry stage.
#include <gtest/gtest.h>

#include <functional>

#include "../form/input_compare.h"
#include "core/calculation.h"
#include "test_roofs.h"

using namespace fidu::core;
using fidu::core::test::DefaultRoof;

namespace {

struct Case {
    const char* name;
    std::function<void(TFiduUlaz&)> change;
    bool ok;
    TOsneMjere mjere;  // expected derived dimensions of a successful run
};

}  // namespace

TEST(RunInput, TheRunNeverChangesItsInput) {
    const Case cases[] = {
        // L and Duljina as typed are ignored while VS and VD are given
        {"default with an unused span",
         [](TFiduUlaz& u) { u.L = 7.0; },
         true,
         {12.0, 12.6, 0.60, 0.60, 4.0}},
        {"allowed purlin span below 1 m",
         [](TFiduUlaz& u) {
             u.MaxRasponPod = 0.2;
             u.e = 0.45;
         },
         true,
         {12.0, 12.6, 0.60, 0.60, 1.0}},
        {"no outer width: span and length as typed",
         [](TFiduUlaz& u) {
             u.VS = 0;
             u.L = 11.0;
             u.VD = 0;
             u.Duljina = 10.0;
             u.StrehaD = 0.25;
         },
         true,
         {11.0, 10.0, 0.60, 0.40, 4.0}},
        {"couple roof",
         [](TFiduUlaz& u) { u.Tip = TVrstaKrovista::Rozenicko; },
         true,
         {12.0, 12.6, 0.60, 0.60, 4.0}},
        {"refused input", [](TFiduUlaz& u) { u.e = 5; }, false, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TFiduUlaz u = DefaultRoof();
        k.change(u);
        const TFiduUlaz typed = u;
        TFiduProracun calc;
        EXPECT_EQ(calc.Run(u), k.ok) << calc.Greska();
        fidu::form::ExpectSameInput(calc.Ulaz(), typed);
        fidu::form::ExpectSameInput(u, typed);
        // the fields the calculation works with from the wall axes stay exactly as typed
        EXPECT_EQ(calc.Ulaz().L, typed.L);
        EXPECT_EQ(calc.Ulaz().Duljina, typed.Duljina);
        EXPECT_EQ(calc.Ulaz().StrehaL, typed.StrehaL);
        EXPECT_EQ(calc.Ulaz().StrehaD, typed.StrehaD);
        EXPECT_EQ(calc.Ulaz().MaxRasponPod, typed.MaxRasponPod);
        if (!k.ok) continue;
        const TOsneMjere& m = calc.Geometrija().Mjere;
        EXPECT_DOUBLE_EQ(m.L, k.mjere.L);
        EXPECT_DOUBLE_EQ(m.Duljina, k.mjere.Duljina);
        EXPECT_DOUBLE_EQ(m.StrehaL, k.mjere.StrehaL);
        EXPECT_DOUBLE_EQ(m.StrehaD, k.mjere.StrehaD);
        EXPECT_DOUBLE_EQ(m.MaxRasponPod, k.mjere.MaxRasponPod);
    }
}

// A second run replaces the first run's input completely.
TEST(RunInput, EachRunKeepsItsOwnInput) {
    TFiduProracun calc;
    TFiduUlaz first = DefaultRoof();
    first.Investitor = "Ivo";
    ASSERT_TRUE(calc.Run(first)) << calc.Greska();
    TFiduUlaz second = DefaultRoof(TVrstaKrovista::Pajantno);
    second.VS = 0;
    second.L = 9.0;
    ASSERT_TRUE(calc.Run(second)) << calc.Greska();
    fidu::form::ExpectSameInput(calc.Ulaz(), second);
    EXPECT_DOUBLE_EQ(calc.Geometrija().Mjere.L, 9.0);
}
