#pragma once

// The items of the reader's pager: one page view filling the item, or, for a two-page spread, a
// right-to-left row of two equal halves (the first page on the right). The page view of one page
// is made in one place, `makePageView`, so the page widget is one seam.

#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"
#include "features/mushaf/domain/page_spreads.h"
#include "features/mushaf/presentation/widgets/page/page_interaction.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace norvex {

class PagerPosition;
class PageTurnEffect;

// The view of one page of the edition, keyed "<edition>/<page>" (its object name), answering
// through `interaction`.
QWidget* makePageView(ProviderContainer& container, MushafEdition edition, int page, PageInteraction interaction = {});

// The left and right edges, in `within`'s coordinates, of the shown views of `pages` of
// `edition` inside it (a page made ahead for a neighbouring item lies outside and is left out),
// a vector page counted by where its lines are drawn once it has loaded; none when none of them
// is shown there.
std::optional<std::pair<int, int>> pageViewsSpan(QWidget* within, MushafEdition edition, const QList<int>& pages);

// The item `index` of `spreads`, its pages made by `pageOf`.
QWidget* makePagerItem(const PageSpreads& spreads, int index, const std::function<QWidget*(int page)>& pageOf);

// The page views of type `Page` in `item`, the item itself included when it is one.
template <typename Page>
QList<Page*> pageViewsOf(QWidget* item) {
    QList<Page*> pages = item->findChildren<Page*>();
    if (auto* self = qobject_cast<Page*>(item)) pages.append(self);
    return pages;
}

// Whether the item `index` of `spreads` is a two-page spread: false outside the items.
bool isSpreadItem(const PageSpreads& spreads, int index);

// `item` (the item `index` of `spreads`) dressed for page turns in `turn`, following `position`.
// A picture the effect took while one of the item's pages was still loading is taken afresh
// once that page has loaded.
PageTurnEffect* makeTurningItem(PagerPosition* position, const PageSpreads& spreads, int index, PageTurn turn,
                                QWidget* item);

// The vector page views of `item` bake as soon as they load, without waiting for the pages to
// be quiet: for an item whose pages move on every frame.
void bakeOnLoad(QWidget* item);

// The key of a page view.
QString pageViewKey(MushafEdition edition, int page);

}  // namespace norvex
