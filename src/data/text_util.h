#pragma once

#include "data/trim.h"

#include <string>
#include <string_view>

namespace barvell::data {

// ASCII lower case; other bytes (UTF-8 sequences included) are kept.
std::string AsciiLower(std::string_view text);

} // namespace barvell::data
