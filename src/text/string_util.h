// Small byte-string helpers: ASCII case-insensitive comparison, blank trimming, CR LF lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fidu::text {

// Equal when they differ at most in the letter case of ASCII letters.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Without leading and trailing blanks and control characters (bytes up to 20 hex, and 7F).
std::string_view TrimBlanks(std::string_view s);

// The lines of a text whose lines each end in CR LF, without their ends; a piece after the
// last CR LF is no line and is left out.
std::vector<std::string> CrLfLines(std::string_view text);

}  // namespace fidu::text
