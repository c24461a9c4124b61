/*
 * Shows the morning and evening lists as two tabs under a bar with a reset and a settings button.
 * tab_ holds the chosen tab, and changes to it, by route or by tap, go through selectTab(), which
 * keeps the tab bar and the stacked pages in step. The number of an AdhkarTime serves as the index
 * in both, so their order must follow the enum. registerAdhkarScreens() makes the page known to
 * the router by name.
 */
#include "features/adhkar/presentation/adhkar_screen.h"

#include "core/router/route_table.h"
#include "core/router/router_providers.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_tab_bar.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/routed_chrome.h"
#include "features/adhkar/adhkar_texts.h"
#include "features/adhkar/data/adhkar_progress.h"
#include "features/adhkar/presentation/adhkar_list.h"
#include "features/adhkar/presentation/adhkar_settings_screen.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace norvex::adhkar {

AdhkarScreenArgs AdhkarScreenArgs::of(const RouteMatch& match) {
    // Any value other than the evening name, an unknown one included, opens the morning tab.
    return {match.argument(QStringLiteral("time")).toString() == toName(AdhkarTime::evening) ? AdhkarTime::evening
                                                                                             : AdhkarTime::morning};
}

AdhkarScreen::AdhkarScreen(AdhkarScreenArgs args, ProviderContainer& container, QWidget* parent)
    : RoutedPage(container, parent), tab_(args.initialTab) {
    setObjectName(QStringLiteral("AdhkarScreen"));
}

void AdhkarScreen::setMatch(const RouteMatch& match) {
    // Only moves the existing page to the tab of the new match; the lists are not built or read
    // again.
    selectTab(AdhkarScreenArgs::of(match).initialTab);
}

void AdhkarScreen::selectTab(AdhkarTime tab) {
    // Stored first and without conditions: before build() has run there are no widgets to update,
    // and build() then starts from this value.
    tab_ = tab;
    if (tabs_) tabs_->setSelected(int(tab));
    if (pages_) pages_->setCurrentIndex(int(tab));
}

AdhkarList* AdhkarScreen::list(AdhkarTime time) const {
    // Null until build() has created the pages.
    return pages_ ? qobject_cast<AdhkarList*>(pages_->widget(int(time))) : nullptr;
}

QWidget* AdhkarScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    auto* column = new QWidget;
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);

    LookTopBar* bar = routedTopBar(l10n.pick(adhkar_texts::title), container_, column);
    reset_ = new KitIconButton(QStringLiteral("restart_alt"), l10n.pick(adhkar_texts::resetCount), bar);
    reset_->setObjectName(QStringLiteral("adhkar-reset"));
    reset_->setToolTip(l10n.pick(adhkar_texts::resetCount));
    // The lambda reads tab_ when clicked, so it resets the tab shown at that moment, not the one
    // chosen when the page was built.
    connect(reset_, &QAbstractButton::clicked, this,
            [this] { (void)container_.read(adhkarProgressProvider).reset(tab_); });
    settings_ = new KitIconButton(QStringLiteral("tune"), l10n.pick(adhkar_texts::settings), bar);
    settings_->setObjectName(QStringLiteral("adhkar-settings"));
    settings_->setToolTip(l10n.pick(adhkar_texts::settings));
    connect(settings_, &QAbstractButton::clicked, this,
            [this] { (void)container_.read(appRouterProvider)->push(QStringLiteral("/adhkar/settings")); });
    // The bar's end slot takes the two actions in place of its empty square.
    QWidget* end = bar->endSlot();
    end->setMinimumSize(0, 0);
    // QWIDGETSIZE_MAX is Qt's value for no upper limit, so the slot can grow to hold both buttons.
    end->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    end->layout()->addWidget(reset_);
    end->layout()->addWidget(settings_);
    v->addWidget(bar);

    tabs_ = new KitTabBar({l10n.pick(adhkar_texts::morning), l10n.pick(adhkar_texts::evening)}, int(tab_), column);
    tabs_->setObjectName(QStringLiteral("adhkar-tabs"));
    // The tabs' own accessible parts carry the keys, so a tap on one reaches the bar.
    for (const AdhkarTime time : {AdhkarTime::morning, AdhkarTime::evening})
        if (auto* part = tabs_->findChild<QWidget*>(QStringLiteral("tab-%1").arg(int(time))))
            part->setObjectName(QStringLiteral("adhkar-tab-") + toName(time));
    auto* tabsRow = new QHBoxLayout;
    tabsRow->setContentsMargins(16, 0, 16, 0);
    tabsRow->addWidget(tabs_);
    v->addLayout(tabsRow);
    connect(tabs_, &KitTabBar::tapped, this, [this](int i) {
        // Only an index that stands for one of the two times is cast to the enum; others are
        // ignored.
        if (i == int(AdhkarTime::morning) || i == int(AdhkarTime::evening)) selectTab(AdhkarTime(i));
    });

    // Both lists are created now, so each starts loading at once and a change of tab merely
    // switches pages. They are added in the order of their enum values, because selectTab() and
    // list() look them up by that number.
    pages_ = new QStackedWidget(column);
    for (const AdhkarTime time : {AdhkarTime::morning, AdhkarTime::evening})
        pages_->addWidget(new AdhkarList(container_, time, pages_));
    // Uses tab_ and not the first page, since the route may have asked for the evening.
    pages_->setCurrentIndex(int(tab_));
    v->addWidget(pages_, 1);

    LookScaffoldOptions options;
    options.maxWidth = 760;
    auto* scaffold = new LookScaffold(column, options, &container_, this);
    scaffold->setNavigator(routerRailNavigator(container_));
    scaffold->setLocation(QStringLiteral("/adhkar"));
    return scaffold;
}

void registerAdhkarScreens() {
    // A static local is initialised once, so calling this function again registers nothing twice.
    static const bool once = [] {
        ScreenRegistry::add(QStringLiteral("AdhkarScreen"), [](const RouteMatch& match, ProviderContainer& c) {
            return new AdhkarScreen(AdhkarScreenArgs::of(match), c);
        });
        registerAdhkarSettingsScreen();
        return true;
    }();
    (void)once;
}

}  // namespace norvex::adhkar
