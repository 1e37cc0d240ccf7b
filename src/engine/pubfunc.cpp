/*
 * Converts scaled integer lengths to and from text and doubles. FormatFixed4 prints a value times
 * 10000 with up to four decimals and the locale's separator. IntToExtStr and its variants first
 * rescale through p_decimal and round halves to even. NumberFormat gives the shared three-decimal
 * formatter.
 */
#include "engine/pubfunc.h"

#include <clocale>
#include <cmath>
#include <limits>

namespace barvell::engine {

std::string DecimalSeparator()
{
    const std::lconv* conv = std::localeconv();
    if (conv && conv->decimal_point && *conv->decimal_point)
        return conv->decimal_point;
    return ".";
}

double RoundEven(double x)
{
    // nearbyint follows the current rounding mode, which by default rounds halves to even.
    return std::nearbyint(x);
}

int32_t RoundToInt32(double x)
{
    // NaN gives 0, and rounded values beyond the 32-bit range give the nearest bound.
    if (std::isnan(x))
        return 0;
    const double r = RoundEven(x);
    if (r >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

int TPubFunc::decimal() const
{
    // Only scales 1, 10, 100 and 1000 map to a place count; any other scale gives -1.
    switch (p_decimal) {
    case 1:
        return 0;
    case 10:
        return 1;
    case 100:
        return 2;
    case 1000:
        return 3;
    default:
        return -1;
    }
}

void TPubFunc::set_decimal(int places)
{
    switch (places) {
    case 0:
        p_decimal = 1;
        break;
    case 1:
        p_decimal = 10;
        break;
    case 2:
        p_decimal = 100;
        break;
    case 3:
        p_decimal = 1000;
        break;
    default:
        p_decimal = -1;
        break;
    }
}

std::string FormatFixed4(int64_t value10000)
{
    bool negative = value10000 < 0;
    // Negating in unsigned arithmetic keeps the magnitude of the smallest int64 representable.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value10000) : static_cast<uint64_t>(value10000);
    uint64_t whole = magnitude / 10000;
    uint64_t fraction = magnitude % 10000;
    std::string out = negative ? "-" : "";
    out += std::to_string(whole);
    if (fraction != 0) {
        // The fraction becomes four digits and its trailing zeros are cut: 12500 gives 1 and 2500,
        // so 1.25; -2500 gives -0.25.
        char digits[5] = {char('0' + fraction / 1000), char('0' + fraction / 100 % 10),
                          char('0' + fraction / 10 % 10), char('0' + fraction % 10), 0};
        int len = 4;
        while (digits[len - 1] == '0')
            digits[--len] = 0;
        out += DecimalSeparator();
        out += digits;
    }
    return out;
}

std::string TPubFunc::IntToExtStr(int32_t n) const
{
    // 12500 at scale 1000 becomes 125000 in four-decimal units, printed as 12.5.
    return FormatFixed4(static_cast<int64_t>(RoundEven(static_cast<double>(n) * 10000.0 / p_decimal)));
}

std::string TPubFunc::IntToExtStr2(double a) const
{
    double d = static_cast<double>(p_decimal);
    // An area carries the scale twice, so it is divided by the scale squared.
    return FormatFixed4(static_cast<int64_t>(RoundEven(a / (d * d) * 10000.0)));
}

std::string TPubFunc::IntToExtStr3(double x) const
{
    return FormatFixed4(static_cast<int64_t>(RoundEven(x / p_decimal * 10000.0)));
}

int32_t TPubFunc::DoubleToInt(double x) const
{
    return static_cast<int32_t>(RoundEven(p_decimal * x));
}

double TPubFunc::IntToDouble(int32_t n) const
{
    return static_cast<double>(n) / p_decimal;
}

const TPubFunc& NumberFormat()
{
    // A static local is initialized once, even when first called from several threads.
    static const TPubFunc instance = [] {
        TPubFunc format;
        format.set_decimal(3);
        return format;
    }();
    return instance;
}

} // namespace barvell::engine
