// Keyed access to the values of the input form.
#include "form/form_model.h"

#include <utility>

namespace fidu::form {

// Keeps one value slot per registered field and turns a textual key into that slot on each access.
// The keyed getters and setters share Slot, which checks that the key is registered and that its
// kind fits, so values_ must stay parallel to Fields(). The constructor fixes the size once and
// later calls only overwrite elements.
FormModel::FormModel() : values_(kFieldCount) {
    const auto fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].kind == FieldKind::Combo) values_[i].index = 0;
}

std::size_t FormModel::Slot(std::string_view key, FieldKind kind) const {
    const int i = FindFieldIndex(key);
    if (i < 0 || Fields()[static_cast<std::size_t>(i)].kind != kind)
        throw FormError("Interna greška: nema polja " + std::string(key));
    return static_cast<std::size_t>(i);
}

const std::string& FormModel::Text(std::string_view key) const {
    return values_[Slot(key, FieldKind::Edit)].text;
}

void FormModel::SetText(std::string_view key, std::string text) {
    values_[Slot(key, FieldKind::Edit)].text = std::move(text);
}

int FormModel::Index(std::string_view key) const {
    return values_[Slot(key, FieldKind::Combo)].index;
}

void FormModel::SetIndex(std::string_view key, int index) {
    const std::size_t i = Slot(key, FieldKind::Combo);
    // The list length comes from the registry: "SC" has three items, so index 2 is kept, while 3
    // or -5 is stored as -1.
    const auto count = static_cast<long long>(Fields()[i].items.size());
    values_[i].index = (index >= 0 && index < count) ? index : -1;
}

bool FormModel::Checked(std::string_view key) const {
    return values_[Slot(key, FieldKind::Check)].checked;
}

void FormModel::SetChecked(std::string_view key, bool checked) {
    values_[Slot(key, FieldKind::Check)].checked = checked;
}

}  // namespace fidu::form
