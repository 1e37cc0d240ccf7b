#pragma once

#include "engine/trim.h"

#include <string>
#include <string_view>

namespace barvell::data {

// The program's one Trim (blanks U+0000..U+0020 off both ends), from the engine.
using engine::Trim;

// ASCII lower case; other bytes (UTF-8 sequences included) are kept.
std::string AsciiLower(std::string_view text);

} // namespace barvell::data
