#include "features/audio/presentation/global_player.h"

#include "core/router/app_router.h"
#include "core/router/location.h"
#include "core/ui/kit/content_inset.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/overlay_layer.h"
#include "features/audio/presentation/player_bar.h"
#include "features/audio/services/recitation_controller.h"

#include <QEvent>
#include <QTimer>

namespace norvex {

bool hidesGlobalPlayer(QStringView path) {
    return path == u"/mushaf" || path == u"/splash" || path.startsWith(u"/onboarding");
}

GlobalPlayer::GlobalPlayer(ProviderContainer& container, std::shared_ptr<AppRouter> router, QWidget* content)
    : QObject(content), container_(container), router_(std::move(router)), content_(content) {
    path_ = currentPath();
    active_ = container_.read(recitationProvider).state()->active;
    activeSubscription_ = container_.listenSelected(
        recitationProvider, [](const RecitationController& c) { return c.state()->active; }, this,
        std::function<void(const bool&)>([this](const bool& active) {
            active_ = active;
            rebuild();
        }));
    routerLink_ = connect(router_.get(), &AppRouter::changed, this, &GlobalPlayer::changed);
    content->installEventFilter(this);
    // The entry is made once the root stands in its window.
    QTimer::singleShot(0, this, [this] { rebuild(); });
}

GlobalPlayer::~GlobalPlayer() {
    disconnect(routerLink_);
    delete entry_;
}

QString GlobalPlayer::currentPath() const {
    return Location::parse(router_->location()).path;
}

void GlobalPlayer::changed() {
    if (currentPath() == path_ || pathPending_) return;
    // Never inside the router's notification: the path is taken after this turn.
    pathPending_ = true;
    QTimer::singleShot(0, this, [this] {
        pathPending_ = false;
        const QString next = currentPath();
        if (next == path_) return;
        path_ = next;
        rebuild();
    });
}

QRect GlobalPlayer::barGeometry(QSize size, int height) {
    const int width = std::max(0, std::min(size.width() - 2 * kMargin, kMaxWidth));
    return {(size.width() - width) / 2, size.height() - kMargin - height, width, height};
}

void GlobalPlayer::makeEntry() {
    if (entry_ || !content_) return;
    // The listening options open inside the routed pages, like any other sheet.
    bar_ = new PlayerBar(container_, [root = content_]() -> QWidget* { return root; });
    bar_->setObjectName(QStringLiteral("global-player"));
    // The entry lives in the window's overlay, outside the root: it wears the root's theme.
    ThemeScope::installDerived(bar_,
                               [root = content_](const Theme& base) { return root ? ThemeScope::of(root) : base; });
    entry_ = bar_;
    bar_->installEventFilter(this);
    copyLanguage();
    bar_->setVisible(false);
    const QPointer<PlayerBar> bar(bar_);
    OverlayLayer::of(content_)->add(
        bar_, [bar](QSize size) { return barGeometry(size, bar ? bar->sizeHint().height() : 64); },
        OverlayLevel::persistent);
    bar_->setVisible(false);
}

void GlobalPlayer::rebuild() {
    ++builds_;
    makeEntry();
    visible_ = active_ && !hidesGlobalPlayer(path_);
    if (entry_) {
        // Hidden: not painted and not hit-tested.
        entry_->setVisible(visible_);
        if (visible_) {
            OverlayLayer::of(entry_)->relayout();
            entry_->raise();
        }
    }
    publishInset();
    // Persistent entries stand beneath every modal one.
    if (visible_ && entry_)
        for (QWidget* modal : OverlayLayer::of(entry_)->entries(OverlayLevel::modal))
            if (modal->isVisible()) modal->raise();
}

void GlobalPlayer::publishInset() {
    // 76 clears a bar of 64; a taller bar (two title lines, the elderly look) keeps its room too.
    if (content_) setBottomContentInset(content_, visible_ ? insetClearOf(bar_, kMargin, kInset) : 0);
}

void GlobalPlayer::copyLanguage() {
    if (!entry_ || !content_) return;
    entry_->setLocale(content_->locale());
    entry_->setLayoutDirection(content_->layoutDirection());
    entry_->update();
    for (QWidget* child : entry_->findChildren<QWidget*>()) child->update();
}

bool GlobalPlayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ &&
        (event->type() == QEvent::LocaleChange || event->type() == QEvent::LayoutDirectionChange))
        copyLanguage();
    // The bar grows and shrinks with its title and the reciter's picture: the overlay places it
    // anew (nothing else lays out an overlay entry) and the content keeps clear of it.
    if (watched == bar_ && event->type() == QEvent::LayoutRequest && entry_) OverlayLayer::of(entry_)->relayout();
    if (watched == bar_ && event->type() == QEvent::Resize) publishInset();
    return QObject::eventFilter(watched, event);
}

}  // namespace norvex
