// A TrueType font cut down to the glyphs a document uses, for embedding in a PDF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fidu::exporter {

// The font with every glyph not in `keep` (indexed by glyph id) left without an outline; glyph
// ids stay as they are, glyph 0 and the parts of kept composite glyphs are kept. Only the
// tables a renderer needs remain; table checksums and the font's checksum are made anew.
// Throws std::runtime_error with a Croatian message when the file is not a TrueType font.
std::string TrueTypeSubset(std::string_view font, std::vector<bool> keep);

}  // namespace fidu::exporter
