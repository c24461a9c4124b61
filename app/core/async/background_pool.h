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

}  // namespace norvex
