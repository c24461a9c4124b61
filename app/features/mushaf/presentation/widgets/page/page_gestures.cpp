/*
 * Raw pointer input is reduced to three pieces of state, the press point, whether it moved and
 * whether the long press fired, plus one hold timer, and these decide between tap, long press and
 * drag. The dispatch methods then ask the view's hit tests what lies under the point and call the
 * first callback that fits. A press has to come first: without a press point, moves, releases and
 * the timer dispatch nothing. The dispatchers read none of the press state, so they also work when
 * called directly.
 */
#include "features/mushaf/presentation/widgets/page/page_gestures.h"

#include <QLineF>

namespace norvex {

PageGestures::PageGestures(Clock& clock, PageHits hits, QObject* parent)
    : QObject(parent), clock_(clock), hits_(std::move(hits)), hold_(clock.createTimer()) {}

PageGestures::~PageGestures() = default;

void PageGestures::press(QPointF view, bool secondaryButton) {
    pressedAt_ = view;
    moved_ = false;
    longPressed_ = false;
    hold_->stop();
    // The press point is already set and moved_ cleared here, which fireLongPress() requires.
    if (secondaryButton) {
        fireLongPress();
        return;
    }
    hold_->start(kLongPressMs, false, [this] { fireLongPress(); });
}

void PageGestures::move(QPointF view) {
    if (!pressedAt_) return;
    // Once the long press has fired, movement no longer counts against kSlop; it only extends the
    // word range.
    if (longPressed_) {
        if (interaction_ && interaction_->onWordRange) longPressMove(*pressedAt_, view);
        return;
    }
    // Measured from the press point, so slow drift adds up: 6 right and 6 down is about 8.5 and
    // ends the tap, 5 and 6 is about 7.8 and does not. Coming back does not undo it.
    if (QLineF(*pressedAt_, view).length() > kSlop) {
        moved_ = true;
        hold_->stop();
    }
}

void PageGestures::release(QPointF view) {
    hold_->stop();
    // Must be read before pressedAt_ is cleared on the next line.
    const bool wasTap = pressedAt_ && !moved_ && !longPressed_;
    pressedAt_.reset();
    if (wasTap) tap(view);
}

void PageGestures::cancel() {
    hold_->stop();
    pressedAt_.reset();
}

void PageGestures::fireLongPress() {
    if (!pressedAt_ || moved_) return;
    longPressed_ = true;
    longPressStart(*pressedAt_);
}

void PageGestures::tap(QPointF view) const {
    if (!interaction_) return;
    const std::shared_ptr<const PageInteraction> held = interaction_;
    const PageInteraction& i = *held;
    const std::optional<QPointF> page = hits_.toPage ? hits_.toPage(view) : std::nullopt;
    // A page not laid out yet has no verse under any point: the tap is the page's.
    if (!page) {
        if (i.onPageTap) i.onPageTap();
        return;
    }
    const std::optional<VerseKey> verse = hits_.verseAt ? hits_.verseAt(view) : std::nullopt;
    if (i.onPointTap) {
        i.onPointTap(*page, verse);
        return;
    }
    // With masking on, a tap on a verse ends here even without a callback; a tap on no verse still
    // reaches the marker test.
    if (i.maskedVerses && verse) {
        if (i.onMaskedVerseTap) i.onMaskedVerseTap(*verse);
        return;
    }
    if (const std::optional<VerseKey> marker = hits_.markerAt ? hits_.markerAt(*page) : std::nullopt) {
        if (i.onMarkerTap) i.onMarkerTap(*marker);
        return;
    }
    if (i.onVerseTap && verse)
        i.onVerseTap(*verse, *page);
    else if (i.onPageTap)
        i.onPageTap();
}

void PageGestures::longPressStart(QPointF view) const {
    if (!interaction_) return;
    const std::shared_ptr<const PageInteraction> held = interaction_;
    const PageInteraction& i = *held;
    const std::optional<QPointF> page = hits_.toPage ? hits_.toPage(view) : std::nullopt;
    if (!page) return;
    if (i.onWordRange) {
        i.onWordRange(*page, *page);
        return;
    }
    if (const std::optional<VerseKey> verse = hits_.verseAt ? hits_.verseAt(view) : std::nullopt) {
        if (i.onVerseLongPress) i.onVerseLongPress(*verse);
    } else if (i.onLongPressEmpty) {
        i.onLongPressEmpty();
    }
}

void PageGestures::longPressMove(QPointF from, QPointF to) const {
    if (!interaction_ || !interaction_->onWordRange || !hits_.toPage) return;
    const std::shared_ptr<const PageInteraction> held = interaction_;
    const std::optional<QPointF> a = hits_.toPage(from);
    const std::optional<QPointF> b = hits_.toPage(to);
    if (a && b) held->onWordRange(*a, *b);
}

void PageGestures::handleDrag(bool isStart, QPointF view) const {
    if (!interaction_ || !hits_.verseAt) return;
    const std::shared_ptr<const PageInteraction> held = interaction_;
    if (const std::optional<VerseKey> verse = hits_.verseAt(view))
        if (held->onHandleDrag) held->onHandleDrag(isStart, *verse);
}

}  // namespace norvex
