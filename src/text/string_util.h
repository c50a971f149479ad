// Small byte-string helpers: ASCII case-insensitive comparison and blank trimming.
#pragma once

#include <string_view>

namespace fidu::text {

// Equal when they differ at most in the letter case of ASCII letters.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Without leading and trailing blanks and control characters (bytes up to 20 hex, and 7F).
std::string_view TrimBlanks(std::string_view s);

}  // namespace fidu::text
