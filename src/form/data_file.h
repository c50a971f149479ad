// The .fdu data file: one section "Podaci" with one key=value line per form field.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "form/form_model.h"

namespace fidu::form {

// The file's bytes: "[Podaci]" and the 55 key=value lines in registry order, CR LF line ends,
// Windows-1250. Edits give their text (a line break inside becomes a blank), lists their
// index, the check box 1 or 0.
std::string FormatDataFile(const FormModel& m);

// Applies the section "Podaci" of the file's bytes to the form: section and keys compare
// ignoring case, a value is the text after the first "=" without surrounding blanks, the
// first occurrence counts, LF, CR LF or a lone CR ends a line, a leading UTF-8 byte-order mark is
// skipped. An edit takes the text; a list the integer (not an integer: 0; an integer of any
// size outside the list: nothing selected); the check box is checked for a non-zero integer
// of any size. Fields whose key is absent keep their value. Bytes without the section
// "Podaci" are no data file: FormError "Datoteka nije datoteka podataka krovišta (nema
// odjeljka [Podaci])", and the form is then unchanged.
void ParseDataFile(std::string_view bytes, FormModel& m);

// ParseDataFile into the form, all or nothing: on any error the form is left unchanged and
// the error names `source` (a file name, "standardni ulaz") after a colon.
void LoadDataBytes(std::string_view bytes, std::string_view source, FormModel& m);

// Replaces the whole file atomically; throws std::runtime_error with a Croatian message.
void SaveDataFile(const std::filesystem::path& path, const FormModel& m);

// Loads the file into the form. A missing or unreadable file throws std::runtime_error with a
// Croatian message, a file that is no data file FormError (LoadDataBytes); the form is then
// left unchanged.
void LoadDataFile(const std::filesystem::path& path, FormModel& m);

}  // namespace fidu::form
