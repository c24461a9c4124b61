#pragma once

// Baked pages: once a vector page is laid out and the reader has stopped turning, its content
// (and its markers layer) is drawn once into images that later frames draw instead of the
// outlines. One cache of the newest 4 image pairs serves every page view, so going back to a
// page just seen shows it at once. Images are shared by reference (QImage), so a view keeps
// showing its images after the cache evicted them, and either side lets go of its own handle.
// UI thread, except renderBake, which runs on copies in a worker.

#include "core/async/clock.h"
#include "core/ui/frame_scheduler.h"
#include "features/mushaf/presentation/widgets/layout/vector_page_layout.h"
#include "features/mushaf/presentation/widgets/page/page_painting.h"
#include "features/mushaf/presentation/widgets/page/page_turning.h"

#include <QColor>
#include <QFuture>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

namespace norvex {

class PageStore;

struct BakedImages {
    QImage content;
    QImage markers;  // null without a markers layer
    // With a paper: `content` is the ink laid on it (opaque, copied row by row when drawn), and
    // `inkAlpha` the ink's coverage, from which the ink alone comes back where something lies
    // under it (bakedInk). Without: `content` is the ink alone.
    std::optional<QColor> paper;
    QImage inkAlpha;
};

// The ink alone (premultiplied) of `pixels` of a bake made on paper, within a level of what was
// laid on the paper.
QImage bakedInk(const BakedImages& images, const QRect& pixels);

class BakedPageCache {
public:
    static constexpr int kMaxEntries = 4;

    static BakedPageCache& instance();

    // The images under the key, which becomes the most recent entry; none on a miss.
    std::optional<BakedImages> take(const QString& key);
    // Stores the images as the most recent entry (replacing one under the same key) and lets go
    // of the least recently used beyond the limit.
    void store(const QString& key, BakedImages images);

    // The keys, least recently used first.
    QStringList keys() const;
    void clear();

private:
    QList<std::pair<QString, BakedImages>> entries_;
};

// The process-unique serial of a page store, leading every bake key.
quint64 pageStoreSerial(const PageStore& store);

// Waits until page turns have settled: at once when not turning and nothing turned within the
// last second; otherwise until turning ends and frames go quiet, never beyond 2 seconds. The
// future is cancelled when `context` goes first.
QFuture<void> waitForQuietPages(QObject* context, PageTurning& turning, FrameScheduler& frames);

// What one bake renders: plain copies, safe to hand to a worker.
struct BakeJob {
    VectorPageLayout layout;
    QSet<int> enlargedLines;
    ContentDrawing content;
    std::optional<MarkersDrawing> markers;
    double ratio = 1.0;
    std::optional<QColor> paper;  // the page's own ground, laid under the ink
};

// The threads a bake draws on at once: as many as there are cores, at most kMaxBakeWorkers.
inline constexpr int kMaxBakeWorkers = 4;
int bakeWorkers();

// The content (and markers) drawn through the layout into images of ceil(width × ratio) by
// ceil(height × ratio) pixels, by `workers` threads at once (one for a drawing in the picture
// form), the same pixels as one painter over the whole image; each thread draws copies of the
// drawings of its own, so frames may draw the originals meanwhile. A layout without area gives
// null images.
BakedImages renderBake(const BakeJob& job, int workers = bakeWorkers());

}  // namespace norvex
