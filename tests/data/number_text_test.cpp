#include "data/number_text.h"

#include <gtest/gtest.h>

namespace barvell::data {
namespace {

struct TextCase
{
    const char* text;
    int32_t scaled;
};

TEST(ExtStrToInt, ScalesToThousandthsWithHalfToEven)
{
    const TextCase cases[] = {
        {"12.3456", 12346}, // four decimals kept, then scaled and rounded
        {"0.0005", 0},      // half goes to the even neighbour 0
        {"0.0015", 2},
        {"0.0025", 2},
        {"", 0},
        {"  7  ", 7000},
        {"1234.5", 1234500},
        {"-0.25", -250},
        {"0.00005", 0}, // the four-decimal parse itself rounds half to even
        {"0.00251", 2}, // 0.0025 after the parse, then 2.5 -> 2 (not 2.51 -> 3)
        {"1e3", 1000000},
        {"2147483.647", 2147483647},
        {"-2147483.648", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtStrToInt(c.text), c.scaled) << "text '" << c.text << "'";
}

TEST(ExtStrToInt, RejectsNonNumbersAndValuesBeyond32Bits)
{
    for (const char* text :
         {"abc", "12,5", "1.2.3", "--1", "1 2", "2147483.648", "99999999999999999999", "."}) {
        try {
            ExtStrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConvertError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("'") + text + "' is not a valid floating point value");
        }
    }
}

// Another scale of the formatter reads with that scale.
TEST(ExtStrToInt, ScalesWithTheFormattersPlaces)
{
    engine::TPubFunc format;
    format.set_decimal(1);
    EXPECT_EQ(ExtStrToInt(format, "12.35"), 124); // 123.5 -> 124 (even)
}

TEST(StrToInt, PlainIntegerOfTheUntrimmedText)
{
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt("-7"), -7);
    EXPECT_EQ(StrToInt("+7"), 7);
    for (const char* text : {" 3", "3 ", "", "1.5", "x", "2147483648"}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConvertError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("''") + text + "'' is not a valid integer value");
        }
    }
}

} // namespace
} // namespace barvell::data
