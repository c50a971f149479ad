// The report markup: symbol names in braces, subscript and superscript runs.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace fidu::report {

struct TMarkupSymbol {
    const char* Name;
    const char* Plain;      // text of the plain renderer
    const char* Character;  // UTF-8 of the one character a rich renderer shows
};

inline constexpr int BrojSimbola = 26;
extern const std::array<TMarkupSymbol, BrojSimbola> MarkupSymbols;

// The symbol of that exact (case-sensitive) name, or nullptr for a name outside the table.
const TMarkupSymbol* FindMarkupSymbol(std::string_view name);

// Whether c may start markup ("{", "_" or "^"): one table look-up a character on long plain runs.
inline bool MayStartMarkup(char c) {
    static constexpr std::array<bool, 256> kMoze = [] {
        std::array<bool, 256> t{};
        t['_'] = t['^'] = t['{'] = true;
        return t;
    }();
    return kMoze[static_cast<unsigned char>(c)];
}

std::string MarkupToPlain(std::string_view text);
// MarkupToPlain appended to out.
void AppendMarkupPlain(std::string& out, std::string_view text);

}  // namespace fidu::report
