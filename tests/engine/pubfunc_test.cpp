/*
 * Checks the engine's number helpers against fixed values: the shared read-only formatter turns
 * integers scaled by 1000 into text and back, TPubFunc maps decimal places to a power-of-ten
 * factor, and EngineRandom replays a fixed sequence from a given state, whether a plain integer or
 * the state kept in EngineSettings.
 */
#include "engine/pubfunc.h"
#include "engine/settings.h"

#include <gtest/gtest.h>

#include <type_traits>

#include <vector>

using namespace barvell::engine;

namespace {

TEST(IntToExtStr, GeneralFormat)
{
    EXPECT_EQ(NumberFormat().IntToExtStr(12500), "12.5");
    EXPECT_EQ(NumberFormat().IntToExtStr(12000), "12");
    EXPECT_EQ(NumberFormat().IntToExtStr(-250), "-0.25");
    EXPECT_EQ(NumberFormat().IntToExtStr(1), "0.001");
    EXPECT_EQ(NumberFormat().IntToExtStr(0), "0");
    // The product of two scaled values carries the factor twice, so 6003 times 1003 reads as
    // 6021009.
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
    // Four places and a negative count both fall outside 0 to 3, so both the factor and decimal()
    // report -1.
    const int places[] = {0, 1, 2, 3, 4, -1};
    const int factors[] = {1, 10, 100, 1000, -1, -1};
    for (int i = 0; i < 6; ++i) {
        f.set_decimal(places[i]);
        EXPECT_EQ(f.p_decimal, factors[i]);
        EXPECT_EQ(f.decimal(), factors[i] == -1 ? -1 : places[i]);
    }
    // With one place the factor is 10, so 124 reads as 12.4.
    f.set_decimal(1);
    EXPECT_EQ(f.IntToExtStr(124), "12.4");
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
    // After ten draws the state kept in the settings stays within 0 to 65535.
    EXPECT_GE(settings.EngineRandomState, 0);
    EXPECT_LT(settings.EngineRandomState, 65536);
}

} // namespace
