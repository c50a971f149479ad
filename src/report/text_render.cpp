// Headings underlined, tables between bars, failed checks marked "!!".
#include "report/text_render.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "report/markup.h"
#include "text/utf8.h"

namespace fidu::report {

namespace {

void AppendTableLines(const std::string& text, std::vector<std::string>& lines) {
    // Split at CR, LF or CR LF; a trailing empty line is dropped.
    const std::string_view t = text;
    std::size_t i = 0;
    while (i < t.size()) {
        const std::size_t end = std::min(t.find_first_of("\r\n", i), t.size());
        const std::string p = MarkupToPlain(t.substr(i, end - i));
        std::string line = "  | ";
        for (std::size_t k = 0; k < p.size();) {
            const std::size_t bar = std::min(p.find('|', k), p.size());
            line.append(p, k, bar - k);
            if (bar < p.size()) line += " | ";
            k = bar + 1;
        }
        line += " |";
        lines.push_back(std::move(line));
        if (end == t.size()) break;
        i = end + (t[end] == '\r' && end + 1 < t.size() && t[end + 1] == '\n' ? 2 : 1);
    }
}

}  // namespace

std::string ReportToText(const TIzvjestaj& doc) {
    std::vector<std::string> lines;
    const std::string rule(70, '=');
    for (const auto& it : doc.Items) {
        const std::string p = it.Kind == rkTable ? std::string() : MarkupToPlain(it.Text);
        switch (it.Kind) {
            case rkTitle:
                lines.insert(lines.end(), {"", rule, p, rule});
                break;
            case rkChapter:
                lines.insert(lines.end(), {"", p, std::string(text::CodePointCount(p), '-')});
                break;
            case rkSection:
                lines.insert(lines.end(), {"", "* " + p});
                break;
            case rkParagraph:
                lines.push_back(p);
                break;
            case rkFormula:
                lines.push_back("    " + p);
                break;
            case rkTable:
                AppendTableLines(it.Text, lines);
                break;
            case rkFigure:
                lines.push_back("  [Slika: " + p + "]");
                break;
            case rkPageBreak:
                lines.emplace_back();
                break;
            case rkCheck:
                lines.push_back((it.Ok ? "  >> " : "  !! ") + p);
                break;
            default:
                break;
        }
    }
    std::string out;
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

}  // namespace fidu::report
