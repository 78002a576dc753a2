#pragma once

// Marks a hot loop that is compiled twice, for any x86-64 and for processors with AVX2 and FMA. The right one
// is chosen when the program starts. Such a function must not throw.
#if defined(__x86_64__) && defined(__GLIBC__) && !defined(__clang__) && __GNUC__ >= 12
#define WIDE_INSTRUCTIONS [[gnu::target_clones("arch=x86-64-v3", "default"), gnu::flatten]]
#else
#define WIDE_INSTRUCTIONS
#endif
