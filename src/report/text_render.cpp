// Headings underlined, tables between bars, failed checks marked "!!".
#include "report/text_render.h"

#include <vector>

#include "report/markup.h"
#include "text/utf8.h"

namespace fidu::report {

namespace {

void AppendTableLines(const std::string& text, std::vector<std::string>& lines) {
    // Split at CR, LF or CR LF; a trailing empty line is dropped.
    std::vector<std::string> rows;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            rows.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) rows.push_back(cur);
    for (const auto& row : rows) {
        std::string p = MarkupToPlain(row);
        std::string cells;
        for (char c : p) {
            if (c == '|')
                cells += " | ";
            else
                cells += c;
        }
        lines.push_back("  | " + cells + " |");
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
