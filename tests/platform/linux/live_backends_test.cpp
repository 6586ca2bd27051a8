// Which row of a table of live back ends runs the program, on fakes that log
// what is done to them and start or not as a case says.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "live_backends.h"

namespace {

std::vector<std::string> g_log;
std::vector<bool> g_starts;  // by row

class FakeBackend : public WindowedBackend {
public:
    FakeBackend(int row, const ViewOptions& view) : m_row(row), m_view(view) { Log("make"); }
    ~FakeBackend() override { Log("drop"); }

    bool Start() override
    {
        Log("start");
        return g_starts[m_row];
    }
    Backend Parts() override { return Backend(); }

    int Scale() const { return m_view.scale; }

private:
    void Log(const char* what) { g_log.push_back(std::string(what) + " " + std::to_string(m_row)); }

    int m_row;
    ViewOptions m_view;
};

template <int ROW>
std::unique_ptr<WindowedBackend> MakeFake(const ViewOptions& view)
{
    return std::make_unique<FakeBackend>(ROW, view);
}

const std::vector<LiveBackendRow> ROWS = {{"first", MakeFake<0>}, {"second", MakeFake<1>}, {"third", MakeFake<2>}};

TEST(LiveBackends, TheFirstRowThatStartsRunsAndEachThatDoesNotIsDroppedFirst)
{
    struct Case {
        std::vector<bool> starts;
        const char* runs;
        std::vector<std::string> log;  // up to the choice
    };
    const Case cases[] = {
        {{true, true, true}, "first", {"make 0", "start 0"}},
        {{false, true, true}, "second", {"make 0", "start 0", "drop 0", "make 1", "start 1"}},
        {{false, false, true},
         "third",
         {"make 0", "start 0", "drop 0", "make 1", "start 1", "drop 1", "make 2", "start 2"}},
        // None starts: the first runs, unstarted, and says why at its first window.
        {{false, false, false},
         "first",
         {"make 0", "start 0", "drop 0", "make 1", "start 1", "drop 1", "make 2", "start 2", "drop 2", "make 0"}},
    };
    for (const Case& c : cases) {
        g_log.clear();
        g_starts = c.starts;
        ViewOptions view;
        view.scale = 3;
        const LiveBackend live = StartLiveBackend(ROWS, view);
        EXPECT_STREQ(live.name, c.runs);
        EXPECT_EQ(g_log, c.log) << c.runs;
        ASSERT_NE(live.backend, nullptr);
        EXPECT_EQ(static_cast<const FakeBackend&>(*live.backend).Scale(), 3) << "the view options reach the back end";
    }
}

}  // namespace
