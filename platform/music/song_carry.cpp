#include "song_carry.h"

#include <string>

#include <fmod.h>

#include "song.h"

namespace {

// The file of the song to carry into the next run, asked for while this run
// ends; the song, kept playing through the run's stop, free and close, with
// the file it came from; and the song once the next run has loaded that file
// again, until it plays it.
std::string g_carryFile;
FMUSIC_MODULE* g_carried = nullptr;
std::string g_carriedFrom;
FMUSIC_MODULE* g_resumed = nullptr;

}  // namespace

void CarrySongIntoNextRun(const char* file)
{
    g_carryFile = file ? file : "";
    if (!file && g_carried)
        FSOUND_Close();
}

bool SongCarryAsked()
{
    return !g_carryFile.empty();
}

bool CarrySong(FMUSIC_MODULE* playing)
{
    if (g_carryFile.empty())
        return false;
    g_carried = playing;
    g_carriedFrom = g_carryFile;
    return true;
}

FMUSIC_MODULE* TakeUpCarriedSong(const char* file)
{
    if (!g_carried || g_carriedFrom != file)
        return nullptr;
    g_resumed = g_carried;
    g_carried = nullptr;
    return g_resumed;
}

bool ResumeCarriedSong(FMUSIC_MODULE* song)
{
    if (song != g_resumed)
        return false;
    g_resumed = nullptr;
    return true;
}

void ForgetCarriedSong(FMUSIC_MODULE* song)
{
    if (song == g_resumed)
        g_resumed = nullptr;
}

bool CarryThroughClose()
{
    const bool asked = !g_carryFile.empty();
    g_carryFile.clear();
    if (g_carried && asked)
        return true;
    if (g_carried) {
        // The run it was carried into never took it up.
        FreeSong(g_carried);
        g_carried = nullptr;
    }
    g_resumed = nullptr;
    return false;
}
