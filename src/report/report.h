// The report document: a list of typed items whose texts carry the report markup.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/figure_id.h"

namespace fidu::report {

enum RepKind : std::uint8_t {
    rkTitle = 0,
    rkChapter = 1,
    rkSection = 2,
    rkParagraph = 3,
    rkFormula = 4,
    rkTable = 5,
    rkFigure = 6,
    rkPageBreak = 7,
    rkCheck = 8,
};

struct TRepItem {
    std::uint8_t Kind = 0;
    std::string Text;         // UTF-8 with markup
    std::int32_t Number = 0;  // figure code of a figure item (FigureCode)
    std::uint8_t Ok = 1;      // check line: 1 satisfied, 0 not
};

class TIzvjestaj {
  public:
    std::vector<TRepItem> Items;

    void Clear() { Items.clear(); }
    void AddItem(std::uint8_t kind, std::string text, std::int32_t number);
    void AddTitle(std::string text) { AddItem(rkTitle, std::move(text), 0); }
    void AddChapter(std::string text) { AddItem(rkChapter, std::move(text), 0); }
    void AddSection(std::string text) { AddItem(rkSection, std::move(text), 0); }
    void AddParagraph(std::string text) { AddItem(rkParagraph, std::move(text), 0); }
    void AddFormula(std::string text) { AddItem(rkFormula, std::move(text), 0); }
    void AddCheck(std::string text, bool ok);
    void AddTable(const std::vector<std::string>& rows);
    void AddFigure(const TFigureId& id, std::string caption) {
        AddItem(rkFigure, std::move(caption), FigureCode(id));
    }
    void AddPageBreak() { AddItem(rkPageBreak, std::string(), 0); }
};

}  // namespace fidu::report
