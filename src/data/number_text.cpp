#include "data/number_text.h"

#include "data/trim.h"

#include <limits>

namespace barvell::data {

namespace {

// Integer division rounding the quotient half to even (divisor > 0).
int64_t DivRoundEven(int64_t numerator, int64_t divisor)
{
    int64_t q = numerator / divisor;
    int64_t r = numerator % divisor;
    if (r < 0) {
        r += divisor;
        q -= 1;
    }
    int64_t twice = 2 * r;
    if (twice > divisor || (twice == divisor && (q % 2 != 0)))
        q += 1;
    return q;
}

// Parses a decimal number exactly and returns it rounded (half to even) to four fractional digits,
// as value x 10000. Accepts a sign, digits with one decimal separator and an exponent.
bool ParseFixed4(const std::string& text, int64_t& result)
{
    const std::string sep = engine::DecimalSeparator();
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string digits;
    int fractionDigits = 0;
    bool anyDigit = false;
    bool seenSep = false;
    while (i < text.size()) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (!(digits.empty() && c == '0'))
                digits += c;
            if (seenSep)
                ++fractionDigits;
            ++i;
        } else if (!seenSep && text.compare(i, sep.size(), sep) == 0) {
            seenSep = true;
            i += sep.size();
        } else {
            break;
        }
    }
    if (!anyDigit)
        return false;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        bool expDigit = false;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            expDigit = true;
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (!expDigit)
            return false;
        if (expNegative)
            exponent = -exponent;
    }
    if (i != text.size())
        return false;
    // value = digits x 10^(exponent - fractionDigits); we want value x 10^4.
    long scale = exponent - fractionDigits + 4;
    if (digits.empty()) {
        result = 0;
        return true;
    }
    // Significant digits beyond what can matter are still needed for rounding, so work on the
    // decimal string rather than on a binary number.
    const long maxDigits = 18; // far beyond what fits 32 bits after scaling, still inside 64 bits
    if (static_cast<long>(digits.size()) + scale > maxDigits)
        return false;
    int64_t value = 0;
    if (scale >= 0) {
        for (char c : digits)
            value = value * 10 + (c - '0');
        for (long k = 0; k < scale; ++k)
            value *= 10;
    } else {
        long keep = static_cast<long>(digits.size()) + scale; // digits left of the rounding point
        if (keep < 0) {
            result = 0; // far below half of the last place
            return true;
        }
        for (long k = 0; k < keep; ++k)
            value = value * 10 + (digits[static_cast<size_t>(k)] - '0');
        // Round half to even on the discarded digits.
        char first = keep < static_cast<long>(digits.size()) ? digits[static_cast<size_t>(keep)] : '0';
        bool restNonZero = false;
        for (size_t k = static_cast<size_t>(keep) + 1; k < digits.size(); ++k)
            if (digits[k] != '0')
                restNonZero = true;
        if (first > '5' || (first == '5' && (restNonZero || value % 2 != 0)))
            value += 1;
    }
    result = negative ? -value : value;
    return true;
}

} // namespace

int32_t StrToInt(const std::string& text)
{
    auto fail = [&]() { return ConvertError("''" + text + "'' is not a valid integer value"); };
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        throw fail();
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            throw fail();
        value = value * 10 + (c - '0');
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1)
            throw fail();
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        throw fail();
    return static_cast<int32_t>(value);
}

int32_t ExtStrToInt(const engine::TPubFunc& format, const std::string& text)
{
    std::string trimmed = Trim(text);
    if (trimmed.empty())
        trimmed.push_back('0');
    int64_t fixed = 0;
    if (!ParseFixed4(trimmed, fixed))
        throw ConvertError("'" + trimmed + "' is not a valid floating point value");
    constexpr int64_t FixedLimit = int64_t{1} << 46; // beyond every value that scales into 32 bits
    if (fixed > FixedLimit || fixed < -FixedLimit)
        throw ConvertError("'" + trimmed + "' is not a valid floating point value");
    int64_t scaled = DivRoundEven(fixed * format.p_decimal, 10000);
    if (scaled > std::numeric_limits<int32_t>::max() || scaled < std::numeric_limits<int32_t>::min())
        throw ConvertError("'" + trimmed + "' is not a valid floating point value");
    return static_cast<int32_t>(scaled);
}

int32_t ExtStrToInt(const std::string& text)
{
    return ExtStrToInt(engine::NumberFormat(), text);
}

} // namespace barvell::data
