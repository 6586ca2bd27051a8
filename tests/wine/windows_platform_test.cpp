// The Windows back end on Windows (or Wine): the graphics class's contract on
// whichever surface store started (wine_smoke.sh runs this once on DirectDraw
// and once on GDI), the exported accessors, and the music calls on
// libopenmpt. Run in a folder holding make_png_fixtures.py's files and
// chiptune2.it.
#include <windows.h>

#include <fmod.h>

#include <gtest/gtest.h>

#include "surface_contract.h"
#include "vorgfx.h"

namespace {

void UseTheStoreThatStarts()
{
}

const StoreUnderTest STORES[] = {{"windows", UseTheStoreThatStarts, UseTheStoreThatStarts}};

}  // namespace

std::string ContractFixture(const std::string& name)
{
    return name;
}

INSTANTIATE_TEST_SUITE_P(WindowsStores, SurfaceContract,
                         testing::Combine(testing::ValuesIn(STORES), testing::ValuesIn(ContractCases())),
                         ContractCaseName);

namespace {

TEST(WindowsExports, TheAccessorsAreExportedAndReadTheObject)
{
    ASSERT_NE(ContractWindow(), nullptr);
    VorGFX gfx(640, 480, 16, 1, 2);
    HMODULE self = GetModuleHandleA(nullptr);
    auto bpp = reinterpret_cast<BYTE (*)(const VorGFX*)>(reinterpret_cast<void*>(GetProcAddress(self, "GetBpp")));
    auto x = reinterpret_cast<WORD (*)(const VorGFX*)>(reinterpret_cast<void*>(GetProcAddress(self, "GetScreenX")));
    auto y = reinterpret_cast<WORD (*)(const VorGFX*)>(reinterpret_cast<void*>(GetProcAddress(self, "GetScreenY")));
    ASSERT_TRUE(bpp && x && y);
    EXPECT_EQ(bpp(&gfx), 16);
    EXPECT_EQ(x(&gfx), 640);
    EXPECT_EQ(y(&gfx), 480);
    EXPECT_EQ(x(nullptr), 0);
}

TEST(WindowsMusic, LoadsTheModuleAndRefusesWhatIsNotOne)
{
    FMUSIC_MODULE* song = FMUSIC_LoadSong("chiptune2.it");
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(FMUSIC_LoadSong("missing.it"), nullptr);
    EXPECT_EQ(FMUSIC_LoadSong("bad_text.png"), nullptr);
    EXPECT_EQ(FMUSIC_LoadSong(nullptr), nullptr);

    // With a device the song plays; without one (a headless Wine) nothing
    // does, and every call still answers.
    const bool device = FSOUND_Init(44100, 32, 0) != 0;
    EXPECT_EQ(FMUSIC_PlaySong(song) != 0, device);
    EXPECT_EQ(FMUSIC_IsPlaying(song) != 0, device);
    EXPECT_TRUE(FMUSIC_StopSong(song));
    EXPECT_FALSE(FMUSIC_IsPlaying(song));
    EXPECT_TRUE(FMUSIC_FreeSong(song));
    FSOUND_Close();
    FSOUND_Close();
}

}  // namespace
