#pragma once

#include "engine/pubfunc.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace barvell::data {

// A text that does not convert to a number. what() is the message the table readers show in
// brackets before the column's own message.
class ConvertError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// Plain integer conversion of a text as typed (no trimming): an optional sign and decimal digits.
// Throws ConvertError("''<text>'' is not a valid integer value") for anything else or a value
// outside 32 bits.
int32_t StrToInt(const std::string& text);

// Trimmed text (empty = "0") parsed as a decimal in the locale's notation, rounded to four
// fractional digits, then scaled by the format's p_decimal with round-half-to-even. Throws
// ConvertError ("'<text>' is not a valid floating point value") for a non-number or a scaled value
// that does not fit 32 bits.
int32_t ExtStrToInt(const engine::TPubFunc& format, const std::string& text);
// The same with the program's shared formatter (three decimals).
int32_t ExtStrToInt(const std::string& text);

} // namespace barvell::data
