#pragma once

// Frame benchmarks run a fixed number of frames when NORVEX_BENCH_FRAMES=N is set, so that the
// instruction counts (valgrind --tool=callgrind) of two runs of N and M frames tell one frame's
// count apart from the set-up; otherwise `minTime` seconds' worth (none: the library's choice).

#include <QtGlobal>

#include <benchmark/benchmark.h>

namespace norvex::bench {

inline void fixedFramesOr(benchmark::internal::Benchmark* b, double minTime) {
    const int frames = qEnvironmentVariableIntValue("NORVEX_BENCH_FRAMES");
    if (frames > 0)
        b->Iterations(frames);
    else if (minTime > 0)
        b->MinTime(minTime);
}

}  // namespace norvex::bench
