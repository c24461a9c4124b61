#pragma once

// The one state of the reading screen. Every gesture changes it in one update, after which the
// screen is rebuilt once; the reading modes of later features add their fields here.

#include "core/quran/verse_key.h"
#include "features/hifz/domain/memorize_scope.h"
#include "features/mushaf/data/riwaya_data.h"

#include <QSet>

#include <memory>
#include <optional>

namespace norvex {

struct MushafScreenState {
    int page = 1;                         // 0 is the cover item of the editions other than Shamarly
    std::optional<int> scrollStartIndex;  // item shown while the pager is dragged or animated
    std::optional<int> pendingIndex;      // page change reported during a scroll
    bool chromeVisible = false;
    std::optional<int> sliderPage;
    std::optional<VerseKey> selectionStart;
    std::optional<VerseKey> selectionEnd;
    int selectionStartPage = 1;
    int selectionEndPage = 1;
    bool multiSelect = false;
    bool spreads = false;  // set by the pager layout
    bool reciteMode = false;
    QSet<VerseKey> reciteRevealed;
    bool wordPick = false;
    bool autoScroll = false;
    bool autoScrollPaused = false;
    // The running memorising session (by its scope) and whether a voice listens to it.
    std::optional<MemorizeScope> memo;
    bool voice = false;
    // The recitation test's current verse.
    std::optional<VerseKey> testCurrent;
    // The verse the page tools dialog is open for; the verse last marked by touch reading.
    std::optional<VerseKey> menuVerse;
    std::optional<VerseKey> touchVerse;

    bool hasSelection() const { return selectionStart.has_value() && selectionEnd.has_value(); }
    void clearSelection() {
        selectionStart.reset();
        selectionEnd.reset();
    }
};

// The verse in Hafs numbering that the services use: with no riwaya data the verse itself; else
// the first Hafs verse that the riwaya verse covers, or the verse itself when it covers none.
VerseKey resolveVerse(const RiwayaData* riwaya, const VerseKey& verse);

// The layers of the screen, bottom to top. Each is always present and, outside its condition,
// hidden with a short slide and fade; later features fill the ones this screen leaves empty.
enum class MushafLayer {
    pageArea,
    scrim,
    topControls,
    bottomControls,
    autoScrollBar,
    playerBar,
    floatingPlayer,
    downloadingBanner,
    multiSelectBar,
    testBar,
    memorizeBar,
    wordPickBar,
    verseServices,
    planBanner,
    prostrationCards,
};

// What the show conditions read.
struct MushafLayerInputs {
    bool chromeVisible = false;
    bool selection = false;
    bool multiSelect = false;
    bool autoScroll = false;
    bool testing = false;
    bool memorizing = false;
    bool reciteMode = false;
    bool wordPick = false;
    bool playerActive = false;
    bool playerNormal = true;  // the effective player style is `normal`
    bool focusMode = false;
    bool focusToolsShown = false;  // focus tools as a button, with their panel shown
    bool editionDiffers = false;   // the edition in use is not the chosen one
    bool prostrationCard = false;
};

bool mushafLayerShown(MushafLayer layer, const MushafLayerInputs& in);

// Whether the side pane stands beside the page area.
bool sidePaneShown(bool splitTranslation, bool underVerseChosen, bool autoScroll, int screenWidth);

}  // namespace norvex
