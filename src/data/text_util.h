#pragma once

#include <string>
#include <string_view>

namespace barvell::data {

// Removes characters up to and including the blank (U+0000..U+0020: spaces, tabs, line ends)
// at both ends, as the table readers trim.
std::string Trim(std::string_view text);

// ASCII lower case; other bytes (UTF-8 sequences included) are kept.
std::string AsciiLower(std::string_view text);

// Equality without regard to ASCII case.
bool EqualsNoCase(std::string_view a, std::string_view b);

// Replaces the first "%s" of format with value.
std::string FormatOne(std::string_view format, std::string_view value);

} // namespace barvell::data
