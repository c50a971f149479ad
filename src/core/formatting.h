// The small formatting routines of every report line: numbers, sections, signs and verdicts.
#pragma once

#include <string>
#include <vector>

namespace fidu::core {

using TDblArr = std::vector<double>;
using TIntArr = std::vector<int>;

std::string Fmt2(double x);
std::string FmtCm(double x);  // metres shown in whole centimetres
std::string FmtSection(double b, double h);
std::string CmpSign(double eta);
std::string Verdict(double eta);
double MaxOf(const TDblArr& values);

}  // namespace fidu::core
