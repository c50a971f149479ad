// The values of the input form, one per registry entry, and the form's error type.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "form/registry.h"

namespace fidu::form {

// A failure of reading a field or of the form's data; the message is shown to the user.
class FormError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The content of one control; only the member of the field's kind is used.
struct FieldValue {
    std::string text;      // edit box: the text as typed (UTF-8)
    int index = -1;        // drop-down list: the selected index, -1 = nothing selected
    bool checked = false;  // check box
    bool operator==(const FieldValue&) const = default;
};

// One value per registry entry, in registry order. Keys compare ignoring letter case. An
// access by a key that is not registered, or that names a field of another kind, throws
// FormError "Interna greška: nema polja <key>".
class FormModel {
  public:
    FormModel();  // edits empty, every list on its first item, the check box clear

    const std::string& Text(std::string_view key) const;
    void SetText(std::string_view key, std::string text);
    int Index(std::string_view key) const;
    void SetIndex(std::string_view key, int index);  // an index outside the list gives -1
    bool Checked(std::string_view key) const;
    void SetChecked(std::string_view key, bool checked);

    // By registry position (0..kFieldCount-1), for binding controls in order.
    const FieldValue& ValueAt(std::size_t i) const { return values_.at(i); }

    bool operator==(const FormModel&) const = default;

  private:
    std::size_t Slot(std::string_view key, FieldKind kind) const;
    std::vector<FieldValue> values_;
};

}  // namespace fidu::form
