#pragma once

// The page view of the vector editions: one page of the mushaf drawn from its vector drawing,
// with everything its PageInteraction asks for (selection, the verse being read, the recited
// word, bookmark rings, marker looks, tajweed and divine-name colouring, basmala emphasis,
// masks and blanks, word tints, the follow mark). Taps, long presses and handle drags become
// the interaction's callbacks; assistive technology gets one node for the page and one per
// verse. Until its page has loaded (and after a failed load) it shows an empty box labelled
// "Loading page n". The content is drawn live until a baked image of it is ready; baking waits
// for page turns (PageTurning) to settle.
//
// Screens create one per visible page and hand it a new interaction on every change; the view
// reloads only when the page or the choice of hiding the printed markers changes. UI thread.

#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "features/mushaf/presentation/widgets/page/page_interaction.h"
#include "features/mushaf/presentation/widgets/page/page_turning.h"
#include "features/mushaf/presentation/widgets/page/verse_records.h"

#include <QPointF>
#include <QWidget>

#include <memory>
#include <optional>

namespace norvex {

class MushafPage : public QWidget {
    Q_OBJECT
public:
    MushafPage(ProviderContainer& container, int page, PageInteraction interaction, QWidget* parent = nullptr);
    ~MushafPage() override;

    int page() const;
    const PageInteraction& interaction() const;
    // A new page (reloads).
    void setPage(int page);
    // A new record; reloads only when it hides or shows the printed markers otherwise than before.
    void setInteraction(PageInteraction interaction);
    // Both at once (one reload at most).
    void setPageAndInteraction(int page, PageInteraction interaction);

    // The page's drawing is loaded and laid out (else the placeholder shows).
    bool isLoaded() const;
    // The content is drawn from a baked image.
    bool isBaked() const;
    // A bake of the current content runs in a worker; bakedChanged() follows when it ends.
    bool isBaking() const;
    // A bake waiting for the pages to be quiet starts now: for a page that a turn draws from
    // pictures, which no frame draws itself meanwhile.
    void bakeAhead();
    // The number of verse records of the loaded page (0 while loading).
    int verseCount() const;

    // The verse under a point of this view, or none.
    std::optional<VerseKey> verseAt(QPointF viewPoint) const;
    // The verse whose end marker is under a page point, or none.
    std::optional<VerseKey> markerAt(QPointF pagePoint) const;
    // A view point in page units (none while loading).
    std::optional<QPointF> toPage(QPointF viewPoint) const;
    // A page rectangle in this view, both corners mapped through the line of its vertical
    // centre (none while loading).
    std::optional<QRectF> toViewRect(const QRectF& pageRect) const;
    // Where the page's drawing (its lines) stands in this view (none while loading).
    std::optional<QRectF> drawnRect() const;
    // The verse records of the loaded page (empty while loading).
    const QList<VerseRecord>& verseRecords() const;
    // The highlight rectangles of a verse on the opening pages: its word boxes merged into rows
    // (its own rectangles while they are not known), each grown by 1.
    QList<QRectF> openingRects(const VerseRecord& record) const;

    // The key of what the page draws now, as its bake is keyed (empty before its first layout):
    // a picture of the page taken under the same key shows what its bake shows.
    QString drawnKey() const;

    // The application-wide page-turn flag that bakes wait on.
    static PageTurning& turning() { return PageTurning::instance(); }

    QSize sizeHint() const override { return {345, 550}; }

Q_SIGNALS:
    // The page finished loading (or failed: then isLoaded() stays false).
    void loadFinished();
    // A baked image was taken (from the cache or a finished bake), or a bake ended without one.
    void bakedChanged();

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

}  // namespace norvex
