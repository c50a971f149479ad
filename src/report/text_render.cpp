// Headings underlined, tables between bars, failed checks marked "!!".
#include "report/text_render.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "report/markup.h"
#include "text/utf8.h"

namespace fidu::report {

namespace {

constexpr std::string_view Crlf = "\r\n";

void AppendTableLines(std::string_view t, std::string& p, std::string& out) {
    // Split at CR, LF or CR LF; a trailing empty line is dropped.
    std::size_t i = 0;
    while (i < t.size()) {
        // the first CR or LF: memchr for each, the CR only up to the LF
        const void* lf = std::memchr(t.data() + i, '\n', t.size() - i);
        std::size_t end =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - t.data()) : t.size();
        if (const void* cr = std::memchr(t.data() + i, '\r', end - i))
            end = static_cast<std::size_t>(static_cast<const char*>(cr) - t.data());
        p.clear();
        AppendMarkupPlain(p, t.substr(i, end - i));
        out += "  | ";
        for (std::size_t k = 0; k < p.size();) {
            const std::size_t bar = std::min(p.find('|', k), p.size());
            out.append(p, k, bar - k);
            if (bar < p.size()) out += " | ";
            k = bar + 1;
        }
        out += " |";
        out += Crlf;
        if (end == t.size()) break;
        i = end + (t[end] == '\r' && end + 1 < t.size() && t[end + 1] == '\n' ? 2 : 1);
    }
}

}  // namespace

std::string ReportToText(const TIzvjestaj& doc) {
    // Every line goes straight into the one result; the table bars and line ends add about a
    // third to the items' texts.
    std::size_t estimate = 0;
    for (const auto& it : doc.Items) estimate += it.Text.size() + 16;
    std::string out;
    out.reserve(estimate + estimate / 2);
    const std::string_view rule =
        "======================================================================";
    std::string p;  // the item's plain text
    for (const auto& it : doc.Items) {
        if (it.Kind == rkTable) {
            AppendTableLines(it.Text, p, out);
            continue;
        }
        p.clear();
        AppendMarkupPlain(p, it.Text);
        switch (it.Kind) {
            case rkTitle:
                out += Crlf;
                out += rule;
                out += Crlf;
                out += p;
                out += Crlf;
                out += rule;
                out += Crlf;
                break;
            case rkChapter:
                out += Crlf;
                out += p;
                out += Crlf;
                out.append(text::CodePointCount(p), '-');
                out += Crlf;
                break;
            case rkSection:
                out += Crlf;
                out += "* ";
                out += p;
                out += Crlf;
                break;
            case rkParagraph:
                out += p;
                out += Crlf;
                break;
            case rkFormula:
                out += "    ";
                out += p;
                out += Crlf;
                break;
            case rkFigure:
                out += "  [Slika: ";
                out += p;
                out += "]\r\n";
                break;
            case rkPageBreak:
                out += Crlf;
                break;
            case rkCheck:
                out += it.Ok ? "  >> " : "  !! ";
                out += p;
                out += Crlf;
                break;
            default:
                break;
        }
    }
    return out;
}

}  // namespace fidu::report
