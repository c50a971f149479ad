// Reading .docx packages back in tests: the zip entries, and a strict little XML parser that
// rejects text which is not well-formed.
#pragma once

#include <zip.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fidu::exporter::test {

// Every entry of a zip archive by name; throws when the bytes are not a readable archive.
inline std::map<std::string, std::string> ZipEntries(const std::string& bytes) {
    zip_error_t err;
    zip_error_init(&err);
    // The 0 tells libzip not to free the buffer. It reads from bytes without copying, so the
    // archive must be closed before bytes goes away, as happens on every path here.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
    zip_t* z = src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err) : nullptr;
    if (!z) {
        // Once opened, the archive owns the source and zip_close releases it. After a failed open
        // it still belongs to this function.
        if (src) zip_source_free(src);
        zip_error_fini(&err);
        throw std::runtime_error("not a zip archive");
    }
    std::map<std::string, std::string> out;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        std::string data(static_cast<std::size_t>(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        const zip_int64_t got = f ? zip_fread(f, data.data(), st.size) : -1;
        if (f) zip_fclose(f);
        // A failed open counts as -1, so it is caught here together with a short read. An empty
        // entry reads 0 bytes of 0 and passes.
        if (got != static_cast<zip_int64_t>(st.size)) {
            zip_close(z);
            throw std::runtime_error("unreadable zip entry");
        }
        // The name belongs to the archive and is copied into the key before closing. If two
        // entries share a name, the later one replaces the earlier.
        out[st.name] = std::move(data);
    }
    zip_close(z);
    zip_error_fini(&err);
    return out;
}

// Nodes own their children by value, so the pointers returned by Attr, Child and All hold only
// while the tree they came from is neither destroyed nor changed.
struct TXmlNode {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Attrs;
    std::vector<TXmlNode> Children;
    std::string Text;  // character data directly inside, entities resolved

    const std::string* Attr(std::string_view name) const {
        for (const auto& [k, v] : Attrs)
            if (k == name) return &v;
        return nullptr;
    }
    // With the default argument a missing attribute and an empty one look alike; Attr tells them
    // apart.
    std::string AttrOr(std::string_view name, std::string def = "") const {
        const std::string* v = Attr(name);
        return v ? *v : def;
    }
    // Looks at direct children only and returns the first match, or null, so chained calls need
    // every step to be present.
    const TXmlNode* Child(std::string_view name) const {
        for (const TXmlNode& c : Children)
            if (c.Name == name) return &c;
        return nullptr;
    }
    // Descendants of that name in document order (not looking inside a match).
    std::vector<const TXmlNode*> All(std::string_view name) const {
        std::vector<const TXmlNode*> out;
        Collect(name, out);
        return out;
    }
    // The text of every w:t below, joined.
    std::string AllText() const {
        // Only w:t contributes, so tabs and breaks between the pieces leave no trace in the
        // result.
        std::string s;
        for (const TXmlNode* t : All("w:t")) s += t->Text;
        return s;
    }

  private:
    // Walks depth first, visiting a child's subtree before its next sibling, which gives document
    // order. The starting node itself is never a match.
    void Collect(std::string_view name, std::vector<const TXmlNode*>& out) const {
        for (const TXmlNode& c : Children) {
            if (c.Name == name)
                out.push_back(&c);
            else
                c.Collect(name, out);
        }
    }
};

// Parses a whole XML document into its root element; throws std::runtime_error when it is
// not well-formed (unbalanced tags, bad attributes, stray "<" or "&", text outside the root).
class TXmlParser {
  public:
    // The nodes copy what they need, so the result does not depend on s after the return. Only
    // blanks may follow the root.
    static TXmlNode Parse(std::string_view s) {
        TXmlParser p(s);
        p.SkipProlog();
        TXmlNode root = p.Element();
        p.SkipSpace();
        if (p.i_ != s.size()) p.Fail("content after the root element");
        return root;
    }

  private:
    explicit TXmlParser(std::string_view s) : s_(s) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("XML: " + what + " at " + std::to_string(i_));
    }
    // At the end of the text the substring is empty and the comparison is false, so callers need
    // no bounds check of their own. This relies on i_ never passing the size.
    bool At(std::string_view t) const { return s_.substr(i_, t.size()) == t; }
    void SkipSpace() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t'))
            ++i_;
    }
    // Only an XML declaration is skipped. A comment or a DOCTYPE before the root makes Element
    // fail.
    void SkipProlog() {
        SkipSpace();
        if (At("<?xml")) {
            const std::size_t e = s_.find("?>", i_);
            if (e == std::string_view::npos) Fail("unclosed declaration");
            i_ = e + 2;
        }
        SkipSpace();
    }
    static bool NameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == ':' || c == '_' || c == '-' || c == '.';
    }
    std::string Name() {
        const std::size_t b = i_;
        while (i_ < s_.size() && NameChar(s_[i_])) ++i_;
        if (b == i_) Fail("name expected");
        return std::string(s_.substr(b, i_ - b));
    }
    // Reads up to stop or the end of the text without consuming stop, so the caller must check
    // which of the two it reached. Element uses '<' for text and '"' for attribute values.
    std::string Chars(char stop) {
        std::string out;
        while (i_ < s_.size() && s_[i_] != stop) {
            const char c = s_[i_];
            if (c == '<' && stop != '<') Fail("'<' in an attribute");
            if (c == '<') break;
            if (c == '&') {
                const std::size_t e = s_.find(';', i_);
                if (e == std::string_view::npos) Fail("unterminated entity");
                // In "a&lt;b" the entity name is "lt": a '<' goes to the output and reading
                // resumes at b, so a resolved character is never taken for markup. Numeric
                // references such as &#10; are rejected as unknown.
                const std::string_view ent = s_.substr(i_ + 1, e - i_ - 1);
                if (ent == "amp")
                    out += '&';
                else if (ent == "lt")
                    out += '<';
                else if (ent == "gt")
                    out += '>';
                else if (ent == "quot")
                    out += '"';
                else if (ent == "apos")
                    out += '\'';
                else
                    Fail("unknown entity");
                i_ = e + 1;
                continue;
            }
            // The cast is needed where char is signed: UTF-8 bytes from 0x80 up would be negative
            // there and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                Fail("control character");
            out += c;
            ++i_;
        }
        return out;
    }
    // Expects i_ at the '<' of a start tag and leaves it just behind the element's end. It calls
    // itself for each child, so the call depth equals the nesting depth.
    TXmlNode Element() {
        if (!At("<")) Fail("'<' expected");
        ++i_;
        TXmlNode n;
        n.Name = Name();
        for (;;) {
            SkipSpace();
            if (At("/>")) {
                i_ += 2;
                return n;
            }
            if (At(">")) {
                ++i_;
                break;
            }
            std::string key = Name();
            for (const auto& a : n.Attrs)
                if (a.first == key) Fail("duplicate attribute " + key);
            SkipSpace();
            if (!At("=")) Fail("'=' expected");
            ++i_;
            SkipSpace();
            if (!At("\"")) Fail("'\"' expected");
            ++i_;
            std::string value = Chars('"');
            if (!At("\"")) Fail("unclosed attribute");
            ++i_;
            n.Attrs.emplace_back(std::move(key), std::move(value));
        }
        for (;;) {
            // Text around children is joined and its position lost: <a>x<b/>y</a> gives "xy".
            n.Text += Chars('<');
            if (i_ >= s_.size()) Fail("unclosed element " + n.Name);
            // End tags have to be tested before the recursion, because Element would take their
            // '<' for the start of a child.
            if (At("</")) {
                i_ += 2;
                if (Name() != n.Name) Fail("mismatched end tag of " + n.Name);
                SkipSpace();
                if (!At(">")) Fail("'>' expected");
                ++i_;
                return n;
            }
            n.Children.push_back(Element());
        }
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace fidu::exporter::test
