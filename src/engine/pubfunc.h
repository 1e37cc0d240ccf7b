#pragma once

#include <cstdint>
#include <string>

namespace barvell::engine {

// Round to the nearest integer, halves to the even neighbour (the default rounding mode).
double RoundEven(double x);
// RoundEven into 32 bits; a value beyond the 32-bit range gives the nearest bound (0 for NaN).
int32_t RoundToInt32(double x);

// Conversions of scaled integer lengths to texts (data::ExtStrToInt reads them back). p_decimal is the scale
// factor (1000 for three decimal places, which the program always uses).
class TPubFunc
{
  public:
    int32_t p_decimal = 1000;

    int decimal() const;
    void set_decimal(int places);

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
