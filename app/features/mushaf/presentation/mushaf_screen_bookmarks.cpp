/*
 * Turns the stored bookmark rows into what the reader shows: marks drawn by a layer around each
 * pager item, a folded strip for marks on pages not on screen, and colour tints on verses.
 * rebuild() is the hub. It runs when the rows or settings change, or when a lookup it was waiting
 * for arrives, works everything out afresh from the rows and passes on what differs from the
 * stored marks, look and tints. wrap() registers each new layer so that later rebuilds can reach
 * it. Taps on marks lead to a jump or an action sheet, while placeMark() runs the separate
 * asynchronous chain that writes a mark.
 */
#include "features/mushaf/presentation/mushaf_screen_bookmarks.h"

#include "core/async/follow_future.h"
#include "core/async/ready_value.h"
#include "core/async/shared_future.h"
#include "core/platform/haptics.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/snack_bar.h"
#include "core/util/enum_names.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/mushaf_route_args.h"
#include "features/mushaf/presentation/mushaf_screen.h"
#include "features/mushaf/presentation/mushaf_screen_bookmarks_texts.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_just_placed.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_look_context.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_messages.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_page_layer.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_sheet.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_spine_layer.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_style_chooser.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_texts.h"
#include "features/mushaf/presentation/widgets/fasil/folded_fawasil.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"

#include <QEvent>
#include <QTimer>

#include <algorithm>

namespace norvex {

namespace {

// The row's own style: none for an absent or unknown name.
std::optional<FasilStyle> ownStyle(const BookmarkSetRow& row) {
    return row.look ? tryFromName<FasilStyle>(*row.look) : std::nullopt;
}

// The row's own style wins; a row without a usable one follows the style of the look, so changing
// the look can move it between marks and tints.
FasilStyle effectiveStyle(const BookmarkSetRow& row, const FasilLook& look) {
    return ownStyle(row).value_or(look.style);
}

// The surah list's row of a surah, none while the list loads or for a surah it does not hold.
const SurahRow* surahIn(const std::optional<QList<SurahRow>>& surahs, qint64 surah) {
    // Surahs count from 1 and the list from 0, so surah 2 is read at index 1. This relies on the
    // list being in surah order without gaps.
    if (!surahs || surah < 1 || surah > surahs->size()) return nullptr;
    return &(*surahs)[surah - 1];
}

}  // namespace

// Rows whose effective style is tint are left out here and taken by fasilTintsOf, so a row yields
// a mark or a tint but not both. pageOf is called just for the rows kept, which means no page
// lookup is started for a tinted row.
QList<FasilMark> fasilMarksOf(const QList<BookmarkSetRow>& rows, const FasilLook& look,
                              const std::function<int(const BookmarkSetRow&)>& pageOf) {
    QList<FasilMark> marks;
    for (const BookmarkSetRow& row : rows) {
        if (effectiveStyle(row, look) == FasilStyle::tint) continue;
        // The cast keeps the low 32 bits as ARGB, so a colour stored as -65536 becomes 0xFFFF0000,
        // an opaque red. The style stays empty for a row that follows the look, instead of
        // carrying the effective style.
        marks.append({.id = row.id,
                      .name = row.name,
                      .color = QColor::fromRgba(quint32(row.color)),
                      .page = pageOf(row),
                      .updatedAt = row.updatedAt.isValid() ? std::optional(row.updatedAt) : std::nullopt,
                      .style = ownStyle(row),
                      .material = row.material ? tryFromName<FasilMaterial>(*row.material) : std::nullopt});
    }
    return marks;
}

// Rows for which verseOf finds no verse are dropped. When two rows tint the same verse, the later
// one in the list replaces the earlier.
QHash<VerseKey, QColor> fasilTintsOf(const QList<BookmarkSetRow>& rows, const FasilLook& look,
                                     const std::function<std::optional<VerseKey>(const BookmarkSetRow&)>& verseOf) {
    QHash<VerseKey, QColor> tints;
    for (const BookmarkSetRow& row : rows) {
        if (effectiveStyle(row, look) != FasilStyle::tint) continue;
        if (const std::optional<VerseKey> verse = verseOf(row))
            tints.insert(*verse, QColor::fromRgba(quint32(row.color)));
    }
    return tints;
}

// Compares position by position, so the same marks in another order count as a change. The update
// time is checked beside ==, so that a mark whose time alone moved is still passed on to the
// layers.
bool sameFasilMarks(const QList<FasilMark>& next, const QList<FasilMark>& old) {
    if (next.size() != old.size()) return false;
    for (qsizetype i = 0; i < next.size(); ++i)
        if (!(next[i] == old[i]) || next[i].updatedAt != old[i].updatedAt) return false;
    return true;
}

// There is no default case, which lets the compiler warn when a new kind lacks a label; the return
// after the switch serves values outside the enumeration.
const BilingualText& markKindLabel(MarkKind kind) {
    switch (kind) {
        case MarkKind::reading:
            return mushaf_bookmark_texts::reading;
        case MarkKind::review:
            return mushaf_bookmark_texts::review;
        case MarkKind::hifz:
            return mushaf_bookmark_texts::hifz;
        case MarkKind::tadabbur:
            return mushaf_bookmark_texts::tadabbur;
    }
    return mushaf_bookmark_texts::reading;
}

QString foldedFasilLabel(const AppLocalizations& l10n, const FasilMark& mark) {
    return l10n.pick(mushaf_bookmark_texts::foldedOpen) + mark.name + l10n.pick(mushaf_bookmark_texts::foldedPage) +
           l10n.numbers()(mark.page);
}

// The page area slot must already exist, since it becomes the strip's parent and is watched for
// resizes. Being a child of the screen, this object is destroyed with it, and the deferred rebuild
// is then dropped because the timer has this object as its context.
MushafScreenBookmarks::MushafScreenBookmarks(MushafScreen& screen, ProviderContainer& container)
    : QObject(&screen), screen_(screen), container_(container) {
    folded_ = new FoldedFawasil(screen_.layerSlot(MushafLayer::pageArea));
    screen_.layerSlot(MushafLayer::pageArea)->installEventFilter(this);
    subscriptions_.push_back(container_.listen(bookmarkSetsProvider, this, [this] { rebuild(); }));
    // The look also follows the theme, which the settings change in turn: read after them.
    subscriptions_.push_back(
        container_.listen(settingsProvider, this, [this] { QTimer::singleShot(0, this, [this] { rebuild(); }); }));
}

MushafScreenBookmarks::~MushafScreenBookmarks() = default;

bool MushafScreenBookmarks::eventFilter(QObject* watched, QEvent* event) {
    // The strip's position is worked out from the column's width, which already has its new value
    // when the resize event arrives. The event is not consumed, so the slot still handles it.
    if (event->type() == QEvent::Resize) placeFolded();
    return QObject::eventFilter(watched, event);
}

// Lets callers read a future at once and be rebuilt later if it was not ready. The name in `what`
// identifies the wait: twenty rows needing the surah list share one continuation and cause one
// rebuild.
template <typename T>
void MushafScreenBookmarks::rebuildAfter(const QString& what, const QFuture<T>& future) {
    if (future.isFinished() || awaited_.contains(what)) return;
    awaited_.insert(what);
    // A failure rebuilds too: the finished future then reads as absent and is not awaited again.
    const auto arrived = [this, what] {
        // The name is released before rebuilding. The other way round, a new unfinished future met
        // under the same name during the rebuild would be taken as already awaited, and its
        // arrival would go unnoticed.
        awaited_.remove(what);
        rebuild();
    };
    followFuture(
        future, this, [arrived](const T&) { arrived(); }, [arrived](const std::exception_ptr&) { arrived(); });
}

// Answers false until the surah list has loaded, because the ayah can only be checked against that
// surah's count. Callers then use their fallback, and the rebuild requested here corrects it.
bool MushafScreenBookmarks::rowNamesVerse(const BookmarkSetRow& row) {
    const QFuture<QList<SurahRow>> list = container_.read(surahsProvider);
    rebuildAfter(QStringLiteral("surahs"), list);
    const SurahRow* surah = surahIn(readyValue(list), row.surah);
    return surah && namesVerse({row.surah, row.ayah}, surah->ayahCount);
}

// Falls back to the page stored in the row when it names no verse, while the lookup runs, or if it
// fails. A row stored with page 50 whose verse lies on page 52 in the current edition shows on 50
// first, then moves to 52 on the rebuild.
int MushafScreenBookmarks::pageOfRow(const BookmarkSetRow& row) {
    if (!rowNamesVerse(row)) return int(row.page);
    const VerseKey verse{row.surah, row.ayah};
    const QFuture<qint64> page = container_.read(versePageProvider(verse));
    rebuildAfter(QStringLiteral("page %1:%2").arg(verse.surah).arg(verse.ayah), page);
    return int(readyValue(page).value_or(row.page));
}

// Without a checked verse there is no tint at all. While the riwaya data is loading, or when it is
// null, the row's own key is used unchanged, so a tint may move to another verse once the data
// arrives.
std::optional<VerseKey> MushafScreenBookmarks::verseOfRow(const BookmarkSetRow& row) {
    if (!rowNamesVerse(row)) return std::nullopt;
    const QFuture<RiwayaDataPtr> data = container_.read(riwayaDataProvider);
    rebuildAfter(QStringLiteral("riwaya"), data);
    const RiwayaDataPtr riwaya = readyValue(data).value_or(nullptr);
    return riwaya ? riwaya->pageOfVerse(row.surah, row.ayah) : VerseKey{row.surah, row.ayah};
}

void MushafScreenBookmarks::rebuild() {
    const AppSettings& settings = container_.read(settingsProvider).state();
    const FasilLook look = fasilLookOf(&screen_, settings);
    const bool focusMode = settings.focusMode;
    const QList<BookmarkSetRow>& rows = container_.read(bookmarkSetsProvider).state();
    const QList<FasilMark> next =
        fasilMarksOf(rows, look, [this](const BookmarkSetRow& row) { return pageOfRow(row); });
    QHash<VerseKey, QColor> tints =
        fasilTintsOf(rows, look, [this](const BookmarkSetRow& row) { return verseOfRow(row); });
    // Compared before the move below, which overwrites the old tints.
    const bool tinted = tints != tints_;
    tints_ = std::move(tints);
    const bool marksChanged = !sameFasilMarks(next, marks_);
    if (marksChanged) {
        marks_ = next;
        // The cache holds per-page extracts of marks_, so it must be emptied whenever marks_ is
        // replaced. A change of look or focus mode alone leaves it valid.
        markCache_.clear();
    }
    if (marksChanged || look != look_ || focusMode != focusMode_) {
        look_ = look;
        focusMode_ = focusMode;
        applyMarks();
    }
    placeFolded();
    // Emitted last, so that a listener reading back from this object finds the new tints, marks
    // and look all in place.
    if (tinted) Q_EMIT tintsChanged();
}

// Filters marks_ once per page and remembers the answer, empty ones included, since most calls
// repeat for the same few pages.
QList<FasilMark> MushafScreenBookmarks::fawasilOn(int page) {
    const auto found = markCache_.find(page);
    if (found != markCache_.end()) return found->second;
    QList<FasilMark> on;
    for (const FasilMark& m : marks_)
        if (m.page == page) on.append(m);
    markCache_.emplace(page, on);
    return on;
}

// The caller must put the returned widget in the pager in place of `item`. One page gets a layer
// with marks at an outer edge, two pages get one along the spine between them.
QWidget* MushafScreenBookmarks::wrap(QWidget* item, const QList<int>& pages) {
    if (pages.isEmpty() || pages.first() < 1) return item;  // the cover has no bookmarks
    // The layers keep these callbacks, so a guarded pointer is captured in case a layer outlives
    // this object.
    const QPointer<MushafScreenBookmarks> self(this);
    const auto actions = [self](const FasilMark& mark) {
        if (self) self->fasilActions(mark);
    };
    QWidget* layer = nullptr;
    if (pages.size() == 1) {
        auto* single = new FasilPageLayer(item);
        single->setRightEdge(screen_.spreads().startsSpread(pages.first()));
        single->setOnMark(actions);
        layer = single;
    } else {
        auto* spine = new FasilSpineLayer(item);
        spine->setOnMarkActions(actions);
        layer = spine;
    }
    layer->setObjectName(QStringLiteral("fasil-layer-") + QString::number(pages.first()));
    wrapped_.append({layer, pages});
    // A new layer needs its marks right away: rebuild() pushes them only when something has
    // changed.
    applyMarks(layer, pages);
    return layer;
}

void MushafScreenBookmarks::applyMarks() {
    // Layers destroyed along with their pager items leave null pointers behind, which must go
    // before the loop hands them on.
    wrapped_.removeIf([](const auto& entry) { return entry.first.isNull(); });
    for (const auto& [layer, pages] : wrapped_) applyMarks(layer, pages);
}

// Relies on `pages` not being empty, which wrap() ensures. Focus mode is passed to the single-page
// layer alone.
void MushafScreenBookmarks::applyMarks(QWidget* layer, const QList<int>& pages) {
    if (auto* single = qobject_cast<FasilPageLayer*>(layer)) {
        single->setLook(look_);
        single->setFocusMode(focusMode_);
        single->setMarks(fawasilOn(pages.first()));
    } else if (auto* spine = qobject_cast<FasilSpineLayer*>(layer)) {
        spine->setLook(look_);
        spine->setMarks(fawasilOn(pages.first()), fawasilOn(pages.last()));
    }
}

// Collects the marks whose page is not on screen: with pages 10 and 11 showing, a mark on 12 goes
// into the strip and one on 10 does not. Without a pager the strip is given no marks.
void MushafScreenBookmarks::placeFolded() {
    if (!folded_) return;
    const PageSpreads spreads = screen_.spreads();
    const QList<int> shown = spreads.pagesAt(spreads.indexOf(screen_.state().page));
    QList<FasilMark> elsewhere;
    if (screen_.pager())
        for (const FasilMark& m : marks_)
            if (!shown.contains(m.page)) elsewhere.append(m);
    const QPointer<MushafScreenBookmarks> self(this);
    const AppLocalizations* l10n = &AppLocalizations::of(screen_);
    folded_->set(
        elsewhere, look_,
        [self](const FasilMark& mark) {
            if (self) (void)self->screen_.jumpWithFade(mark.page);
        },
        [self](const FasilMark& mark) {
            if (self) self->fasilActions(mark);
        },
        [l10n](const FasilMark& mark) { return foldedFasilLabel(*l10n, mark); });
    // On the side away from the first shown page's own ribbons.
    const QWidget* column = folded_->parentWidget();
    const bool left = !shown.isEmpty() && spreads.startsSpread(shown.first());
    // Placed after set(), so the width read here belongs to the new content. In a column 800 wide,
    // a strip of 40 goes to x = 756, or to 4 on the left side.
    folded_->move(left ? 4 : column->width() - 4 - folded_->width(), 0);
    folded_->raise();
}

// The mark is a copy held by a widget, so its row is looked up again by id; if the row has gone or
// the rows are not loaded, nothing opens.
void MushafScreenBookmarks::fasilActions(const FasilMark& mark) {
    const BookmarkSetsStream& sets = container_.read(bookmarkSetsProvider);
    if (!sets.loaded()) return;
    const auto row = std::find_if(sets.state().begin(), sets.state().end(),
                                  [&mark](const BookmarkSetRow& r) { return r.id == mark.id; });
    if (row == sets.state().end()) return;
    container_.read(hapticsProvider).selectionClick();
    const AppLocalizations& l10n = AppLocalizations::of(screen_);
    const int current = screen_.state().page;
    std::optional<FasilTarget> target;
    const auto verses = readyValue(container_.read(pageAyahsProvider(current)));
    // Moving the mark here is offered only if it lies on another page and this page's verses are
    // already loaded; nothing is awaited. The target is the page's first verse, resolved as in
    // placeMark().
    if (verses && !verses->isEmpty() && mark.page != current) {
        const RiwayaDataPtr riwaya = readyValue(container_.read(riwayaDataProvider)).value_or(nullptr);
        const VerseKey first{verses->first().surah, verses->first().number};
        target = FasilTarget{resolveVerse(riwaya.get(), first), current};
    }
    (void)showFasilMarkSheet(&screen_, container_, *row, target, l10n.numbers()(mark.page));
}

// Runs count, style choice and write one after another, each started by the success of the one
// before. Every callback checks that this object still exists, and each holds a copy of `done`,
// keeping it alive while a step is pending.
QFuture<void> MushafScreenBookmarks::placeMark(MarkKind kind, const VerseKey& verse, int page, bool automatic) {
    auto done = ActionDone::make();
    QFuture<void> result = done->future();
    const QString label = AppLocalizations::of(screen_).pick(markKindLabel(kind));
    const RiwayaDataPtr riwaya = readyValue(container_.read(riwayaDataProvider)).value_or(nullptr);
    // The resolved key is what gets stored, while the message names the verse as the caller gave
    // it. Both this key and the page are fixed before the waits, so turning the page meanwhile
    // does not change what is written.
    const VerseKey stored = resolveVerse(riwaya.get(), verse);
    const UserDatabase& db = container_.read(userDatabaseProvider);
    const QPointer<MushafScreenBookmarks> self(this);
    // A failed read or write is said in a snack bar and nothing follows it.
    const auto failed = [self](const std::exception_ptr& error) {
        if (!self) return;
        showFasilMessage(&self->screen_,
                         fasilFailureText(AppLocalizations::of(self->screen_), error, fasil_texts::notSaved));
    };
    const auto placed = [self, done, verse, automatic, label] {
        if (!self) return;
        self->container_.read(hapticsProvider).lightImpact();
        const AppLocalizations& l10n = AppLocalizations::of(self->screen_);
        // If the surah list has not loaded, the name is left empty and the ayah number alone tells
        // the place.
        const SurahRow* surah = surahIn(readyValue(self->container_.read(surahsProvider)), verse.surah);
        const QString where =
            (surah ? pickByLocale(l10n, surah->nameAr, surah->nameEn) : QString()) + u' ' + l10n.numbers()(verse.ayah);
        const QString message =
            automatic ? l10n.pick(mushaf_bookmark_texts::autoPlaced) + where : label + QStringLiteral(": ") + where;
        showSnackBar(&self->screen_, {.message = message, .durationMs = 1600, .key = QStringLiteral("mark-placed")});
    };
    followFuture(
        db.countBookmarkSets(), this,
        [self, done, kind, label, stored, page, placed, failed](qint64 count) {
            if (!self) return;
            followFuture(
                ensureFasilStyle(&self->screen_, self->container_, count > 0), self.data(),
                [self, done, kind, label, stored, page, placed, failed](const std::optional<FasilStyle>& style) {
                    // An empty style ends the chain here: nothing is written and no message
                    // appears.
                    if (!self || !style) return;
                    // Called before the write starts, so it precedes any change of the rows that
                    // the write brings about.
                    markFasilJustPlaced();
                    followFuture(
                        self->container_.read(userDatabaseProvider)
                            .setMark(kind, label, stored.surah, stored.ayah, page),
                        self.data(), [done, placed] { placed(); },
                        [done, failed](const std::exception_ptr& e) { failed(e); });
                },
                [done](const std::exception_ptr&) {});
        },
        [done, failed](const std::exception_ptr& e) { failed(e); });
    return result;
}

}  // namespace norvex
