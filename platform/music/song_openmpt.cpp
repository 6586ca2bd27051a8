// Songs on libopenmpt: loading, freeing and rendering them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <libopenmpt/libopenmpt.h>

#include "song.h"
#include "song_loading.h"
#include "startup/head_start.h"

struct FMUSIC_MODULE {
    openmpt_module* module;
};

namespace {

// A module of the given bytes, or null. A broken file must not print
// anything: the loader's messages go nowhere. The song is played from its
// start and only ever rewound to it, so the sub-songs need not be worked out
// ahead for seeking.
openmpt_module* CreateModule(const void* bytes, std::size_t size)
{
    const openmpt_module_initial_ctl ctls[] = {{"load.skip_subsongs_init", "1"}, {nullptr, nullptr}};
    return openmpt_module_create_from_memory2(bytes, size, openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
                                              nullptr, nullptr, nullptr, ctls);
}

// The library builds its tables with the first module it is given, even one
// it turns down; a few bytes of nothing are turned down at once.
HeadStart g_preparation;

void CreateNothing()
{
    const unsigned char nothing[4] = {};
    if (openmpt_module* module = CreateModule(nothing, sizeof nothing))
        openmpt_module_destroy(module);
}

constexpr std::size_t MAX_SONG_BYTES = 64u * 1024 * 1024;

// The size the file says it has, or 0 when it does not say (a pipe, a
// device). Only a hint: the file may change while it is read.
std::size_t SizeHint(std::FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return 0;
    }
    const long size = std::ftell(file);
    std::rewind(file);
    return size > 0 ? static_cast<std::size_t>(size) : 0;
}

// The whole file, or false when it cannot be read or is larger than
// MAX_SONG_BYTES. The size hint only sets the first buffer: reading goes on
// to the end or past the limit, so a pipe, a device or a growing file cannot
// slip by.
bool ReadSongFile(const char* name, std::vector<unsigned char>& bytes)
{
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr) {
        return false;
    }
    const std::size_t hint = SizeHint(file);
    std::size_t have = 0;
    if (hint <= MAX_SONG_BYTES) {
        // One byte more than the hint, to notice a file longer than it said.
        bytes.resize(std::max<std::size_t>(hint + 1, 64 * 1024));
        for (;;) {
            if (have == bytes.size()) {
                if (have > MAX_SONG_BYTES) {
                    break;
                }
                bytes.resize(std::min(2 * have, MAX_SONG_BYTES + 1));
            }
            const std::size_t got = std::fread(bytes.data() + have, 1, bytes.size() - have, file);
            if (got == 0) {
                break;
            }
            have += got;
        }
    }
    const bool ok = hint <= MAX_SONG_BYTES && std::ferror(file) == 0 && have <= MAX_SONG_BYTES;
    std::fclose(file);
    bytes.resize(have);
    return ok;
}

// Whether the order list names a pattern with rows in it: a file cut off
// inside its patterns loads with none, and has nothing to play. Asked instead
// of the song's duration, which walks the whole song, a large part of the
// time to the first frame.
bool HasRowsToPlay(openmpt_module* module)
{
    const std::int32_t orders = openmpt_module_get_num_orders(module);
    const std::int32_t patterns = openmpt_module_get_num_patterns(module);
    for (std::int32_t order = 0; order < orders; ++order) {
        const std::int32_t pattern = openmpt_module_get_order_pattern(module, order);
        if (pattern >= 0 && pattern < patterns && openmpt_module_get_pattern_num_rows(module, pattern) > 0)
            return true;
    }
    return false;
}

}  // namespace

void PrepareSongLoading()
{
    g_preparation.Start(CreateNothing);
}

void FinishSongLoadingPreparation()
{
    g_preparation.Wait();
}

FMUSIC_MODULE* LoadSong(const char* name)
{
    g_preparation.Wait();
    std::vector<unsigned char> bytes;
    if (!ReadSongFile(name, bytes)) {
        return nullptr;
    }
    openmpt_module* module = CreateModule(bytes.data(), bytes.size());
    if (module == nullptr) {
        return nullptr;
    }
    if (!HasRowsToPlay(module)) {
        openmpt_module_destroy(module);
        return nullptr;
    }
    openmpt_module_set_repeat_count(module, -1);
    // libopenmpt's default dither draws on a random seed; without it the same
    // song mixes to the same samples every time, which a capture relies on.
    openmpt_module_ctl_set_integer(module, "dither", 0);
    return new FMUSIC_MODULE{module};
}

void FreeSong(FMUSIC_MODULE* song)
{
    openmpt_module_destroy(song->module);
    delete song;
}

std::size_t MixSong(FMUSIC_MODULE* song, int rate, std::int16_t* out, std::size_t frames)
{
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t got =
            openmpt_module_read_interleaved_stereo(song->module, rate, frames - done, out + 2 * done);
        if (got == 0) {
            break;
        }
        done += got;
    }
    return done;
}

void RewindSong(FMUSIC_MODULE* song)
{
    openmpt_module_set_position_seconds(song->module, 0.0);
}
