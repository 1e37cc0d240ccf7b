#include "engine/pubfunc.h"
#include "engine/settings.h"

#include <gtest/gtest.h>

#include <type_traits>

#include <vector>

using namespace barvell::engine;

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
        EXPECT_EQ(NumberFormat().ExtStrToInt(c.text), c.scaled) << "text '" << c.text << "'";
}

TEST(ExtStrToInt, RejectsNonNumbersAndValuesBeyond32Bits)
{
    for (const char* text :
         {"abc", "12,5", "1.2.3", "--1", "1 2", "2147483.648", "99999999999999999999", "."}) {
        try {
            NumberFormat().ExtStrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConvertError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("'") + text + "' is not a valid floating point value");
        }
    }
}

TEST(IntToExtStr, GeneralFormat)
{
    EXPECT_EQ(NumberFormat().IntToExtStr(12500), "12.5");
    EXPECT_EQ(NumberFormat().IntToExtStr(12000), "12");
    EXPECT_EQ(NumberFormat().IntToExtStr(-250), "-0.25");
    EXPECT_EQ(NumberFormat().IntToExtStr(1), "0.001");
    EXPECT_EQ(NumberFormat().IntToExtStr(0), "0");
    EXPECT_EQ(NumberFormat().IntToExtStr2(6003000.0 * 1003000.0), "6021009");
    EXPECT_EQ(NumberFormat().IntToExtStr3(12345678.0), "12345.678");
    EXPECT_EQ(NumberFormat().DoubleToInt(1.0005), 1000); // 1000.5 rounds to even
    EXPECT_DOUBLE_EQ(NumberFormat().IntToDouble(2500), 2.5);
    // Workers read the shared formatter: it is read-only and its scale is three decimals.
    static_assert(std::is_const_v<std::remove_reference_t<decltype(NumberFormat())>>);
    EXPECT_EQ(NumberFormat().decimal(), 3);
    EXPECT_EQ(NumberFormat().p_decimal, 1000);
}

TEST(TPubFunc, DecimalPropertyTranslatesPlacesAndFactor)
{
    TPubFunc f;
    EXPECT_EQ(f.p_decimal, 1000);
    const int places[] = {0, 1, 2, 3, 4, -1};
    const int factors[] = {1, 10, 100, 1000, -1, -1};
    for (int i = 0; i < 6; ++i) {
        f.set_decimal(places[i]);
        EXPECT_EQ(f.p_decimal, factors[i]);
        EXPECT_EQ(f.decimal(), factors[i] == -1 ? -1 : places[i]);
    }
    f.set_decimal(1);
    EXPECT_EQ(f.ExtStrToInt("12.35"), 124); // 123.5 -> 124 (even)
    EXPECT_EQ(f.IntToExtStr(124), "12.4");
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

TEST(EngineRandom, ReproducesTheSequenceFrom479)
{
    int64_t state = 479;
    std::vector<int> hundred;
    for (int i = 0; i < 5; ++i)
        hundred.push_back(EngineRandom(state, 100));
    EXPECT_EQ(hundred, (std::vector<int>{2, 88, 14, 76, 16}));

    EngineSettings settings;
    std::vector<int> two;
    for (int i = 0; i < 10; ++i)
        two.push_back(EngineRandom(settings, 2));
    EXPECT_EQ(two, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 0, 1, 0}));
    EXPECT_GE(settings.EngineRandomState, 0);
    EXPECT_LT(settings.EngineRandomState, 65536);
}

} // namespace
