// --watch in-process: which saves the folder watch counts, and how often, and
// how the watch host ends a run and keeps its window for the next.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>

#include "files/folder_watch.h"
#include "watch/watch_host.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class Folder {
public:
    Folder()
    {
        char pattern[] = "/tmp/intro-watch-test-XXXXXX";
        if (mkdtemp(pattern))
            m_path = pattern;
    }
    ~Folder()
    {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// How many times the watch says so within the time given, asked as a loop
// asks it, every few milliseconds; the files it names, to *saved.
int ChangesWithin(FolderWatch& watch, std::chrono::milliseconds time, std::vector<std::string>* saved = nullptr)
{
    int changes = 0;
    for (const auto end = Clock::now() + time; Clock::now() < end;) {
        changes += watch.Changed(saved);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return changes;
}

const std::vector<std::string> NAMES = {"pelgar2.txt", "artwork.png", "chiptune2.it"};

// Long enough for a burst to count on a loaded machine; the burst's own
// quiet time is what is under test.
constexpr std::chrono::milliseconds SETTLE = FolderWatch::QUIET * 10;

TEST(FolderWatch, EachWayOfSavingAWatchedFileCountsOnceWhenTheFolderGoesQuiet)
{
    const struct {
        const char* how;
        void (*save)(const Folder&);
        const char* file;
    } cases[] = {
        {"written in place, in pieces",
         [](const Folder& f) {
             std::ofstream out(f / "pelgar2.txt");
             for (int i = 0; i < 5; ++i) {
                 out << "line " << i << "\r\n" << std::flush;
                 std::this_thread::sleep_for(FolderWatch::QUIET / 5);
             }
         },
         "pelgar2.txt"},
        {"renamed into place",
         [](const Folder& f) {
             Write(f / ".artwork.png.swp", "png");
             fs::rename(f / ".artwork.png.swp", f / "artwork.png");
         },
         "artwork.png"},
        {"made anew", [](const Folder& f) { Write(f / "chiptune2.it", "IMPM"); }, "chiptune2.it"},
        {"removed", [](const Folder& f) { fs::remove(f / "pelgar2.txt"); }, "pelgar2.txt"},
    };
    Folder folder;
    Write(folder / "pelgar2.txt", "text");
    FolderWatch watch;
    std::string error;
    ASSERT_TRUE(watch.Start(folder.Path(), NAMES, &error)) << error;
    for (const auto& c : cases) {
        c.save(folder);
        std::vector<std::string> saved;
        EXPECT_EQ(ChangesWithin(watch, SETTLE, &saved), 1) << c.how;
        EXPECT_EQ(saved, std::vector<std::string>{c.file}) << c.how << ": the file saved, and only it";
    }
}

TEST(FolderWatch, OtherFilesOfTheFolderAreNotLookedAt)
{
    Folder folder;
    FolderWatch watch;
    std::string error;
    ASSERT_TRUE(watch.Start(folder.Path(), NAMES, &error)) << error;
    Write(folder / "notes.txt", "not the readme");
    Write(folder / "pelgar2.txt~", "a backup");
    fs::create_directory(folder / "artwork.png.d");
    EXPECT_EQ(ChangesWithin(watch, SETTLE), 0);
}

TEST(FolderWatch, AFolderThatIsNoneIsNotWatched)
{
    Folder folder;
    Write(folder / "file", "not a folder");
    for (const std::string& path : {folder / "missing", folder / "file"}) {
        FolderWatch watch;
        std::string error;
        EXPECT_FALSE(watch.Start(path, NAMES, &error)) << path;
        EXPECT_FALSE(error.empty()) << path;
        EXPECT_FALSE(watch.Changed());
    }
}

// A host that hands out numbered windows and records what is done to them.
class RecordingHost : public Host {
public:
    HostWindow* MakeWindow(const std::string&, int, int, int, int, bool) override
    {
        return reinterpret_cast<HostWindow*>(++made);
    }
    void ShowWindow(HostWindow*, bool) override {}
    void PaintWindow(HostWindow* window, COLORREF) override { painted.push_back(window); }
    void RaiseWindow(HostWindow*) override {}
    void DestroyWindow(HostWindow* window) override { destroyed.push_back(window); }
    bool NextEvent(HostEvent* event) override
    {
        if (keys.empty())
            return false;
        *event = HostEvent();
        event->virtualKey = keys.front();
        event->down = true;
        keys.erase(keys.begin());
        return true;
    }
    bool ScreenSize(int*, int*) override { return false; }

    std::uintptr_t made = 0;
    std::vector<HostWindow*> painted;
    std::vector<HostWindow*> destroyed;
    std::vector<int> keys;
};

// Asks as the program's loop does until the host has nothing more; the
// events it gave.
std::vector<HostEvent> Drain(Host& host)
{
    std::vector<HostEvent> events;
    for (HostEvent event; host.NextEvent(&event);)
        events.push_back(event);
    return events;
}

// Waits, as the program's loop would, for the close the host asks for.
bool CloseAsked(Host& host)
{
    for (const auto end = Clock::now() + SETTLE; Clock::now() < end;) {
        for (const HostEvent& event : Drain(host))
            if (event.kind == HostEvent::Kind::Close && event.window == nullptr)
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// A watched folder and the watch's host over a recording one.
class WatchHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(watch.Start(folder.Path(), NAMES, &error)) << error;
    }

    Folder folder;
    FolderWatch watch;
    RecordingHost live;
    WatchHost host{live, watch, "chiptune2.it"};
};

TEST_F(WatchHostTest, ASaveEndsTheRunOnceAndTheNextRunGetsTheSameWindowUnerased)
{
    HostWindow* const window = host.MakeWindow("intro", 0, 0, 640, 480, true);
    host.PaintWindow(window, 0);
    live.keys = {VK_RIGHT, VK_LEFT};
    EXPECT_EQ(Drain(host).size(), 2u) << "the viewer's keys pass through";

    Write(folder / "pelgar2.txt", "new text");
    ASSERT_TRUE(CloseAsked(host));
    EXPECT_TRUE(Drain(host).empty()) << "asked twice";
    host.DestroyWindow(window);
    EXPECT_TRUE(live.destroyed.empty()) << "the window went with the run";
    EXPECT_TRUE(host.TakeRestart());
    EXPECT_FALSE(host.TakeRestart());

    EXPECT_EQ(host.MakeWindow("intro", 0, 0, 640, 480, true), window);
    host.PaintWindow(window, 0);
    EXPECT_EQ(live.painted.size(), 1u) << "the kept window was erased, and its last frame lost";
    EXPECT_EQ(live.made, 1u);

    // A run the viewer ends takes its window with it.
    host.DestroyWindow(window);
    EXPECT_FALSE(host.TakeRestart());
    EXPECT_EQ(live.destroyed, std::vector<HostWindow*>{window});
}

// Escape and a save in the same moment: the viewer's Escape wins, and the
// window goes.
TEST_F(WatchHostTest, AViewerLeavingAsAFileIsSavedLeavesForGood)
{
    HostWindow* const window = host.MakeWindow("intro", 0, 0, 640, 480, true);

    Write(folder / "pelgar2.txt", "new text");
    live.keys = {VK_ESCAPE};
    EXPECT_FALSE(CloseAsked(host)) << "a run the viewer ends is ended by the program";
    host.DestroyWindow(window);
    EXPECT_FALSE(host.TakeRestart());
    EXPECT_EQ(live.destroyed, std::vector<HostWindow*>{window});
}

}  // namespace
