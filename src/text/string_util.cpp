// ASCII case folding, trimming and line splitting of byte strings.
#include "text/string_util.h"

namespace fidu::text {

namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The cast matters where char is signed: bytes from 0x80 up would otherwise be negative, compare
// below 0x20, and UTF-8 letters at either end would be trimmed.
bool IsBlank(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
}

}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string> CrLfLines(std::string_view text) {
    std::vector<std::string> lines;
    // "a\r\nb" gives just "a", and "\r\n\r\n" gives two empty lines. A CR or LF standing alone
    // stays inside its line.
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string_view::npos;
         at = end + 2)
        lines.emplace_back(text.substr(at, end - at));
    return lines;
}

}  // namespace fidu::text
