// Conversion between Windows-1250 bytes and Unicode (UTF-8, UTF-16).
#pragma once

#include <string>
#include <string_view>

namespace fidu::text {

// Every byte maps to one UTF-16 unit. The five bytes Windows-1250 leaves unassigned
// (81, 83, 88, 90, 98 hex) map to the C1 control of the same value, as Windows does.
std::u16string Cp1250ToUtf16(std::string_view bytes);
std::string Cp1250ToUtf8(std::string_view bytes);

// Characters without a Windows-1250 form, and malformed UTF-8 bytes, become '?'.
std::string Utf8ToCp1250(std::string_view utf8);

}  // namespace fidu::text
