// Writing and reading the one-section initialisation-style data file.
#include "form/data_file.h"

#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "form/transfer.h"
#include "text/cp1250.h"
#include "text/file_io.h"
#include "text/string_util.h"

namespace fidu::form {

namespace {

constexpr std::string_view kSection = "Podaci";
constexpr const char* kNotDataFile =
    "Datoteka nije datoteka podataka krovišta (nema odjeljka [Podaci])";

struct Entry {
    std::string_view key;
    std::string_view value;
};

// The key=value lines of the first section named `section`, in file order; nothing when the
// file has no such section.
std::optional<std::vector<Entry>> SectionEntries(std::string_view content,
                                                 std::string_view section) {
    std::vector<Entry> entries;
    bool inSection = false;
    bool seen = false;
    while (!content.empty()) {
        const std::size_t nl = content.find_first_of("\r\n");
        std::string_view line = content.substr(0, nl);
        const std::size_t next = nl == std::string_view::npos          ? content.size()
                                 : content.compare(nl, 2, "\r\n") == 0 ? nl + 2
                                                                       : nl + 1;
        content = content.substr(next);
        line = text::TrimBlanks(line);
        if (!line.empty() && line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos) {
                inSection = false;  // "[Podaci" is no section line, and ends the section
                continue;
            }
            const std::string_view name = text::TrimBlanks(line.substr(1, close - 1));
            inSection = !seen && text::EqualsIgnoreCase(name, section);
            seen = seen || inSection;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!inSection || eq == std::string_view::npos) continue;
        entries.push_back(
            {text::TrimBlanks(line.substr(0, eq)), text::TrimBlanks(line.substr(eq + 1))});
    }
    if (!seen) return std::nullopt;
    return entries;
}

std::optional<std::string_view> Lookup(const std::vector<Entry>& entries, std::string_view key) {
    for (const Entry& e : entries)
        if (text::EqualsIgnoreCase(e.key, key)) return e.value;
    return std::nullopt;
}

// A stored list index or check-box value: an optionally signed run of decimal digits is an
// integer, whatever its size; `value` holds it only when it fits an int.
struct TIntText {
    bool integer = false;
    bool nonZero = false;
    std::optional<int> value;
};

TIntText ParseIntText(std::string_view s) {
    TIntText t;
    std::string_view digits = s;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return t;
    t.integer = true;
    t.nonZero = digits.find_first_not_of('0') != std::string_view::npos;
    if (s.front() == '+') s.remove_prefix(1);
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc{} && end == s.data() + s.size()) t.value = v;
    return t;
}

// A list's index: not an integer reads as the first item, an integer the list cannot hold
// (however large) as nothing selected.
int ListIndex(std::string_view s) {
    const TIntText t = ParseIntText(s);
    if (!t.integer) return 0;
    return t.value.value_or(-1);
}

// A UTF-8 byte-order mark that an editor may have put before the section line.
std::string_view WithoutByteOrderMark(std::string_view bytes) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
    return bytes;
}

std::string IntText(int v) {
    char buf[16];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

}  // namespace

std::string FormatDataFile(const FormModel& m) {
    std::string out = "[";
    out += kSection;
    out += "]\r\n";
    const auto fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldValue& v = m.ValueAt(i);
        out.append(fields[i].key).append("=");
        switch (fields[i].kind) {
            case FieldKind::Edit:
                out += OneLine(v.text);
                break;
            case FieldKind::Combo:
                out += IntText(v.index);
                break;
            case FieldKind::Check:
                out += v.checked ? "1" : "0";
                break;
        }
        out += "\r\n";
    }
    return text::Utf8ToCp1250(out);
}

void ParseDataFile(std::string_view bytes, FormModel& m) {
    const std::string content = text::Cp1250ToUtf8(WithoutByteOrderMark(bytes));
    const std::optional<std::vector<Entry>> section = SectionEntries(content, kSection);
    if (!section) throw FormError(kNotDataFile);
    const std::vector<Entry>& entries = *section;
    for (const FieldDef& f : Fields()) {
        const std::optional<std::string_view> value = Lookup(entries, f.key);
        if (!value) {
            // files written before the imposed roof load existed get its default
            if (f.key == "qk" || f.key == "QkSila") m.SetText(f.key, DefaultFormModel().Text(f.key));
            continue;
        }
        switch (f.kind) {
            case FieldKind::Edit:
                m.SetText(f.key, std::string(*value));
                break;
            case FieldKind::Combo:
                m.SetIndex(f.key, ListIndex(*value));
                break;
            case FieldKind::Check:
                m.SetChecked(f.key, ParseIntText(*value).nonZero);
                break;
        }
    }
}

void SaveDataFile(const std::filesystem::path& path, const FormModel& m) {
    text::WriteFileAtomic(path, FormatDataFile(m));
}

void LoadDataBytes(std::string_view bytes, std::string_view source, FormModel& m) {
    FormModel loaded = m;
    try {
        ParseDataFile(bytes, loaded);
    } catch (const FormError& e) {
        throw FormError(std::string(e.what()) + ": " + std::string(source));
    }
    m = std::move(loaded);
}

void LoadDataFile(const std::filesystem::path& path, FormModel& m) {
    LoadDataBytes(text::ReadFileBytes(path), text::PathText(path), m);
}

}  // namespace fidu::form
