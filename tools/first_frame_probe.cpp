// Measures how long the intro takes from its start to its first frame:
// preloaded into it (LD_PRELOAD), it notes the time of SDL_RenderPresent
// calls and prints, at the Nth, the time since INTRO_T0 (nanoseconds of
// CLOCK_REALTIME taken just before the intro was started, as `date +%s%N`
// gives it) to standard error.
//
//   INTRO_T0=$(date +%s%N) INTRO_PRESENT=2 LD_PRELOAD=.../libfirst_frame_probe.so readme-intro
//
// The intro's first present fills the window with its class brush; the
// second shows the first frame. With INTRO_EXIT_AFTER set the intro leaves
// right after it, so that a profiler sees the start alone.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer)
{
    using Present = void (*)(SDL_Renderer*);
    static const Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static int presents = 0;
    real(renderer);
    const char* wanted = std::getenv("INTRO_PRESENT");
    if (++presents != (wanted ? std::atoi(wanted) : 2))
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const char* t0 = std::getenv("INTRO_T0");
    if (!t0)
        return;
    const long long elapsed = (static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec) - std::atoll(t0);
    std::fprintf(stderr, "first frame after %.1f ms\n", static_cast<double>(elapsed) / 1e6);
    // For profiling the start alone: leave at once.
    if (std::getenv("INTRO_EXIT_AFTER"))
        std::_Exit(0);
}
