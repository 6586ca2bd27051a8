/*
 * Runs MulDiv over a table of exact, rounded and signed cases, then over the inputs for which it
 * has no result.
 */
#include <climits>

#include <gtest/gtest.h>

#include <windows.h>

namespace {

struct MulDivCase {
    int number;
    int numerator;
    int denominator;
    int expected;
};

TEST(GdiMulDiv, RoundsHalfAwayFromZeroOnA64BitProduct)
{
    // The INT_MIN and INT_MAX rows have products up to 2^62 that come back into range only after
    // the division.
    const MulDivCase cases[] = {
        {10, 96, 72, 13},  // 13.33
        {8, 96, 72, 11},   // 10.67
        {12, 96, 72, 16},  // exact
        {3, 1, 2, 2},      // 1.5 goes up
        {-3, 1, 2, -2},    // -1.5 goes down
        {3, -1, 2, -2},
        {3, 1, -2, -2},
        {-3, -1, -2, -2},
        {5, 1, 4, 1},  // 1.25
        {-5, 1, 4, -1},
        {7, 1, 4, 2},  // 1.75
        {0, 5, 3, 0},
        {65536, 65536, 65536, 65536},  // the product needs 33 bits
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, 1, 1, INT_MIN},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
    };
    for (const MulDivCase& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

// -1 is also a proper result, as for -5 * 1 / 4 above, so the value alone does not tell a failure.
TEST(GdiMulDiv, GivesMinusOneForZeroDivisorOrOverflow)
{
    EXPECT_EQ(MulDiv(10, 96, 0), -1);
    EXPECT_EQ(MulDiv(0, 0, 0), -1);
    EXPECT_EQ(MulDiv(INT_MAX, 2, 1), -1);
    // The result would be 2147483648, one more than an int holds.
    EXPECT_EQ(MulDiv(INT_MIN, -1, 1), -1);
    EXPECT_EQ(MulDiv(INT_MIN, 2, 1), -1);
}

}  // namespace
