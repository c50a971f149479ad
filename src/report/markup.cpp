// The symbol table of the markup and its conversion to plain text.
#include "report/markup.h"

#include <cstdint>

namespace fidu::report {

const std::array<TMarkupSymbol, BrojSimbola> MarkupSymbols{{
    {"alpha", "alfa", "\u03B1"},  {"beta", "beta", "\u03B2"}, {"gamma", "gama", "\u03B3"},
    {"delta", "delta", "\u03B4"}, {"eta", "eta", "\u03B7"},   {"lambda", "lambda", "\u03BB"},
    {"mu", "mi", "\u03BC"},       {"psi", "psi", "\u03C8"},   {"rho", "ro", "\u03C1"},
    {"sigma", "sigma", "\u03C3"}, {"tau", "tau", "\u03C4"},   {"chi", "hi", "\u03C7"},
    {"phi", "fi", "\u03C6"},      {"pi", "pi", "\u03C0"},     {"Sigma", "SUMA", "\u03A3"},
    {"le", "<=", "\u2264"},       {"ge", ">=", "\u2265"},     {"times", "x", "\u00D7"},
    {"deg", " st.", "\u00B0"},    {"sqrt", "sqrt", "\u221A"}, {"cdot", "*", "\u00B7"},
    {"pm", "+/-", "\u00B1"},      {"approx", "~", "\u2248"},  {"ok", "[OK]", "\u2714"},
    {"ne", "[NE]", "\u2718"},     {"theta", "theta", "\u03B8"},
}};

namespace {

// The symbols by the first letter of their name (at most four share one), each name with its
// length, so that a look-up compares only a few whole names.
struct TPoSlovu {
    std::array<std::array<std::int8_t, 5>, 128> Indeksi;  // -1 after the last
    std::array<std::string_view, BrojSimbola> Imena;
};

const TPoSlovu& PoSlovu() {
    static const TPoSlovu t = [] {
        TPoSlovu r{};
        for (auto& l : r.Indeksi) l.fill(-1);
        for (int i = 0; i < BrojSimbola; ++i) {
            r.Imena[i] = MarkupSymbols[i].Name;
            auto& l = r.Indeksi[static_cast<unsigned char>(MarkupSymbols[i].Name[0]) & 127];
            int k = 0;
            while (l[k] >= 0) ++k;
            l[k] = static_cast<std::int8_t>(i);
        }
        return r;
    }();
    return t;
}

}  // namespace

const TMarkupSymbol* FindMarkupSymbol(std::string_view name) {
    if (name.empty() || static_cast<unsigned char>(name[0]) >= 128) return nullptr;
    const TPoSlovu& t = PoSlovu();
    for (const std::int8_t i : t.Indeksi[static_cast<unsigned char>(name[0])]) {
        if (i < 0) break;
        if (t.Imena[i] == name) return &MarkupSymbols[i];
    }
    return nullptr;
}

namespace {

// Reads the symbol whose name starts at `pos` (just after its "{"); appends its plain text and
// returns the position after the closing "}" (or the end when it is missing).
std::size_t AppendSymbol(std::string_view text, std::size_t pos, std::string& out) {
    std::size_t close = text.find('}', pos);
    if (close == std::string_view::npos) close = text.size();
    const std::string_view name = text.substr(pos, close - pos);
    const TMarkupSymbol* s = FindMarkupSymbol(name);
    out += s ? std::string_view(s->Plain) : name;
    return close < text.size() ? close + 1 : close;
}

}  // namespace

std::string MarkupToPlain(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendMarkupPlain(out, text);
    return out;
}

void AppendMarkupPlain(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if ((c == '_' || c == '^') && i + 1 < text.size() && text[i + 1] == '{') {
            if (c == '^') out += '^';
            i += 2;
            while (i < text.size() && text[i] != '}') {
                if (text[i] == '{')
                    i = AppendSymbol(text, i + 1, out);
                else
                    out += text[i++];
            }
            if (i < text.size()) ++i;  // the run's closing brace
        } else if (c == '{') {
            i = AppendSymbol(text, i + 1, out);
        } else {
            // plain text up to the next character that may start markup, in one piece
            std::size_t j = i + 1;
            while (j < text.size() && !MayStartMarkup(text[j])) ++j;
            out.append(text.data() + i, j - i);
            i = j;
        }
    }
}

}  // namespace fidu::report
