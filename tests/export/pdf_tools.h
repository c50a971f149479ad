// The PDF readers the tests check with: poppler's pdftotext, pdfinfo, pdffonts, pdfimages,
// pdftoppm and pdftohtml, and qpdf, run as processes on a file.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fidu::exporter::test {

struct TToolResult {
    int Status = -1;
    std::string Out;  // standard output and error together
};

inline TToolResult RunTool(const std::string& command) {
    TToolResult r;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.Out.append(buf, n);
    const int raw = ::pclose(p);
    r.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

inline std::string Quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// The tools a test needs that this machine lacks, by name; ./fidu.sh test installs them.
inline std::string MissingPdfTools() {
    std::string missing;
    for (const char* tool :
         {"pdftotext", "pdfinfo", "pdffonts", "pdfimages", "pdftoppm", "pdftohtml", "qpdf"})
        if (std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) != 0)
            missing += std::string(missing.empty() ? "" : ", ") + tool;
    return missing;
}

#define FIDU_SKIP_WITHOUT_PDF_TOOLS()                                              \
    do {                                                                           \
        const std::string missing = ::fidu::exporter::test::MissingPdfTools();     \
        if (!missing.empty())                                                      \
            GTEST_SKIP() << "Nije instalirano (poppler-utils, qpdf): " << missing; \
    } while (false)

inline double Number(std::string_view s) {
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

inline int PageCount(const std::filesystem::path& pdf) {
    const std::string info = RunTool("pdfinfo " + Quoted(pdf)).Out;
    const std::size_t at = info.find("Pages:");
    if (at == std::string::npos) return -1;
    std::size_t i = at + 6;
    while (i < info.size() && info[i] == ' ') ++i;
    return static_cast<int>(Number(std::string_view(info).substr(i, info.find('\n', i) - i)));
}

// The text of each page as pdftotext lays it out (rows of a table stay rows).
inline std::vector<std::string> PageTexts(const std::filesystem::path& pdf) {
    const std::string all = RunTool("pdftotext -layout " + Quoted(pdf) + " -").Out;
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t ff; (ff = all.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(all.substr(start, ff - start));
    return pages;
}

struct TWordBox {
    int Page = 0;                                   // from 1
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;  // points from the top-left corner
    std::string Text;
};

inline std::string Attribute(std::string_view tag, std::string_view name) {
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string_view::npos) return {};
    const std::size_t from = at + key.size();
    return std::string(tag.substr(from, tag.find('"', from) - from));
}

// Every word pdftotext finds, with its box; `pageW` and `pageH` get the last page's size.
inline std::vector<TWordBox> WordBoxes(const std::filesystem::path& pdf, double* pageW = nullptr,
                                       double* pageH = nullptr) {
    const std::string html = RunTool("pdftotext -bbox " + Quoted(pdf) + " -").Out;
    std::vector<TWordBox> words;
    int page = 0;
    for (std::size_t i = 0; (i = html.find('<', i)) != std::string::npos; ++i) {
        const std::size_t end = html.find('>', i);
        const std::string_view tag(html.data() + i, end - i);
        if (tag.rfind("<page ", 0) == 0) {
            ++page;
            if (pageW) *pageW = Number(Attribute(tag, "width"));
            if (pageH) *pageH = Number(Attribute(tag, "height"));
        } else if (tag.rfind("<word ", 0) == 0) {
            const std::size_t close = html.find("</word>", end);
            words.push_back({page, Number(Attribute(tag, "xMin")), Number(Attribute(tag, "yMin")),
                             Number(Attribute(tag, "xMax")), Number(Attribute(tag, "yMax")),
                             html.substr(end + 1, close - end - 1)});
        }
    }
    return words;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        out.push_back(text.substr(start, nl - start));
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

// A test with a folder of its own for the files it writes, skipped without the readers.
class TPdfFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FIDU_SKIP_WITHOUT_PDF_TOOLS();
        dir_ = std::filesystem::temp_directory_path() /
               ("fidu_pdf_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
};

// Text without any white space: how words are spaced is the reader's guess from the gaps.
inline std::string Squeezed(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != '\f') out += c;
    return out;
}

}  // namespace fidu::exporter::test
