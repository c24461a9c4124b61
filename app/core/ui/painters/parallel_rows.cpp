#include "core/ui/painters/parallel_rows.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <vector>

namespace norvex {

void forEachRowBandInParallel(int rows, const std::function<void(int top, int bottom)>& band) {
    if (rows <= 0) return;
    const int threads = std::clamp(QThread::idealThreadCount(), 1, 8);
    if (threads == 1 || rows < kParallelMinRows) {
        band(0, rows);
        return;
    }
    const int bands = std::min(threads * 4, std::max(1, rows / 16));
    const int per = (rows + bands - 1) / bands;
    std::vector<int> starts;
    for (int s = 0; s < rows; s += per) starts.push_back(s);
    // The waiting thread takes bands not yet started itself (Qt's wait runs queued work).
    QtConcurrent::blockingMap(starts, [&](int start) { band(start, std::min(rows, start + per)); });
}

}  // namespace norvex
