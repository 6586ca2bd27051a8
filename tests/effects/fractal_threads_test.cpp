#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "fractal_threads.h"

namespace {

struct Tally {
    std::vector<std::atomic<int>> calls;
    std::atomic<int> unfinished{0};
    explicit Tally(int n) : calls(n) {}
};

// Every index is done exactly once, and all of it is done by the time the
// call returns, whether the work is tiny (the helper wakes too late to
// join) or long enough for both threads to share it.
TEST(FractalThreads, EveryIndexRunsOnceAndIsDoneBeforeTheCallReturns)
{
    for (const int spin : {0, 2000, 200000}) {
        for (const int count : {0, 1, 2, 19, 64}) {
            for (int repeat = 0; repeat < 20; ++repeat) {
                Tally tally(count);
                struct Context {
                    Tally* tally;
                    int spin;
                } context{&tally, spin};
                RunShared(
                    [](void* c, int i) {
                        auto& ctx = *static_cast<Context*>(c);
                        ctx.tally->unfinished.fetch_add(1);
                        volatile unsigned sink = 0;
                        for (int k = 0; k < ctx.spin; ++k)
                            sink = sink + static_cast<unsigned>(k);
                        ctx.tally->calls[i].fetch_add(1);
                        ctx.tally->unfinished.fetch_sub(1);
                    },
                    &context, count);
                ASSERT_EQ(tally.unfinished.load(), 0) << "returned with work running: count " << count;
                for (int i = 0; i < count; ++i)
                    ASSERT_EQ(tally.calls[i].load(), 1) << "index " << i << " of " << count << ", spin " << spin;
            }
        }
    }
}

// With two cores the helper takes part once the work is long enough.
TEST(FractalThreads, TheHelperTakesPartInLongWork)
{
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one core: the caller does it all";
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> elsewhere{0};
    struct Context {
        std::thread::id caller;
        std::atomic<int>* elsewhere;
    } context{caller, &elsewhere};
    for (int repeat = 0; repeat < 50 && elsewhere.load() == 0; ++repeat)
        RunShared(
            [](void* c, int) {
                auto& ctx = *static_cast<Context*>(c);
                if (std::this_thread::get_id() != ctx.caller)
                    ctx.elsewhere->fetch_add(1);
                volatile unsigned sink = 0;
                for (int k = 0; k < 1000000; ++k)
                    sink = sink + static_cast<unsigned>(k);
            },
            &context, 8);
    EXPECT_GT(elsewhere.load(), 0);
}

}  // namespace
