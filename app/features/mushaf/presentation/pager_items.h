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

namespace norvex {

// The view of one page of the edition, keyed "<edition>/<page>" (its object name), answering
// through `interaction`.
QWidget* makePageView(ProviderContainer& container, MushafEdition edition, int page, PageInteraction interaction = {});

// The item `index` of `spreads`, its pages made by `pageOf`.
QWidget* makePagerItem(const PageSpreads& spreads, int index, const std::function<QWidget*(int page)>& pageOf);

// The key of a page view.
QString pageViewKey(MushafEdition edition, int page);

}  // namespace norvex
