#include "data/trim.h"

#include <gtest/gtest.h>

#include <string>

namespace barvell::data {
namespace {

TEST(Trim, StripsEveryCharacterUpToTheBlankAtBothEnds)
{
    struct Case
    {
        std::string text;
        std::string trimmed;
    };
    const Case cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"  6000  ", "6000"},
        {"\t12\r\n", "12"},
        {std::string("\x01"
                     "a\x1f",
                     3),
         "a"},
        {"a b", "a b"},            // inner blanks stay
        {"\xc3\xa9 ", "\xc3\xa9"}, // UTF-8 is kept
        {"\x7f"
         "a",
         "\x7f"
         "a"},                          // DEL is no blank
        {std::string("\0x\0", 3), "x"}, // nor is it stopped by a NUL
    };
    for (const Case& c : cases)
        EXPECT_EQ(Trim(c.text), c.trimmed) << "text of " << c.text.size() << " bytes";
}

} // namespace
} // namespace barvell::data
