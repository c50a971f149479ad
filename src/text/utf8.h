// The program's one UTF-8 codec: decoding, encoding, code-point counting and UTF-16.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fidu::text {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point at s[i] (i < s.size()) and advances i past it. A malformed sequence
// (bad lead or continuation byte, cut at the end, overlong, a surrogate, above U+10FFFF)
// consumes one byte and gives U+FFFD, so every byte after it is looked at again.
char32_t NextCodePoint(std::string_view s, std::size_t& i);

// Appends one code point as UTF-8; a surrogate or a value above U+10FFFF becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

// Appends one code point as UTF-16, above U+FFFF as a surrogate pair; a surrogate or a value
// above U+10FFFF becomes U+FFFD.
void AppendUtf16(std::u16string& out, char32_t cp);

// Malformed UTF-8 bytes become U+FFFD, one each.
std::u16string Utf8ToUtf16(std::string_view utf8);

// Code points in a UTF-8 text; each malformed byte counts as one.
std::size_t CodePointCount(std::string_view utf8);

// The first `count` code points of a UTF-8 text (all of it when it has fewer); never ends
// inside a well-formed sequence.
std::string_view Utf8Prefix(std::string_view utf8, std::size_t count);

}  // namespace fidu::text
