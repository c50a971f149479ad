// Byte-string helpers: the lines of a CR LF text.
#include "text/string_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using fidu::text::CrLfLines;

// Each CR LF ends a line; a lone CR or LF is part of its line, and what follows the last
// CR LF is no line.
TEST(CrLfLines, EveryCrLfEndsALine) {
    const struct {
        std::string Text;
        std::vector<std::string> Lines;
    } cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"  0\r\nSECTION\r\n", {"  0", "SECTION"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\rb\nc\r\n", {"a\rb\nc"}},
        {"a\r\nno end", {"a"}},
        {"a\r", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(CrLfLines(c.Text), c.Lines) << c.Text;
}
