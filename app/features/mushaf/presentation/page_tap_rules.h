#pragma once

// The decisions behind the taps on the reader's pages that need no widget: which verse-tap
// behaviour a build installs, when the recitation counts as attached, how far a selection may
// be extended, the verse read before another, and which word a word-pick tap lands on.

#include "core/quran/verse_key.h"
#include "core/settings/settings_enums.h"
#include "features/mushaf/domain/word_boxes.h"

#include <QList>
#include <QPointF>

#include <functional>
#include <optional>

namespace norvex {

// What a tap on a verse does, decided anew at every build.
enum class VerseTapAction { extendSelection, clearSelection, listenAt, touchReading, none };

struct VerseTapInputs {
    bool multiSelect = false;
    bool selection = false;
    bool recitationAttached = false;
    bool touchReading = false;
};
// The first that applies: multi-select extends, a selection clears, an attached recitation
// jumps to the verse, touch reading marks it; otherwise the tap is the page's.
VerseTapAction verseTapAction(const VerseTapInputs& in);

struct AttachInputs {
    bool playerActive = false;
    bool standaloneClip = false;
    bool multiSelect = false;
    bool selection = false;
    bool reciteMode = false;
    bool memorizing = false;
    bool testing = false;
    bool wordPick = false;
};
// The player plays the reader's own recitation and no mode of the page takes the taps.
bool recitationAttached(const AttachInputs& in);

// A multi-selection reaches a tapped page at most 5 pages from where it started.
bool selectionReaches(int startPage, int tappedPage);

// The verse read just before `verse`: the previous ayah, or the last of the previous surah
// (`ayahCount` answers a surah's count, none when unknown); none before 1:1 or while unknown.
std::optional<VerseKey> previousVerse(const VerseKey& verse,
                                      const std::function<std::optional<qint64>(qint64 surah)>& ayahCount);

// How far past a word's box a word-pick tap still hits it, in page units.
double wordPickTolerance(MushafEdition edition);

// The word under `point`: first among the words of `verse` (when the page reported one), then
// among all. A box grown by `tolerance` on every side is hit; the hit box whose centre is
// nearest wins, the first found on a tie.
std::optional<WordKey> wordAt(const WordBoxes& boxes, QPointF point, const std::optional<VerseKey>& verse,
                              double tolerance);

// The verses (surah, 1) .. (surah, count) in order.
QList<VerseKey> surahVerses(qint64 surah, qint64 count);

}  // namespace norvex
