/*
 * Checks Stopwatch against a faked performance counter, so that elapsed times are exact and no
 * test has to wait. A test sets the frequency and tick count, builds a watch, calls Start, moves
 * the counter on and reads ElapsedMs. The fake's state is shared by the tests, so the fixture
 * clears it after each one.
 */
#include <gtest/gtest.h>

#include "testing/perf_counter_fake.h"
#include "timebase.h"

namespace {

class StopwatchTest : public ::testing::Test {
protected:
    void TearDown() override { ClearFakePerformanceCounter(); }
};

// Milliseconds read after `ticks` have passed since Start at `start`.
unsigned ElapsedAfter(LONGLONG frequency, LONGLONG start, LONGLONG ticks)
{
    // Set before the watch is built, because the constructor already reads the frequency.
    SetFakePerformanceCounter(frequency, start);
    Stopwatch watch;
    watch.Start();
    SetFakePerformanceCounter(frequency, start + ticks);
    return static_cast<unsigned>(watch.ElapsedMs());
}

TEST_F(StopwatchTest, ReadsFrequencyOnConstructionAndBothReadings)
{
    SetFakePerformanceCounter(3579545, 77);
    Stopwatch watch;
    EXPECT_EQ(watch.ticksPerSecond, 3579545);
    watch.Start();
    EXPECT_EQ(watch.startTicks, 77);
    SetFakePerformanceCounter(3579545, 77 + 3579 * 5);
    EXPECT_EQ(watch.ElapsedMs(), 5);
    EXPECT_EQ(watch.nowTicks, 77 + 3579 * 5);
}

TEST_F(StopwatchTest, CountsWholeMillisecondsAndWrapsAt32Bits)
{
    const LONGLONG twoTo31 = 2147483648LL;
    const LONGLONG twoTo32 = 4294967296LL;
    struct Case {
        LONGLONG frequency;
        LONGLONG start;
        LONGLONG ticks;
        unsigned ms;
    };
    // The expected values come from dividing the ticks by the whole number frequency / 1000:
    // 3579545 gives 3579, so 3579000 ticks are 1000 ms and 3578999 are 999. The count wraps at
    // 2^32, so 4294967303 ms reads 7.
    const Case cases[] = {
        {1000000, 0, 1500999, 1500},
        {1000000, 123456789012LL, 1500999, 1500},
        {1000000, 0, 999, 0},
        {3579545, 0, 3579545, 1000},
        {3579545, 0, 3579000, 1000},
        {3579545, 0, 3578999, 999},
        // The dropped remainder of the divisor makes ten seconds read long.
        {3579545, 0, 35795450, 10001},
        {1000, 0, twoTo31 - 1, 2147483647u},
        {1000, 0, twoTo31, 2147483648u},
        {1000000, 0, twoTo31 * 1000 + 999, 2147483648u},
        {1000, 5, twoTo32 - 1, 4294967295u},
        {1000, 0, twoTo32, 0},
        {1000000, 0, (twoTo32 + 7) * 1000, 7},
        {3579545, 1LL << 50, twoTo32 * 3579 + 3579 * 42, 42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElapsedAfter(c.frequency, c.start, c.ticks), c.ms)
            << "frequency " << c.frequency << ", " << c.ticks << " ticks";
}

TEST_F(StopwatchTest, SlowOrMissingCounterGivesZero)
{
    // 999 / 1000 is 0 in whole numbers, which leaves nothing to divide by; -1000000 gives -1000
    // and must read 0 as well.
    const LONGLONG frequencies[] = {999, 1, 0, -1000000};
    for (LONGLONG frequency : frequencies)
        EXPECT_EQ(ElapsedAfter(frequency, 0, 123456789), 0u) << frequency;
}

}  // namespace
