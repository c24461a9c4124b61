/*
 * Builds the page of running downloads from the catalogue sections that the CatalogBuilder passes
 * to buildList. Each call makes a new content widget and scroll area, filled with the background
 * list, the rows chosen by activeRowItems and the busy commentary packs. anyDownloading then
 * decides whether the line for an idle page is added.
 */
#include "features/downloads/presentation/active_downloads_screen.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/theme.h"
#include "features/downloads/presentation/background_downloads_list.h"
#include "features/downloads/presentation/centre_texts.h"
#include "features/downloads/presentation/centre_view.h"
#include "features/tafsir/presentation/tafsir_downloads_section.h"
#include "l10n/app_localizations.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace norvex::downloads_centre {

// The order of the initialiser list is the order on the page, not the order of the map. An item
// needs a row factory as well as the downloading flag, because buildList calls item.row()
// unchecked.
QList<CatalogItem> activeRowItems(const CatalogSections& sections) {
    QList<CatalogItem> items;
    for (DownloadsSection section :
         {DownloadsSection::mushaf, DownloadsSection::recitations, DownloadsSection::tafsir, DownloadsSection::adhan})
        for (const CatalogItem& item : sections.value(section))
            if (item.downloading && item.row) items.append(item);
    // Of the tools only the meaning-search pack: the speech model is the background list's.
    for (const CatalogItem& item : sections.value(DownloadsSection::resources))
        if (item.downloading && item.row && item.id == u"semantic") items.append(item);
    return items;
}

// Wider than activeRowItems on purpose: it also counts items without a row and tools other than
// the meaning-search pack, so a running speech model alone still keeps the idle line away.
bool anyDownloading(const CatalogSections& sections) {
    return std::any_of(sections.cbegin(), sections.cend(), [](const QList<CatalogItem>& items) {
        return std::any_of(items.cbegin(), items.cend(), [](const CatalogItem& item) { return item.downloading; });
    });
}

ActiveScreen::ActiveScreen(ProviderContainer& container, QWidget* parent)
    : Page(
          container, [](const AppLocalizations& l10n) { return l10n.pick(centre_texts::runningDownloads); }, parent) {
    setObjectName(QStringLiteral("downloads-active-screen"));
    catalogue_ = new CatalogBuilder(
        container, [this](QWidget* context, const CatalogSections& sections) { return buildList(context, sections); },
        this);
    setBody(catalogue_);
}

QWidget* ActiveScreen::buildList(QWidget* context, const CatalogSections& sections) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    auto* content = new QWidget(context);
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(16, 8, 16, 24);
    list->setSpacing(8);
    list->addWidget(new BackgroundDownloadsList(container(), true, true, content));
    for (const CatalogItem& item : activeRowItems(sections)) {
        // The factory makes a new widget on each call. Parenting it to content makes it go when
        // that content is destroyed.
        QWidget* row = item.row();
        row->setParent(content);
        list->addWidget(row);
    }
    list->addWidget(new TafsirDownloadsSection(
        container(), false, [](const TafsirDownloadItem& pack) { return packPhaseBusy(pack.progress.phase); },
        content));
    if (!anyDownloading(sections)) {
        auto* none = new KitLabel(
            l10n.pick(centre_texts::nothingDownloading),
            [content](const Theme& t) { return t.text.bodyLarge.withColour(lookOf(content).muted); }, content);
        none->setObjectName(QStringLiteral("downloads-nothing-running"));
        none->setTextFormat(Qt::PlainText);
        none->setAlignment(Qt::AlignCenter);
        none->setContentsMargins(0, 48, 0, 0);
        list->addWidget(none);
    }
    // The stretch takes the spare height, so a short list stays at the top.
    list->addStretch(1);
    QScrollArea* scroll = plainScrollArea(content, context);
    scroll->setObjectName(QStringLiteral("downloads-active-list"));
    // The scroll area is new on every build while scrolled_ belongs to the page, so each new area
    // has to be handed to it.
    scrolled_.keep(scroll);
    return scroll;
}

}  // namespace norvex::downloads_centre
