// Appending items to the report document.
#include "report/report.h"

namespace fidu::report {

// Items keep the order of the calls. AddItem stores Ok as 1, so AddCheck has to correct the item
// it has just appended.
void TIzvjestaj::AddItem(std::uint8_t kind, std::string text, std::int32_t number) {
    Items.push_back(TRepItem{kind, std::move(text), number, 1});
}

void TIzvjestaj::AddCheck(std::string text, bool ok) {
    AddItem(rkCheck, std::move(text), 0);
    Items.back().Ok = ok ? 1 : 0;
}

void TIzvjestaj::AddTable(const std::vector<std::string>& rows) {
    std::size_t size = rows.size();
    for (const auto& row : rows) size += row.size();
    std::string joined;
    joined.reserve(size);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A newline goes between rows only, so an empty list gives an empty text.
        if (i > 0) joined += '\n';
        joined += rows[i];
    }
    AddItem(rkTable, std::move(joined), 0);
}

}  // namespace fidu::report
