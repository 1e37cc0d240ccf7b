#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace barvell::engine {

// A text that does not convert to a number. what() is the message the table readers show in
// brackets before the column's own message.
class ConvertError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// Round to the nearest integer, halves to the even neighbour (the default rounding mode).
double RoundEven(double x);
// RoundEven into 32 bits; a value beyond the 32-bit range gives the nearest bound (0 for NaN).
int32_t RoundToInt32(double x);

// Plain integer conversion of a text as typed (no trimming): an optional sign and decimal digits.
// Throws ConvertError("''<text>'' is not a valid integer value") for anything else or a value
// outside 32 bits.
int32_t StrToInt(const std::string& text);

// Conversions between user texts and scaled integer lengths. p_decimal is the scale factor
// (1000 for three decimal places, which the program always uses).
class TPubFunc
{
  public:
    int32_t p_decimal = 1000;

    int decimal() const;
    void set_decimal(int places);

    // Trimmed text (empty = "0") parsed as a decimal in the locale's notation, rounded to four
    // fractional digits, then scaled by p_decimal with round-half-to-even. Throws ConvertError
    // ("'<text>' is not a valid floating point value") for a non-number or a scaled value that
    // does not fit 32 bits.
    int32_t ExtStrToInt(const std::string& text) const;
    // Scaled integer back to text in general format: 12.5, 12, -0.25.
    std::string IntToExtStr(int32_t n) const;
    // An area (scale p_decimal squared) as text.
    std::string IntToExtStr2(double a) const;
    // A sum of lengths (scale p_decimal) as text.
    std::string IntToExtStr3(double x) const;
    int32_t DoubleToInt(double x) const;
    double IntToDouble(int32_t n) const;
};

// The shared formatter used for every conversion of the program. Its scale is three decimals,
// fixed when it is first used and never changed, so reading it from any thread is safe.
const TPubFunc& NumberFormat();

// The decimal separator of the current numeric locale ("." when it names none).
std::string DecimalSeparator();

// Formats a four-decimal fixed value (value x 10000) in general format with the locale's decimal
// separator.
std::string FormatFixed4(int64_t value10000);

} // namespace barvell::engine
