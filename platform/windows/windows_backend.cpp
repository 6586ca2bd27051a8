// Part of the program file, so that the back end is chosen before WinMain
// runs, as a process entry chooses it on the other builds.
#include "windows_backend.h"

namespace {

const bool g_chosen = [] {
    UseVideoOutput(&WindowsVideoOutput());
    UseSoundDevice(&WaveOutSoundDevice());
    return true;
}();

}  // namespace
