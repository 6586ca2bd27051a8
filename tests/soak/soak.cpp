// The whole presentation for many frames, the page turning back and forth
// every 50, in the sample release, on a host with no display. Checks that
// memory stays flat after the first 1,000 frames and that nothing made is
// left alive at the end.
//
//   soak [frames] [--no-resident]   (default 100000 frames; at least 2000)
//
// Prints the resident set at frame 1,000 and at the last frame; exits 1 when
// it grew by more than 1 MiB between them or anything was left alive.
// --no-resident leaves the resident set out of the verdict, for runs under
// valgrind, whose own bookkeeping grows with the program's.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include <testing/gdi_counters.h>
#include <testing/scripted_run.h>

#include "demo.h"

namespace {

const long MAX_GROWTH_KB = 1024;
const int FPS = 50;
const int TURN_EVERY = 50;  // frames

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 100000;
    const bool judgeResident = !(argc > 2 && std::string(argv[2]) == "--no-resident");
    if (frames < 2000) {
        std::fprintf(stderr, "soak: at least 2000 frames\n");
        return 2;
    }
    if (chdir(DATA_DIR) != 0) {
        std::perror(DATA_DIR);
        return 1;
    }
    long at1000 = 0;
    long atEnd = 0;
    ScriptedRun run;
    run.frames = frames;
    run.fps = FPS;
    // Right, Right, Left, Left, ...: pages 1, 2, 3, 2, 1, 2, ...
    for (int turn = 0; turn * TURN_EVERY < frames; ++turn)
        run.keys.push_back({turn * TURN_EVERY * 1000 / FPS, static_cast<UINT>(turn % 4 < 2 ? VK_RIGHT : VK_LEFT)});
    run.afterFrame = [&](int frame) {
        if (frame == 999)
            at1000 = ResidentKb();
        if (frame == frames - 1)
            atEnd = ResidentKb();
    };
    const int code = RunScriptedForTesting(run);

    const int fonts = LiveFontObjectsForTesting();
    const int contexts = LiveDeviceContextsForTesting();
    const bool released = g_gfx == nullptr && g_textLayer == nullptr && g_artwork == nullptr && g_fadeFrom == nullptr &&
                          g_fractal == nullptr && g_pages[0] == nullptr && g_pages[1] == nullptr &&
                          g_pages[2] == nullptr && g_song == nullptr;
    std::printf("frames: %d, exit code %d\n", frames, code);
    std::printf("resident: %ld KiB at frame 1000, %ld KiB at frame %d (%+ld KiB)\n", at1000, atEnd, frames,
                atEnd - at1000);
    std::printf("left alive: %d fonts, %d device contexts, graphics object and surfaces %s\n", fonts, contexts,
                released ? "released" : "NOT released");
    const bool flat = !judgeResident || atEnd - at1000 <= MAX_GROWTH_KB;
    const bool ok = code == 0 && flat && fonts == 0 && contexts == 0 && released;
    std::printf("%s\n", ok ? "soak passed" : "soak FAILED");
    return ok ? 0 : 1;
}
