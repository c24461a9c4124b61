#include "features/mushaf/presentation/widgets/page_turn/page_turn_effect.h"

#include "core/ui/frame_scheduler.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/widget_tree_filter.h"
#include "features/mushaf/presentation/widgets/page_turn/page_curl_programs.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_painters.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_pictures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsEffect>
#include <QHash>
#include <QPainter>

#include <cmath>

namespace norvex {

namespace {

// Keeps the item laid out and taking input while drawing nothing of it: during a turn the
// effect draws the item itself.
class NoPaint final : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;

protected:
    void draw(QPainter*) override {}
};

// The items of each pager by index, so that a turn finds its neighbour's picture. Entries are
// checked against the live controller, and dropped when it is destroyed.
struct Siblings {
    QPointer<PagerPosition> controller;
    QHash<int, QPointer<PageTurnEffect>> items;
};

QHash<const PagerPosition*, Siblings>& effectRegistry() {
    static QHash<const PagerPosition*, Siblings> items;
    return items;
}

void enter(PagerPosition* controller, int index, PageTurnEffect* item) {
    auto& all = effectRegistry();
    auto it = all.find(controller);
    if (it == all.end() || it->controller.data() != controller) {
        it = all.insert(controller, Siblings{controller, {}});
        QObject::connect(controller, &QObject::destroyed, qApp, [controller] { effectRegistry().remove(controller); });
    }
    it->items.insert(index, item);
}

void leave(const PagerPosition* controller, int index, const PageTurnEffect* item) {
    auto& all = effectRegistry();
    auto it = all.find(controller);
    if (it == all.end() || it->controller.data() != controller) return;
    auto entry = it->items.find(index);
    if (entry != it->items.end() && entry->data() == item) it->items.erase(entry);
}

constexpr int kMaxAttempts = 30;

}  // namespace

PageTurnEffect* PageTurnEffect::registered(const PagerPosition* controller, int index) {
    if (!controller) return nullptr;
    const auto& all = effectRegistry();
    const auto it = all.constFind(controller);
    if (it == all.cend() || it->controller.data() != controller) return nullptr;
    return it->items.value(index).data();
}

PageTurnEffect::PageTurnEffect(PagerPosition* controller, int index, PageTurn turn, QWidget* child, IsSpread isSpread,
                               QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      index_(index),
      turn_(turn),
      isSpread_(std::move(isSpread)),
      boundary_(new QWidget(this)),
      child_(child ? child : new QWidget),
      hide_(new NoPaint(boundary_)) {
    child_->setParent(boundary_);
    // Paints of the item's widgets make its picture out of date.
    filterWidgetTree(child_, this);
    hide_->setEnabled(false);
    boundary_->setGraphicsEffect(hide_);
    placed_ = pos();
    if (controller_) connect(controller_, &PagerPosition::changed, this, &PageTurnEffect::step);
    step();
}

PageTurnEffect::~PageTurnEffect() {
    leave(controller_.data(), index_, this);
    release();
}

void PageTurnEffect::setTurn(PageTurn turn) {
    if (turn == turn_) return;
    turn_ = turn;
    // A picture kept only for the old style (the item after the current one) goes with it.
    release();
    step();
}

void PageTurnEffect::refreshPicture() {
    // Mid-turn the picture is taken again at once, a frame's worth of work: in a frame that has
    // done such work already it waits for the next (the old picture shows meanwhile).
    if (turnOffset_ && FrameScheduler::current().heavyWorkDone()) {
        if (!refreshWaiting_) {
            refreshWaiting_ = true;
            FrameScheduler::current().afterNextFrame(this, [this] {
                refreshWaiting_ = false;
                refreshPicture();
            });
        }
        return;
    }
    if (liveFrame_) {
        liveFrame_ = false;
        if (turnOffset_) showTurn(*turnOffset_);
    }
    if (image_.isNull()) return;
    release();
    step();
}

double PageTurnEffect::offset() const {
    if (!controller_ || !controller_->hasPosition()) return 0;
    const std::optional<double> page = controller_->page();
    return page ? index_ - *page : 0;
}

bool PageTurnEffect::isSpreadTurn(double x) const {
    if (x == 0 || !spread(index_)) return false;
    return x >= 0 ? spread(index_ - 1) : spread(index_ + 1);
}

void PageTurnEffect::step() {
    const bool wasSettled = settled_;
    settled_ = false;
    if (!controller_ || reduceMotion(this) || (turn_ == PageTurn::normal && !spread(index_))) {
        leave(controller_.data(), index_, this);
        release();
        showPlain();
        return;
    }
    enter(controller_.data(), index_, this);
    if (turn_ == PageTurn::bend) PageCurlPrograms::instance().ensureLoading();
    const double x = offset();
    const bool keepsNext = turn_ == PageTurn::bend || turn_ == PageTurn::fade || isSpreadTurn(1) || isSpreadTurn(-1);
    if (x == -1 || (x == 1 && keepsNext)) {
        if (image_.isNull()) scheduleSnapshot();
        showPlain();
    } else if (std::abs(x) >= 1) {
        release();
        showPlain();
    } else if (x == 0) {
        // A page that settles is pictured afresh, with whatever highlights it now shows. One that
        // lies settled keeps a picture still current: a turn starting from it (its scroll begins
        // here) would otherwise render it again in its first frame.
        settled_ = true;
        if (!wasSettled || !pictureCurrent()) {
            release();
            scheduleSnapshot();
        }
        showPlain();
    } else if (turn_ == PageTurn::normal && !isSpreadTurn(x)) {
        // A spread beside a single page slides, as single pages do in this style.
        showPlain();
    } else {
        showTurn(x);
    }
}

void PageTurnEffect::layoutChild() {
    if (!testAttribute(Qt::WA_Resized)) return;
    boundary_->setGeometry(rect());
    child_->setGeometry(boundary_->rect());
}

void PageTurnEffect::release() {
    image_ = QImage();
    halves_ = {};
    // An attempt still pending would take the picture again where none is to be held.
    ++generation_;
}

void PageTurnEffect::scheduleSnapshot() {
    const int generation = ++generation_;
    FrameScheduler::current().afterNextFrame(this, [this, generation] { attempt(generation, 0); });
}

void PageTurnEffect::attempt(int generation, int tries) {
    if (generation != generation_ || !image_.isNull() || !controller_ || !controller_->hasPosition() ||
        controller_->isScrolling())
        return;
    if (FrameScheduler::current().busy() && ++tries < kMaxAttempts) {
        FrameScheduler::current().afterNextFrame(this, [this, generation, tries] { attempt(generation, tries); });
        return;
    }
    if (!pageSnapshot().isNull() && turn_ == PageTurn::bend && spread(index_)) {
        halfSnapshot(true);
        halfSnapshot(false);
    }
}

QImage PageTurnEffect::pageSnapshot() {
    if (!image_.isNull()) return image_;
    // The render this turn drew the item from, for want of a picture, shows the item as it is
    // (a change of content lets it go): it becomes the picture instead of a second render, as when
    // a single page beneath comes up past the middle of a held key's turns.
    image_ = liveFrameFits() ? frameImage_ : renderItem();
    return image_;
}

bool PageTurnEffect::fitsItem(const QImage& image) const {
    return image.devicePixelRatio() == devicePixelRatioF() && image.deviceIndependentSize() == QSizeF(size());
}

bool PageTurnEffect::pictureCurrent() const {
    return !image_.isNull() && !pictureStale_ && fitsItem(image_);
}

bool PageTurnEffect::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !rendering_) pictureStale_ = true;
    followAddedWidget(this, event);
    return QWidget::eventFilter(watched, event);
}

bool PageTurnEffect::liveFrameFits() const {
    return liveFrame_ && fitsItem(frameImage_);
}

QImage PageTurnEffect::halfSnapshot(bool left) {
    if (image_.isNull()) return {};
    QImage& slot = halves_[left ? 0 : 1];
    if (slot.isNull()) slot = halfOf(image_, left);
    return slot;
}

void PageTurnEffect::showPlain() {
    const bool changed = turnOffset_.has_value();
    turnOffset_.reset();
    frameImage_ = QImage();
    liveFrame_ = false;
    hideItem(false);
    applyPin();
    if (changed) update();
}

void PageTurnEffect::showTurn(double x) {
    turnOffset_ = x;
    spreadTurn_ = isSpreadTurn(x);
    // The outgoing page of a fade stays as it is; every other turn frame is drawn here.
    const bool selfPainted = turn_ == PageTurn::fade && x <= 0;
    hideItem(!selfPainted);
    applyPin();
    // The frame's picture is made here, never while painting: rendering a widget inside another
    // widget's paint event disturbs the painter of the window being painted. The upper page
    // takes and keeps its picture; the page beneath uses its own or is rendered afresh.
    if (!preparing_) {
        // Rendering delivers this widget's pending resize, which would come back here.
        preparing_ = true;
        // A spread turn draws its leaf or flap from the item's own picture, taken now if missing.
        // An item rendered afresh for this turn keeps that render while its size stays.
        const bool take = x <= 0 || spreadTurn_;
        const bool keepLive = !selfPainted && !take && image_.isNull() && liveFrameFits();
        if (!keepLive) {
            frameImage_ = selfPainted ? QImage() : pictureOrLive(take, &framePicture_);
            liveFrame_ = !selfPainted && !framePicture_ && !frameImage_.isNull();
        }
        if (frameImage_.cacheKey() != frameOpaqueKey_) {
            frameOpaqueKey_ = frameImage_.cacheKey();
            frameOpaque_ = isOpaquePicture(frameImage_);
        }
        curlHalves_ = {};
        if (spreadTurn_ && turn_ == PageTurn::bend) prepareSpreadCurl(x);
        preparing_ = false;
    }
    update();
}

void PageTurnEffect::hideItem(bool hidden) {
    if (hide_->isEnabled() == hidden) return;
    hide_->setEnabled(hidden);
    // Qt takes the place of an opaque view (a page over its frame's paper) out of what every
    // widget under it paints, even while a graphics effect keeps the view from painting: the turn
    // drawn here, and by the items below, would leave the hidden pages' places unpainted. A mask
    // lying outside the item takes its views out of that count, and out of hit tests: a press
    // during a turn reaches the pager, and the one dragging keeps its grab.
    if (hidden)
        boundary_->setMask(QRegion(-1, -1, 1, 1));
    else
        boundary_->clearMask();
}

void PageTurnEffect::applyPin() {
    // Anywhere but where the pin put it, the item is where the pager placed it (hidden widgets
    // get their move events late, so the position is read, not waited for).
    if (!pinnedAt_ || pos() != *pinnedAt_) placed_ = pos();
    QPoint target = placed_;
    if (turnOffset_) {
        // Cancels the pager's slide of this item, so both items of a turn lie on each other.
        const double x = *turnOffset_;
        target += QPoint(int(std::lround(-x * width() * (rtl() ? -1 : 1))), 0);
    }
    if (pos() == target) return;
    pinnedAt_ = target == placed_ ? std::nullopt : std::optional<QPoint>(target);
    pinning_ = true;
    move(target);
    pinning_ = false;
}

void PageTurnEffect::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!pinning_) applyPin();
}

void PageTurnEffect::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChild();
    if (turnOffset_) showTurn(*turnOffset_);
}

void PageTurnEffect::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new direction turns the other way; a new parent may ask for reduced motion.
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::ParentChange) step();
}

QImage PageTurnEffect::pictureOrLive(bool take, bool* fromPicture) {
    const QImage held = take ? pageSnapshot() : image_;
    if (fromPicture) *fromPicture = !held.isNull();
    if (!held.isNull()) return held;
    return renderItem();
}

QImage PageTurnEffect::renderItem() {
    FrameScheduler::current().noteHeavyWork();
    layoutChild();
    rendering_ = true;
    QImage picture = renderPagePicture(child_, devicePixelRatioF());
    rendering_ = false;
    // Renders are made where the item holds no picture: this one shows the item as it is now.
    pictureStale_ = false;
    Q_EMIT pictured();
    return picture;
}

void PageTurnEffect::paintEvent(QPaintEvent*) {
    if (!turnOffset_ || width() <= 0 || height() <= 0) return;
    const double x = *turnOffset_;
    QPainter p(this);
    lastFrame_ = Frame{turn_, x <= 0, framePicture_, false, spreadTurn_};
    if (spreadTurn_) {
        paintSpread(p, x);
        return;
    }
    switch (turn_) {
        case PageTurn::fade:
            paintFade(p, x);
            break;
        case PageTurn::curl:
            paintFlip(p, x);
            break;
        case PageTurn::bend:
            if (paintBend(p, x)) break;
            lastFrame_->drawnAs = PageTurn::fold;
            p.resetTransform();
            p.setClipping(false);
            paintFold(p, x);
            break;
        case PageTurn::fold:
            paintFold(p, x);
            break;
        case PageTurn::normal:
            break;
    }
}

void PageTurnEffect::paintFade(QPainter& p, double x) {
    if (x <= 0) return;  // the outgoing page paints itself
    p.setOpacity(1 - x);
    drawPicture(p, QRectF(rect()), frameImage_, frameOpaque_);
}

void PageTurnEffect::paintFlip(QPainter& p, double x) {
    const QSizeF size = this->size();
    if (x <= 0) {
        const QTransform leaf = leafMatrix(size, rtl(), x);
        if (!leafDrawable(size, leaf)) return;  // edge-on: nothing of the leaf shows
        const QImage& image = frameImage_;
        lastFrame_->drewLeaf = true;
        if (drawLeafRaster(p, size, image, QRectF(QPointF(0, 0), size), leaf, leafShadeOf(size, rtl(), x))) return;
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(leaf);
        p.drawImage(QRectF(QPointF(0, 0), size), image);
        paintLeafShade(p, size, rtl(), x);
        return;
    }
    p.setClipPath(uncovered_.pathFor(Uncovered{x - 1, rtl()}, size));
    drawPicture(p, QRectF(rect()), frameImage_, frameOpaque_);
    LeafShadow{x - 1, rtl()}.paint(p, size);
}

void PageTurnEffect::paintFold(QPainter& p, double x) {
    const QSizeF size = this->size();
    if (x > 0) {
        const Fold fold(size, rtl(), 1 - x);
        p.setClipPath(foldClip_.pathFor(FoldClip{fold, true}, size));
        drawPicture(p, QRectF(rect()), frameImage_, frameOpaque_);
        FoldShadow{fold}.paint(p, size);
        return;
    }
    const Fold fold(size, rtl(), -x);
    const QImage& image = frameImage_;
    p.save();
    p.setClipPath(foldClip_.pathFor(FoldClip{fold, false}, size));
    drawPicture(p, QRectF(rect()), image, frameOpaque_);
    p.restore();
    // The flap is the turned page's back, in the paper of the mode the page is drawn in.
    const Theme& theme = ThemeScope::of(this);
    const QRgb paper = theme.tokens ? theme.tokens->tokens.paper.rgba() : FlapPainter::kPaper;
    FlapPainter{fold, framePicture_ ? image : QImage(), paper}.paint(p, size);
}

bool PageTurnEffect::paintBend(QPainter& p, double x) {
    PageCurlPrograms& programs = PageCurlPrograms::instance();
    const std::shared_ptr<const FragmentProgram> program = programs.single();
    if (!program) return false;
    const QSizeF size = this->size();
    const CurlGeometry curl(size, rtl(), x > 0 ? 1 - x : -x);
    if (x > 0) {
        p.setClipPath(beyond_.pathFor(Beyond{curl}, size));
        drawPicture(p, QRectF(rect()), frameImage_, frameOpaque_);
        return true;
    }
    // Only a picture goes to the program; a page that could not be pictured curls as `fold`.
    const QImage image = framePicture_ ? frameImage_ : QImage();
    if (image.isNull()) return false;
    const PageTurnEffect* next = registered(controller_.data(), index_ + 1);
    const QImage under = next ? next->picture() : QImage();
    if (!CurlPainter{program, curl, image, under}.paint(p, size)) {
        // A program that cannot paint counts as absent for the rest of the run.
        programs.fail(program.get());
        return false;
    }
    lastFrame_->fromPicture = true;
    return true;
}

}  // namespace norvex
