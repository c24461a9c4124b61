/*
 * Shows the index as five tabs with a search field, filled from four sets of data that are read
 * side by side. Each result is kept in a member and followed by the refresh calls that depend on
 * it; these return early, or show a loading note, while a widget or another result is missing, so
 * the order of arrival does not matter. build() may run again at any time: it makes new widgets
 * and fills them from the members, which also hold the chosen tab and the search text. Rows open
 * pages and verses through run(), which logs a failure.
 */
#include "features/mushaf/presentation/index/index_screen.h"

#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/errors/exception_text.h"
#include "core/quran/verse_key.h"
#include "core/router/navigation_observers.h"
#include "core/router/router_providers.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/page_wrappers.h"
#include "core/ui/kit/routed_chrome.h"
#include "core/ui/kit/text_field.h"
#include "core/ui/theme.h"
#include "features/mushaf/presentation/fawasil_screen.h"
#include "features/mushaf/presentation/index/current_list.h"
#include "features/mushaf/presentation/index/fawasil_tab.h"
#include "features/mushaf/presentation/index/index_jump_warmer.h"
#include "features/mushaf/presentation/index/index_rows.h"
#include "features/mushaf/presentation/index/index_texts.h"
#include "features/mushaf/presentation/index/pages_map.h"
#include "features/mushaf/presentation/navigation.h"
#include "features/mushaf/presentation/page_download/download_screen.h"
#include "features/mushaf/services/prewarm_page.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPromise>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace norvex {

namespace {

constexpr qint64 kJuzCount = 30;
constexpr qint64 kHizbCount = 60;

// An argument that is absent and one that is not a number both come out as none, so callers need
// no separate case for a malformed route.
std::optional<qint64> intArgument(const RouteMatch& match, const QString& name) {
    const QVariant v = match.argument(name);
    if (!v.isValid()) return std::nullopt;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

KitLabel* centredNote(const QString& text, QWidget* parent = nullptr) {
    auto* label = new KitLabel(
        text,
        [](const Theme& t) {
            // Evaluated against the theme handed in; a theme without a look falls back to the
            // scheme's colour.
            TextStyle s = t.text.bodyLarge;
            s.colour = t.look ? t.look->muted : t.scheme.onSurfaceVariant;
            s.height = 1.5;
            return s;
        },
        parent);
    // Keeps QLabel from reading markup into the text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

// Turns the route into the tab to open and the entries to mark as current. Each number goes
// through currentWithin() with the upper end of its list.
IndexScreenArgs IndexScreenArgs::of(const RouteMatch& match) {
    IndexScreenArgs a;
    a.tab = fromName(match.argument(QStringLiteral("tab")).toString(), IndexTab::surahs);
    a.s = currentWithin(intArgument(match, QStringLiteral("surah")), kSurahCount);
    a.j = currentWithin(intArgument(match, QStringLiteral("juz")), kJuzCount);
    a.h = currentWithin(intArgument(match, QStringLiteral("hizb")), kHizbCount);
    a.p = currentWithin(intArgument(match, QStringLiteral("page")), 604);
    return a;
}

IndexScreen::IndexScreen(IndexScreenArgs args, ProviderContainer& container, QWidget* parent)
    : RoutedPage(container, parent), args_(args), tab_(int(args.tab)) {
    setObjectName(QStringLiteral("IndexScreen"));
    ProviderContainer* c = &container_;
    // The first function captures the container and not the screen, so preparing a page does not
    // reach into the screen. It reads the edition when it runs, not when the row was pressed, and
    // checks the page against that edition; a page outside it has nothing to prepare and counts as
    // done.
    warmer_ = new IndexJumpWarmer(
        [c](qint64 page) -> QFuture<void> {
            const MushafEdition edition = c->read(editionProvider);
            if (page < 1 || page > editionPageCount(edition)) return QtFuture::makeReadyFuture();
            return prewarmPage(*c, edition, page);
        },
        [this] { return idleSlot(this); }, this);
    // Reading starts before the first build(), which is why the refresh functions have to cope
    // with widgets that are still null.
    load();
}

IndexScreen::~IndexScreen() {
    // The warmer is a child and is destroyed only after this body, with the QObject base;
    // cancelling here gives up a run that is still waiting while the screen is going.
    warmer_->cancel();
}

void IndexScreen::report(const QString& step, const std::exception_ptr& error) const {
    qWarning().noquote() << QStringLiteral("IndexScreen: ") + step + QStringLiteral(" failed (") +
                                exceptionText(error) + QStringLiteral(")");
}

// The place where the futures of opening actions end. The error is passed on as a runtime_error
// carrying only its message, so report() cannot tell exception types apart.
void IndexScreen::run(const QString& step, QFuture<void> future) {
    future | onFailedOn(this, [this, step](const std::exception& e) {
        report(step, std::make_exception_ptr(std::runtime_error(e.what())));
    });
}

// Starts the four reads without waiting for one another. The edition is taken once, here, and the
// page numbers worked out later use this copy.
void IndexScreen::load() {
    edition_ = container_.read(editionProvider);
    const auto failed = [this](const QString& step) {
        return [this, step](const std::exception& e) {
            report(step, std::make_exception_ptr(std::runtime_error(e.what())));
        };
    };
    // The surah names are needed by the juz and hizb lists too, so all three lists are refreshed,
    // and the loading note gives way to the tabs.
    whenReady(container_.read(surahsProvider), this, [this](const QList<SurahRow>& rows) {
        surahs_ = rows;
        refreshSurahs();
        refreshStarts(juzList_, true);
        refreshStarts(hizbList_, false);
        updateLoading();
        // The value only gives the success and failure branches a common type; nothing reads it.
        return true;
    }) | onFailedOn(this, [f = failed(QStringLiteral("surahs"))](const std::exception& e) {
        f(e);
        return false;
    });
    whenReady(container_.read(juzStartsProvider), this, [this](const QList<JuzStart>& rows) {
        juzStarts_ = rows;
        juzSettled_ = true;
        refreshSurahs();
        refreshStarts(juzList_, true);
        return true;
    }) | onFailedOn(this, [this, f = failed(QStringLiteral("juz starts"))](const std::exception& e) {
        f(e);
        // A failure settles the question as well: juzStarts_ stays empty and the surah list opens
        // without dividers instead of waiting for them.
        juzSettled_ = true;
        refreshSurahs();
        return false;
    });
    whenReady(container_.read(hizbStartsProvider), this, [this](const QList<AyahRow>& rows) {
        hizbStarts_ = rows;
        refreshStarts(hizbList_, false);
        return true;
    }) | onFailedOn(this, [f = failed(QStringLiteral("hizb starts"))](const std::exception& e) {
        f(e);
        return false;
    });
    // A null result is a valid answer and means that the edition's own data applies. That is why
    // riwayaSettled_ exists beside riwaya_: it tells "none" from "not known yet".
    whenReady(container_.read(riwayaDataProvider), this, [this](const RiwayaDataPtr& riwaya) {
        riwaya_ = riwaya;
        riwayaSettled_ = true;
        refreshSurahs();
        refreshStarts(juzList_, true);
        refreshStarts(hizbList_, false);
        refreshHizbNote();
        return true;
    }) | onFailedOn(this, [this, f = failed(QStringLiteral("riwaya data"))](const std::exception& e) {
        f(e);
        // After a failure the lists go on as if there were no riwaya data.
        riwayaSettled_ = true;
        refreshSurahs();
        refreshStarts(juzList_, true);
        refreshStarts(hizbList_, false);
        return false;
    });
}

// The same screen receives a new route: tab and current entries change and the widgets are built
// again, while the loaded data and the search text stay.
void IndexScreen::setMatch(const RouteMatch& match) {
    args_ = IndexScreenArgs::of(match);
    tab_ = int(args_.tab);
    requestRebuild();
}

int IndexScreen::currentTab() const {
    return tab_;
}

// An index outside the tabs is ignored. Before the first build() only tab_ changes, and build()
// then opens that tab.
void IndexScreen::selectTab(int index) {
    if (index < 0 || index > int(IndexTab::fawasil)) return;
    tab_ = index;
    dismissKeyboard();
    if (tabs_) tabs_->setSelected(index);
    if (views_) views_->setCurrentIndex(index);
}

bool IndexScreen::showsLoading() const {
    // isHidden() reflects the stack's own hiding of pages that are not in front, so the answer
    // also holds while the window is not on screen; isVisible() would be false then.
    return loading_ && !loading_->isHidden();
}

QWidget* IndexScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // Forgets the previous widgets before new ones are made, so a refresh finds either null or a
    // widget of the new tree.
    field_ = nullptr;
    verseRow_ = pageRow_ = nullptr;
    surahList_ = juzList_ = hizbList_ = nullptr;
    pagesMap_ = nullptr;
    fawasilTab_ = nullptr;
    hizbNote_ = juzLoading_ = hizbLoading_ = nullptr;

    auto* column = new QWidget;
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    auto* bar = routedTopBar(l10n.pick(index_texts::title), container_, column);
    v->addWidget(bar);

    // The labels, the pages added to views_ and the values of IndexTab share one order, because a
    // single index selects in all of them. A new tab has to go to the same position in each.
    tabs_ = new IndexTabs(
        {l10n.pick(index_texts::tabSurahs), l10n.pick(index_texts::tabJuz), l10n.pick(index_texts::tabHizb),
         l10n.pick(index_texts::tabPages), l10n.pick(index_texts::tabFawasil)},
        tab_, column);
    tabs_->setObjectName(QStringLiteral("index-tabs"));
    auto* tabsRow = new QHBoxLayout;
    tabsRow->setContentsMargins(16, 0, 16, 0);
    tabsRow->addWidget(tabs_);
    v->addLayout(tabsRow);
    connect(tabs_, &IndexTabs::tapped, this, [this](int i) { selectTab(i); });

    views_ = new QStackedWidget;
    views_->addWidget(buildSurahsTab());
    // The list is passed by reference, so this call also sets juzList_; the next one does the same
    // for hizbList_.
    views_->addWidget(buildStartsTab(juzList_, true));
    views_->addWidget(buildStartsTab(hizbList_, false));
    pagesMap_ = new PagesMap(container_, args_.p, this);
    views_->addWidget(pagesMap_);
    fawasilTab_ = new FawasilIndexTab(
        container_,
        [this](const BookmarkSetRow& row) {
            run(QStringLiteral("bookmark"),
                openVerseFromIndex(fawasilTab_, container_, row.ayah, row.surah, EntryPoint::bookmark));
        },
        this);
    views_->addWidget(fawasilTab_);
    // Only after the pages are in: QStackedWidget ignores an index it has no page for.
    views_->setCurrentIndex(tab_);

    // Page 0 holds the tabs and page 1 the loading note; updateLoading() relies on these
    // positions.
    auto* area = new QStackedWidget;
    area->addWidget(new DismissKeyboardOnSwipe(views_));
    loading_ = centredNote(l10n.pick(index_texts::loading));
    loading_->setObjectName(QStringLiteral("index-loading"));
    area->addWidget(loading_);
    v->addWidget(area, 1);

    LookScaffoldOptions options;
    options.maxWidth = 1080;
    options.railItem = RailItem::contents;
    // The scope has to enclose the whole column: IndexWarmRow looks upwards for it to find the
    // warmer, and a user scroll anywhere below it cancels a waiting run.
    auto* scaffold = new LookScaffold(new IndexWarmScope(warmer_, column), options, &container_, this);
    scaffold->setNavigator(routerRailNavigator(container_));

    // Data that arrived before this build is shown from here, since its handlers have already run
    // and will not run again.
    refreshSurahs();
    refreshStarts(juzList_, true);
    refreshStarts(hizbList_, false);
    refreshHizbNote();
    refreshResults();
    updateLoading();
    return scaffold;
}

void IndexScreen::updateLoading() {
    if (!loading_) return;
    // QStackedWidget becomes the parent of its pages, so the note leads back to the stack without
    // another member.
    auto* area = qobject_cast<QStackedWidget*>(loading_->parentWidget());
    if (area) area->setCurrentIndex(surahs_ ? 0 : 1);
}

QWidget* IndexScreen::buildSurahsTab() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    auto* tab = new QWidget;
    auto* v = new QVBoxLayout(tab);
    v->setContentsMargins(0, 4, 0, 0);
    v->setSpacing(4);
    auto* top = new QWidget;
    top->setMaximumWidth(CurrentList::kMaxWidth);
    auto* tv = new QVBoxLayout(top);
    tv->setContentsMargins(16, 0, 16, 0);
    tv->setSpacing(4);
    field_ = new KitTextField(l10n.pick(index_texts::search));
    field_->setObjectName(QStringLiteral("index-search"));
    field_->setLeadingIcon(QStringLiteral("search"));
    // Set before the signal is connected, so restoring the text after a rebuild does not start a
    // refresh while the widgets below do not exist yet.
    field_->setText(search_);
    tv->addWidget(field_);
    connect(field_, &KitTextField::textChanged, this, [this](const QString& text) {
        search_ = text;
        refreshResults();
        // Only the search text changed, not the data behind the rows; this is what the flag passes
        // on to the list.
        refreshSurahs(true);
    });
    connect(field_, &KitTextField::submitted, this, [this] {
        if (const auto q = parseVerseQuery(search_)) run(QStringLiteral("verse"), openQueriedVerse(q->surah, q->ayah));
    });
    verseRow_ = new IndexResultRow(QStringLiteral("arrow_forward"), {});
    verseRow_->setObjectName(QStringLiteral("index-verse-row"));
    connect(verseRow_, &QAbstractButton::clicked, this, [this] {
        // The text is parsed again at the click, so the row opens what the field holds at that
        // moment and keeps no query of its own.
        if (const auto q = parseVerseQuery(search_)) run(QStringLiteral("verse"), openQueriedVerse(q->surah, q->ayah));
    });
    pageRow_ = new IndexResultRow(QStringLiteral("description"), {});
    pageRow_->setObjectName(QStringLiteral("index-page-row"));
    connect(pageRow_, &QAbstractButton::clicked, this, [this] {
        if (const auto n = indexPageNumber(search_))
            run(QStringLiteral("page"), openPageFromIndex(pageRow_, container_, *n));
    });
    tv->addWidget(verseRow_);
    tv->addWidget(pageRow_);
    // The field and its results stand in the list's column: as wide as it, centred.
    top->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* topRow = new QHBoxLayout;
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->addStretch(1);
    // The weight of 1000 against 1 gives this column nearly all the width up to its maximum;
    // beyond that the two stretches share the rest equally and centre it.
    topRow->addWidget(top, 1000);
    topRow->addStretch(1);
    v->addLayout(topRow);
    surahList_ = new CurrentList;
    surahList_->setObjectName(QStringLiteral("index-surah-list"));
    v->addWidget(surahList_, 1);
    return tab;
}

// Builds a stack that refreshStarts() switches by number: 0 is the list, 1 the loading note, 2 the
// riwaya note, which only the hizb tab has. `list` must be the member itself, as it is set here.
QWidget* IndexScreen::buildStartsTab(CurrentList*& list, bool juz) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    auto* tab = new QStackedWidget;
    list = new CurrentList;
    list->setObjectName(juz ? QStringLiteral("index-juz-list") : QStringLiteral("index-hizb-list"));
    tab->addWidget(list);
    QLabel* loading = centredNote(l10n.pick(index_texts::loading));
    tab->addWidget(loading);
    if (juz) {
        juzLoading_ = loading;
    } else {
        hizbLoading_ = loading;
        auto* noteBox = new QWidget;
        auto* nv = new QVBoxLayout(noteBox);
        nv->setContentsMargins(32, 32, 32, 32);
        hizbNote_ = centredNote({});
        hizbNote_->setObjectName(QStringLiteral("index-riwaya-note"));
        nv->addWidget(hizbNote_);
        nv->addStretch(1);
        tab->addWidget(noteBox);
    }
    // Starts on the loading note; refreshStarts() moves on once the data allows it.
    tab->setCurrentIndex(1);
    return tab;
}

// The riwaya's own table comes first. It starts at index 0 while surah ids start at 1, so id 2
// reads entry 1; an id the table does not cover falls back to the edition's page.
qint64 IndexScreen::startPageOf(const SurahRow& surah) const {
    if (riwaya_ && surah.id >= 1 && surah.id <= riwaya_->surahStartPages.size())
        return riwaya_->surahStartPages[surah.id - 1];
    return surahStartPageIn(surah, edition_);
}

qint64 IndexScreen::ayahCountOf(const SurahRow& surah) const {
    if (riwaya_ && surah.id >= 1 && surah.id <= riwaya_->surahAyahCounts.size())
        return riwaya_->surahAyahCounts[surah.id - 1];
    return surah.ayahCount;
}

// None means that the starts are not known, which is different from an empty list. Riwaya data
// replaces the loaded juz starts completely, so those need not have arrived when it is there.
std::optional<QList<AyahRow>> IndexScreen::juzStartRows() const {
    if (riwaya_) return riwayaJuzStarts(*riwaya_);
    if (!juzStarts_) return std::nullopt;
    QList<AyahRow> rows;
    rows.reserve(juzStarts_->size());
    for (const JuzStart& s : *juzStarts_) rows.append(s.ayah);
    return rows;
}

QWidget* IndexScreen::buildSurahEntry(const SurahTabEntry& entry, bool current) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const NumberFormatter numbers = l10n.numbers();
    if (entry.isDivider()) return new JuzDivider(l10n.pick(index_texts::juzPrefix) + numbers(entry.juz));
    // surahIndex points into the full list and not into the filtered one. surahs_ is set whenever
    // entries exist, because refreshSurahs() makes none without it.
    const SurahRow& surah = (*surahs_)[entry.surahIndex];
    const qint64 count = ayahCountOf(surah);
    const qint64 page = startPageOf(surah);
    auto* row = new SurahRowTile(surah, current,
                                 {.verseCount = l10n.verseCountText(count, numbers(count)), .page = numbers(page)});
    row->setObjectName(QStringLiteral("index-surah-") + QString::number(surah.id));
    // The page shown in the row is the page that is warmed. The object belongs to the row and goes
    // with it.
    new IndexWarmRow(row, page);
    const qint64 id = surah.id;
    // Opens the surah at its first verse; the 1 is the verse and comes before the surah.
    connect(row, &QAbstractButton::clicked, this,
            [this, row, id] { run(QStringLiteral("surah"), openVerseFromIndex(row, container_, 1, id)); });
    return row;
}

void IndexScreen::refreshSurahs(bool sameRows) {
    // Filled once the dividers are known (or cannot be), so the list opens on its current
    // entry with the dividers in place.
    if (!surahList_ || !surahs_ || !riwayaSettled_ || (!riwaya_ && !juzSettled_)) return;
    // Still none when the juz starts failed to load and there is no riwaya.
    const std::optional<QList<AyahRow>> starts = juzStartRows();
    entries_ = surahTabEntries(*surahs_, search_, starts, args_.s);
    const UiLook look = lookOf(this);
    const bool makhtuta = look.style == InterfaceStyle::makhtuta;
    const bool elderly = look.elderly;
    // The callbacks given to the list outlive this call and share one unchanging copy, so
    // replacing entries_ on the next keystroke does not pull the rows from under a list that still
    // uses the older callbacks.
    const auto entries = std::make_shared<const QList<SurahTabEntry>>(entries_.entries);
    surahList_->setEntries(
        int(entries->size()), entries_.current,
        [entries, makhtuta, elderly](int i) {
            return (*entries)[i].isDivider() ? juzDividerHeight(makhtuta) : indexRowHeight(elderly);
        },
        [this, entries](int i, bool current) { return buildSurahEntry((*entries)[i], current); },
        [entries](int i) { return (*entries)[i].key(); }, sameRows);
}

// Chooses which page of the tab's stack is shown and fills the list when its data is complete.
// Calling it too early or repeatedly only selects the page again or sets the same rows.
void IndexScreen::refreshStarts(CurrentList* list, bool juz) {
    if (!list) return;
    auto* tab = qobject_cast<QStackedWidget*>(list->parentWidget());
    // The surahs are needed for the names in the subtitles, and the riwaya decides which starts
    // apply, so both must be settled first.
    if (!surahs_ || !riwayaSettled_) {
        if (tab) tab->setCurrentIndex(1);
        return;
    }
    // Has to come before the look at hizbStarts_: those may be loaded already, but with riwaya
    // data the note takes the list's place.
    if (!juz && riwaya_) {
        if (tab) tab->setCurrentIndex(2);
        return;
    }
    std::optional<QList<AyahRow>> starts = juz ? juzStartRows() : hizbStarts_;
    if (!starts) {
        if (tab) tab->setCurrentIndex(1);
        return;
    }
    if (tab) tab->setCurrentIndex(0);
    const BilingualText prefix = juz ? index_texts::juzPrefix : index_texts::hizbPrefix;
    const std::optional<qint64> current = juz ? args_.j : args_.h;
    const bool elderly = lookOf(this).elderly;
    const auto rows = std::make_shared<const QList<AyahRow>>(*starts);
    const MushafEdition edition = edition_;
    // The route counts from 1 and the list from 0, so juz 30 becomes index 29. A number beyond the
    // last row marks nothing.
    const std::optional<int> currentIndex =
        current && *current <= rows->size() ? std::optional<int>(int(*current - 1)) : std::nullopt;
    list->setEntries(
        int(rows->size()), currentIndex, [elderly](int) { return indexRowHeight(elderly); },
        [this, rows, prefix, edition](int i, bool isCurrent) -> QWidget* {
            const AppLocalizations& t = AppLocalizations::of(*this);
            const NumberFormatter n = t.numbers();
            const AyahRow& start = (*rows)[i];
            const qint64 page = ayahPageIn(start, edition);
            QString name;
            // A start whose surah is not in the list gets an empty name, and the row still shows
            // its verse and page.
            if (surahs_ && start.surah >= 1 && start.surah <= surahs_->size())
                name = pickByLocale(*this, (*surahs_)[start.surah - 1]);
            auto* row = new IndexStartRow(
                isCurrent, {.badge = n(i + 1),
                            .title = t.pick(prefix) + n(i + 1),
                            .subtitle = t.pick(index_texts::startsAt) + name + QStringLiteral(" ") + n(start.number),
                            .trailing = t.pick(index_texts::pageShort) + n(page)});
            new IndexWarmRow(row, page);
            // Pressing warms and clicking opens the same `page`, so a finished warming serves the
            // screen that follows.
            connect(row, &QAbstractButton::clicked, this,
                    [this, row, page] { run(QStringLiteral("page"), openPageFromIndex(row, container_, page)); });
            return row;
        });
}

// Does nothing without riwaya data, as the note is then never shown. The last call brings the note
// to the front of the hizb tab.
void IndexScreen::refreshHizbNote() {
    if (!hizbNote_ || !riwaya_) return;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    QString text = l10n.pick(index_texts::riwayaNote);
    if (riwaya_->wordBoxesByPage.isEmpty()) text += QStringLiteral("\n\n") + l10n.pick(index_texts::noWordBoxesNote);
    hizbNote_->setText(text);
    refreshStarts(hizbList_, false);
}

void IndexScreen::refreshResults() {
    if (!verseRow_ || !pageRow_) return;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const std::optional<VerseQuery> q = parseVerseQuery(search_);
    // Only the surah is checked; the verse may be too high here and is brought into range by
    // openQueriedVerse(). Without the loaded surahs there is no name to show, so the row stays
    // hidden.
    const bool verse = q && q->surah >= 1 && q->surah <= kSurahCount && surahs_ && q->surah <= surahs_->size();
    if (verse)
        verseRow_->setRowText(l10n.pick(index_texts::surahPrefix) + pickByLocale(*this, (*surahs_)[q->surah - 1]) +
                              QStringLiteral(" ") + l10n.numbers()(q->ayah));
    verseRow_->setVisible(verse);
    const std::optional<qint64> n = indexPageNumber(search_);
    // The upper end is the page count of the edition read in load().
    const bool page = n && *n >= 1 && *n <= editionPageCount(edition_);
    if (page) {
        pageRow_->setRowText(l10n.pick(index_texts::pagePrefix) + l10n.numbers()(*n));
        // A new warm row for the new page; the old one goes with it.
        for (IndexWarmRow* old : pageRow_->findChildren<IndexWarmRow*>(Qt::FindDirectChildrenOnly)) delete old;
        // A warm row's page cannot be changed, so a new number needs a new object. When the text
        // is no page number the last one may stay, because the hidden row receives no press.
        new IndexWarmRow(pageRow_, *n);
    }
    pageRow_->setVisible(page);
}

void IndexScreen::setSearchText(const QString& text) {
    // Without a field, before the first build(), search_ alone keeps the text and buildSurahsTab()
    // puts it into the field later.
    if (field_) field_->setText(text);
    search_ = text;
    refreshResults();
    refreshSurahs(true);
}

QFuture<void> IndexScreen::openQueriedVerse(qint64 surah, qint64 ayah) {
    // A surah out of range opens nothing and counts as success, so run() logs no failure.
    if (surah < 1 || surah > kSurahCount) return QtFuture::makeReadyFuture();
    // QPromise can only be moved, while several callbacks need it and outlive this call; the
    // shared pointer keeps it until the last of them is gone.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const auto fail = [promise](const std::exception&) {
        // Takes the exception being handled, so `fail` may only be called from within a handler.
        promise->setException(std::current_exception());
        promise->finish();
    };
    // Reads the provider again instead of using riwaya_, which may not be settled yet when the
    // user submits a verse.
    whenReady(container_.read(riwayaDataProvider), this,
              [this, surah, ayah, promise, fail](const RiwayaDataPtr& riwaya) {
                  QFuture<void> opening;
                  if (!riwaya) {
                      // With a known count of 7, verse 20 becomes 7 and verse 0 becomes 1. While
                      // the surahs are not loaded the count is the verse itself, so only the lower
                      // end applies.
                      qint64 count = ayah;
                      if (surahs_ && surah <= surahs_->size()) count = (*surahs_)[surah - 1].ayahCount;
                      opening = openVerseFromIndex(this, container_,
                                                   std::clamp(ayah, qint64(1), std::max(qint64(1), count)), surah);
                  } else {
                      const qint64 count =
                          surah <= riwaya->surahAyahCounts.size() ? riwaya->surahAyahCounts[surah - 1] : 1;
                      // The inner max keeps the upper bound at 1 or more, since std::clamp is
                      // undefined when its bounds are reversed. A surah missing from the table has
                      // count 1 and so opens at its first verse.
                      const qint64 clamped = std::clamp(ayah, qint64(1), std::max(qint64(1), count));
                      // With riwaya data the page that holds the verse is opened, and not the
                      // verse itself.
                      opening = openPageFromIndex(this, container_, riwaya->pageOf(surah, clamped));
                  }
                  // The returned future finishes only when the opening itself has finished or
                  // failed, not when the riwaya data arrives.
                  opening | thenOn(this, [promise] { promise->finish(); }) | onFailedOn(this, fail);
                  return true;
              }) |
        onFailedOn(this, [fail](const std::exception& e) {
            fail(e);
            return false;
        });
    return promise->future();
}

void registerMushafIndexScreens() {
    // A local static is initialised once, even with calls from several threads, so calling this
    // function again registers nothing twice.
    static const bool once = [] {
        ScreenRegistry::add(QStringLiteral("IndexScreen"), [](const RouteMatch& match, ProviderContainer& c) {
            return new IndexScreen(IndexScreenArgs::of(match), c);
        });
        ScreenRegistry::add(QStringLiteral("DownloadScreen"),
                            [](const RouteMatch&, ProviderContainer& c) { return new DownloadScreen(c); });
        registerFawasilScreen();
        return true;
    }();
    (void)once;
}

}  // namespace norvex
