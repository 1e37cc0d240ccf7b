#pragma once

#include "data/trim.h"

#include <string>
#include <string_view>

namespace barvell::data {

// ASCII lower case; other bytes (UTF-8 sequences included) are kept.
std::string AsciiLower(std::string_view text);

// Appends the UTF-8 bytes of one code point (the caller gives a valid one: no surrogates).
void AppendUtf8(std::string& out, char32_t cp);

} // namespace barvell::data
