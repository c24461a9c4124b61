#pragma once

// Per-frame raster work that the frame waits for, split over Qt's global thread pool in bands of
// rows. A frame's largest draws (a page turn's flap, a curl) cost several milliseconds on one
// thread; the rows of an image are independent, so the frame waits only for the slowest band.
// Rows cost very different amounts (a turn covers part of the page), so there are four times as
// many bands as threads, each thread taking the next band when it is done.

#include <functional>

namespace norvex {

// Runs `band(top, bottom)` over consecutive bands of the rows [0, rows) and returns when every
// band is done; with one thread, or fewer than `kParallelMinRows` rows, as one band on the
// calling thread. A band that throws leaves the others to be drawn; the first such exception is
// thrown once all are done.
void forEachRowBandInParallel(int rows, const std::function<void(int top, int bottom)>& band);

// The same, where each thread that takes a band first makes what its bands share (a painter,
// say) through `perThread`, which gives the band function that thread then calls for each band
// it takes. That function is let go before the call returns. Made once a thread rather than once
// a band, such things cost a few allocations a frame instead of dozens: allocations on several
// threads at once wait on each other's heap locks.
void forEachRowBandPerThread(int rows, const std::function<std::function<void(int top, int bottom)>()>& perThread);

inline constexpr int kParallelMinRows = 64;

}  // namespace norvex
