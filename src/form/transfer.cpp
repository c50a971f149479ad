// The transfer table between the form's fields and TFiduUlaz, and the number parsing rule.
#include "form/transfer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <system_error>

#include "report/number_format.h"
#include "text/string_util.h"

namespace fidu::form {

namespace {

using core::TFiduUlaz;
using core::TPresjek;

// Converts between the texts and selections of a FormModel and the numeric input record.
// FormToInput reads the fields through ReadNumber, ReadInt and ReadSection, which rest on
// ParseFieldNumber and throw FormError on bad text; InputToForm writes the same fields back
// through ShowNumber and ShowSection. Lengths are in metres in the record, while cross-sections
// are shown in centimetres. DefaultFormModel runs the default record through InputToForm, so a new
// form is filled the same way as one showing an existing record.
constexpr std::array<TPresjek TFiduUlaz::*, 11> kSectionMembers = {
    &TFiduUlaz::Rog,      &TFiduUlaz::Pod,    &TFiduUlaz::Naz,      &TFiduUlaz::Stup,
    &TFiduUlaz::Klij,     &TFiduUlaz::Ruk,    &TFiduUlaz::Klad,     &TFiduUlaz::Paj,
    &TFiduUlaz::MalaKlij, &TFiduUlaz::Ukruta, &TFiduUlaz::SljGreda,
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view s, std::size_t i) {
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i;
}

// Decimal order of magnitude of the mantissa digits times 10^exp: positive means >= 1.
long long Magnitude(std::string_view intDigits, std::string_view fracDigits, long long exp) {
    // Leading zeros do not count: "0012" gives 2 and "12" with exponent 400 gives 402.
    const std::size_t lead = intDigits.find_first_not_of('0');
    if (lead != std::string_view::npos)
        return static_cast<long long>(intDigits.size() - lead) + exp;
    const std::size_t fracLead = fracDigits.find_first_not_of('0');
    if (fracLead == std::string_view::npos) return LLONG_MIN;  // zero
    // With no nonzero integer digit the zeros after the separator lower the result: "0.001" gives
    // -2, and "0.5" gives 0, which is still below one.
    return -static_cast<long long>(fracLead) + exp;
}

std::string BadNumber(std::string_view key, const std::string& typed) {
    return "Neispravan broj u polju \"" + std::string(key) + "\": " + typed;
}

}  // namespace

std::optional<double> ParseFieldNumber(std::string_view text) {
    const std::string_view s = text::TrimBlanks(text);
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    const std::size_t intStart = i;
    i = SkipDigits(s, i);
    const std::string_view intDigits = s.substr(intStart, i - intStart);
    std::string_view fracDigits;
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        const std::size_t fracStart = ++i;
        i = SkipDigits(s, i);
        fracDigits = s.substr(fracStart, i - fracStart);
    }
    // A lone sign or separator ends here, while "5," and ",5" pass because one side has digits.
    if (intDigits.empty() && fracDigits.empty()) return std::nullopt;
    std::string_view expText;
    long long exp = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        const std::size_t expStart = ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        const std::size_t digitsStart = i;
        i = SkipDigits(s, i);
        if (i == digitsStart) return std::nullopt;
        expText = s.substr(expStart, i - expStart);
        // The digits are summed only for the overflow decision further down; the cap keeps a very
        // long exponent from overflowing the integer.
        for (std::size_t k = digitsStart; k < i; ++k)
            exp = std::min(exp * 10 + (s[k] - '0'), 1000000LL);  // saturate: far out of range
        if (s[expStart] == '-') exp = -exp;
    }
    // Leftover characters reject the whole text, so "12 m", "1.234,5" and "1 000" are not read as
    // their leading number.
    if (i != s.size()) return std::nullopt;

    // The number is rebuilt in the form std::from_chars accepts, which takes neither a leading
    // plus nor a decimal comma: "+,5e+2" becomes "0.5e+2" and gives 50.
    std::string plain(negative ? "-" : "");
    plain.append(intDigits.empty() ? "0" : intDigits);
    if (!fracDigits.empty()) plain.append(".").append(fracDigits);
    if (!expText.empty()) plain.append("e").append(expText);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars reports too large and too small values with the same error code, so the order
        // of magnitude tells them apart: "1e400" gives 401 and is refused, "1e-400" gives -399 and
        // reads as zero.
        if (Magnitude(intDigits, fracDigits, exp) > 0) return std::nullopt;  // overflow
        return negative ? -0.0 : 0.0;                                        // underflow
    }
    if (ec != std::errc{} || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double ReadNumber(const FormModel& m, std::string_view key) {
    const std::string& typed = m.Text(key);
    const std::optional<double> v = ParseFieldNumber(typed);
    if (!v) throw FormError(BadNumber(key, typed));
    return *v;
}

int ReadInt(const FormModel& m, std::string_view key) {
    const double x = ReadNumber(m, key);
    const double lower = std::floor(x);
    const double frac = x - lower;
    // The upper neighbour is taken from a half onwards, and the next line takes an exact half back
    // when the lower one is even: 2.5 becomes 2, 3.5 stays 4 and -2.5 stays -2.
    double r = frac < 0.5 ? lower : lower + 1.0;
    if (frac == 0.5 && std::fmod(lower, 2.0) == 0.0) r = lower;
    // The range is checked on the double because converting an out-of-range value to int is
    // undefined behaviour.
    if (r < static_cast<double>(INT_MIN) || r > static_cast<double>(INT_MAX))
        throw FormError(BadNumber(key, m.Text(key)));
    return static_cast<int>(r);
}

void ShowNumber(FormModel& m, std::string_view key, int decimals, double value) {
    m.SetText(key, report::FmtNum(decimals, value, ','));
}

TPresjek ReadSection(const FormModel& m, std::string_view rowKey) {
    const std::string row(rowKey);
    // Each edit is parsed under its full key, so an error names "Rog.b" and not just the row. The
    // text "12,5" gives 0.125 m.
    const double b = ReadNumber(m, row + ".b") / 100.0;
    const double h = ReadNumber(m, row + ".h") / 100.0;
    return core::Presjek(b, h);
}

void ShowSection(FormModel& m, std::string_view rowKey, const TPresjek& p) {
    const std::string row(rowKey);
    m.SetText(row + ".b", report::FmtOneOptional(p.b * 100.0, ','));
    m.SetText(row + ".h", report::FmtOneOptional(p.h * 100.0, ','));
}

// Fields are read whether or not FieldEnabled would enable them, so bad text in a disabled edit
// also throws. With several bad fields the one read first here is reported, which is not registry
// order: "Alfa" comes before "g".
TFiduUlaz FormToInput(const FormModel& m) {
    TFiduUlaz u;
    u.Naziv = m.Text("Naziv");
    u.Investitor.clear();
    u.Lokacija.clear();
    u.Projektant.clear();
    u.Tip = static_cast<core::TVrstaKrovista>(m.Index("Tip"));
    u.BrojPod = m.Index("BrojPod") + 1;
    u.VS = ReadNumber(m, "VS");
    u.VD = ReadNumber(m, "VD");
    u.Dz = ReadNumber(m, "Dz");
    // L is derived, not typed: a width of 10 with a wall of 0.3 gives 9.7. VS and Dz must be read
    // first.
    u.L = u.VS - u.Dz;
    u.Duljina = u.VD;
    u.Alfa = ReadNumber(m, "Alfa");
    u.StrehaL = ReadNumber(m, "StrehaL");
    u.StrehaD = ReadNumber(m, "StrehaD");
    u.ZabatP = ReadNumber(m, "ZabatP");
    u.ZabatS = ReadNumber(m, "ZabatS");
    u.e = ReadNumber(m, "e");
    u.Hn = ReadNumber(m, "Hn");
    u.Vijenac = ReadNumber(m, "Vijenac");
    u.aPod = ReadNumber(m, "aPod");
    u.MaxRasponPod = ReadNumber(m, "MaxRasponPod");
    u.Ruka = ReadNumber(m, "Ruka");
    u.KlijRel = ReadNumber(m, "KlijRel");
    u.PajRel = ReadNumber(m, "PajRel");
    // A count of zero or less is raised to one without an error.
    u.BrKlijesta = std::max(ReadInt(m, "BrKlijesta"), 1);
    u.RazmakSidra = ReadNumber(m, "RazmakSidra");
    u.DuljKladice = ReadNumber(m, "DuljKladice");
    // The member table and SectionRows() are walked in parallel, so both must list the sections in
    // the same order; a swap would compile and exchange dimensions.
    for (std::size_t i = 0; i < kSectionMembers.size(); ++i)
        u.*kSectionMembers[i] = ReadSection(m, SectionRows()[i].key);
    u.Mat = m.Index("Mat");
    u.SC = m.Index("SC") + 1;
    u.TrajSnijega = m.Index("TrajSnijega");
    u.g = ReadNumber(m, "g");
    u.sk = ReadNumber(m, "sk");
    u.A = ReadNumber(m, "A");
    u.Ce = ReadNumber(m, "Ce");
    u.Ct = ReadNumber(m, "Ct");
    u.vb0 = ReadNumber(m, "vb0");
    u.Teren = m.Index("Teren");
    u.Cpi = m.Checked("Cpi");
    u.qk = ReadNumber(m, "qk");
    u.Qk = ReadNumber(m, "QkSila");
    return u;
}

void InputToForm(const TFiduUlaz& u, FormModel& m) {
    m.SetText("Naziv", u.Naziv);
    m.SetIndex("Tip", static_cast<int>(u.Tip));
    m.SetIndex("BrojPod", u.BrojPod > 1 ? 1 : 0);
    ShowNumber(m, "VS", 2, u.VS);
    ShowNumber(m, "VD", 2, u.VD);
    ShowNumber(m, "Dz", 2, u.Dz);
    ShowNumber(m, "Alfa", 1, u.Alfa);
    ShowNumber(m, "StrehaL", 2, u.StrehaL);
    ShowNumber(m, "StrehaD", 2, u.StrehaD);
    ShowNumber(m, "ZabatP", 2, u.ZabatP);
    ShowNumber(m, "ZabatS", 2, u.ZabatS);
    ShowNumber(m, "e", 2, u.e);
    ShowNumber(m, "Hn", 2, u.Hn);
    ShowNumber(m, "Vijenac", 2, u.Vijenac);
    ShowNumber(m, "aPod", 2, u.aPod);
    ShowNumber(m, "MaxRasponPod", 2, u.MaxRasponPod);
    ShowNumber(m, "Ruka", 2, u.Ruka);
    ShowNumber(m, "KlijRel", 2, u.KlijRel);
    ShowNumber(m, "PajRel", 2, u.PajRel);
    ShowNumber(m, "BrKlijesta", 0, u.BrKlijesta);
    ShowNumber(m, "RazmakSidra", 2, u.RazmakSidra);
    ShowNumber(m, "DuljKladice", 2, u.DuljKladice);
    for (std::size_t i = 0; i < kSectionMembers.size(); ++i)
        ShowSection(m, SectionRows()[i].key, u.*kSectionMembers[i]);
    m.SetIndex("Mat", u.Mat);
    // SC counts from 1 and the list from 0. Zero or a negative value clears the selection, and so
    // does 4, whose index 3 lies outside the list.
    m.SetIndex("SC", u.SC > 0 ? u.SC - 1 : -1);
    m.SetIndex("TrajSnijega", u.TrajSnijega);
    ShowNumber(m, "g", 2, u.g);
    ShowNumber(m, "sk", 2, u.sk);
    ShowNumber(m, "A", 0, u.A);
    ShowNumber(m, "Ce", 2, u.Ce);
    ShowNumber(m, "Ct", 2, u.Ct);
    ShowNumber(m, "vb0", 1, u.vb0);
    m.SetIndex("Teren", u.Teren);
    m.SetChecked("Cpi", u.Cpi);
    ShowNumber(m, "qk", 2, u.qk);
    ShowNumber(m, "QkSila", 2, u.Qk);
}

FormModel DefaultFormModel() {
    TFiduUlaz u;
    core::ZadaniUlaz(u);
    FormModel m;
    InputToForm(u, m);
    return m;
}

}  // namespace fidu::form
