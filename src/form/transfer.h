// Moving values between the form and the input record, and parsing typed numbers.
#pragma once

#include <optional>
#include <string_view>

#include "core/input.h"
#include "form/form_model.h"

namespace fidu::form {

// A typed number: blanks and control characters around it are ignored; a point or a comma is
// the decimal separator; an optional sign, digits with at most one separator and an optional
// exponent (E or e, optionally signed integer) and nothing else. Empty text, and a value too
// large for a double, give nothing; a value too small for a double reads as zero.
std::optional<double> ParseFieldNumber(std::string_view text);

// The number in an edit field. Throws FormError `Neispravan broj u polju "<key>": <text>` with
// the text as typed, or "Interna greška: nema polja <key>" when there is no such edit.
double ReadNumber(const FormModel& m, std::string_view key);

// ReadNumber rounded to the nearest integer, an exact half to the even one. A value outside
// the int range throws the field's bad-number message.
int ReadInt(const FormModel& m, std::string_view key);

// Writes FmtNum(decimals, value) with the decimal comma into the edit.
void ShowNumber(FormModel& m, std::string_view key, int decimals, double value);

// The cross-section row "<rowKey>.b" / "<rowKey>.h" in centimetres, as metres.
core::TPresjek ReadSection(const FormModel& m, std::string_view rowKey);

// Shows b and h in centimetres with at most one decimal ("16", "12,5").
void ShowSection(FormModel& m, std::string_view rowKey, const core::TPresjek& p);

// The input record the form describes. The first field that does not parse throws its
// FormError; nothing is returned then.
core::TFiduUlaz FormToInput(const FormModel& m);

// Shows the record in the form (the derived L and Duljina and the three texts not shown).
void InputToForm(const core::TFiduUlaz& u, FormModel& m);

// The form holding the default input (ZadaniUlaz).
FormModel DefaultFormModel();

}  // namespace fidu::form
