// Counts the deflate symbols (as igzip's fastest level parses them) of sample parts, by kind,
// and writes them as src/export/deflate_histograms.cpp. tools/update_deflate_histograms.sh
// gathers the samples and runs it.
//   deflate_histograms OUT.cpp METAFILE_DIR PAGE_DIR FONT_DIR
#include <igzip_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Turns three directories of sample files into C++ source, one constant table per directory. For
// each kind, main clears a histogram, Count adds up the symbols of the directory's files in it,
// and Table prints its two arrays as initialisers. The output is written front to back in one
// pass: prologue, tables, then a lookup function that refers to the tables by name. A kind's Name
// becomes part of its constant's identifier, so it must be a valid C++ identifier fragment.
struct TKind {
    const char* Name;  // the TSadrzaj it stands for
    fs::path Dir;
};

// Adds to h without clearing it, so the caller zeroes it first. Returns false for a directory with
// no regular files.
bool Count(const fs::path& dir, isal_huff_histogram& h, int& files) {
    std::vector<fs::path> paths;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) paths.push_back(e.path());
    // Directory iteration has no specified order; sorting makes each run visit the samples alike.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& p : paths) {
        std::ifstream f(p, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // A file that could not be opened has failbit set without eofbit, which ends the count
        // here.
        if (!f.good() && !f.eof()) return false;
        isal_update_histogram(reinterpret_cast<std::uint8_t*>(bytes.data()),
                              static_cast<int>(bytes.size()), &h);
        ++files;
    }
    return files > 0;
}

void Table(std::FILE* out, const char* name, const std::uint64_t* v, int n) {
    std::fprintf(out, "    // %s\n    {{", name);
    // Ten values to a row: i = 0 starts a row without a comma, i = 10 puts the comma before the
    // line break, so no comma trails the last value.
    for (int i = 0; i < n; ++i)
        std::fprintf(out, "%s%llu",
                     i == 0        ? "\n        "
                     : i % 10 == 0 ? ",\n        "
                                   : ", ",
                     static_cast<unsigned long long>(v[i]));
    std::fprintf(out, "}},\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: deflate_histograms OUT.cpp METAFILE_DIR PAGE_DIR FONT_DIR\n");
        return 2;
    }
    // These names must match the k-constants spelled out in the switch written at the end.
    const TKind kinds[] = {{"Metafile", argv[2]}, {"PdfStranica", argv[3]}, {"Font", argv[4]}};
    std::string text =
        "// Written by tools/update_deflate_histograms.sh: how often igzip's fastest level met\n"
        "// each deflate symbol in the parts of the default roof's and the examples' files.\n"
        "#include \"export/deflate_histograms.h\"\n\nnamespace fidu::exporter {\n\nnamespace {\n\n";
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fputs(text.c_str(), out);
    for (const TKind& k : kinds) {
        isal_huff_histogram h;
        std::memset(&h, 0, sizeof h);
        int files = 0;
        if (!Count(k.Dir, h, files)) {
            std::fprintf(stderr, "deflate_histograms: no readable samples in %s\n", k.Dir.c_str());
            return 1;
        }
        std::fprintf(out, "// %s: %d parts\nconst THistogramDijela k%s = {\n", k.Name, files,
                     k.Name);
        Table(out, "literals and lengths", h.lit_len_histogram, ISAL_DEF_LIT_LEN_SYMBOLS);
        Table(out, "distances", h.dist_histogram, ISAL_DEF_DIST_SYMBOLS);
        std::fprintf(out, "};\n\n");
    }
    std::fputs(
        "}  // namespace\n\n"
        "const THistogramDijela& HistogramDijela(TSadrzaj sadrzaj) {\n"
        "    switch (sadrzaj) {\n"
        "        case TSadrzaj::Metafile: return kMetafile;\n"
        "        case TSadrzaj::PdfStranica: return kPdfStranica;\n"
        "        default: return kFont;\n"
        "    }\n"
        "}\n\n"
        "}  // namespace fidu::exporter\n",
        out);
    // Buffered output may reach the disk only on closing, so a failure here also fails the run.
    return std::fclose(out) == 0 ? 0 : 1;
}
