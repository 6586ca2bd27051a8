// Songs on libopenmpt: loading, freeing and rendering them.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <libopenmpt/libopenmpt.h>

#include "head_start.h"
#include "song.h"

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
// MAX_SONG_BYTES, with why in words when asked. The size hint only sets the
// first buffer: reading goes on to the end or past the limit, so a pipe, a
// device or a growing file cannot slip by.
bool ReadSongFile(const char* name, std::vector<unsigned char>& bytes, std::string* why = nullptr)
{
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr) {
        if (why)
            *why = std::string("it cannot be opened: ") + std::strerror(errno);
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
    const bool tooLarge = hint > MAX_SONG_BYTES || have > MAX_SONG_BYTES;
    const bool ok = !tooLarge && std::ferror(file) == 0;
    if (!ok && why)
        *why = tooLarge ? "it is larger than " + std::to_string(MAX_SONG_BYTES >> 20) + " MiB" : "it cannot be read";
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

void KeepLogLine(const char* message, void* user)
{
    if (message && *message)
        static_cast<std::vector<std::string>*>(user)->push_back(message);
}

std::string Metadata(openmpt_module* module, const char* key)
{
    const char* value = openmpt_module_get_metadata(module, key);
    std::string text = value ? value : "";
    openmpt_free_string(value);
    return text;
}

// Plays the song's end silently, at a low rate, and notes where it goes on.
void FindLoop(openmpt_module* module, SongFacts& facts)
{
    constexpr int RATE = 8000;
    constexpr std::size_t MOST_FRAMES = 60 * RATE;  // however far a seek may land from the end
    openmpt_module_set_repeat_count(module, 0);
    openmpt_module_ctl_set_text(module, "play.at_end", "continue");
    openmpt_module_set_position_seconds(module, std::max(0.0, facts.seconds - 1.0));
    std::vector<std::int16_t> scratch(2 * 1024);
    for (std::size_t played = 0; played < MOST_FRAMES;) {
        const std::size_t got = openmpt_module_read_interleaved_stereo(module, RATE, 1024, scratch.data());
        if (got == 0)
            break;
        played += got;
    }
    facts.loopOrder = openmpt_module_get_current_order(module);
    facts.loopRow = openmpt_module_get_current_row(module);
    facts.loopSeconds = openmpt_module_set_position_order_row(module, facts.loopOrder, facts.loopRow);
}

}  // namespace

SongFacts InspectSong(const char* name)
{
    SongFacts facts;
    g_preparation.Wait();
    std::vector<unsigned char> bytes;
    if (!ReadSongFile(name, bytes, &facts.why))
        return facts;
    int error = 0;
    const char* message = nullptr;
    openmpt_module* module =
        openmpt_module_create_from_memory2(bytes.data(), bytes.size(), KeepLogLine, &facts.warnings,
                                           openmpt_error_func_ignore, nullptr, &error, &message, nullptr);
    if (module == nullptr) {
        facts.why =
            std::string("libopenmpt does not read it as a module") + (message ? std::string(" (") + message + ")" : "");
        openmpt_free_string(message);
        return facts;
    }
    openmpt_free_string(message);
    facts.read = true;
    facts.type = Metadata(module, "type");
    facts.typeName = Metadata(module, "type_long");
    facts.title = Metadata(module, "title");
    facts.seconds = openmpt_module_get_duration_seconds(module);
    facts.channels = openmpt_module_get_num_channels(module);
    facts.subsongs = openmpt_module_get_num_subsongs(module);
    facts.allSubsongs = openmpt_module_get_selected_subsong(module) < 0;
    facts.loads = HasRowsToPlay(module);
    if (facts.loads)
        FindLoop(module, facts);
    else
        facts.why = "no order of it names a pattern with rows: there is nothing to play";
    openmpt_module_destroy(module);
    return facts;
}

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
