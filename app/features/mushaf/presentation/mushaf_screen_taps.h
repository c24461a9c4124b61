#pragma once

// What the taps on the reader's pages do, part of MushafScreen: selecting verses by long press,
// extending and clearing the selection, the selection handles, the reading mark on a verse-end
// marker (with Undo), touch reading with its prostration card, the word pick, the commentary of
// a verse and sharing a whole surah. Every change of the screen's state is one update. Whatever
// waits (mark removal, the word-study check, the surah share) carries the serial of its request
// and does nothing visible once the screen is hidden or a newer request of its kind started.

#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "features/mushaf/presentation/page_tap_rules.h"

#include <QFuture>
#include <QObject>
#include <QPointF>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace norvex {

class MushafScreen;
class RiwayaData;

class MushafScreenTaps : public QObject {
    Q_OBJECT
public:
    MushafScreenTaps(MushafScreen& screen, ProviderContainer& container);

    // Listening from a tapped verse: the player on screen fills it. `page` and `point` are the
    // tapped page and the tap's page point when the tap came from a verse tap (so listening may
    // start at the word), none from the verse's accessibility action. Does nothing until filled.
    std::function<void(const VerseKey& verse, std::optional<int> page, std::optional<QPointF> point)> listenFromVerse =
        [](const VerseKey&, std::optional<int>, std::optional<QPointF>) {};

    // Whether a verse tap jumps the recitation (see `recitationAttached`).
    bool attached() const;
    // What a tap on a verse does in the state as it stands.
    VerseTapAction verseTapAction() const;

    // "Listen from this verse": the attached recitation jumps, else the player starts there.
    void onListenFrom(const VerseKey& verse);
    // A long press on a verse: the focus menu in its style, else the verse is selected.
    void onVerseLongPress(int page, const VerseKey& verse);
    void onHandleDrag(int page, bool startHandle, const VerseKey& verse);
    // A tap on a verse hidden by recite mode (the memorising and test modes have their own).
    void onHiddenVerseTap(const VerseKey& verse);

    void selectVerse(int page, const VerseKey& verse);
    void extendSelection(int page, const VerseKey& verse);
    void clearSelection();

    // The reading mark at the verse on or off: without a bookmark there an automatic reading
    // mark is placed; with some, all go in one transaction and the message offers Undo.
    // Completes when the step has ended, however it ended.
    QFuture<void> toggleMark(int page, const VerseKey& verse);
    // Touch reading marks the verse; the verse read before it, when a prostration verse, shows
    // its card once.
    void touchReadingTap(const VerseKey& verse);
    // A word-pick tap at the page point, with the verse the page found under it.
    void pickWord(int page, QPointF point, const std::optional<VerseKey>& verse);
    void openTafsir(const VerseKey& verse);
    // The share preview of every verse of the surah (the narration's count in its edition).
    QFuture<void> shareSurah(qint64 surah);
    // The surah of the page's first verse, once its verses are loaded.
    void sharePageSurah(int page);

private:
    bool stillCurrent(quint64 serial, quint64 current) const;
    void wordStudyCheck(const std::shared_ptr<const RiwayaData>& riwaya, const WordKey& word);
    void logFailure(const QString& step, const std::exception_ptr& error) const;

    MushafScreen& screen_;
    ProviderContainer& container_;
    quint64 markSerial_ = 0;
    quint64 wordSerial_ = 0;
    quint64 shareSerial_ = 0;
};

}  // namespace norvex
