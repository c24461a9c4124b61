/*
 * Shows the five memorisation tabs as one bar above one stack of pages, and registers the screens
 * and sheets of this feature. tab_ holds the choice; taps and route changes both go through
 * selectTab(), which moves the bar and the stack together. build() starts both from tab_, so a tab
 * chosen before the widgets exist, or before a rebuild, is the one shown. The sheet openers check
 * their argument, show the sheet and then fetch its content widget from the overlay.
 */
#include "features/hifz/presentation/hifz_screen.h"

#include "core/quran/verse_key_text.h"
#include "core/router/screen_openers.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_tab_bar.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/overlay_layer.h"
#include "core/ui/kit/routed_chrome.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/hifz/presentation/grade_sheet.h"
#include "features/hifz/presentation/hifz_map_screen.h"
#include "features/hifz/presentation/hifz_screen_texts.h"
#include "features/hifz/presentation/similar_verses_sheet.h"
#include "features/hifz/presentation/start_test_sheet.h"
#include "features/hifz/presentation/today_tab.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace norvex {

namespace {

// A tab whose page is not built yet: its title, quiet, in the middle.
QWidget* waitingTab(const QString& title) {
    // Made without a parent: the stack it is added to becomes its owner.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* label = new KitLabel(
        title, [](const Theme& t) { return t.text.bodyLarge.withColour(tokenMuted(t)); }, page);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label, 1);
    return page;
}

// The content of the sheet just added to the window's overlay.
template <typename Content>
QWidget* newestSheetContent(QWidget* context) {
    // The show functions' results are not used, so the content is looked up by type in the last
    // overlay entry. Call this straight after showing the sheet, before anything else is added; it
    // gives null when the overlay is empty or the entry holds no such widget.
    const QList<QWidget*> entries = OverlayLayer::of(context)->entries();
    return entries.isEmpty() ? nullptr : entries.last()->findChild<Content*>();
}

}  // namespace

HifzScreenArgs HifzScreenArgs::of(const RouteMatch& match) {
    return {fromName(match.argument(QStringLiteral("tab")).toString(), HifzTab::today)};
}

HifzScreen::HifzScreen(HifzScreenArgs args, ProviderContainer& container, QWidget* parent)
    : RoutedPage(container, parent), tab_(args.tab) {
    setObjectName(QStringLiteral("HifzScreen"));
}

void HifzScreen::setMatch(const RouteMatch& match) {
    // May run before build(): the tab is then only stored, and the widgets pick it up when they
    // are made.
    selectTab(HifzScreenArgs::of(match).tab);
}

// The enum's number serves as index in both the bar and the stack, so the order of HifzTab, of the
// labels and of the pages must agree. A new tab has to go into all three at the same place.
void HifzScreen::selectTab(HifzTab tab) {
    tab_ = tab;
    if (tabs_) tabs_->setSelected(int(tab));
    if (pages_) pages_->setCurrentIndex(int(tab));
}

// Null until build() has made the stack.
QWidget* HifzScreen::page(HifzTab tab) const {
    return pages_ ? pages_->widget(int(tab)) : nullptr;
}

QWidget* HifzScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    using namespace hifz_screen_texts;
    auto* column = new QWidget;
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    v->addWidget(routedTopBar(l10n.pick(title), container_, column));

    tabs_ = new KitTabBar({l10n.pick(tabToday), l10n.pick(tabProgress), l10n.pick(tabHistory), l10n.pick(tabHardWords),
                           l10n.pick(tabGoals)},
                          int(tab_), column, KitTabBar::Layout::start);
    tabs_->setObjectName(QStringLiteral("hifz-tabs"));
    auto* tabsRow = new QHBoxLayout;
    tabsRow->setContentsMargins(16, 0, 16, 0);
    tabsRow->addWidget(tabs_);
    v->addLayout(tabsRow);
    // The bar reports a plain int. The range check comes before the cast, so a number outside the
    // enum never reaches tab_; it relies on goals being the last value.
    connect(tabs_, &KitTabBar::tapped, this, [this](int i) {
        if (i >= 0 && i <= int(HifzTab::goals)) selectTab(HifzTab(i));
    });

    // Today goes in first, at index 0, and the loop adds the other four at 1 to 4, in the same
    // order as the labels above. The saved tab is selected only after that, since a stack ignores
    // an index it has no page for.
    pages_ = new QStackedWidget(column);
    today_ = new TodayTab(container_, pages_);
    pages_->addWidget(today_);
    for (const BilingualText& name : {tabProgress, tabHistory, tabHardWords, tabGoals})
        pages_->addWidget(waitingTab(l10n.pick(name)));
    pages_->setCurrentIndex(int(tab_));
    // Each page centres its own column (at most 760 wide), so its scroll bar keeps to the edge.
    v->addWidget(pages_, 1);

    LookScaffoldOptions options;
    options.railItem = RailItem::hifz;
    auto* scaffold = new LookScaffold(column, options, &container_, this);
    scaffold->setNavigator(routerRailNavigator(container_));
    return scaffold;
}

// The static local makes this run once, however often it is called. The map screen is registered
// from here too, so one call covers both screens.
void registerHifzScreens() {
    static const bool once = [] {
        ScreenRegistry::add(QStringLiteral("HifzScreen"), [](const RouteMatch& match, ProviderContainer& c) {
            return new HifzScreen(HifzScreenArgs::of(match), c);
        });
        registerHifzMapScreen();
        ScreenOpeners::add(QStringLiteral("startTestSheet"),
                           [](QWidget* context, ProviderContainer& container, const QString& args) -> QWidget* {
                               // This sheet takes no argument, so a name with one is refused with
                               // null and nothing is shown.
                               if (!args.isEmpty()) return nullptr;
                               (void)showStartTestSheet(context, container);
                               return newestSheetContent<StartTestForm>(context);
                           });
        // "gradeSheet:<grade>": the sheet of page 1 with that grade suggested.
        ScreenOpeners::add(QStringLiteral("gradeSheet"),
                           [](QWidget* context, ProviderContainer&, const QString& args) -> QWidget* {
                               // The text must name a grade. An unknown or empty name that gives
                               // no grade ends in null before the sheet is shown.
                               const std::optional<Grade> grade = tryFromName<Grade>(args);
                               if (!grade) return nullptr;
                               // The title is put together in the language of the context, with
                               // the number 1 written by that language's own number format.
                               const AppLocalizations& l10n = AppLocalizations::of(*context);
                               (void)showGradeSheet(context, std::nullopt, *grade,
                                                    l10n.pick(hifz_screen_texts::unitPage) + l10n.numbers()(1));
                               return newestSheetContent<GradeSheetContent>(context);
                           });
        // "similarSheet:S:A": the passages similar to verse S:A.
        ScreenOpeners::add(QStringLiteral("similarSheet"),
                           [](QWidget* context, ProviderContainer& container, const QString& args) -> QWidget* {
                               // Parsed before the sheet is shown, so text that is not a verse key
                               // opens nothing. For "2:255" the sheet is asked for surah 2, ayah
                               // 255.
                               const std::optional<VerseKey> verse = parseVerseKey(args);
                               if (!verse) return nullptr;
                               (void)showSimilarVersesSheet(context, container, verse->surah, verse->ayah);
                               return newestSheetContent<SimilarVersesView>(context);
                           });
        return true;
    }();
    (void)once;
}

}  // namespace norvex
