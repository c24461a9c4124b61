#pragma once

// The one dispatcher of gestures on a page view, in the order of the page contract:
// - tap: onPointTap first; then, with masking on, a verse goes to onMaskedVerseTap; then a
//   verse-end marker to onMarkerTap; then a verse to onVerseTap, else the page to onPageTap;
// - long press: with onWordRange, a word range from the press point to itself; else the verse
//   to onVerseLongPress, or onLongPressEmpty;
// - long-press move (only with onWordRange): the range from the press point to the current one;
// - handle drag: the verse under the handle to onHandleDrag.
// Points arrive in view coordinates; the view's hit tests turn them into page units, verses and
// markers. Long presses are timed on a Clock (so tests advance time instead of sleeping); a
// right click is a long press at once. Callbacks may replace the view's record: each dispatch
// holds the record it started with.

#include "core/async/clock.h"
#include "core/quran/verse_key.h"
#include "features/mushaf/presentation/widgets/page/page_interaction.h"

#include <QObject>
#include <QPointF>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

// The view's hit tests.
struct PageHits {
    // A view point in page units (none while the page is not laid out).
    std::function<std::optional<QPointF>(QPointF)> toPage;
    // The verse under a view point.
    std::function<std::optional<VerseKey>(QPointF)> verseAt;
    // The verse whose marker is under a page point.
    std::function<std::optional<VerseKey>(QPointF)> markerAt;
};

class PageGestures : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kLongPressMs = 500;
    // Movement (view pixels) that turns a press into a drag, which is no tap.
    static constexpr double kSlop = 8.0;

    PageGestures(Clock& clock, PageHits hits, QObject* parent = nullptr);
    ~PageGestures() override;

    void setInteraction(std::shared_ptr<const PageInteraction> interaction) { interaction_ = std::move(interaction); }

    // Raw input in view coordinates.
    void press(QPointF view, bool secondaryButton = false);
    void move(QPointF view);
    void release(QPointF view);
    void cancel();

    // The dispatches themselves.
    void tap(QPointF view) const;
    void longPressStart(QPointF view) const;
    void longPressMove(QPointF from, QPointF to) const;
    void handleDrag(bool isStart, QPointF view) const;

private:
    void fireLongPress();

    Clock& clock_;
    PageHits hits_;
    std::shared_ptr<const PageInteraction> interaction_;
    std::unique_ptr<Timer> hold_;
    std::optional<QPointF> pressedAt_;
    bool moved_ = false;
    bool longPressed_ = false;
};

}  // namespace norvex
