#pragma once

#include <string>
#include <string_view>

namespace barvell::data {

// The one Trim of the program: removes the blanks at both ends, that is every character from
// U+0000 to U+0020 (space, tab, line ends and the other control characters). Characters above
// U+0020 are kept, UTF-8 sequences included.
std::string Trim(std::string_view text);

} // namespace barvell::data
