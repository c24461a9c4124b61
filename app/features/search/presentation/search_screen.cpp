/*
 * Runs the search page: the field's text, a mode and a scope decide which page of a stack is
 * shown, the recent searches, the result list or the meaning results. The field's text and the
 * query are kept apart, as typing changes fieldText_ at once but reaches setQuery only after a
 * pause. A new query, mode or scope ends in refreshResults, which redraws the current page from
 * the members. Loads begun in the constructor may finish before build has made the widgets, so the
 * refreshing methods return early until then.
 */
#include "features/search/presentation/search_screen.h"

#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/router/router_providers.h"
#include "core/router/screen_registry.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/routed_chrome.h"
#include "core/ui/kit/segmented_choice.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/navigation.h"
#include "features/search/data/search_providers.h"
#include "features/search/presentation/history_view.h"
#include "features/search/presentation/live_line.h"
#include "features/search/presentation/meaning_results.h"
#include "features/search/presentation/result_list.h"
#include "features/search/presentation/scope_button.h"
#include "features/search/presentation/scope_sheet.h"
#include "features/search/presentation/search_history.h"
#include "features/search/presentation/search_results.h"
#include "features/search/presentation/search_texts.h"
#include "l10n/app_localizations.h"

#include <QLineEdit>
#include <QPromise>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace norvex {

namespace {

BilingualText hintOf(SearchMode mode) {
    switch (mode) {
        case SearchMode::words:
            return search_texts::hintWords;
        case SearchMode::root:
            return search_texts::hintRoot;
        case SearchMode::meaning:
            return search_texts::hintMeaning;
    }
    return search_texts::hintWords;
}

// The borderless field of the top bar, in the theme's large body text.
QLineEdit* searchField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QStringLiteral("search-field"));
    field->setFrame(false);
    field->setClearButtonEnabled(false);
    const Theme& theme = ThemeScope::of(parent);
    field->setFont(theme.font(theme.text.bodyLarge));
    QPalette pal = field->palette();
    // The clear base lets the bar's own background show through the field.
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, tokenInk(theme));
    pal.setColor(QPalette::PlaceholderText, tokenMuted(theme));
    field->setPalette(pal);
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    return field;
}

}  // namespace

SearchScreen::SearchScreen(ProviderContainer& container, QWidget* parent)
    : RoutedPage(container, parent),
      clock_(*container.read(searchClockProvider)),
      mode_(storedSearchMode(container.read(sharedPreferencesProvider).get(kSearchModeKey))) {
    setObjectName(QStringLiteral("SearchScreen"));
    // A list that fails to load behaves as one still loading: nothing is shown of it.
    whenReady(container_.read(surahsProvider), this, [this](const QList<SurahRow>& rows) {
        surahs_ = std::make_shared<const QList<SurahRow>>(rows);
        // Both names are kept, whatever the interface language, because parseVerseReference reads
        // typed references against them.
        for (const SurahRow& row : rows) names_.insert(row.id, {row.nameAr, row.nameEn});
        // The bar is refreshed too, since the label of a surah scope lacks its name until these
        // rows are there.
        refreshBar();
        refreshResults();
        return true;
    });
    whenReady(container_.read(allAyahsProvider), this, [this](const QHash<VerseKey, AyahRow>& rows) {
        // A new hash is made instead of changing the old one, so cards still to be built from
        // earlier entries keep the one they captured.
        verses_ = std::make_shared<const QHash<VerseKey, AyahRow>>(rows);
        refreshResults();
        return true;
    });
    // The verses themselves are not kept: refreshResults reads the provider again, and this
    // callback only brings about the redraw.
    whenReady(container_.read(searchVersesProvider), this, [this](const QList<SearchVerse>&) {
        refreshResults();
        return true;
    });
}

SearchScreen::~SearchScreen() {
    // The pending callback calls into this screen, so it is dropped before the members are
    // destroyed.
    debounce_.reset();
}

QWidget* SearchScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    auto* column = new QWidget;
    column->setLayoutDirection(layoutDirection());
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);

    field_ = searchField(this);
    // QLineEdit emits textEdited for the user's edits only, not for setText. Filling the field
    // from code therefore never starts the typing pause, here or in pickRecent.
    field_->setText(fieldText_);
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) { typed(text); });
    connect(field_, &QLineEdit::returnPressed, this, [this] { submit(); });
    scopeButton_ = new ScopeButton(this);
    connect(scopeButton_, &QAbstractButton::clicked, this, [this] { openScopeSheet(); });
    clearButton_ = new KitIconButton(QStringLiteral("close"), l10n.pick(search_texts::clear), this);
    clearButton_->setObjectName(QStringLiteral("search-clear"));
    connect(clearButton_, &QAbstractButton::clicked, this, [this] { clearField(); });
    ProviderContainer* c = &container_;
    auto* bar = new LookTopBar({.titleWidget = field_,
                                .actions = {scopeButton_, clearButton_},
                                .canPop = [c] { return c->read(appRouterProvider)->canPop(); }},
                               column);
    connect(bar, &LookTopBar::backRequested, bar, [c] { c->read(appRouterProvider)->pop(); });
    v->addWidget(bar);

    // The segments stand in the order of SearchMode, because the index is cast to the mode and
    // back: 0 is words, 1 root, 2 meaning. A reordering has to be made in both places, and in the
    // icons below.
    modes_ = new SegmentedChoice(
        {l10n.pick(search_texts::byWords), l10n.pick(search_texts::byRoot), l10n.pick(search_texts::byMeaning)},
        int(mode_), column);
    modes_->setObjectName(QStringLiteral("search-modes"));
    modes_->setIcons({QStringLiteral("text_fields"), QStringLiteral("park"), QStringLiteral("lightbulb")});
    connect(modes_, &SegmentedChoice::selectionChanged, this, [this](int index) { chooseMode(SearchMode(index)); });
    auto* modesRow = new QHBoxLayout;
    modesRow->setContentsMargins(16, 0, 16, 0);
    modesRow->addWidget(modes_);
    v->addLayout(modesRow);

    body_ = new QStackedWidget(column);
    historyPage_ = new QWidget;
    auto* historyFill = new QVBoxLayout(historyPage_);
    historyFill->setContentsMargins(0, 0, 0, 0);
    // refreshResults puts the view into this page; while the pointer is null it has no earlier
    // view to retire.
    history_ = nullptr;
    body_->addWidget(historyPage_);
    results_ = new ResultList;
    results_->setObjectName(QStringLiteral("search-results"));
    body_->addWidget(results_);
    // Both live lines must exist before the first refresh, which passes them to resultEntries.
    // They start hidden because they are children of the list before an entry gives them a place.
    summary_ = new LiveLine({}, mutedLineStyle, results_);
    summary_->setObjectName(QStringLiteral("search-summary"));
    summary_->hide();
    more_ = new LiveLine({}, mutedLineStyle, results_);
    more_->setObjectName(QStringLiteral("search-more"));
    more_->setAlignment(Qt::AlignCenter);
    more_->hide();
    // The meaning page is made when that mode is first shown, so a visit that stays with words or
    // roots does not pay for it.
    meaning_ = nullptr;
    v->addWidget(body_, 1);

    auto* scaffold = new LookScaffold(column, {.maxWidth = 760, .railItem = RailItem::search}, &container_, this);
    scaffold->setNavigator(routerRailNavigator(container_));
    // Comes last, as it reaches for the field, the buttons, the stack and the live lines made
    // above.
    refresh();
    return scaffold;
}

void SearchScreen::showEvent(QShowEvent* e) {
    RoutedPage::showEvent(e);
    // The focus is asked for on a later turn of the event loop, once this show event has been
    // handled. The field is the timer's context and is held by a QPointer, so its deletion in
    // between does no harm.
    if (field_)
        QTimer::singleShot(0, field_, [field = QPointer<QLineEdit>(field_)] {
            if (field) field->setFocus(Qt::OtherFocusReason);
        });
}

void SearchScreen::typed(const QString& text) {
    fieldText_ = text;
    refreshBar();
    // Every edit starts the pause again; the query follows once typing rests.
    debounce_ = clock_.createTimer();
    // The text is read when the timer fires, not when it starts. Edits at 0, 100 and 200 ms thus
    // lead to one query at about 450 ms, with the last text.
    debounce_->start(kDebounceMs, false, [this] { setQuery(fieldText_); });
}

void SearchScreen::submit() {
    // The field is read directly, and the pending pause is dropped because its query is run right
    // here. Saving comes after the query, and its future is ignored: the results do not wait for
    // the store.
    if (field_) fieldText_ = field_->text();
    debounce_.reset();
    setQuery(fieldText_);
    (void)rememberQuery(preferences(), fieldText_);
}

void SearchScreen::clearField() {
    // Clearing the field from code does not reach `typed`, so the text, the bar and the query are
    // brought in line by hand. The empty query leads back to the recent searches, except in
    // meaning mode.
    debounce_.reset();
    fieldText_.clear();
    if (field_) field_->clear();
    refreshBar();
    setQuery({});
}

void SearchScreen::pickRecent(const QString& text) {
    // A pause left from earlier typing is dropped, and the picked text is searched without a new
    // one. Picking does not reorder the history; the text moves to the front once it is submitted
    // or a verse is opened.
    debounce_.reset();
    fieldText_ = text;
    if (field_) {
        field_->setText(text);
        field_->deselect();
        // The row pressed goes with the list it stood in; typing goes on in the field.
        field_->setFocus(Qt::OtherFocusReason);
    }
    refreshBar();
    setQuery(text);
}

void SearchScreen::clearHistory() {
    (void)forgetHistory(preferences());
    refresh();
}

void SearchScreen::chooseMode(SearchMode mode) {
    if (mode == mode_) return;
    // Set before the segments are touched: should setSelected report the change, the call comes
    // back with the same mode and stops at the check above.
    mode_ = mode;
    (void)preferences().setString(kSearchModeKey, toName(mode));
    if (modes_ && modes_->selected() != int(mode)) modes_->setSelected(int(mode));
    refresh();
}

void SearchScreen::chooseScope(const SearchScope& scope) {
    if (scope == scope_) return;
    scope_ = scope;
    refreshBar();
    // The scope filters a root lookup that is already there, so no new lookup is started and
    // followRoot is not needed.
    refreshResults();
}

void SearchScreen::openScopeSheet(BottomSheet** opened) {
    pickScope(this, scope_, surahs_ ? *surahs_ : QList<SurahRow>{}, opened) |
        thenOn(this, [this](const std::optional<SearchScope>& chosen) {
            // A sheet closed without a choice leaves the scope as it was.
            if (chosen) chooseScope(*chosen);
        });
}

void SearchScreen::setQuery(const QString& query) {
    // Stops a needless rebuild, for example when Enter is pressed twice on the same text.
    if (query == query_) return;
    query_ = query;
    refresh();
}

PreferenceStore& SearchScreen::preferences() const {
    // The store is shared by every screen; its writes go through its own queue.
    return const_cast<PreferenceStore&>(container_.read(sharedPreferencesProvider));
}

std::optional<SurahRow> SearchScreen::surahOf(qint64 surah) const {
    if (!surahs_) return std::nullopt;
    for (const SurahRow& row : *surahs_)
        if (row.id == surah) return row;
    return std::nullopt;
}

QFuture<void> SearchScreen::openVerse(qint64 surah, qint64 ayah) {
    // Shared by the callbacks below. If the last of them is dropped without having run, the
    // promise's destructor cancels the future, so a waiting caller is not left hanging.
    const auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> done = promise->future();
    // Such a number, surah 0 for example, finishes the future at once: nothing is opened and the
    // text is not remembered.
    if (surah < 1 || surah > kSurahCount || ayah < 1) {
        promise->finish();
        return done;
    }
    // One function for both outcomes of the save, so the reader opens by the same path either way.
    const auto lookUp = [this, surah, ayah, promise] {
        whenReady(container_.read(versePageProvider(VerseKey{surah, ayah})), this,
                  [this, surah, ayah, promise](qint64 page) {
                      // Only validated numbers reach the location.
                      container_.read(appRouterProvider)->go(mushafLocation(page, surah, ayah, EntryPoint::search));
                      promise->finish();
                      return true;
                  }) |
            onFailedOn(this, [promise] {
                // The caller's future carries the failure on; finish is still needed, as
                // setException alone does not finish a QPromise.
                promise->setException(std::current_exception());
                promise->finish();
                return false;
            });
    };
    // The field's text joins the recent searches before the reader opens, whether or not the
    // store could save it.
    rememberQuery(preferences(), field_ ? field_->text() : fieldText_) | thenOn(this, lookUp) |
        onFailedOn(this, lookUp);
    return done;
}

void SearchScreen::refresh() {
    refreshBar();
    // Comes before refreshResults, so that a lookup made for an earlier query is dropped before
    // the list is drawn from it.
    followRoot();
    refreshResults();
}

void SearchScreen::refreshBar() {
    if (!field_) return;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    field_->setPlaceholderText(l10n.pick(hintOf(mode_)));
    // Meaning mode has no use for a scope, so only the button goes; the chosen scope is kept for
    // the other two modes.
    scopeButton_->setVisible(mode_ != SearchMode::meaning);
    scopeButton_->setScope(scopeLabel(l10n, scope_, surahs_ ? *surahs_ : QList<SurahRow>{}),
                           !std::holds_alternative<WholeMushaf>(scope_));
    // Follows the field's text and not the query, so the button appears with the first letter
    // instead of after the pause.
    clearButton_->setVisible(!fieldText_.isEmpty());
}

// Keeps one watch on the lookup of the current root query. The turn number grows with each change,
// and an answer that comes back with an older number is ignored: if one key took turn 5 and the
// next took 6, a late answer for turn 5 is dropped.
void SearchScreen::followRoot() {
    const QString key = trimmedQuery(query_).toString();
    if (mode_ != SearchMode::root || key.isEmpty()) {
        rootWatch_.cancel();
        rootKey_.clear();
        rootLookup_.reset();
        // Makes reads still under way outdated when the mode is left or the query emptied.
        ++rootTurn_;
        return;
    }
    // A refresh for another reason, with the key unchanged, keeps the lookup and its results on
    // screen.
    if (key == rootKey_ && rootWatch_.active()) return;
    rootKey_ = key;
    rootLookup_.reset();
    const quint64 turn = ++rootTurn_;
    rootWatch_ = container_.listen(rootSearchProvider(key), this, [this, key] {
        // When the provider reports a change, the old lookup stays visible until the new one has
        // been read.
        const quint64 again = ++rootTurn_;
        readRoot(again, key);
    });
    // Uses the number taken before listening, so if the listener has already fired, this read
    // gives way to the newer one.
    readRoot(turn, key);
}

void SearchScreen::readRoot(quint64 turn, const QString& key) {
    whenReady(container_.read(rootSearchProvider(key)), this, [this, turn, key](const RootLookup& lookup) {
        // A lookup for a query that is no longer current is dropped.
        if (turn != rootTurn_ || key != rootKey_) return false;
        rootLookup_ = lookup;
        refreshResults();
        return true;
    }) | onFailedOn(this, [this, turn, key] {
        if (turn != rootTurn_ || key != rootKey_) return false;
        // A failed lookup looks like one still running: no root line and an empty summary.
        rootLookup_.reset();
        refreshResults();
        return false;
    });
}

void SearchScreen::refreshResults() {
    if (!body_) return;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    if (mode_ == SearchMode::meaning) {
        if (!meaning_) {
            meaning_ = new MeaningResults(
                container_, [this](qint64 surah, qint64 ayah) { (void)openVerse(surah, ayah); }, body_);
            body_->addWidget(meaning_);
        }
        // The page is kept between visits to this mode, so it is given the current query before it
        // is shown.
        meaning_->setQuery(query_);
        body_->setCurrentWidget(meaning_);
        return;
    }
    if (query_.isEmpty()) {
        // Later: the press that asked for this may come from a row of the old list.
        if (history_) {
            // Hidden at once because it stays in the layout until it is deleted and would
            // otherwise share the page with the new view.
            history_->hide();
            history_->deleteLater();
        }
        // Built anew each time, since the stored history may have changed since the last visit.
        history_ = historyView(
            readHistory(preferences()),
            {.pick = [this](const QString& text) { pickRecent(text); }, .clear = [this] { clearHistory(); }},
            historyPage_);
        historyPage_->layout()->addWidget(history_);
        body_->setCurrentWidget(historyPage_);
        return;
    }
    ResultInputs inputs;
    inputs.verses = verses_;
    inputs.surahs = surahs_;
    if (mode_ == SearchMode::words) {
        // A place needs the surah's name and verse count, so no place card appears until the
        // surahs have loaded or when the surah is not among them.
        if (const std::optional<VersePlace> place = parseVerseReference(query_, names_); place && surahs_) {
            if (const std::optional<SurahRow> surah = surahOf(place->surah))
                inputs.place =
                    PlaceEntry{*place, l10n.isArabicLocale() ? surah->nameAr : surah->nameEn, surah->ayahCount};
        }
        inputs.hits = wordHits(container_.read(searchVersesProvider), query_, scope_);
    } else if (rootLookup_) {
        // Without a lookup neither the root nor the hits are set, and the list holds just the
        // empty summary.
        inputs.root = rootLookup_->root;
        inputs.hits = filterRootHits(*rootLookup_, scope_);
    }
    // The list is filled before it is brought to the front, so the entries of an earlier query do
    // not show first.
    results_->setEntries(resultEntries(l10n, inputs, mode_, summary_, more_,
                                       [this](qint64 surah, qint64 ayah) { (void)openVerse(surah, ayah); }));
    body_->setCurrentWidget(results_);
}

void registerSearchScreen() {
    // A repeated call leaves the first registration in place.
    if (ScreenRegistry::has(QStringLiteral("SearchScreen"))) return;
    ScreenRegistry::add(QStringLiteral("SearchScreen"),
                        [](const RouteMatch&, ProviderContainer& c) { return new SearchScreen(c); });
}

}  // namespace norvex
