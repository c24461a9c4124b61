/*
 * Turns the reading screen's selection into the verse action panel and the multi-select and
 * word-pick bars, and runs what their buttons ask for. refresh() reads the screen state, gathers
 * the selected verses from the rows of their pages, has a set of closures built for them and hands
 * it to the panel; place() then lays out whatever widgets exist. Data still loading counts as
 * absent: the wait for it is noted by name and ends in a screen update that changes nothing.
 * Verses are held in the numbering of the open edition and translated to Hafs for services keyed
 * by Hafs verses. A failed action is logged, not thrown on.
 */
#include "features/mushaf/presentation/mushaf_screen_verses.h"
#include "features/audio/presentation/listen_or_explain.h"

#include "core/async/follow_future.h"
#include "core/async/ready_value.h"
#include "core/errors/exception_text.h"
#include "core/platform/haptics.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/reveal.h"
#include "core/ui/kit/share_text.h"
#include "core/ui/kit/snack_bar.h"
#include "features/audio/presentation/ayah_repeat_sheet.h"
#include "features/audio/services/recitation_controller.h"
#include "features/books/data/book_pack_providers.h"
#include "features/books/presentation/book_section.h"
#include "features/hifz/data/similar_providers.h"
#include "features/hifz/presentation/similar_verses_sheet.h"
#include "features/khatma/presentation/reflection_sheet.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/riwaya_data.h"
#include "features/mushaf/domain/verse_selection.h"
#include "features/mushaf/domain/verse_text_format.h"
#include "features/mushaf/presentation/mushaf_screen.h"
#include "features/mushaf/presentation/mushaf_screen_bookmarks.h"
#include "features/mushaf/presentation/selection_bars.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_sheet.h"
#include "features/mushaf/presentation/widgets/verse_services_texts.h"
#include "features/share/presentation/share_preview.h"
#include "features/share_video/presentation/share_video_screen.h"
#include "features/tafsir/data/tafsir_audio_providers.h"
#include "features/tafsir/presentation/tafsir_sheet.h"
#include "features/tafsir/presentation/verse_meanings_sheet.h"
#include "l10n/app_localizations.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>

#include <algorithm>

namespace norvex {

// Some entries are wrapped in lambdas because the target takes its arguments in another order or
// returns a result that the link drops. A new entry must be checked against the order its link
// declares.
VerseServiceLinks VerseServiceLinks::standard() {
    return {
        .tafsir = showTafsirSheet,
        .verseMeanings = showVerseMeaningsSheet,
        .reflection = [](QWidget* context, ProviderContainer& container, qint64 surah,
                         qint64 ayah) { (void)showReflectionSheet(context, container, surah, ayah); },
        .bookSection = showBookSection,
        .similarVerses = [](QWidget* context, ProviderContainer& container, qint64 surah,
                            qint64 ayah) { (void)showSimilarVersesSheet(context, container, surah, ayah); },
        .sharePreview = showSharePreviewScreen,
        .shareVideo = showShareVideoScreen,
        .fasilSheet = [](QWidget* context, ProviderContainer& container, qint64 page,
                         VerseKey hafs) { return showFasilSheet(context, container, page, hafs); },
        .repeatSheet =
            [](QWidget* context, ProviderContainer& container, qint64 surah, qint64 from, std::optional<qint64> to) {
                // The link passes surah before the first verse, while the sheet wants the verse
                // first. All are plain integers, so a swap would still compile.
                return showAyahRepeatSheet(context, container, from, surah, to);
            },
    };
}

// The screen is also the QObject parent, so it deletes this object. The container is held by
// reference and must outlive both.
MushafScreenVerses::MushafScreenVerses(MushafScreen& screen, ProviderContainer& container)
    : QObject(&screen), screen_(screen), container_(container) {}

void MushafScreenVerses::logFailure(const QString& action, const std::exception_ptr& error) const {
    qWarning().noquote() << QStringLiteral("VerseServices: ") + action + QStringLiteral(" failed (") +
                                exceptionText(error) + u')';
}

// Stops whatever the action throws while it runs, so that it does not travel up into Qt's event
// handling. It cannot see a failure that arrives later through a future; callers that start one
// pass their own error callback too.
void MushafScreenVerses::guarded(const QString& name, const std::function<void()>& action) const {
    try {
        action();
    } catch (...) {
        logFailure(name, std::current_exception());
    }
}

// Follows a pending future once per name and asks the screen for an update when it ends, in
// success or failure. The name is what identifies the wait, so it must tell apart requests that
// differ by page or verse.
template <typename T>
void MushafScreenVerses::rebuildAfter(const QString& what, const QFuture<T>& future) {
    // Repeated refreshes during one load would otherwise each add a follower, and each of those
    // would cause its own update.
    if (awaited_.contains(what)) return;
    awaited_.insert(what);
    const QPointer<MushafScreenVerses> self(this);
    auto again = [self, what] {
        if (!self) return;
        // The name is freed before the update, so that a rebuild started by that update can wait
        // under the same name again.
        self->awaited_.remove(what);
        self->screen_.update([](MushafScreenState&) {});
    };
    followFuture(
        future, this, [again](const T&) { again(); }, [again](const std::exception_ptr&) { again(); });
}

// Gives the value if it is ready, else nothing, and registers a rebuild while the future still
// runs. A future that failed is finished and has no value, so it is not followed again; that keeps
// a failure from causing endless updates.
template <typename T>
std::optional<T> MushafScreenVerses::watched(const QString& what, const QFuture<T>& future) {
    std::optional<T> value = readyValue(future);
    if (!value && !future.isFinished()) rebuildAfter(what, future);
    return value;
}

// The two ends may lie in either order when a handle was dragged backwards: start page 12 and end
// page 10 still give 10, 11, 12.
QList<int> MushafScreenVerses::selectionPages() const {
    const MushafScreenState& s = screen_.state();
    QList<int> pages;
    for (int p = std::min(s.selectionStartPage, s.selectionEndPage);
         p <= std::max(s.selectionStartPage, s.selectionEndPage); ++p)
        pages.append(p);
    return pages;
}

// Returns an empty list without both ends. A page not loaded yet still takes its place in the
// rows, as an empty entry, and its arrival triggers an update, so the result may grow between two
// calls.
QList<VerseKey> MushafScreenVerses::selectedVerses() {
    const MushafScreenState& s = screen_.state();
    if (!s.selectionStart || !s.selectionEnd) return {};
    QList<PageRows> rows;
    for (int page : selectionPages())
        rows.append(watched(QStringLiteral("page %1").arg(page), container_.read(pageAyahsProvider(page))));
    return selectedVersesIn(rows, *s.selectionStart, *s.selectionEnd);
}

int MushafScreenVerses::pageOfSelection() {
    const QList<VerseKey> verses = selectedVerses();
    return verses.isEmpty() ? screen_.state().page : pageOfVerse(verses.first());
}

// Looks for the verse in the edition's own numbering, so pass it an untranslated key, not the
// result of hafsOf(). It searches the selection's pages that are already loaded, starts no wait,
// and falls back to the page on screen.
int MushafScreenVerses::pageOfVerse(const VerseKey& verse) const {
    for (int page : selectionPages()) {
        const auto rows = readyValue(container_.read(pageAyahsProvider(page)));
        if (!rows) continue;
        for (const AyahRow& row : *rows)
            if (VerseKey{row.surah, row.number} == verse) return page;
    }
    return screen_.state().page;
}

// Reads the selection at the moment of the call, so it has to run before anything clears the
// selection.
QString MushafScreenVerses::versesText() {
    QList<PageRows> rows;
    for (int page : selectionPages()) rows.append(readyValue(container_.read(pageAyahsProvider(page))));
    const bool arabic = AppLocalizations::of(screen_).isArabicLocale();
    return formatVersesText(rowsOfVerses(rows, selectedVerses()), arabic, readyValue(container_.read(surahsProvider)));
}

// Translates a verse of the open edition to its Hafs key. A Hafs edition passes no narration data
// to the lookup.
VerseKey MushafScreenVerses::hafsOf(const VerseKey& verse) const {
    const RiwayaDataPtr riwaya = isNonHafsEdition(screen_.edition()) ? riwayaNow(container_) : nullptr;
    return resolveVerse(riwaya.get(), verse);
}

// Needs at least one verse; buildVerseActions() ensures this by offering no actions for an empty
// list. The ends are copied before the selection is cleared.
void MushafScreenVerses::listen(const QList<VerseKey>& verses) {
    const VerseKey first = verses.first();
    const VerseKey last = verses.last();
    screen_.update([](MushafScreenState& s) { s.clearSelection(); });
    const QPointer<MushafScreenVerses> self(this);
    // May run at once or later from the count's callback, so it checks that this object still
    // lives and brings its own guard against exceptions.
    auto play = [self, first](std::optional<qint64> to) {
        if (!self) return;
        self->guarded(QStringLiteral("listen"), [&] {
            listenOrExplain(&self->screen_, self->container_, first.surah, {.from = first.ayah, .to = to},
                            [self](const std::exception_ptr& e) {
                                if (self) self->logFailure(QStringLiteral("listen"), e);
                            });
        });
    };
    // One verse passes no end. 2:5 to 2:9 passes 9 as the end. 2:280 to 3:4 waits for the verse
    // count of surah 2 and passes that.
    if (verses.size() == 1) return play(std::nullopt);
    if (last.surah == first.surah) return play(last.ayah);
    // A run into the next surah plays to the end of the first verse's surah: the player never
    // gets a verse number of another surah.
    followFuture(
        container_.read(surahAyahCountProvider(first.surah)), this, [play](qint64 count) { play(count); },
        [self](const std::exception_ptr& e) {
            if (self) self->logFailure(QStringLiteral("listen"), e);
        });
}

void MushafScreenVerses::copyText() {
    guarded(QStringLiteral("copy"), [this] {
        QGuiApplication::clipboard()->setText(versesText());
        showSnackBar(&screen_, {.message = AppLocalizations::of(screen_).pick(verse_services_texts::copied),
                                .key = QStringLiteral("verse-copied")});
    });
}

void MushafScreenVerses::shareText() {
    guarded(QStringLiteral("share"), [this] {
        const QPointer<MushafScreenVerses> self(this);
        followFuture(
            container_.read(shareTextProvider)(versesText()), this, [] {},
            [self](const std::exception_ptr& e) {
                if (self) self->logFailure(QStringLiteral("share"), e);
            });
    });
}

// Fills the panel's closures for the given verses. An action left unset is one not offered in this
// state. The closures keep copies of the keys, so they act on the verses the panel was built for
// even if the selection has changed since; copying and sharing text are the exception, as they
// read the live selection.
VerseServicesFields MushafScreenVerses::buildVerseActions(const QList<VerseKey>& verses, std::function<void()> close,
                                                          std::function<void()> before, bool embedded) {
    VerseServicesFields f;
    if (verses.isEmpty()) return f;
    const QPointer<MushafScreenVerses> self(this);
    // Every action runs `before` first; none runs once the screen is gone.
    auto act = [self, before](std::function<void(MushafScreenVerses&)> action) -> std::function<void()> {
        // The object is checked after `before` has run, which also covers the case where `before`
        // itself closes the screen.
        return [self, before, action = std::move(action)] {
            if (before) before();
            if (self) action(*self);
        };
    };
    const MushafEdition edition = screen_.edition();
    const bool hafsEdition = !isNonHafsEdition(edition);
    // Null for a Hafs edition; the code below tests it before use.
    const RiwayaDataPtr riwaya = hafsEdition ? nullptr : riwayaNow(container_);
    const VerseKey first = verses.first();
    const VerseKey last = verses.last();
    const VerseKey hafs = hafsOf(first);
    const bool one = verses.size() == 1;
    // Although this is a reference, the lambdas that capture it by value each hold a copy of the
    // links, so they do not depend on the provider's object later.
    const VerseServiceLinks& links = container_.read(verseServiceLinksProvider);

    f.embedded = embedded;
    f.verses = verses;
    f.surahs = watched(QStringLiteral("surahs"), container_.read(surahsProvider));

    // The counts and the commentary audio belong to a single verse, so a longer selection starts
    // none of these reads. The wait names carry the Hafs key, so that two verses loading at once
    // do not share one wait. Until a count arrives it shows as 0.
    if (one) {
        const QString key = QStringLiteral("%1:%2").arg(hafs.surah).arg(hafs.ayah);
        f.occasionsCount = watched(QStringLiteral("asbab ") + key, container_.read(asbabProvider(hafs)))
                               .value_or(QList<BookEntry>())
                               .size();
        f.connectionsCount = watched(QStringLiteral("munasabat ") + key, container_.read(munasabatProvider(hafs)))
                                 .value_or(QList<BookEntry>())
                                 .size();
        f.similarCount =
            watched(QStringLiteral("similar ") + key, container_.read(similarCountProvider(hafs))).value_or(0);
        const auto clips =
            watched(QStringLiteral("tafsir audio ") + key, container_.read(tafsirAudioForVerseProvider(hafs)));
        // The button appears only once a clip is known for the verse; the first entry in the list
        // is the one played.
        if (clips && !clips->isEmpty()) {
            const auto index = clips->first().first;
            f.onListenTafsir = act([index, hafs](MushafScreenVerses& v) {
                v.screen_.update([](MushafScreenState& s) { s.clearSelection(); });
                v.guarded(QStringLiteral("tafsir audio"), [&] {
                    const QPointer<MushafScreenVerses> guard(&v);
                    followFuture(
                        v.container_.read(recitationProvider).playVerse(index, hafs.surah, hafs.ayah), &v, [] {},
                        [guard](const std::exception_ptr& e) {
                            if (guard) guard->logFailure(QStringLiteral("tafsir audio"), e);
                        });
                });
            });
        }
    }
    // With several verses selected, these services open for the first one.
    f.onOccasions = act([links, hafs](MushafScreenVerses& v) {
        links.bookSection(&v.screen_, hafs.surah, QStringLiteral("asbab_nuzul"), hafs.ayah);
    });
    f.onConnections = act([links, hafs](MushafScreenVerses& v) {
        links.bookSection(&v.screen_, hafs.surah, QStringLiteral("munasabat"), hafs.ayah);
    });
    f.onSimilar = act(
        [links, hafs](MushafScreenVerses& v) { links.similarVerses(&v.screen_, v.container_, hafs.surah, hafs.ayah); });
    if (!screen_.args().testing())
        f.onMemorize = act([first, last](MushafScreenVerses& v) {
            v.screen_.startMemorize(MemorizeScope{first, last});
        });

    // Takes the kind of mark as an argument, so it cannot go through `act` and repeats its order
    // by hand: `before`, then the check that the object lives. The mark is placed under the
    // edition's own key, not the Hafs one.
    f.onMark = [self, before, first](MarkKind kind) {
        if (before) before();
        if (!self) return;
        MushafScreenVerses& v = *self;
        v.guarded(QStringLiteral("mark"), [&] {
            followFuture(
                v.screen_.bookmarks().placeMark(kind, first, v.pageOfVerse(first)), &v, [] {},
                [self](const std::exception_ptr& e) {
                    if (self) self->logFailure(QStringLiteral("mark"), e);
                });
        });
    };
    // The page is searched with the edition's key, while the sheet receives the Hafs key.
    f.onSaveToBookmark = act([links, first](MushafScreenVerses& v) {
        (void)links.fasilSheet(&v.screen_, v.container_, v.pageOfVerse(first), v.hafsOf(first));
    });
    f.onClose = [before, close] {
        if (before) before();
        if (close) close();
    };
    // Sets the ends to the first and last verse of the list and leaves the page fields alone;
    // selectionPages() takes their minimum and maximum, so it still covers the same pages.
    f.onSelectSeveral = act([first, last](MushafScreenVerses& v) {
        v.screen_.setChromeVisible(false);
        v.screen_.update([first, last](MushafScreenState& s) {
            s.selectionStart = first;
            s.selectionEnd = last;
            s.multiSelect = true;
        });
    });
    // The Hafs verse comes before the surah, which is the last argument. A narration adds itself
    // and its own verse number, as that number can differ from the Hafs one.
    f.onTafsir = act([links, first, hafs, edition](MushafScreenVerses& v) {
        if (isNonHafsEdition(edition))
            links.tafsir(&v.screen_, hafs.ayah, riwayaOf(edition), first.ayah, hafs.surah);
        else
            links.tafsir(&v.screen_, hafs.ayah, std::nullopt, std::nullopt, hafs.surah);
    });
    f.onListen = act([verses](MushafScreenVerses& v) { v.listen(verses); });
    f.onRepeat = act([links, first, last](MushafScreenVerses& v) {
        v.screen_.update([](MushafScreenState& s) { s.clearSelection(); });
        // The sheet gets one surah, so a run that crosses into the next shrinks to its first
        // verse: 2:280 to 2:283 gives 280 to 283, but 2:285 to 3:2 gives 285 to 285.
        const qint64 to = last.surah == first.surah ? last.ayah : first.ayah;
        v.guarded(QStringLiteral("repeat"),
                  [&] { (void)links.repeatSheet(&v.screen_, v.container_, first.surah, first.ayah, to); });
    });
    // Picking a word by touch in a narration needs its word boxes; without them the action is left
    // out.
    if (hafsEdition || (riwaya && !riwaya->wordBoxesByPage.isEmpty()))
        f.onWordStudy = act([](MushafScreenVerses& v) {
            v.screen_.setChromeVisible(false);
            // Clearing the selection and entering word pick happen in one update, so no state in
            // between is shown with both or neither.
            v.screen_.update([](MushafScreenState& s) {
                s.clearSelection();
                s.wordPick = true;
            });
        });
    // Narration verses are translated one by one in reading order, and repeated Hafs verses are
    // not filtered out.
    f.onWordMeanings = act([links, verses, riwaya](MushafScreenVerses& v) {
        QList<VerseKey> hafsVerses;
        if (!riwaya)
            hafsVerses = verses;
        else
            for (const VerseKey& verse : verses) hafsVerses.append(riwaya->hafsVersesOf(verse.surah, verse.ayah));
        links.verseMeanings(&v.screen_, hafsVerses);
    });
    f.onReflectionNote = act(
        [links, hafs](MushafScreenVerses& v) { links.reflection(&v.screen_, v.container_, hafs.surah, hafs.ayah); });
    // Copying and sharing as text are offered for Hafs editions only; the image and video actions
    // below stay available for narrations and receive the edition's own keys.
    if (hafsEdition) {
        f.onCopy = act([](MushafScreenVerses& v) { v.copyText(); });
        f.onShareText = act([](MushafScreenVerses& v) { v.shareText(); });
    }
    f.onShareImage = act([links, verses](MushafScreenVerses& v) {
        links.sharePreview(&v.screen_, verses, ThemeScope::of(&v.screen_).tokens);
    });
    f.onShareVideo = act([links, verses](MushafScreenVerses& v) { links.shareVideo(&v.screen_, verses); });
    // The under-verse texts have no view yet: the box stays absent.
    return f;
}

// Brings the widgets in line with the screen state. Each widget is created when first needed, put
// into its layer and afterwards only updated. Nothing is hidden or removed here.
void MushafScreenVerses::refresh() {
    const MushafScreenState& s = screen_.state();
    if (s.hasSelection()) {
        const QList<VerseKey> verses = selectedVerses();
        // In multi-select the panel's fields are not rebuilt, so it keeps its last ones until that
        // mode ends.
        if (!s.multiSelect) {
            VerseServicesFields fields = buildVerseActions(
                verses, [this] { screen_.update([](MushafScreenState& st) { st.clearSelection(); }); });
            if (panel_)
                panel_->setFields(std::move(fields));
            else {
                panel_ = new VerseServicesPanel(std::move(fields), screen_.layerSlot(MushafLayer::verseServices));
                screen_.fillLayer(MushafLayer::verseServices, panel_);
            }
        }
        if (s.multiSelect) {
            if (multiBar_)
                multiBar_->setCount(verses.size());
            else {
                multiBar_ = new MultiSelectBar(verses.size(), {}, screen_.layerSlot(MushafLayer::multiSelectBar));
                screen_.fillLayer(MushafLayer::multiSelectBar, multiBar_);
            }
        }
    }
    if (s.multiSelect && !s.hasSelection()) {
        if (!multiBar_) {
            multiBar_ = new MultiSelectBar(1, {}, screen_.layerSlot(MushafLayer::multiSelectBar));
            screen_.fillLayer(MushafLayer::multiSelectBar, multiBar_);
        } else {
            multiBar_->setCount(1);
        }
    }
    // The bars are built with an empty callback and get the real one here. Done ends multi-select
    // but keeps the selection, so the next refresh fills the panel for the verses chosen.
    if (multiBar_)
        multiBar_->setOnDone([this] { screen_.update([](MushafScreenState& st) { st.multiSelect = false; }); });
    if (s.wordPick && !wordBar_) {
        wordBar_ = new WordPickBar({}, screen_.layerSlot(MushafLayer::wordPickBar));
        screen_.fillLayer(MushafLayer::wordPickBar, wordBar_);
    }
    if (wordBar_) wordBar_->setOnCancel([this] { screen_.update([](MushafScreenState& st) { st.wordPick = false; }); });
}

// Sets the geometry of the layer slots, not of the widgets inside them, and skips widgets not
// created yet. Heights depend on content, so it has to run again after the fields or the screen
// size change.
void MushafScreenVerses::place() {
    const QRect area = screen_.rect();
    // A layout answers -1 when none of its items depends on the width.
    auto heightOf = [](QWidget* w, int width) {
        const int h = w->heightForWidth(width);
        return h > 0 ? h : w->sizeHint().height();
    };
    if (panel_) {
        // At the bottom edge, at most 640 wide, centred; only as high as it needs.
        const int width = std::min(area.width(), 640);
        // The height is capped at the screen's, so the top edge never goes negative. On a 1000 by
        // 800 screen a panel 300 high sits at x 180, y 500, 640 wide.
        const int height = std::min(heightOf(panel_, width), area.height());
        screen_.layerSlot(MushafLayer::verseServices)
            ->setGeometry((area.width() - width) / 2, area.height() - height, width, height);
    }
    // The bars at the top, inside the safe area.
    auto top = [&](QWidget* bar, MushafLayer layer) {
        if (!bar) return;
        // Leaves 12 on each side until the cap applies: a screen 400 wide gives a bar of 376 at x
        // 12, one 1000 wide gives 560 at x 220.
        const int width = std::min(area.width() - 24, 560);
        screen_.layerSlot(layer)->setGeometry((area.width() - width) / 2, 12, width, heightOf(bar, width));
    };
    top(multiBar_, MushafLayer::multiSelectBar);
    top(wordBar_, MushafLayer::wordPickBar);
}

}  // namespace norvex
