#pragma once

// The threads the program's own background work runs on: loads, decodes, bakes, file work.
//
// Qt's raster engine splits large fills and image conversions over QThreadPool::globalInstance()
// and the UI thread waits for those pieces inside a paint. Work of ours queued on that pool would
// stand in front of them, so a page bake or a scan decode started during a page turn held the
// turn's frames back by as long as it ran. Our work has a pool of its own; the global one is left
// to Qt's painting and to the few per-frame splits of ours that a frame waits for.

class QThreadPool;

namespace norvex {

// Created on first use; waited for when the application object goes, as the global pool is.
QThreadPool* backgroundPool();

// The program runs its background work below the UI's priority: the rows of a turn's frame are
// drawn on Qt's pool, and a helper pre-empted mid-band by a bake or a compile on the same core
// held the frame for milliseconds. The program's entry turns this on; tests leave it off, so
// that background work they wait for keeps its share of a busy machine.
void runBackgroundWorkLow();
// Called first by each piece of background work: puts its thread at the low priority once it
// is asked for (nice 19 on Linux, the lowest thread priority elsewhere).
void takeBackgroundPriority();

}  // namespace norvex
