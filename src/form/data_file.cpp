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

struct Entry {
    std::string_view key;
    std::string_view value;
};

// The key=value lines of the first section named `section`, in file order.
std::vector<Entry> SectionEntries(std::string_view content, std::string_view section) {
    std::vector<Entry> entries;
    bool inSection = false;
    bool seen = false;
    while (!content.empty()) {
        const std::size_t nl = content.find('\n');
        std::string_view line = content.substr(0, nl);
        content = nl == std::string_view::npos ? std::string_view{} : content.substr(nl + 1);
        line = text::TrimBlanks(line);  // also drops the CR of CR LF
        if (!line.empty() && line.front() == '[') {
            const std::size_t close = line.find(']');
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
    return entries;
}

std::optional<std::string_view> Lookup(const std::vector<Entry>& entries, std::string_view key) {
    for (const Entry& e : entries)
        if (text::EqualsIgnoreCase(e.key, key)) return e.value;
    return std::nullopt;
}

// An optionally signed decimal integer in the int range, else nothing.
std::optional<int> ParseInt(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return std::nullopt;
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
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
    const std::string content = text::Cp1250ToUtf8(bytes);
    const std::vector<Entry> entries = SectionEntries(content, kSection);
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
                m.SetIndex(f.key, ParseInt(*value).value_or(0));
                break;
            case FieldKind::Check:
                m.SetChecked(f.key, ParseInt(*value).value_or(0) != 0);
                break;
        }
    }
}

void SaveDataFile(const std::filesystem::path& path, const FormModel& m) {
    text::WriteFileAtomic(path, FormatDataFile(m));
}

void LoadDataFile(const std::filesystem::path& path, FormModel& m) {
    const std::string bytes = text::ReadFileBytes(path);
    FormModel loaded = m;
    ParseDataFile(bytes, loaded);
    m = std::move(loaded);
}

}  // namespace fidu::form
