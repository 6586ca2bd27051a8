/*
 * Starts the graphics object once and keeps rewriting one file named after the process id,
 * aborting if either fails.
 */
#include "fuzz_input.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include <testing/display_choice.h>

#include "headless_display.h"

void StartFuzzDisplay()
{
    if (g_gfx)
        return;
    UseDisplayForTesting(TestDisplay::Capture);
    if (!StartHeadlessGraphics(DefWindowProcA, "fuzz")) {
        std::fprintf(stderr, "fuzz: no display, not even SDL's dummy one\n");
        std::abort();
    }
}

const std::string& InputFile(const std::uint8_t* data, std::size_t size)
{
    // In memory where the system offers it: every input is written once.
    static const std::string s_path = (access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::string("/tmp")) +
                                      "/intro-fuzz-" + std::to_string(getpid());
    // Opening with "wb" empties the file, so a short input keeps no tail of a longer one before
    // it.
    std::FILE* file = std::fopen(s_path.c_str(), "wb");
    if (!file || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", s_path.c_str());
        std::abort();
    }
    // Registered after s_path is built, so at exit the handler runs before that string is
    // destroyed.
    static const bool s_removeAtExit = std::atexit([] { std::remove(s_path.c_str()); }) == 0;
    (void)s_removeAtExit;
    return s_path;
}
