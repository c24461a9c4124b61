#pragma once

// The process-wide warm cache of image pages: the reading screen loads the pages about to be
// shown ahead of time, and the view of such a page takes its entry instead of loading again.
// At most 3 entries, oldest first out; an evicted entry's picture goes once its load is over
// (a view that took a copy keeps it: QImage is shared). A failed warm load is forgotten, so the
// next request loads again. UI thread only.

#include "features/mushaf/data/image_pages/image_page_data.h"

#include <QFuture>
#include <QList>

#include <functional>
#include <optional>

namespace norvex {

class ImagePageWarmCache {
public:
    static constexpr int kCapacity = 3;

    static ImagePageWarmCache& instance();

    // Completes (never fails) when the page's data is loaded; `fetch` runs only when the page
    // is not warm already (a warm entry keeps its place).
    QFuture<void> prewarm(ImagePageLoader loader, int page, const std::function<QFuture<ImagePageData>()>& fetch);

    // The entry's load, taken out of the cache (which then never drops it), or none.
    std::optional<QFuture<ImagePageData>> take(ImagePageLoader loader, int page);

    bool contains(ImagePageLoader loader, int page) const;
    QList<int> pages() const;
    void clear() { entries_.clear(); }

private:
    struct Entry {
        ImagePageLoader loader = nullptr;
        int page = 0;
        quint64 serial = 0;
        QFuture<ImagePageData> load;
    };
    qsizetype find(ImagePageLoader loader, int page) const;

    QList<Entry> entries_;
    quint64 serial_ = 0;
};

}  // namespace norvex
