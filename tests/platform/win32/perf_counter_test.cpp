/*
 * Checks the performance counter calls first against the steady clock, then with fixed values put
 * in their place. The fake is state shared by the whole process, so the fixture clears it after
 * each test, even one that stopped at a failed assertion.
 */
#include <chrono>

#include <gtest/gtest.h>
#include <windows.h>

#include "testing/perf_counter_fake.h"

namespace {

class PerfCounter : public ::testing::Test {
protected:
    void TearDown() override { ClearFakePerformanceCounter(); }
};

// Reads the counter until 2 ms of the steady clock have passed; it never
// goes back, and it has counted at least as many of its own ticks.
TEST_F(PerfCounter, RealCounterIsFastAndMovesForward)
{
    LARGE_INTEGER frequency{}, first{}, now{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_GE(frequency.QuadPart, 1000);
    ASSERT_TRUE(QueryPerformanceCounter(&first));
    const auto start = std::chrono::steady_clock::now();
    LONGLONG previous = first.QuadPart;
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(2)) {
        ASSERT_TRUE(QueryPerformanceCounter(&now));
        ASSERT_GE(now.QuadPart, previous);
        previous = now.QuadPart;
    }
    ASSERT_TRUE(QueryPerformanceCounter(&now));
    // 2 ms is 1/500 of a second, so a frequency of 10,000,000 asks for at least 20,000 ticks. The
    // first reading is taken before the clock starts and the last after the loop, so the span
    // between them covers the full 2 ms.
    EXPECT_GE(now.QuadPart - first.QuadPart, frequency.QuadPart / 500);
}

TEST_F(PerfCounter, FakeValuesReplaceBothReadingsUntilCleared)
{
    LARGE_INTEGER real{};
    // Read before the fake is set, to compare with after the clear.
    QueryPerformanceFrequency(&real);

    SetFakePerformanceCounter(1000, 5);
    LARGE_INTEGER frequency{}, count{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    EXPECT_EQ(frequency.QuadPart, 1000);
    EXPECT_EQ(count.QuadPart, 5);
    const auto start = std::chrono::steady_clock::now();
    // Spins for real time to pass, which must leave the fake count at 5.
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1)) {}
    QueryPerformanceCounter(&count);
    EXPECT_EQ(count.QuadPart, 5) << "the fake counter stands still";

    // A second call replaces both values without a clear in between. The count needs more than 32
    // bits, so cutting it to its low half would fail the test.
    SetFakePerformanceCounter(3579545, 0x7fffffff00LL);
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    EXPECT_EQ(frequency.QuadPart, 3579545);
    EXPECT_EQ(count.QuadPart, 0x7fffffff00LL);

    ClearFakePerformanceCounter();
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    EXPECT_EQ(frequency.QuadPart, real.QuadPart);
    EXPECT_NE(count.QuadPart, 0x7fffffff00LL);
}

TEST_F(PerfCounter, NullArgumentsAreRefused)
{
    EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
}

}  // namespace
