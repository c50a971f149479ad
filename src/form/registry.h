// The input form as data: the ordered field registry, its groups and the enabling rule.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace fidu::form {

enum class FieldKind { Edit, Combo, Check };

// One input control. A cross-section row gives two Edit entries, "<row>.b" and "<row>.h".
struct FieldDef {
    std::string_view key;  // also the data-file key
    FieldKind kind;
    std::string_view label;  // field label; the check box caption; the row label of a section
    std::string_view unit;   // unit label, empty when none
    std::span<const std::string_view> items;  // list items of a Combo, else empty
    int group;                                // index into Groups()
    std::string_view rowKey;  // section row key ("Rog") for ".b"/".h", else the key itself
    int rowIndex;             // position of the field's row within its group, from 0
};

// A group box of the input page, in pixels relative to the page's scroll area.
struct GroupDef {
    std::string_view caption;
    int left, top, width, height;
};

// One cross-section row: the key of the record field and of its two edits, and its label.
struct SectionRowDef {
    std::string_view key;
    std::string_view label;
};

inline constexpr std::size_t kFieldCount = 57;
inline constexpr int kSectionGroup = 5;  // the group of the cross-section rows

std::span<const FieldDef> Fields();            // the 55 entries in registry order
std::span<const GroupDef> Groups();            // the six groups in creation order
std::span<const SectionRowDef> SectionRows();  // the eleven rows, "Rog" to "SljGreda"

// The first entry whose key equals `key` ignoring letter case; nullptr or -1 when none.
const FieldDef* FindField(std::string_view key);
int FindFieldIndex(std::string_view key);

// The enabling rule of the fields for the selected index of "Tip" (0 couple roof, 1 collar
// beam, 2 purlin roof) and of "BrojPod" (1 = two purlins). Keys compare ignoring case; a key
// the rule does not name, or no field at all, is enabled.
bool FieldEnabled(std::string_view key, int tipIndex, int brojPodIndex);

}  // namespace fidu::form
