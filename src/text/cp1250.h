// Conversion between Windows-1250 bytes, UTF-8 and UTF-16, and code-point counting.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fidu::text {

// Every byte maps to one UTF-16 unit. The five bytes Windows-1250 leaves unassigned
// (81, 83, 88, 90, 98 hex) map to the C1 control of the same value, as Windows does.
std::u16string Cp1250ToUtf16(std::string_view bytes);
std::string Cp1250ToUtf8(std::string_view bytes);

// Characters without a Windows-1250 form, and malformed UTF-8 bytes, become '?'.
std::string Utf8ToCp1250(std::string_view utf8);

// Malformed UTF-8 bytes become U+FFFD; characters above U+FFFF become surrogate pairs.
std::u16string Utf8ToUtf16(std::string_view utf8);

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// Code points in a UTF-8 text; each malformed byte counts as one.
std::size_t CodePointCount(std::string_view utf8);

}  // namespace fidu::text
