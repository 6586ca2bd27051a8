// The module as the program plays it: FMUSIC_LoadSong, then a few seconds of
// mixing on a device with no thread of its own.
#include <cstdint>
#include <vector>

#include <fmod.h>
#include <testing/music_probe.h>

#include "fuzz_input.h"

namespace {

constexpr int MIX_SECONDS = 3;
constexpr int BLOCK_FRAMES = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FMUSIC_MODULE* song = FMUSIC_LoadSong(InputFile(data, size).c_str());
    if (!song)
        return 0;
    UseThreadlessSoundDeviceForTesting(true);
    FSOUND_Init(44100, 32, 0);
    FMUSIC_PlaySong(song);
    std::vector<std::int16_t> block(2 * BLOCK_FRAMES);
    for (int done = 0; done < MIX_SECONDS * 44100; done += BLOCK_FRAMES)
        MusicProbeMix(block.data(), BLOCK_FRAMES);
    FMUSIC_StopSong(song);
    FMUSIC_FreeSong(song);
    FSOUND_Close();
    return 0;
}
