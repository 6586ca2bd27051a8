// What the x86-64 processor running the program offers beyond SSE2, for the
// kernel lists of the fractal and the cross-fade. Asked of the processor
// itself, so a kernel built for AVX2 or AVX-512 runs only where it can.
#pragma once

inline bool HasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

// AVX-512 F and DQ, the two the fractal's kernel is built for.
inline bool HasAvx512()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
}
