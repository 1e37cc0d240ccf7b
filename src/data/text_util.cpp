/*
 * Byte-level string helpers: trimming, ASCII case folding and comparison, and single-placeholder
 * formatting. None of them interprets UTF-8, so multibyte sequences pass through unchanged.
 */
#include "data/text_util.h"

namespace barvell::data {

std::string Trim(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    // Bytes are compared as unsigned, so UTF-8 bytes of 0x80 and above count as non-blank.
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::string AsciiLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string FormatOne(std::string_view format, std::string_view value)
{
    std::string out(format);
    // Only the first "%s" is replaced, so FormatOne("Cost %s", "12") gives "Cost 12". A format
    // without "%s" comes back unchanged.
    size_t pos = out.find("%s");
    if (pos != std::string::npos)
        out.replace(pos, 2, value);
    return out;
}

} // namespace barvell::data
