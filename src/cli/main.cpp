// fidu-calc: the command-line front end (work in progress).
#include <cstdio>
#include "core/calculation.h"
#include "report/text_render.h"
int main() {
    fidu::core::TFiduUlaz u;
    fidu::core::ZadaniUlaz(u);
    fidu::core::TFiduProracun c;
    if (!c.Run(u)) { std::fputs(c.Greska.c_str(), stderr); return 1; }
    std::string t = fidu::report::ReportToText(c.Izvjestaj);
    std::fwrite(t.data(), 1, t.size(), stdout);
}
