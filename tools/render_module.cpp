// Plays a module through libopenmpt into a WAV file, to listen to it and to
// measure it (e.g. with `sox out.wav -n stat`).
//
//   render_module <module> <output.wav> [times]
//
// Prints what the loader says and the module's shape; renders the whole
// song `times` times over (default 1) as 16-bit stereo at 44100 Hz.
// Samples beyond full scale are clipped and counted.
#include <libopenmpt/libopenmpt.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

// Sets the render speed, the rates in the WAV header and the printed length together, so the three
// can't drift apart.
const int RATE = 44100;

// Emits the low byte first whatever the host's byte order: 44100 (0xAC44) in 4 bytes goes out as
// 44 AC 00 00. Keep bytes at 4 or less, the width of v.
void PutLe(std::ostream& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Each element of frames is one sample, left and right alternating, so a stereo pair takes two
// elements and four bytes.
void WriteWav(std::ostream& out, const std::vector<std::int16_t>& frames)
{
    const auto dataBytes = static_cast<std::uint32_t>(frames.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data chunk's header make 36.
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 2, 2);
    PutLe(out, RATE, 4);
    PutLe(out, RATE * 4, 4);
    PutLe(out, 4, 2);
    PutLe(out, 16, 2);
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : frames)
        PutLe(out, static_cast<std::uint16_t>(s), 2);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s <module> <output.wav> [times]\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int times = argc == 4 ? std::atoi(argv[3]) : 1;
    // Also turns away text that isn't a number, for which atoi gives 0.
    if (times < 1) {
        std::fprintf(stderr, "times must be 1 or more\n");
        return 2;
    }
    try {
        std::ostringstream log;
        openmpt::module mod(data, log);
        std::cout << "loader says: " << (log.str().empty() ? "nothing\n" : "\n" + log.str());
        std::cout << "title: " << mod.get_metadata("title") << "\n"
                  << "channels: " << mod.get_num_channels() << "\n"
                  << "patterns: " << mod.get_num_patterns() << "\n"
                  << "orders: " << mod.get_num_orders() << "\n"
                  << "duration: " << mod.get_duration_seconds() << " s\n";

        // Counts the repeats after the first pass, so 3 times becomes 2. A negative count would
        // mean endless looping, which the check on times rules out.
        mod.set_repeat_count(times - 1);
        std::vector<float> block(2 * 1024);
        std::vector<std::int16_t> frames;
        long clipped = 0;
        float peak = 0;
        for (;;) {
            const std::size_t count = mod.read_interleaved_stereo(RATE, block.size() / 2, block.data());
            if (count == 0)
                break;
            // The last block can be short, so go by count; the rest of the buffer isn't part of
            // this read.
            for (std::size_t i = 0; i < 2 * count; ++i) {
                float v = block[i];
                float magnitude = v < 0 ? -v : v;
                // Peak is taken before limiting and can therefore exceed 1.0, showing how far to
                // turn the level down.
                if (magnitude > peak)
                    peak = magnitude;
                if (magnitude > 1.0f)
                    ++clipped;
                float s = v * 32767.0f;
                // Limit before the cast, since converting an out-of-range float to int16_t is
                // undefined: 1.5 scales to 49150.5 and is stored as 32767.
                frames.push_back(static_cast<std::int16_t>(s > 32767.0f ? 32767.0f : s < -32768.0f ? -32768.0f : s));
            }
        }
        std::cout << "rendered: " << frames.size() / 2 / static_cast<double>(RATE) << " s, peak " << peak
                  << ", clipped samples " << clipped << "\n";
        std::ofstream out(argv[2], std::ios::binary);
        WriteWav(out, frames);
        if (!out) {
            std::perror(argv[2]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
