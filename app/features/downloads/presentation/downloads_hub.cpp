/*
 * Builds the hub's list anew from the catalogue's sections at each rebuild, while the search field
 * stays outside that list. Typing stores the text in search_ and asks the catalogue to rebuild,
 * which leads back to buildList(), where the text decides between tiles and results. The two ways
 * out of the hub are the banner, which pushes a page on the surrounding stack, and the done
 * button, which goes through the app's router.
 */
#include "features/downloads/presentation/downloads_hub.h"

#include "core/downloads/download_actions.h"
#include "core/router/router_providers.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/kit/text_field.h"
#include "core/ui/theme.h"
#include "features/downloads/presentation/active_downloads_screen.h"
#include "features/downloads/presentation/centre_texts.h"
#include "features/downloads/presentation/download_catalogue.h"
#include "features/downloads/presentation/hub_cards.h"
#include "features/downloads/presentation/hub_tiles.h"
#include "l10n/app_localizations.h"

#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace norvex::downloads_centre {

Hub::Hub(ProviderContainer& container, QWidget* parent)
    : Page(
          container, [](const AppLocalizations& l10n) { return l10n.pick(centre_texts::centreTitle); }, parent) {
    setObjectName(QStringLiteral("downloads-hub"));
    field_ = new KitTextField({}, this);
    field_->setObjectName(QStringLiteral("downloads-search"));
    field_->setLeadingIcon(QStringLiteral("search"));
    // The text callback uses catalogue_, which is null until this call returns, so the field's
    // text must not change before then.
    catalogue_ = setSearchedBody(
        this, field_,
        [this](QWidget* context, const CatalogSections& sections) { return buildList(context, sections); },
        // The text as typed; the list compares it trimmed and in lower case.
        [this](const QString& text) {
            search_ = text;
            fireDownloadAction(QStringLiteral("listing the hub"), [this] { catalogue_->rebuild(); });
        });
    retranslate();
}

void Hub::retranslate() {
    field_->setHint(AppLocalizations::of(*this).pick(centre_texts::searchAll));
}

QWidget* Hub::buildList(QWidget* context, const CatalogSections& sections) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    auto* content = new QWidget(context);
    content->setObjectName(QStringLiteral("downloads-hub-content"));
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(kListSide, 8, kListSide, 24);
    list->setSpacing(14);
    list->addWidget(new StorageCard(sections, content));
    if (const std::optional<ActiveSummary> active = activeSummaryOf(sections)) {
        auto* banner = new ActiveBanner(*active, content);
        connect(banner, &ActiveBanner::viewRequested, this, &Hub::showActive);
        list->addWidget(banner);
    }
    // The test is on the normalised query, not the raw text: three typed spaces trim to nothing
    // and still show the tiles, while " ab " shows results.
    if (downloadsQuery(search_).isEmpty())
        list->addWidget(new Tiles(sections, textScaleOf(context), content));
    else
        list->addWidget(new Results(sections, search_, content));
    auto* notice = new KitLabel(
        l10n.pick(centre_texts::leaveAnyTime),
        [content](const Theme& t) { return t.text.bodySmall.withColour(lookOf(content).muted); }, content);
    notice->setObjectName(QStringLiteral("downloads-leave-hint"));
    notice->setTextFormat(Qt::PlainText);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignCenter);
    list->addWidget(notice);
    auto* done = new KitButton(ButtonKind::filled, l10n.pick(centre_texts::done), content);
    done->setObjectName(QStringLiteral("downloads-done"));
    done->setMinimumHeight(48);
    // The zero timer lets the click handler return before navigation starts, since leaving may
    // destroy this button. With the hub as its context, the timer does nothing if the hub is gone
    // by then.
    connect(done, &QAbstractButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { this->done(); }); });
    list->addWidget(done);
    list->addStretch(1);

    QScrollArea* scroll = plainScrollArea(content, context);
    scroll->setObjectName(QStringLiteral("downloads-hub-list"));
    // The scroll area is new at each rebuild, so what has to outlast it sits in scrolled_, a
    // member of the hub.
    scrolled_.keep(scroll);
    return scroll;
}

void Hub::showActive() {
    // Outside a page stack there is nowhere to push, and the request is dropped.
    PageStack* stack = PageStack::of(this);
    if (!stack) return;
    fireDownloadAction(QStringLiteral("opening the running downloads"),
                       [&] { stack->push(new ActiveScreen(container(), stack)); });
}

void Hub::done() {
    // Popping returns to the page the centre was opened from. When the centre is the bottom route
    // there is nothing to pop, so the router goes to a fixed route instead.
    fireDownloadAction(QStringLiteral("leaving the centre"), [this] {
        const std::shared_ptr<AppRouter> router = container().read(appRouterProvider);
        if (router->canPop())
            (void)router->pop();
        else
            router->go(QStringLiteral("/mushaf"));
    });
}

}  // namespace norvex::downloads_centre
