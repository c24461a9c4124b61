/*
 * Carries out what a gesture on a page asks for: selecting, revealing, marking, picking a word,
 * opening commentary or sharing. Changes of the reading state go through `screen_.update`, one
 * call holding all the fields that belong together. Work that waits for the database or a provider
 * takes a serial number first and checks it with `stillCurrent` when the answer comes, so an
 * outdated answer opens nothing on the screen. Marking, word checks and sharing count separately
 * and do not outdate each other.
 */
#include "features/mushaf/presentation/mushaf_screen_taps.h"
#include "features/audio/presentation/listen_or_explain.h"

#include "core/async/follow_future.h"
#include "core/async/ready_value.h"
#include "core/db/user/user_database.h"
#include "core/errors/exception_text.h"
#include "core/platform/haptics.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/snack_bar.h"
#include "features/audio/services/recitation_controller.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/page_word_boxes.h"
#include "features/mushaf/data/riwaya_data.h"
#include "features/mushaf/data/verse_row_provider.h"
#include "features/mushaf/presentation/mushaf_screen.h"
#include "features/mushaf/presentation/mushaf_screen_bookmarks.h"
#include "features/mushaf/presentation/mushaf_screen_texts.h"
#include "features/mushaf/presentation/reader_controls.h"
#include "features/sajdah/services/sajdah_card.h"
#include "features/share/presentation/share_preview.h"
#include "features/tafsir/presentation/tafsir_sheet.h"
#include "features/word_study/presentation/word_study_sheet.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QPointer>

namespace norvex {

MushafScreenTaps::MushafScreenTaps(MushafScreen& screen, ProviderContainer& container)
    : QObject(&screen), screen_(screen), container_(container) {}

// Two quick requests show the idea: the first takes serial 1, the second raises the counter to 2,
// and the first answer then finds 1 against 2 and is dropped. An answer that comes while the
// screen is hidden is dropped as well.
bool MushafScreenTaps::stillCurrent(quint64 serial, quint64 current) const {
    return serial == current && screen_.isVisible();
}

void MushafScreenTaps::logFailure(const QString& step, const std::exception_ptr& error) const {
    qWarning().noquote() << QStringLiteral("MushafScreen: ") + step + QStringLiteral(" failed (") +
                                exceptionText(error) + u')';
}

// Collects the facts and leaves the rule to `recitationAttached`. The clip may be null, so it is
// tested before its `standalone` flag is read.
bool MushafScreenTaps::attached() const {
    const RecitationController& player = container_.read(recitationProvider);
    const MushafScreenState& s = screen_.state();
    const auto& playing = *player.state();
    return recitationAttached({.playerActive = playing.active,
                               .standaloneClip = playing.clip && playing.clip->standalone,
                               .multiSelect = s.multiSelect,
                               .selection = s.hasSelection(),
                               .reciteMode = s.reciteMode,
                               .memorizing = s.memo.has_value(),
                               .testing = screen_.args().testing(),
                               .wordPick = s.wordPick});
}

VerseTapAction MushafScreenTaps::verseTapAction() const {
    const MushafScreenState& s = screen_.state();
    // Qualified because the member has the same name as the free function. A selection counts here
    // only when both of its ends are set.
    return norvex::verseTapAction({.multiSelect = s.multiSelect,
                                   .selection = s.hasSelection(),
                                   .recitationAttached = attached(),
                                   .touchReading = container_.read(settingsProvider).state().touchReading});
}

// With the recitation attached to the page the running player is moved to the verse; otherwise a
// new request is started from it. This call knows no page or tapped point, so it passes none.
void MushafScreenTaps::onListenFrom(const VerseKey& verse) {
    if (attached()) {
        listenFromVerse(verse, std::nullopt, std::nullopt);
        return;
    }
    listenOrExplain(&screen_, container_, verse.surah, PlayRequest{.from = verse.ayah});
}

void MushafScreenTaps::onVerseLongPress(int page, const VerseKey& verse) {
    // In the focus menu style a long press opens the menu for the verse, and no selection is
    // begun.
    if (screen_.controls()->focusMenuStyle()) {
        screen_.controls()->openFocusMenu(page, verse);
        return;
    }
    selectVerse(page, verse);
}

// The ends are stored as dragged, even when the start passes the end; the page bundle sorts them
// when it fills the range. Verse and page must change together, because `extendSelection` measures
// from the stored start page.
void MushafScreenTaps::onHandleDrag(int page, bool startHandle, const VerseKey& verse) {
    screen_.update([page, startHandle, verse](MushafScreenState& s) {
        if (startHandle) {
            s.selectionStart = verse;
            s.selectionStartPage = page;
        } else {
            s.selectionEnd = verse;
            s.selectionEndPage = page;
        }
    });
}

void MushafScreenTaps::onHiddenVerseTap(const VerseKey& verse) {
    // Pages carry this callback in other modes too, so the mode is checked here.
    if (!screen_.state().reciteMode) return;
    screen_.update([verse](MushafScreenState& s) {
        // `remove` answers whether the verse was there, which makes this a toggle: the first tap
        // reveals the verse, the second hides it again.
        if (!s.reciteRevealed.remove(verse)) s.reciteRevealed.insert(verse);
    });
}

void MushafScreenTaps::selectVerse(int page, const VerseKey& verse) {
    container_.read(hapticsProvider).selectionClick();
    screen_.update([page, verse](MushafScreenState& s) {
        s.chromeVisible = false;
        // Both ends are set to the same verse, so `hasSelection` is true from the first press and
        // one verse is already a full selection.
        s.selectionStart = s.selectionEnd = verse;
        s.selectionStartPage = s.selectionEndPage = page;
        s.wordPick = false;
    });
}

void MushafScreenTaps::extendSelection(int page, const VerseKey& verse) {
    // A tap on a page too far from where the selection began is ignored, and the selection stays
    // as it was.
    if (!selectionReaches(screen_.state().selectionStartPage, page)) return;
    screen_.update([page, verse](MushafScreenState& s) {
        s.selectionEnd = verse;
        s.selectionEndPage = page;
    });
}

void MushafScreenTaps::clearSelection() {
    screen_.update([](MushafScreenState& s) { s.clearSelection(); });
}

// ----- the reading mark -----------------------------------------------------------------------

QFuture<void> MushafScreenTaps::toggleMark(int page, const VerseKey& verse) {
    // Raised before the choice below, so a tap that places a mark also outdates the message of a
    // removal still on its way.
    const quint64 serial = ++markSerial_;
    const RiwayaDataPtr riwaya = riwayaNow(container_);
    QList<BookmarkSetRow> kept;
    for (const BookmarkSetRow& row : container_.read(bookmarkSetsProvider).state()) {
        // Stored rows are converted to the numbering of the page before the comparison, since
        // `verse` comes from the page. Several rows may land on the same verse; all of them are
        // collected, and the tap removes them together.
        const VerseKey at = riwaya ? riwaya->pageOfVerse(row.surah, row.ayah) : VerseKey{row.surah, row.ayah};
        if (at == verse) kept.append(row);
    }
    // No row on this verse means the tap sets the reading mark instead of taking one away.
    if (kept.isEmpty()) return screen_.bookmarks().placeMark(MarkKind::reading, verse, page, true);

    container_.read(hapticsProvider).lightImpact();
    QList<qint64> ids;
    for (const BookmarkSetRow& row : kept) ids.append(row.id);
    auto done = ActionDone::make();
    QFuture<void> result = done->future();
    const UserDatabase& db = container_.read(userDatabaseProvider);
    const QPointer<MushafScreenTaps> self(this);
    followFuture(
        db.deleteBookmarkSets(ids), this,
        [self, serial, done](const QList<BookmarkSetRow>& removed) {
            // Only the message is skipped for an outdated answer; the rows have already been
            // deleted by then.
            if (!self || !self->stillCurrent(serial, self->markSerial_)) return;
            const AppLocalizations& l10n = AppLocalizations::of(self->screen_);
            // Undo puts back every row the tap took, whole, with its id.
            const auto undo = [self, removed] {
                // The undo runs when the snack bar's action is used, perhaps after this object has
                // gone, so it checks again.
                if (!self) return;
                followFuture(
                    self->container_.read(userDatabaseProvider).restoreBookmarkSets(removed), self.data(), [] {},
                    [self](const std::exception_ptr& e) {
                        if (self) self->logFailure(QStringLiteral("mark restore"), e);
                    });
            };
            showSnackBar(&self->screen_, {.message = l10n.pick(mushaf_screen_texts::markRemoved),
                                          .actionLabel = l10n.pick(mushaf_screen_texts::undo),
                                          .onAction = undo,
                                          .durationMs = 1400,
                                          .key = QStringLiteral("mark-removed")});
        },
        [self, serial, done](const std::exception_ptr& e) {
            if (!self) return;
            // A failure is logged even when a newer tap has followed, but only the latest tap
            // tells the reader.
            self->logFailure(QStringLiteral("mark removal"), e);
            if (!self->stillCurrent(serial, self->markSerial_)) return;
            showSnackBar(&self->screen_,
                         {.message = AppLocalizations::of(self->screen_).pick(mushaf_screen_texts::markNotRemoved),
                          .key = QStringLiteral("mark-not-removed")});
        });
    return result;
}

// ----- touch reading --------------------------------------------------------------------------

void MushafScreenTaps::touchReadingTap(const VerseKey& verse) {
    // The mark is set first and in every case; the conditions below concern only the prostration
    // card.
    screen_.update([verse](MushafScreenState& s) { s.touchVerse = verse; });
    if (!container_.read(settingsProvider).state().sajdahTimer || screen_.args().testing()) return;
    // Nothing waits here: if the positions have not loaded, this tap simply shows no card.
    const auto positions = readyValue(container_.read(sajdahPositionsProvider));
    if (!positions) return;
    const RiwayaDataPtr riwaya = riwayaNow(container_);
    const auto surahs = readyValue(container_.read(surahsProvider));
    // The number of verses in a surah, in the numbering of the page: from the riwaya when there is
    // one, else from the surah list. Surahs count from 1 and the lists from 0, hence the range
    // checks; outside them the answer is absent.
    const auto count = [&riwaya, &surahs](qint64 surah) -> std::optional<qint64> {
        if (riwaya) {
            if (surah < 1 || surah > riwaya->surahAyahCounts.size()) return std::nullopt;
            return riwaya->surahAyahCounts[surah - 1];
        }
        if (!surahs || surah < 1 || surah > surahs->size()) return std::nullopt;
        return (*surahs)[surah - 1].ayahCount;
    };
    // Touching a verse means the one before it has been read, so that one is looked up. The counts
    // are needed at the start of a surah: in Hafs numbering a touch on 8:1 leads back to 7:206,
    // the last verse of surah 7 and a prostration verse. With nothing before it the tap ends here.
    const std::optional<VerseKey> before = previousVerse(verse, count);
    if (!before) return;
    // The prostration verses are numbered as in Hafs.
    const VerseKey hafs = resolveVerse(riwaya.get(), *before);
    if (!positions->contains(hafs.surah, hafs.ayah)) return;
    SajdahCardController& card = container_.read(sajdahCardProvider);
    // A card already up for this verse is left alone, so touching the same verse again does not
    // show it anew.
    if (card.state() && card.state()->surah == hafs.surah && card.state()->ayah == hafs.ayah) return;
    card.show(hafs.ayah, hafs.surah, SajdahFrom::reading, {});
}

// ----- the word pick --------------------------------------------------------------------------

void MushafScreenTaps::pickWord(int page, QPointF point, const std::optional<VerseKey>& verse) {
    // Boxes that have not loaded count as empty, so the tap can then be answered only by its
    // verse, not by a word.
    const WordBoxes boxes = readyValue(container_.read(pageWordBoxesProvider(page))).value_or(WordBoxes());
    const MushafEdition edition = screen_.edition();
    const std::optional<WordKey> word = wordAt(boxes, point, verse, wordPickTolerance(edition));
    // Filled only for an edition outside Hafs whose data has loaded; such a word must first be
    // matched to its Hafs counterpart.
    const RiwayaDataPtr riwaya = isNonHafsEdition(edition) ? riwayaNow(container_) : nullptr;
    if (riwaya) {
        // A tap that hits no word changes nothing here, and the pick mode stays on for another
        // try.
        if (word) wordStudyCheck(riwaya, *word);
        return;
    }
    if (!word && !verse) return;
    container_.read(hapticsProvider).selectionClick();
    // One pick ends the mode. It is switched off before the sheet opens, so the pick bar is not
    // still there behind it.
    screen_.update([](MushafScreenState& s) { s.wordPick = false; });
    if (word)
        showWordStudySheet(&screen_, word->ayah, word->surah, word->word);
    else
        showWordStudySheet(&screen_, verse->ayah, verse->surah, std::nullopt);
}

// Word study is addressed by the Hafs verse and word, so a word of another riwaya is translated
// first. The check ends in the sheet, in a short refusal, or silently if the answer is outdated.
void MushafScreenTaps::wordStudyCheck(const RiwayaDataPtr& riwaya, const WordKey& word) {
    container_.read(hapticsProvider).selectionClick();
    screen_.update([](MushafScreenState& s) { s.wordPick = false; });
    const quint64 serial = ++wordSerial_;
    const QPointer<MushafScreenTaps> self(this);
    // Used both at once and after the wait, so it checks `self` on its own.
    const auto refuse = [self] {
        if (!self) return;
        showSnackBar(&self->screen_,
                     {.message = AppLocalizations::of(self->screen_).pick(mushaf_screen_texts::noWordStudy),
                      .key = QStringLiteral("no-word-study")});
    };
    const QList<VerseKey> hafs = riwaya->hafsVersesOf(word.surah, word.ayah);
    // Words can be compared only when the verse matches exactly one Hafs verse. One that covers
    // two, or none, is refused without a database read.
    if (hafs.size() != 1) {
        if (screen_.isVisible()) refuse();
        return;
    }
    // The data the word was found in is kept for the comparison after the wait.
    const RiwayaDataPtr data = riwaya;
    followFuture(
        container_.read(verseRowProvider(hafs.first())), this,
        [self, serial, data, word, refuse](const AyahRow& row) {
            if (!self || !self->stillCurrent(serial, self->wordSerial_) || !data) return;
            const QStringList hafsWords = RiwayaData::wordsOf(row.textWithoutMarker());
            // The Hafs word may stand at another place in its verse, so the sheet is opened with
            // the number found here, not with the tapped one.
            const std::optional<WordKey> same = data->hafsWordOf(word.surah, word.ayah, word.word, hafsWords);
            if (same)
                showWordStudySheet(&self->screen_, row.number, row.surah, same->word);
            else
                refuse();
        },
        [self](const std::exception_ptr& e) {
            if (self) self->logFailure(QStringLiteral("word study check"), e);
        });
}

// ----- commentary and sharing -----------------------------------------------------------------

void MushafScreenTaps::openTafsir(const VerseKey& verse) {
    // The commentary is found by the Hafs verse. For other editions the sheet also gets the riwaya
    // and the verse number as printed on the page; while the riwaya data is loading,
    // `resolveVerse` returns the verse unchanged and both numbers are equal.
    const MushafEdition edition = screen_.edition();
    const RiwayaDataPtr riwaya = isNonHafsEdition(edition) ? riwayaNow(container_) : nullptr;
    const VerseKey hafs = resolveVerse(riwaya.get(), verse);
    if (isNonHafsEdition(edition))
        showTafsirSheet(&screen_, hafs.ayah, riwayaOf(edition), verse.ayah, hafs.surah);
    else
        showTafsirSheet(&screen_, hafs.ayah, std::nullopt, std::nullopt, hafs.surah);
}

QFuture<void> MushafScreenTaps::shareSurah(qint64 surah) {
    // The verse count has to be fetched before the preview can list the verses. If a second surah
    // is asked for meanwhile, only the later request opens a preview.
    const quint64 serial = ++shareSerial_;
    auto done = ActionDone::make();
    QFuture<void> result = done->future();
    const QPointer<MushafScreenTaps> self(this);
    followFuture(
        container_.read(surahAyahCountProvider(surah)), this,
        [self, serial, surah, done](qint64 count) {
            if (!self || !self->stillCurrent(serial, self->shareSerial_)) return;
            showSharePreviewScreen(&self->screen_, surahVerses(surah, count), ThemeScope::of(&self->screen_).tokens);
        },
        [self, done](const std::exception_ptr& e) {
            if (self) self->logFailure(QStringLiteral("surah share"), e);
        });
    return result;
}

void MushafScreenTaps::sharePageSurah(int page) {
    const auto rows = readyValue(container_.read(pageAyahsProvider(page)));
    // A page can hold several surahs; the one its first verse belongs to is shared. On a page that
    // ends surah 2 and begins surah 3 that is surah 2. A page without loaded rows shares nothing.
    if (rows && !rows->isEmpty()) (void)shareSurah(rows->first().surah);
}

}  // namespace norvex
