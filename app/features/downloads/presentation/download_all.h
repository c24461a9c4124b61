#pragma once

// "Download all" of a section: offered for the mushaf and the tools sections while one of their
// items is neither installed nor busy.

#include "core/providers/provider_container.h"
#include "features/downloads/presentation/download_catalogue.h"

#include <QFuture>

namespace norvex {

// `items`: all of the section's items, whatever the search and filter.
bool offersDownloadAll(DownloadsSection section, const QList<CatalogItem>& items);

// Starts the section's downloads. Mushaf: every edition in catalogue order, each start awaited
// before the next (an installed one is only reported installed, a paused one resumed). Tools:
// the items of `pending` (those pending when the control was made), in order. Failures are
// logged; the returned future ends when every start has been made.
QFuture<void> downloadAll(ProviderContainer& container, DownloadsSection section, const QList<CatalogItem>& pending);

// The items of `items` that "Download all" would start.
QList<CatalogItem> pendingItems(const QList<CatalogItem>& items);

}  // namespace norvex
