/*
 * Converts cell and settings texts into scaled 32-bit integers and formats doubles back into text.
 * The Read functions share StrToInt and ExtStrToInt and differ only in how they prepare the text.
 * Lengths go first through MixedFractionText, which rewrites "12 3/8" as decimal text through
 * FloatToStr. When the conversion then throws, TooLarge decides whether the message becomes "too
 * large". ReadCell wraps all four readers and turns a ConvertError into a value of 0 plus its
 * text.
 */
#include "data/cell_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "data/text_util.h"

namespace barvell::data {

namespace {

// Whether text is a positive decimal number (digits, one decimal separator, exponent) too large
// to scale into 32 bits.
bool TooLarge(const std::string& text)
{
    // One leading '+' is dropped; a text starting with '-' or a letter falls through to false, so
    // it keeps its original error.
    std::string plain = text.starts_with('+') ? text.substr(1) : text;
    if (plain.empty() || !((plain[0] >= '0' && plain[0] <= '9') || plain[0] == '.' ||
                           plain.starts_with(engine::DecimalSeparator())))
        return false;
    const std::string sep = engine::DecimalSeparator();
    // Only the first locale separator becomes '.', because from_chars always expects '.'; "1,5"
    // therefore parses as 1.5.
    if (const size_t at = plain.find(sep); sep != "." && at != std::string::npos)
        plain.replace(at, sep.size(), ".");
    double value = 0;
    const char* end = plain.data() + plain.size();
    const auto [stop, error] = std::from_chars(plain.data(), end, value);
    // A partial parse such as "12abc" is not treated as too large.
    if (stop != end)
        return false;
    // from_chars reports underflow with the same code, so a negative exponent such as "1e-400"
    // counts as small.
    if (error == std::errc::result_out_of_range) // overflow, unless the exponent is negative
        return plain.find("e-") == std::string::npos && plain.find("E-") == std::string::npos;
    // The value is scaled by the formatter's factor before the comparison; with the factor 1000,
    // "3000000" gives 3e9, which is above 2147483647.
    return error == std::errc() &&
           value * engine::NumberFormat().p_decimal > std::numeric_limits<int32_t>::max();
}

} // namespace

std::string FloatToStr(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    if (value == 0)
        return "0";
    // 15 significant digits, split into mantissa digits and exponent.
    char buf[64];
    // "%.14e" prints one digit before the point and fourteen after, so 15 significant digits,
    // already rounded.
    std::snprintf(buf, sizeof buf, "%.14e", value);
    std::string s = buf;
    bool negative = s.front() == '-';
    if (negative)
        s.erase(0, 1);
    size_t e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits;
    // Only the digits are kept, so whatever point snprintf printed drops out.
    for (size_t i = 0; i < e; ++i) {
        if (s[i] >= '0' && s[i] <= '9')
            digits += s[i];
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const std::string sep = engine::DecimalSeparator();
    std::string out;
    // 1e15 yields digits "1" and exponent 15, giving "1E15".
    if (exponent < -5 || exponent >= 15) {
        out = digits.substr(0, 1);
        if (digits.size() > 1)
            out += sep + digits.substr(1);
        out += "E" + std::to_string(exponent);
    } else if (exponent < 0) {
        // 0.001 has exponent -3, giving "0" + separator + "00" + "1".
        out = "0" + sep + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        size_t intDigits = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            // 1500 yields digits "15" and exponent 3, so the text is padded with zeros to "1500".
            out = digits + std::string(intDigits - digits.size(), '0');
        } else {
            out = digits.substr(0, intDigits) + sep + digits.substr(intDigits);
        }
    }
    return negative ? "-" + out : out;
}

std::string MixedFractionText(const std::string& text)
{
    std::string t = Trim(text);
    size_t blank = t.find(' ');
    size_t slash = t.find('/');
    if (blank == std::string::npos && slash == std::string::npos)
        return t;
    // A slash before the first blank, as in "1/2 3", is refused with "".
    if (slash == std::string::npos || (blank != std::string::npos && slash < blank))
        return {};
    // A bare fraction such as "3/4" gets the whole number "0"; the whole text is then split at its
    // slash.
    std::string whole = blank == std::string::npos ? "0" : t.substr(0, blank);
    std::string rest = blank == std::string::npos ? t : t.substr(blank + 1);
    size_t split = rest.find('/');
    std::string numerator = rest.substr(0, split);
    std::string denominator = rest.substr(split + 1);
    // A sign belongs before the whole number or the bare fraction: "1 -1/2" and "1 1/-2" are no
    // fractions (they would read as 0.5).
    const bool signedNumerator = numerator.starts_with('-') || numerator.starts_with('+');
    if ((blank != std::string::npos && signedNumerator) || denominator.starts_with('-') ||
        denominator.starts_with('+'))
        return "['" + t + "' is not a valid fraction]";
    try {
        int32_t w = StrToInt(whole);
        int32_t n = StrToInt(numerator);
        int32_t d = StrToInt(denominator);
        // A zero denominator becomes text rather than a division, keeping the promise that nothing
        // is thrown.
        if (d == 0)
            return "[Range check error]";
        // "12 3/8" gives 12 + 3/8 = 12.375, formatted as "12.375".
        return FloatToStr(static_cast<double>(w) + static_cast<double>(n) / static_cast<double>(d));
    } catch (const ConvertError& error) {
        return "[" + std::string(error.what()) + "]";
    }
}

int32_t ReadWholeNumber(const std::string& text)
{
    return StrToInt(Trim(text));
}

int32_t ReadDecimal(const std::string& text)
{
    return ExtStrToInt(text);
}

int32_t ReadLength(const std::string& text)
{
    const std::string number = MixedFractionText(text);
    try {
        return ExtStrToInt(number);
    } catch (const ConvertError&) {
        // TooLarge tests the converted text, but the message quotes the user's trimmed text.
        if (TooLarge(Trim(number)))
            throw ConvertError("'" + Trim(text) + "' is too large");
        throw;
    }
}

int32_t ReadSettingLength(const std::string& text)
{
    const std::string trimmed = Trim(text);
    const std::string number = MixedFractionText(trimmed);
    // An empty result from a non-empty text means a blank without a slash; ReadLength would pass
    // that "" on as 0, but here it is refused.
    if (number.empty() && !trimmed.empty())
        throw ConvertError("'" + trimmed + "' is not a valid floating point value");
    try {
        return ExtStrToInt(number);
    } catch (const ConvertError&) {
        if (TooLarge(number))
            throw ConvertError("'" + trimmed + "' is too large");
        throw;
    }
}

CellNumber ReadCell(CellKind kind, const std::string& text)
{
    CellNumber read;
    try {
        switch (kind) {
        case CellKind::Length:
            read.value = ReadLength(text);
            break;
        case CellKind::WholeNumber:
            read.value = ReadWholeNumber(text);
            break;
        case CellKind::Decimal:
            read.value = ReadDecimal(text);
            break;
        case CellKind::SettingLength:
            read.value = ReadSettingLength(text);
            break;
        }
    } catch (const ConvertError& error) {
        // A failed read always reports the value 0 together with the reason.
        read.value = 0;
        read.error = error.what();
    }
    return read;
}

} // namespace barvell::data
