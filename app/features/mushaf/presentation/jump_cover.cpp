/*
 * Hides a page jump behind a picture of the old page until the new page has loaded. jumpCovered
 * takes the picture, jumps and lays a JumpCover over the pager; the cover polls settled() and
 * releases itself when that holds, a scroll starts, the view is destroyed or the deadline passes.
 */
#include "features/mushaf/presentation/jump_cover.h"

#include "core/ui/pager/pager_controller.h"
#include "core/ui/pager/pager_view.h"
#include "features/mushaf/presentation/pager_items.h"
#include "features/mushaf/presentation/widgets/image_page/image_mushaf_page.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_effect.h"

#include <QPainter>

namespace norvex {

namespace {
constexpr int kPollMs = 16;
}  // namespace

JumpCover::JumpCover(QImage picture, PagerController* pager, PagerView* view, int index)
    : QWidget(view->parentWidget()), picture_(std::move(picture)), view_(view), index_(index) {
    setObjectName(QStringLiteral("jump-cover"));
    // Presses reach the pages beneath: a drag starts a scroll, which lifts the cover.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Holds because paintEvent fills the whole rect with the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(view->geometry());
    // Right above the pager, under everything the page area shows over its pages.
    lower();
    // Lowered after the cover, so the view ends at the bottom with the cover directly above it;
    // the reverse order would put the cover underneath.
    view->lower();
    show();
    connect(pager, &PagerController::scrollStarted, this, &JumpCover::release);
    connect(view, &QObject::destroyed, this, &JumpCover::release);
    QTimer::singleShot(kDeadlineMs, this, &JumpCover::release);
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &JumpCover::check);
    poll_.start();
}

// True once each page view in the target item is loaded or has sent loadFinished. An item not
// built yet counts as unsettled, so polling goes on.
bool JumpCover::settled() {
    QWidget* item = view_ ? view_->itemAt(index_) : nullptr;
    if (!item) return false;
    bool all = true;
    auto follow = [&](auto* page, bool loaded) {
        if (loaded || finished_.contains(page)) return;
        all = false;
        // This runs on every poll; the set keeps a page from being connected again each time.
        if (followed_.contains(page)) return;
        followed_.insert(page);
        using Page = std::remove_pointer_t<decltype(page)>;
        connect(page, &Page::loadFinished, this, [this, page] { finished_.insert(page); });
    };
    for (MushafPage* page : pageViewsOf<MushafPage>(item)) follow(page, page->isLoaded());
    for (ImageMushafPage* page : pageViewsOf<ImageMushafPage>(item)) follow(page, page->isLoaded());
    return all;
}

void JumpCover::check() {
    if (!view_ || settled()) release();
}

void JumpCover::release() {
    // Gone from the screen at once; the object itself goes with the next deferred deletion.
    poll_.stop();
    hide();
    // Deletion is deferred, so the renaming keeps jumpCovered from finding this cover again by
    // name.
    setObjectName(QStringLiteral("jump-cover-released"));
    deleteLater();
}

void JumpCover::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(rect(), picture_);
}

// The picture must be taken before the jump, while the old page is still current. Without one, or
// if the index did not move, the jump stays uncovered.
void jumpCovered(PagerController* pager, PagerView* view, int index) {
    if (!pager) return;
    const int from = pager->currentIndex();
    QImage picture;
    if (view && from != index)
        if (auto* effect = qobject_cast<PageTurnEffect*>(view->itemAt(from))) picture = effect->pageSnapshot();
    pager->jumpTo(index);
    if (picture.isNull() || pager->currentIndex() == from) return;
    for (QWidget* old :
         view->parentWidget()->findChildren<QWidget*>(QStringLiteral("jump-cover"), Qt::FindDirectChildrenOnly))
        static_cast<JumpCover*>(old)->release();
    auto* cover = new JumpCover(std::move(picture), pager, view, pager->currentIndex());
    // A target that is already loaded needs no cover, so it goes before the event loop can paint
    // it.
    if (cover->settled()) delete cover;
}

}  // namespace norvex
