// Fixed-decimal number formatting of every report line and field: FmtNum.
#pragma once

#include <string>

namespace fidu::report {

// Fixed-point with `decimals` decimals (0..3; any other value gives 4), halves rounded away
// from zero on the number's 15-significant-digit decimal form, no grouping, no exponent, never
// "-0". The separator is passed explicitly: the report and fields use the comma, files a point.
std::string FmtNum(int decimals, double x, char separator = ',');

// FmtNum always by way of the decimal digit string; FmtNum takes a shorter way for most
// numbers, with the same result (kept for the tests that compare the two).
std::string FmtNumPlain(int decimals, double x, char separator = ',');

// The field pattern "0.#": at most one decimal, no trailing zero (16 -> "16", 12.5 -> "12,5").
std::string FmtOneOptional(double x, char separator = ',');

}  // namespace fidu::report
