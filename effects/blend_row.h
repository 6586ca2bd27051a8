// One row of the cross-fade, the work of CrossFade, on as many lanes as the
// processor has. Pixels are RGB565; each channel is widened to 8 bits by bit
// replication (as the graphics library's GetPixel16 reads it), blended as
// to * weight + from * (1 - weight) in double precision, truncated toward
// zero, and cut back to its field (as PutPixel16 writes it). Every lane
// performs the same IEEE operations, so all kernels give the same pixels.
#pragma once

#include <cstdint>
#include <vector>

// dst[i] = the blend of to[i] and from[i] for i < n; black in both gives
// black.
using BlendRowKernel = void (*)(const std::uint16_t* to, const std::uint16_t* from, std::uint16_t* dst, int n,
                                double weight);

struct BlendKernel {
    const char* name;
    BlendRowKernel run;
};

// One channel: to * weight + from * (1 - weight) in double precision,
// truncated toward zero; only the low 8 bits count.
std::uint8_t BlendChannel(std::uint8_t to, std::uint8_t from, double weight);

// One pixel after the other.
void BlendRowScalar(const std::uint16_t* to, const std::uint16_t* from, std::uint16_t* dst, int n, double weight);

// The kernels this processor can run, the plain one first and the fastest
// last. The build supplies the list for its processor family.
const std::vector<BlendKernel>& BlendKernels();

// The fastest of them, chosen once.
inline BlendRowKernel BestBlendKernel()
{
    static const BlendRowKernel s_best = BlendKernels().back().run;
    return s_best;
}
