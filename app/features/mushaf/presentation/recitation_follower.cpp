/*
 * Keeps the pager on the verse being recited and turns a tap into a jump of the player. A change
 * of the player's (surah, ayah, word) reaches onRecited, which finds the verse's page in the
 * loaded narration data or through an asynchronous read of the verse's row, and ends in
 * turnToPage. The other way round, listenFrom resolves the tapped word through the page's word
 * boxes and then passes verse and word to the player. A failed read is caught where its result
 * arrives: it costs a page turn or the exact word, and the follower goes on with the next change.
 */
#include "features/mushaf/presentation/recitation_follower.h"

#include "core/async/shared_future.h"
#include "core/async/when_finished.h"
#include "core/platform/haptics.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/snack_bar.h"
#include "features/audio/presentation/player_texts.h"
#include "features/audio/services/recitation_controller.h"
#include "features/audio/services/recitation_failure.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/page_word_boxes.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QGuiApplication>
#include <QPointer>
#include <QPromise>

#include <limits>
#include <memory>

namespace norvex {

std::optional<qint64> wordOfVerseAt(const WordBoxes& boxes, const VerseKey& verse, QPointF point, double tolerance) {
    // The tap rule's word pick, kept to the verse: a word of another verse is no answer here.
    const std::optional<WordKey> hit = wordAt(boxes, point, verse, tolerance);
    // With 2:5 asked for, a hit on a word of 2:6 gives none: its word number would count within
    // the wrong verse.
    if (!hit || hit->verse() != verse) return std::nullopt;
    return hit->word;
}

RecitationFollower::RecitationFollower(ProviderContainer& container, FollowerScreen screen, QObject* parent)
    : QObject(parent), container_(container), screen_(std::move(screen)) {
    // turnToPage calls this without testing it, so whoever replaces it must set a callable.
    applicationState = [] { return QGuiApplication::applicationState(); };
    const auto tripleOf = [](const RecitationController& c) {
        const RecitationState& s = *c.state();
        return RecitedTriple{s.surah, s.ayah, s.word};
    };
    // The first change is compared with the player's place at construction, not with an empty
    // triple.
    last_ = tripleOf(container_.read(recitationProvider));
    subscription_ =
        container_.listenSelected(recitationProvider, tripleOf, this,
                                  std::function<void(const RecitedTriple&)>([this](const RecitedTriple& next) {
                                      // `last_` moves on before onRecited runs, so a change that
                                      // arrives during the call is compared with the newest place.
                                      const RecitedTriple previous = last_;
                                      last_ = next;
                                      onRecited(previous, next);
                                  }));
}

void RecitationFollower::onRecited(const RecitedTriple& previous, const RecitedTriple& next) {
    const RecitationState& s = *container_.read(recitationProvider).state();
    // Past this line `next.ayah` holds a value; the code below dereferences it without a further
    // test.
    if (!next.ayah || s.foreign || s.loading) return;
    const MushafEdition edition = screen_.edition();
    // Only the word moved: a verse stays on its page, except in the edition whose verses may run
    // over two pages.
    const bool sameVerse = previous.surah == next.surah && previous.ayah == next.ayah;
    // Going from word 3 to word 4 of 2:5 stops here in madina1405, but goes on in shamarly, where
    // word 4 may stand on the next page.
    if (sameVerse && edition != MushafEdition::shamarly) return;
    if (!container_.read(settingsProvider).state().followRecitation || screen_.blocked()) return;

    if (!isHafsEdition(edition)) {
        const RiwayaData* riwaya = screen_.riwaya();
        // While the narration data is loading this verse turns no page; the next verse comes
        // through here again.
        if (!riwaya) return;
        const int page = int(riwaya->pageOf(next.surah, *next.ayah));
        if (screen_.shown() && !screen_.pageShown(page)) turnToPage(page, kTurnMs);
        return;
    }
    const MushafRepository& repository = container_.read(mushafRepositoryProvider);
    const qint64 surah = next.surah;
    const qint64 ayah = *next.ayah;
    const std::optional<qint64> word = next.word;
    // Edition, verse and word are captured by value: the player may have moved on by the time the
    // row arrives.
    whenFinished(repository.ayah(surah, ayah), this, [this, edition, surah, ayah, word](QFuture<AyahRow> done) {
        AyahRow row;
        try {
            row = detail::outcomeOf(done);
        } catch (...) {
            // Without the verse's row there is no page to turn to.
            qWarning().noquote() << QStringLiteral("Following the recitation: the verse %1:%2 could not be read: %3")
                                        .arg(surah)
                                        .arg(ayah)
                                        .arg(recitationFailureText(std::current_exception()));
            return;
        }
        if (edition == MushafEdition::madina1405) return turnIfHidden(int(row.page1405));
        if (edition != MushafEdition::shamarly) return turnIfHidden(int(row.page));
        // A verse that starts and ends on one page needs no word positions, which saves the second
        // read.
        if (row.pageShamarly == row.pageShamarlyEnd) return turnIfHidden(int(row.pageShamarly));
        const MushafRepository& repo = container_.read(mushafRepositoryProvider);
        whenFinished(repo.shamarlyWordBoxes(surah, ayah), this, [this, row, word](QFuture<QMap<qint64, qint64>> pages) {
            QMap<qint64, qint64> wordPages;
            try {
                // On failure the map stays empty and the code goes on, unlike the row's failure
                // above: the page range in `row` is still enough to choose a page.
                wordPages = detail::outcomeOf(pages);
            } catch (...) {
                qWarning().noquote() << QStringLiteral("Following the recitation: word pages not read: %1")
                                            .arg(recitationFailureText(std::current_exception()));
            }
            // For a verse on pages 10 to 11 whose word 7 is mapped to 11, word 7 turns to 11. A
            // word that is absent or not in the map falls through: a reader on 10 or 11 stays, one
            // on 12 is taken back to 10.
            if (word && wordPages.contains(*word)) return turnIfHidden(int(wordPages.value(*word)));
            // The reader stays on either page of a verse that runs over two.
            const int current = screen_.page();
            if (current >= row.pageShamarly && current <= row.pageShamarlyEnd) return;
            turnIfHidden(int(row.pageShamarly));
        });
    });
}

void RecitationFollower::turnIfHidden(int page) {
    // Tested here and not in onRecited because the reads before it are asynchronous, and the
    // screen may have closed or the reader turned the page meanwhile.
    if (!screen_.shown() || screen_.pageShown(page)) return;
    turnToPage(page, screen_.elderly() ? kElderlyTurnMs : kTurnMs);
}

void RecitationFollower::turnToPage(int page, int ms) {
    const std::optional<int> index = screen_.indexOf(page);
    if (!index) return;
    // In the background the pager jumps: no animation runs unseen.
    if (applicationState() == Qt::ApplicationActive)
        screen_.animateTo(*index, ms);
    else
        screen_.jumpTo(*index);
}

QFuture<std::optional<qint64>> RecitationFollower::tappedWord(VerseKey verse, std::optional<int> page,
                                                              std::optional<QPointF> point) {
    // Without a point, a page or the setting the answer is a finished future holding none, so
    // listenFrom has one path for both cases.
    if (!point || !page || !container_.read(settingsProvider).state().tapJumpFromWord)
        return QtFuture::makeReadyFuture(std::optional<qint64>());
    // A QPromise can be moved but not copied; the shared pointer lets the callback hold it after
    // this function has returned.
    auto promise = std::make_shared<QPromise<std::optional<qint64>>>();
    promise->start();
    QFuture<std::optional<qint64>> result = promise->future();
    const double tolerance = wordPickTolerance(screen_.edition());
    whenFinished(container_.read(pageWordBoxesProvider(*page)), this,
                 [promise, verse, point, tolerance](QFuture<WordBoxes> done) {
                     std::optional<qint64> word;
                     try {
                         word = wordOfVerseAt(detail::outcomeOf(done), verse, *point, tolerance);
                     } catch (...) {
                         // The jump goes to the verse's start.
                     }
                     // Reached after a failed read too, with `word` still empty. The result has to
                     // be added before finish(), since a finished future takes no more results.
                     promise->addResult(word);
                     promise->finish();
                 });
    return result;
}

QFuture<void> RecitationFollower::listenFrom(VerseKey verse, std::optional<int> page, std::optional<QPointF> point) {
    // The verse marked by touch reading replaces the tapped one, while page and point stay those
    // of the tap. A word is therefore picked only when the point also falls on the marked verse.
    if (container_.read(settingsProvider).state().touchReading)
        if (const std::optional<VerseKey> touched = screen_.touchVerse()) verse = *touched;
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> result = promise->future();
    const QPointer<RecitationFollower> self(this);
    whenFinished(tappedWord(verse, page, point), this, [self, promise, verse](QFuture<std::optional<qint64>> word) {
        // Stays empty when the lookup fails, and the player is then given the verse alone.
        std::optional<qint64> picked;
        try {
            picked = detail::outcomeOf(word);
        } catch (...) {
        }
        RecitationController& player = self->container_.read(recitationProvider);
        whenFinished(
            player.jumpTo(verse.surah, verse.ayah, picked), self.data(), [self, promise](QFuture<VerseJump> jump) {
                try {
                    const VerseJump outcome = detail::outcomeOf(jump);
                    // The jump may end after the screen has gone, so vibration and message wait on
                    // this test. An outcome other than `jumped` and `noTiming` gives no feedback.
                    if (self && self->screen_.shown()) {
                        if (outcome == VerseJump::jumped)
                            self->container_.read(hapticsProvider).lightImpact();
                        else if (outcome == VerseJump::noTiming)
                            if (QWidget* messenger = self->screen_.messenger())
                                showSnackBar(
                                    messenger,
                                    {.message = AppLocalizations::of(*messenger).pick(player_texts::cannotJump),
                                     .durationMs = kMessageMs,
                                     .key = QStringLiteral("cannot-jump")});
                    }
                } catch (...) {
                    // The seek failed: the player said so in its own state; nothing shows.
                    qWarning().noquote() << QStringLiteral("Listening from a verse: %1")
                                                .arg(recitationFailureText(std::current_exception()));
                }
                // Runs after success and after a caught failure alike: the caller learns that the
                // attempt is over, not how it went.
                promise->finish();
            });
    });
    return result;
}

}  // namespace norvex
