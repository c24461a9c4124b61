#include "features/mushaf/presentation/pager_items.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/pager/stand_in_pager.h"
#include "core/util/enum_names.h"
#include "features/mushaf/presentation/page_stack_rules.h"
#include "features/mushaf/presentation/widgets/image_page/image_mushaf_page.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_effect.h"

#include <QPainter>

#include <QPointer>

#include <algorithm>
#include <memory>

namespace norvex {

QString pageViewKey(MushafEdition edition, int page) {
    return toName(edition) + u'/' + QString::number(page);
}

namespace {
// The cover until its own view is in the tree: the paper alone.
class PageStandIn : public QWidget {
public:
    PageStandIn() = default;

protected:
    void paintEvent(QPaintEvent*) override {
        const Theme& theme = ThemeScope::of(this);
        QPainter p(this);
        const QColor paper = theme.tokens ? theme.tokens->tokens.bg : palette().color(QPalette::Base);
        p.fillRect(rect(), paper);
    }
};
}  // namespace

QWidget* makePageView(ProviderContainer& container, MushafEdition edition, int page, PageInteraction interaction) {
    // The cover has no drawing of its own in the page store or the packs.
    QWidget* view = nullptr;
    if (isCoverPage(edition, page))
        view = new PageStandIn;
    else if (edition == MushafEdition::shamarly)
        view = new ShamarlyMushafPage(container, page, std::move(interaction));
    else if (edition == MushafEdition::madina1405)
        view = new OldMushafPage(container, page, std::move(interaction));
    else
        view = new MushafPage(container, page, std::move(interaction));
    // The key names the edition, so a page of another edition is never taken for this one.
    view->setObjectName(pageViewKey(edition, page));
    return view;
}

std::optional<std::pair<int, int>> pageViewsSpan(QWidget* within, MushafEdition edition, const QList<int>& pages) {
    std::optional<std::pair<int, int>> span;
    for (const int page : pages)
        for (QWidget* view : within->findChildren<QWidget*>(pageViewKey(edition, page))) {
            if (!view->isVisibleTo(within) || view->width() <= 0) continue;
            const QRect whole(view->mapTo(within, QPoint(0, 0)), view->size());
            if (whole.left() < 0 || whole.right() >= within->width()) continue;
            // A vector page draws its lines narrower than its view where the view is wider than
            // the page's proportions; the span is that of the lines.
            const auto* vector = qobject_cast<MushafPage*>(view);
            const std::optional<QRectF> drawn = vector ? vector->drawnRect() : std::nullopt;
            const QRect r = drawn ? drawn->toAlignedRect().translated(whole.topLeft()).intersected(whole) : whole;
            span = span ? std::pair{std::min(span->first, r.left()), std::max(span->second, r.right() + 1)}
                        : std::pair{r.left(), r.right() + 1};
        }
    return span;
}

bool isSpreadItem(const PageSpreads& spreads, int index) {
    return index >= 0 && index < spreads.itemCount() && spreads.pagesAt(index).size() == 2;
}

namespace {
void refreshOnLoad(QWidget* item, PageTurnEffect* effect) {
    for (ImageMushafPage* page : pageViewsOf<ImageMushafPage>(item))
        QObject::connect(page, &ImageMushafPage::loadFinished, effect, &PageTurnEffect::refreshPicture);
    const QList<MushafPage*> pages = pageViewsOf<MushafPage>(item);
    // A page whose bake runs is pictured when the bake ends: picturing it now would draw it from
    // its outlines, a stall of a frame or more in the middle of a turn, only to be drawn the same
    // from its image a moment later. The item's picture holds both pages of a spread, so a new
    // picture waits for the bakes of both.
    struct Refresh {
        QList<QPointer<MushafPage>> pages;
        bool wanted = false;
        bool baking() const {
            return std::any_of(pages.begin(), pages.end(),
                               [](const QPointer<MushafPage>& p) { return p && p->isBaking(); });
        }
        void ask(PageTurnEffect* effect, bool stale) {
            wanted = wanted || stale;
            if (!wanted || baking()) return;
            wanted = false;
            effect->refreshPicture();
        }
    };
    auto refresh = std::make_shared<Refresh>(Refresh{{pages.begin(), pages.end()}});
    // A render shows every page as it is now: nothing waits any more.
    QObject::connect(effect, &PageTurnEffect::pictured, effect, [refresh] { refresh->wanted = false; });
    for (MushafPage* page : pages) {
        // A turn under way draws the item from pictures, so its page bakes now rather than after
        // the turns.
        QObject::connect(page, &MushafPage::loadFinished, effect, [page, effect, refresh] {
            if (effect->turnOffset()) page->bakeAhead();
            refresh->ask(effect, true);
        });
        // A bake lays what the page drew before it: a picture taken of the loaded page under the
        // key of that bake already shows it, and rendering the item again would cost a frame.
        auto shown = std::make_shared<QString>();
        QObject::connect(effect, &PageTurnEffect::pictured, page,
                         [page, shown] { *shown = page->isLoaded() ? page->drawnKey() : QString(); });
        QObject::connect(page, &MushafPage::bakedChanged, effect, [page, effect, shown, refresh] {
            refresh->ask(effect, shown->isEmpty() || *shown != page->drawnKey());
        });
    }
}
}  // namespace

void bakeOnLoad(QWidget* item) {
    for (MushafPage* page : pageViewsOf<MushafPage>(item))
        QObject::connect(page, &MushafPage::loadFinished, page, &MushafPage::bakeAhead);
}

PageTurnEffect* makeTurningItem(PagerPosition* position, const PageSpreads& spreads, int index, PageTurn turn,
                                QWidget* item) {
    auto* effect =
        new PageTurnEffect(position, index, turn, item, [spreads](int j) { return isSpreadItem(spreads, j); });
    refreshOnLoad(item, effect);
    return effect;
}

QWidget* makePagerItem(const PageSpreads& spreads, int index, const std::function<QWidget*(int page)>& pageOf) {
    const QList<int> pages = spreads.pagesAt(index);
    if (pages.size() == 1) return pageOf(pages.first());
    // The first page on the right half, the second on the left, whatever the interface's direction
    // (which the pages keep for their own labels).
    QWidget* row = StandInPager::facingPages(pageOf(pages.first()), pageOf(pages.last()));
    row->setObjectName(QStringLiteral("spread-") + QString::number(pages.first()));
    return row;
}

}  // namespace norvex
