// FMUSIC_LoadSong on good, broken and oversized files.
#include <fmod.h>
#include <win32_types.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "music_test_module.h"

namespace {

// Writes module files, whole, damaged or padded, and checks whether FMUSIC_LoadSong gives a song
// or null. Cut, RandomBytes and Text make the contents, and Loads takes them through a temporary
// file, the load and the release. The size tests do those steps themselves, because they need a
// file stretched to the limit or a pipe with a writer at its other end. This constant is the
// largest size that must still load, 67108864 bytes.
constexpr std::size_t LIMIT = 64u * 1024 * 1024;

// The process id keeps test processes that run at the same time off each other's files. Within one
// process the leaf alone tells files apart, so a file must be removed before its name is used
// again.
std::string TempPath(const std::string& leaf)
{
    return ::testing::TempDir() + "music_load_" + leaf + "_" + std::to_string(getpid());
}

// Loads bytes from a temporary file; true when a song came back. The song is
// freed again so every case starts clean.
bool Loads(const std::string& leaf, const std::vector<std::uint8_t>& bytes)
{
    const std::string path = TempPath(leaf);
    EXPECT_TRUE(WriteBytes(path.c_str(), bytes));
    FMUSIC_MODULE* song = FMUSIC_LoadSong(path.c_str());
    std::remove(path.c_str());
    const bool loaded = song != nullptr;
    // Reached with null too when the load failed; that call just returns FALSE, as
    // CallsOnNoSongFail checks.
    FMUSIC_FreeSong(song);
    return loaded;
}

// Works on its own copy, so one good module can serve for several cuts. A length beyond the end
// would add zeros instead.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t length)
{
    bytes.resize(length);
    return bytes;
}

// The seed is fixed, so a failure comes back with the same bytes on the next run. The start text
// then overwrites the first bytes, without its terminator and never past count: "IMPM" replaces
// the first four.
std::vector<std::uint8_t> RandomBytes(std::size_t count, const char* start)
{
    std::mt19937 random(1234);
    std::vector<std::uint8_t> bytes(count);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(random());
    }
    for (std::size_t i = 0; start[i] != '\0' && i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(start[i]);
    }
    return bytes;
}

std::vector<std::uint8_t> Text(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace

TEST(MusicLoad, NoFileGivesNull)
{
    EXPECT_EQ(FMUSIC_LoadSong(nullptr), nullptr);
    EXPECT_EQ(FMUSIC_LoadSong(""), nullptr);
    EXPECT_EQ(FMUSIC_LoadSong("/nonexistent/chiptune2.it"), nullptr);
    EXPECT_EQ(FMUSIC_LoadSong(::testing::TempDir().c_str()), nullptr) << "a directory";
}

TEST(MusicLoad, UnreadableFileGivesNull)
{
    // Root may open a file whatever its mode, so the load would succeed and the test would prove
    // nothing.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    const std::string path = TempPath("unreadable");
    ASSERT_TRUE(WriteBytes(path.c_str(), BuildTestModule()));
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    EXPECT_EQ(FMUSIC_LoadSong(path.c_str()), nullptr);
    // Works in spite of mode 0, since removing a file takes write permission on its folder and not
    // on the file.
    std::remove(path.c_str());
}

TEST(MusicLoad, BrokenContentGivesNull)
{
    const std::vector<std::uint8_t> good = BuildTestModule();
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"magic only", Cut(good, 4)},
        {"header without orders", Cut(good, 0xC0)},
        {"cut inside the offset table", Cut(good, 0xC4)},
        {"cut inside the pattern header", Cut(good, TEST_MODULE_PATTERN_AT + 4)},
        {"random bytes", RandomBytes(4096, "")},
        {"random bytes after the magic", RandomBytes(4096, "IMPM")},
        {"text", Text("A readme, not a module.\r\n")},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Loads("broken", c.bytes)) << c.what;
    }
}

TEST(MusicLoad, WholeModulesLoad)
{
    const std::vector<std::uint8_t> good = BuildTestModule();
    std::vector<std::uint8_t> padded = good;
    padded.resize(good.size() + 1024 * 1024, 0);
    EXPECT_TRUE(Loads("good", good));
    EXPECT_TRUE(Loads("padded", padded)) << "bytes after the module are ignored";
    EXPECT_TRUE(Loads("short sample", Cut(good, good.size() - 8))) << "a cut sample plays what it has";
}

// A good module padded with zeros up to the size: only the size decides.
TEST(MusicLoad, SizeLimitIs64MiB)
{
    // The two sizes sit on either side of the edge: 67108864 bytes load, 67108865 do not.
    const struct {
        std::size_t size;
        bool loads;
    } cases[] = {{LIMIT, true}, {LIMIT + 1, false}};
    for (const auto& c : cases) {
        const std::string path = TempPath("huge");
        ASSERT_TRUE(WriteBytes(path.c_str(), BuildTestModule()));
        // Lengthening a file this way makes the added part read as zeros, with no need to build 64
        // MiB in memory and write it out.
        ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(c.size)), 0);
        FMUSIC_MODULE* song = FMUSIC_LoadSong(path.c_str());
        std::remove(path.c_str());
        EXPECT_EQ(song != nullptr, c.loads) << c.size << " bytes";
        FMUSIC_FreeSong(song);
    }
}

// A pipe tells no size up front: the limit must hold while reading.
TEST(MusicLoad, SizeLimitHoldsForAPipe)
{
    const struct {
        std::size_t size;
        bool loads;
    } cases[] = {{1024, true}, {LIMIT + 1, false}};
    for (const auto& c : cases) {
        const std::string path = TempPath("pipe");
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        std::vector<std::uint8_t> bytes = BuildTestModule();
        // Ignored before the writer starts: when the load gives up on the oversized case and
        // closes its end, the write then fails with an error instead of a signal.
        bytes.resize(c.size, 0);
        // The writer may find the reader gone; that must not end the process.
        const auto oldPipeHandler = std::signal(SIGPIPE, SIG_IGN);
        // Opening a pipe blocks until its other end is opened too, so writing and loading need a
        // thread each.
        std::thread writer([&] { WriteBytes(path.c_str(), bytes); });
        FMUSIC_MODULE* song = FMUSIC_LoadSong(path.c_str());
        // The writer uses path and bytes by reference and counts on the ignored signal, so it must
        // finish before the old handler returns and the loop's variables go.
        writer.join();
        std::signal(SIGPIPE, oldPipeHandler);
        std::remove(path.c_str());
        EXPECT_EQ(song != nullptr, c.loads) << c.size << " bytes";
        FMUSIC_FreeSong(song);
    }
}

// A caller whose load failed can go on using its null song: the calls return FALSE.
TEST(MusicLoad, CallsOnNoSongFail)
{
    EXPECT_EQ(FMUSIC_PlaySong(nullptr), FALSE);
    EXPECT_EQ(FMUSIC_IsPlaying(nullptr), FALSE);
    EXPECT_EQ(FMUSIC_StopSong(nullptr), FALSE);
    EXPECT_EQ(FMUSIC_FreeSong(nullptr), FALSE);
}
