#pragma once

// The page view of the image editions: one scanned page laid out in strips (or fitted) with
// everything its PageInteraction asks for: selection, the verse being read, the recited word,
// bookmark rings, marker looks, divine names and tajweed letters in their colours, basmala
// emphasis, masked verses with their markers showing through, hidden words, the follow mark.
// Taps, long presses and handle drags become the interaction's callbacks (PageGestures);
// assistive technology gets one node for the page and one per verse.
//
// The page data is loaded once per page number, from the warm cache when the reading screen
// prewarmed it, else through the view's loader (a failed warm load falls back to the loader).
// Until the first data arrives, and after a failed first load, the view is an empty box
// labelled "Loading page n"; after a page change it keeps drawing the previous page until the
// new one arrives (and keeps it when that load fails). A load that ends after the view has
// gone is dropped with its picture. UI thread.

#include "core/providers/provider_container.h"
#include "features/mushaf/data/image_pages/image_page_data.h"
#include "features/mushaf/presentation/widgets/image_page/image_page_layout.h"
#include "features/mushaf/presentation/widgets/page/page_interaction.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

class ImagePagePainter;

class ImageMushafPage : public QWidget {
    Q_OBJECT
public:
    ImageMushafPage(ProviderContainer& container, int page, PageInteraction interaction, ImagePageLoader loader,
                    QWidget* parent = nullptr);
    ~ImageMushafPage() override;

    // Loads a page ahead of its view into the warm cache (at most 3 pages); `fetch` runs only
    // when the page is not warm yet. Completes, never failing, when the load is over.
    static QFuture<void> prewarm(ImagePageLoader loader, int page,
                                 const std::function<QFuture<ImagePageData>()>& fetch);

    int page() const;
    ImagePageLoader loader() const;
    const PageInteraction& interaction() const;
    void setPage(int page);
    void setInteraction(PageInteraction interaction);
    void setPageAndInteraction(int page, PageInteraction interaction);

    // Some page's data has arrived (it may be the previous page's while a new one loads).
    bool isLoaded() const;
    // The page number of the data drawn (0 while loading).
    int shownPage() const;
    // The data drawn, or null.
    std::shared_ptr<const ImagePageData> data() const;
    // The layout of the current box, or null while loading.
    std::shared_ptr<const ImagePageLayout> layout() const;

    std::optional<VerseKey> verseAt(QPointF viewPoint) const;
    std::optional<VerseKey> markerAt(QPointF viewPoint) const;
    std::optional<QPointF> toPage(QPointF viewPoint) const;
    std::optional<QRectF> toViewRect(const QRectF& pageRect) const;

    // The page painter of the current layout, as the next frame draws it.
    const ImagePagePainter& pagePainter() const;
    // How often each painter drew anew (the page painter behind, the word overlay in front).
    int pageRenders() const;
    int overlayRenders() const;

    QSize sizeHint() const override { return {443, 689}; }

Q_SIGNALS:
    // A load finished (or failed: then the data drawn did not change).
    void loadFinished();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

public:
    class State;

private:
    std::unique_ptr<State> state_;
};

// The Shamarly edition's page view: an image page over loadShamarlyPage.
class ShamarlyMushafPage : public ImageMushafPage {
    Q_OBJECT
public:
    ShamarlyMushafPage(ProviderContainer& container, int page, PageInteraction interaction, QWidget* parent = nullptr);
};

// The 1405 edition's page view: an image page over loadOldPage.
class OldMushafPage : public ImageMushafPage {
    Q_OBJECT
public:
    OldMushafPage(ProviderContainer& container, int page, PageInteraction interaction, QWidget* parent = nullptr);
};

}  // namespace norvex
