/*
 * Moves a column of equally tall pages past an area one page high. On each timer tick AutoScroll
 * turns the time since the last tick into a new offset, hands it to the strip and reports a change
 * of the nearest page through its hooks. The strip translates the offset into a range of page
 * views, which `sync` creates, places and drops. A strip given a watch first keeps its views below
 * its edge, until `pageDrawn` has heard from each of them or the tick's time limit calls
 * `release`. The bar shows the state given to `setInputs` and forwards clicks to its actions.
 */
#include "features/mushaf/presentation/auto_scroll.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "features/mushaf/presentation/control_parts.h"
#include "features/mushaf/presentation/reader_controls_texts.h"
#include "features/mushaf/presentation/widgets/frames/illuminated_frame.h"
#include "features/mushaf/presentation/widgets/image_page/image_mushaf_page.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace norvex {

// A 16 ms frame at speed 3 moves 0.016 * 7 * 3 = 0.336 pixels, so the offset has to stay a double:
// rounded to whole pixels, such a step would be lost.
double autoScrollOffset(double offset, qint64 dtMicros, qint64 speed, double maxOffset) {
    const double step = double(std::max<qint64>(0, dtMicros)) / 1'000'000.0 * kAutoScrollPixelsPerStep * double(speed);
    // The upper bound is raised to at least 0 because std::clamp requires its low bound not to
    // exceed its high one.
    return std::clamp(offset + step, 0.0, std::max(0.0, maxOffset));
}

// Adding a half before the floor switches pages at the midpoint: with an extent of 800, offset 399
// still gives index 0 and offset 400 gives 1.
std::optional<int> autoScrollPageIndex(double offset, double extent) {
    // Written as a negated comparison so that a NaN extent is refused along with zero and negative
    // ones.
    if (!(extent > 0)) return std::nullopt;
    return int(std::floor(offset / extent + 0.5));
}

namespace {
// A page that is baked but baking again does not count, since its picture is about to be replaced.
bool drawnNow(const MushafPage* page) {
    return page->isBaked() && !page->isBaking();
}
bool drawnNow(const ImageMushafPage* page) {
    return page->isLoaded();
}
template <typename Page>
bool inViewDrawn(QWidget* item) {
    // The search goes through all descendants, so pages nested in frames are found too. An item
    // without pages of this type passes, because all_of over an empty list is true.
    const QList<Page*> pages = item->findChildren<Page*>();
    return std::all_of(pages.begin(), pages.end(),
                       [](Page* p) { return !p->isVisible() || p->visibleRegion().isEmpty() || drawnNow(p); });
}
}  // namespace

bool pagesInViewDrawn(QWidget* item) {
    return inViewDrawn<MushafPage>(item) && inViewDrawn<ImageMushafPage>(item);
}

// Counts the pages still to be drawn and runs the callback when the count reaches 0. Connections
// use the page as their context, so a page destroyed before it settles leaves the count above 0
// and `drawn` is not called.
void whenPagesDrawn(QWidget* item, std::function<void()> drawn) {
    struct Waiting {
        int left = 0;
        std::function<void()> drawn;
        void settle() {
            // The callback is moved out before it runs, so whatever it captured is let go
            // afterwards and it cannot run a second time.
            if (--left == 0 && drawn) std::exchange(drawn, {})();
        }
    };
    // The count starts at 1 for this function itself, which keeps it above 0 until the loops have
    // connected every page. With two undrawn pages it climbs to 3, and the last line brings it to
    // 2.
    auto waiting = std::make_shared<Waiting>(Waiting{1, std::move(drawn)});
    // Each page counts once, whichever of its signals comes first.
    const auto once = [waiting] {
        // Each call of `once` makes a new flag, and the copies of the returned function share it.
        // That is why the vector page below must connect one `settle` to both signals instead of
        // calling `once` twice.
        return [waiting, done = std::make_shared<bool>(false)] {
            if (!std::exchange(*done, true)) waiting->settle();
        };
    };
    for (MushafPage* page : item->findChildren<MushafPage*>()) {
        if (drawnNow(page)) continue;
        ++waiting->left;
        const auto settle = once();
        QObject::connect(page, &MushafPage::bakedChanged, page, [page, settle] {
            if (!page->isBaking()) settle();
        });
        // Only a failed load settles here. After a successful one the page still has to bake, and
        // `bakedChanged` reports that.
        QObject::connect(page, &MushafPage::loadFinished, page, [page, settle] {
            if (!page->isLoaded()) settle();
        });
    }
    for (ImageMushafPage* page : item->findChildren<ImageMushafPage*>()) {
        if (drawnNow(page)) continue;
        ++waiting->left;
        // An image page has no bake to wait for, so the end of its load settles it, whether it
        // succeeded or failed.
        QObject::connect(page, &ImageMushafPage::loadFinished, page, once());
    }
    // Gives back the count held by this function; with no page to wait for, this calls `drawn` at
    // once.
    waiting->settle();
}

// ----- the strip ---------------------------------------------------------------------------

AutoScrollStrip::AutoScrollStrip(int firstPage, int lastPage, int startPage, PageFactory pageOf, PageWatch watch,
                                 QWidget* parent)
    : QWidget(parent),
      first_(firstPage),
      last_(std::max(firstPage, lastPage)),
      start_(std::clamp(startPage, firstPage, std::max(firstPage, lastPage))),
      pageOf_(std::move(pageOf)),
      watch_(std::move(watch)),
      held_(bool(watch_)) {
    // `held_` is set from the member `watch_`, as the parameter has been moved from by then. This
    // relies on `watch_` being declared before `held_` in the class.
    setObjectName(QStringLiteral("auto-scroll-strip"));
}

// Clears `held_` before `sync`, so that the pages are placed without the extra depth and the
// `releaseWhenDrawn` at the end of `sync` returns at once. A second call does nothing, and the
// signal goes out only after the pages are in place.
void AutoScrollStrip::release() {
    if (!held_) return;
    held_ = false;
    drawn_.clear();
    sync();
    Q_EMIT released();
}

// Takes a watch's answer only while that view is still the one built for the page. A late answer
// for a view dropped or rebuilt meanwhile must not mark its successor as drawn.
void AutoScrollStrip::pageDrawn(int page, const QPointer<QWidget>& view) {
    if (!held_ || !view || items_.value(page) != view) return;
    drawn_.insert(page);
    // A watch may answer while `sync` is still building pages. The answer is then only recorded,
    // and `sync` checks for the release once its loop has ended.
    if (!syncing_) releaseWhenDrawn();
}

// The page built ahead counts as well, so the strip is let go only when that one is drawn too.
void AutoScrollStrip::releaseWhenDrawn() {
    if (!held_ || items_.isEmpty()) return;
    for (auto it = items_.cbegin(); it != items_.cend(); ++it)
        if (!drawn_.contains(it.key())) return;
    release();
}

// The furthest offset puts the last page at the top: pages 10 to 14 at a height of 800 allow 4 *
// 800 = 3200.
double AutoScrollStrip::maxOffset() const {
    return std::max(0.0, double(last_ - first_) * extent());
}

// Before the first layout `maxOffset` is 0, so a call made then leaves the offset at 0 and the
// start page is not disturbed.
void AutoScrollStrip::setOffset(double offset) {
    const double clamped = std::clamp(offset, 0.0, maxOffset());
    if (clamped == offset_) return;
    offset_ = clamped;
    sync();
}

void AutoScrollStrip::resizeEvent(QResizeEvent* event) {
    if (height() <= 0) return;
    if (!laidOut_) {
        // The first offset comes from the laid-out height, so the strip opens at the page it
        // was started on.
        laidOut_ = true;
        offset_ = double(start_ - first_) * height();
    } else if (event->oldSize().height() > 0) {
        // Keeps the position measured in pages: offset 1200 at height 800 is 1.5 pages, which
        // becomes 900 at height 600.
        offset_ = std::clamp(offset_ / event->oldSize().height() * height(), 0.0, maxOffset());
    }
    sync();
}

void AutoScrollStrip::wheelEvent(QWheelEvent* event) {
    event->accept();
    // One wheel notch is 120 units and moves 60 pixels. Turning the wheel up gives a positive
    // delta and so lowers the offset, towards earlier pages.
    setOffset(offset_ - event->angleDelta().y() / 120.0 * 60.0);
}

// Brings the views in line with the offset: drops those out of range, builds the missing ones and
// places them all. Everything that changes the offset or the held state ends here.
void AutoScrollStrip::sync() {
    const double h = extent();
    if (h <= 0) return;
    const int from = first_ + int(std::floor(offset_ / h));
    // For first page 10, height 800 and offset 1200, `from` is 11 and `to` is 10 + ceil(2.5) - 1 =
    // 12. At exactly 800 both are 11, because a page that only touches the bottom edge is not in
    // view.
    const int to = std::min(last_, first_ + int(std::ceil((offset_ + h) / h)) - 1);
    // The page after the ones in view is built ahead, just below the strip's edge (out of view,
    // so never painted), so that it has loaded and baked before it scrolls in.
    const int ahead = std::min(last_, to + 1);
    for (auto it = items_.begin(); it != items_.end();) {
        // An empty pointer means the view was destroyed elsewhere; its entry goes too, and the
        // loop below builds the page anew if it is in range.
        if (it.key() < from || it.key() > ahead || !it.value()) {
            if (it.value()) it.value()->deleteLater();
            // The drawn mark goes with the view, so a page built again has to answer its watch
            // again.
            drawn_.remove(it.key());
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
    // Held, every page lies at least one strip's height lower: below the bottom edge.
    const int below = held_ ? 2 * height() : 0;
    // Guards the loop against a watch that answers at once: a release from inside it would enter
    // `sync` again while `item` still refers into the map.
    syncing_ = true;
    for (int page = from; page <= ahead; ++page) {
        QPointer<QWidget>& item = items_[page];
        const bool made = !item;
        if (made) {
            // The factory must return a widget, as the geometry is set on it without a check.
            item = pageOf_(page, this);
        }
        // The top is rounded from the exact offset for each page separately, so rounding errors do
        // not add up along the strip.
        const int top = int(std::lround(double(page - first_) * h - offset_));
        item->setGeometry(0, top + below, width(), height());
        if (made) {
            // A child added to a parent that is already visible stays hidden until shown. Showing
            // it after the geometry is set lets it first appear in its place.
            item->show();
            // Pages built after the release get no watch, since nothing waits for them any more.
            if (held_)
                watch_(item, [self = QPointer<AutoScrollStrip>(this), page, view = QPointer<QWidget>(item)] {
                    if (self) self->pageDrawn(page, view);
                });
        }
    }
    syncing_ = false;
    releaseWhenDrawn();
}

// ----- the motion --------------------------------------------------------------------------

AutoScroll::AutoScroll(Clock& clock, Hooks hooks, QObject* parent)
    : QObject(parent), clock_(clock), hooks_(std::move(hooks)) {}

AutoScroll::~AutoScroll() = default;

// May be called again for another strip: the timer is reused and the elapsed time starts from
// zero. The strip is not owned, and ticks do nothing once it is gone.
void AutoScroll::start(AutoScrollStrip* strip) {
    strip_ = strip;
    if (!timer_) timer_ = clock_.createTimer();
    lastTick_ = 0;
    startedAt_ = clock_.now();
    timer_->start(kAutoScrollFrameMs, true, [this] { tick(startedAt_.msecsTo(clock_.now()) * 1000); });
}

void AutoScroll::stop() {
    if (timer_) timer_->stop();
}

bool AutoScroll::running() const {
    return timer_ && timer_->isActive();
}

void AutoScroll::tick(qint64 elapsedMicros) {
    const qint64 dt = elapsedMicros - lastTick_;
    // Updated before the early returns, so that time spent paused, held or not yet laid out is
    // used up. Otherwise the first moving frame after a ten-second pause would jump by ten seconds
    // of scrolling.
    lastTick_ = elapsedMicros;
    if (!strip_ || !strip_->laidOut()) return;
    // The strip waiting for its pages moves nothing meanwhile, as in a pause: it starts from
    // where it opened.
    if (strip_->held()) {
        if (elapsedMicros >= kAutoScrollHoldMicros) strip_->release();
        return;
    }
    // Pause and speed are asked for on each frame, so a change takes effect at the next tick
    // without a restart.
    if (hooks_.paused()) return;
    const double extent = strip_->extent();
    const std::optional<int> before = autoScrollPageIndex(strip_->offset(), extent);
    if (!before) return;
    strip_->setOffset(autoScrollOffset(strip_->offset(), dt, hooks_.speed(), strip_->maxOffset()));
    const std::optional<int> index = autoScrollPageIndex(strip_->offset(), extent);
    if (!index) return;
    const int page = strip_->firstPage() + *index;
    // Reported only on a change, not on every frame. With first page 10, extent 800 and offset
    // 1200 the index is 2 and the page is 12.
    if (page != hooks_.currentPage()) hooks_.showPage(page);
}

// ----- the bar -----------------------------------------------------------------------------

AutoScrollBar::AutoScrollBar(AutoScrollBarActions actions, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("auto-scroll-bar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(4);
    pause_ = new KitIconButton(QStringLiteral("pause"), {});
    pause_->setObjectName(QStringLiteral("scroll-pause"));
    speedLabel_ = new QLabel;
    speedLabel_->setObjectName(QStringLiteral("scroll-speed"));
    speedLabel_->setTextFormat(Qt::PlainText);
    slower_ = tonalToggle(QStringLiteral("remove"), {});
    slower_->setObjectName(QStringLiteral("scroll-slower"));
    faster_ = tonalToggle(QStringLiteral("add"), {});
    faster_->setObjectName(QStringLiteral("scroll-faster"));
    stop_ = new KitIconButton(QStringLiteral("close"), {});
    stop_->setObjectName(QStringLiteral("scroll-stop"));
    row->addWidget(pause_);
    row->addWidget(speedLabel_, 1);
    row->addWidget(slower_);
    row->addWidget(faster_);
    row->addWidget(stop_);
    // An action left empty makes its button do nothing when clicked.
    const auto hook = [this](KitIconButton* button, std::function<void()> action) {
        connect(button, &QAbstractButton::clicked, this, [action = std::move(action)] {
            if (action) action();
        });
    };
    hook(pause_, std::move(actions.pauseResume));
    hook(slower_, std::move(actions.slower));
    hook(faster_, std::move(actions.faster));
    hook(stop_, std::move(actions.stop));
    // Fills in the icon, labels and speed from the default state, so `setInputs` can return early
    // when its first values equal those defaults.
    refresh();
}

void AutoScrollBar::setInputs(bool paused, qint64 speed) {
    if (paused == paused_ && speed == speed_) return;
    paused_ = paused;
    speed_ = speed;
    refresh();
}

QString AutoScrollBar::speedText() const {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    return l10n.pick(reader_controls_texts::speedPrefix) + l10n.numbers()(speed_);
}

// Looks the button up by object name, such as "scroll-pause"; null when no button has that name.
KitIconButton* AutoScrollBar::button(const QString& key) const {
    return findChild<KitIconButton*>(key);
}

void AutoScrollBar::refresh() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // A filled button: the icon on the control colour.
    pause_->setIcon(paused_ ? QStringLiteral("play_arrow") : QStringLiteral("pause"));
    pause_->setTonal(true);
    const QString pauseLabel = l10n.pick(paused_ ? reader_controls_texts::resume : reader_controls_texts::pause);
    pause_->setToolTip(pauseLabel);
    pause_->setAccessibleName(pauseLabel);
    const QString speed = speedText();
    // Only a changed text is set and announced, so pausing or resuming does not make a screen
    // reader repeat the speed.
    if (speedLabel_->text() != speed) {
        speedLabel_->setText(speed);
        QFont f = speedLabel_->font();
        f.setWeight(QFont::DemiBold);
        speedLabel_->setFont(f);
        speedLabel_->setAccessibleName(speed);
        announceNameChange(speedLabel_);
    }
    for (const auto& [button, label] :
         {std::pair{slower_, reader_controls_texts::slower}, std::pair{faster_, reader_controls_texts::faster},
          std::pair{stop_, reader_controls_texts::stopScrolling}}) {
        button->setToolTip(l10n.pick(label));
        button->setAccessibleName(l10n.pick(label));
    }
}

QSize AutoScrollBar::sizeHint() const {
    return {std::max(300, QWidget::sizeHint().width()), 64};
}

void AutoScrollBar::paintEvent(QPaintEvent*) {
    const ModeTokens& tokens = tokensAt(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The larger bottom margin leaves room for the shadow, which is the same box moved 2 pixels
    // down and still ends 1 pixel inside the widget.
    const QRectF box = QRectF(rect()).adjusted(2, 1, -2, -3);
    QColor shadow = tokens.ink;
    shadow.setAlphaF(0.18);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawRoundedRect(box.translated(0, 2), 16, 16);
    p.setBrush(tokens.paper);
    p.drawRoundedRect(box, 16, 16);
    // The label paints its own text, so the ink colour of the present mode is handed to it through
    // its palette.
    QPalette palette = speedLabel_->palette();
    palette.setColor(QPalette::WindowText, tokens.ink);
    speedLabel_->setPalette(palette);
}

void AutoScrollBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The texts are stored in the widgets, so a new locale shows only once they are set again.
    if (event->type() == QEvent::LocaleChange) refresh();
}

}  // namespace norvex
