/*
 * Checks the sine lookup at three levels: the table's contents, FastSin from angle to entry, and
 * the helpers TruncateTowardZero and SinTableIndex on their own. The fast paths are held against
 * plain references built on a cast and the % operator. Tests on SinTableTest share the global
 * g_sinTable, which the fixture builds before the body and frees after it; the SinIndexTest ones
 * pass numbers straight in and build no table.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "sin_index.h"
#include "timebase.h"

namespace {

class SinTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildSinTable();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test reads through a
        // null table.
        ASSERT_NE(g_sinTable, nullptr);
    }
    void TearDown() override { FreeSinTable(); }
};

// The definitions the fast paths stand in for.
int PlainIndex(float x)
{
    const int n = static_cast<int>(static_cast<double>(x) * 1000.0);
    // A C++ remainder takes the sign of n: with 6283 entries, -1 % 6283 is -1, and adding 6283
    // gives 6282. The last % brings non-negative values back, 5 + 6283 to 5.
    return ((n % SIN_TABLE_SIZE) + SIN_TABLE_SIZE) % SIN_TABLE_SIZE;
}

int PlainRemainder(int n)
{
    // Reducing before adding keeps the sum inside int even for the largest n.
    return ((n % SIN_TABLE_SIZE) + SIN_TABLE_SIZE) % SIN_TABLE_SIZE;
}

std::uint32_t Bits(float f)
{
    std::uint32_t b;
    // Comparing bits tells -0.0f from 0.0f, which == treats as equal.
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST_F(SinTableTest, TableHasItsLandmarks)
{
    EXPECT_EQ(Bits(g_sinTable[0]), Bits(0.0f));
    EXPECT_EQ(g_sinTable[1571], 1.0f);
    EXPECT_FLOAT_EQ(g_sinTable[1570], 0.9999997f);
    EXPECT_NEAR(g_sinTable[6282], -0.0011850, 1e-7);
    int smallest = 0;
    for (int i = 0; i < SIN_TABLE_SIZE; i++) {
        EXPECT_NE(g_sinTable[i], -1.0f) << i;
        // Strict less keeps the first of equal minima, so 4712 is the lowest index holding the
        // trough.
        if (g_sinTable[i] < g_sinTable[smallest])
            smallest = i;
    }
    EXPECT_EQ(smallest, 4712);
    EXPECT_EQ(g_sinTable[4712], -0.99999994f);
}

TEST_F(SinTableTest, AnglesFindTheirEntries)
{
    struct Case {
        float angle;
        int entry;
    };
    // The entry is the angle times 1000, cut toward zero and wrapped: 100 gives 100000 - 15 * 6283
    // = 5755, and -100 gives 6283 - 5755 = 528. The float 1.571f lies just under 1.571, so it
    // lands on 1570.
    const Case cases[] = {
        {0.0f, 0},      {-0.0f, 0},     {-0.0009f, 0},  {0.0009f, 0}, {-0.001f, 6282},
        {0.001f, 1},    {6.283f, 6282}, {6.2831f, 0},   {6.284f, 0},  {1.5708f, 1570},
        {1.571f, 1570}, {100.0f, 5755}, {-100.0f, 528}, {-6.283f, 1}, {-6.2831f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bits(FastSin(c.angle)), Bits(g_sinTable[c.entry])) << "angle " << c.angle;
}

TEST_F(SinTableTest, MatchesPlainDefinitionOverRandomAngles)
{
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> exponent(-30, 21);  // 2^21 rad * 1000 stays below 2^31
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    for (int i = 0; i < 200000; i++) {
        const float x = static_cast<float>(std::ldexp(mantissa(rng), exponent(rng)));
        // The cast in PlainIndex is undefined once the product leaves int's range, so the bound is
        // tested first.
        if (std::fabs(static_cast<double>(x) * 1000.0) >= 2147483648.0)
            continue;
        ASSERT_EQ(Bits(FastSin(x)), Bits(g_sinTable[PlainIndex(x)])) << "angle " << x;
    }
}

TEST_F(SinTableTest, FreeingTwiceAndRebuildingAreSafe)
{
    // SetUp has already built the table, so this builds again over a live one; TearDown adds a
    // third free after the two below.
    BuildSinTable();
    ASSERT_NE(g_sinTable, nullptr);
    EXPECT_EQ(g_sinTable[1571], 1.0f);
    FreeSinTable();
    EXPECT_EQ(g_sinTable, nullptr);
    FreeSinTable();
    EXPECT_EQ(g_sinTable, nullptr);
}

TEST(SinIndexTest, TruncationMatchesConversionTowardZero)
{
    // Values just under a whole number would expose rounding to nearest; 2147483647.9999998 is the
    // last double below 2^31 and must still give 2147483647.
    const double edges[] = {0.0,
                            -0.0,
                            0.9,
                            -0.9,
                            0.9999999999999999,
                            1.0,
                            -1.0,
                            1.5,
                            -1.5,
                            2.0,
                            -2.0,
                            1e-310,
                            -1e-310,
                            6282.9999,
                            6283.0,
                            -6283.5,
                            1073741823.5,
                            1073741824.0,
                            2147483647.0,
                            2147483647.9999998,
                            -2147483647.0,
                            -2147483647.9999998,
                            123456789.987654321};
    for (double p : edges)
        EXPECT_EQ(TruncateTowardZero(p), static_cast<int>(p)) << p;

    std::mt19937_64 rng(99);
    std::uniform_int_distribution<int> exponent(-40, 31);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    for (int i = 0; i < 2000000; i++) {
        const double p = std::ldexp(mantissa(rng), exponent(rng));
        // -2^31 itself fits an int, but TruncateTowardZero gives 0 for it, so it must not be
        // compared with the cast.
        if (std::fabs(p) >= 2147483648.0)
            continue;
        ASSERT_EQ(TruncateTowardZero(p), static_cast<int>(p)) << p;
    }
}

TEST(SinIndexTest, OutOfRangeProductsGiveEntryZero)
{
    const double outside[] = {2147483648.0,
                              -2147483648.0,
                              4294967296.0,
                              1e300,
                              -1e300,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (double p : outside)
        EXPECT_EQ(TruncateTowardZero(p), 0) << p;
}

TEST(SinIndexTest, ReductionMatchesRemainderOverWideRange)
{
    for (int n = -3000000; n <= 3000000; n++)
        ASSERT_EQ(SinTableIndex(n), PlainRemainder(n)) << n;

    // Values that land exactly on the thresholds of the runs of five periods
    // after some of them, and a stride over the whole int range.
    for (long long j = 0; j < 68400; j += (j < 200 ? 1 : 997)) {
        for (int d = -1; d <= 1; d++) {
            // For j = 1 and d = -1, 0, 1 this is 75395, 75396 and 75397, whose entries are 6282, 0
            // and 1. The sums are long long so that they can be compared with int's limits before
            // narrowing.
            const long long up = 7LL * SIN_TABLE_SIZE + 5LL * SIN_TABLE_SIZE * j + d;
            const long long down = -6LL * SIN_TABLE_SIZE - 5LL * SIN_TABLE_SIZE * j + d;
            if (up <= std::numeric_limits<int>::max()) {
                ASSERT_EQ(SinTableIndex(static_cast<int>(up)), PlainRemainder(static_cast<int>(up))) << up;
            }
            if (down >= std::numeric_limits<int>::min()) {
                ASSERT_EQ(SinTableIndex(static_cast<int>(down)), PlainRemainder(static_cast<int>(down))) << down;
            }
        }
    }
    // A long long counter can step past the largest int and end the loop; an int would overflow.
    for (long long n = std::numeric_limits<int>::min(); n <= std::numeric_limits<int>::max(); n += 1048573)
        ASSERT_EQ(SinTableIndex(static_cast<int>(n)), PlainRemainder(static_cast<int>(n))) << n;
    const int extremes[] = {std::numeric_limits<int>::max(), std::numeric_limits<int>::max() - 1,
                            std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1};
    for (int n : extremes)
        EXPECT_EQ(SinTableIndex(n), PlainRemainder(n)) << n;
}

}  // namespace
