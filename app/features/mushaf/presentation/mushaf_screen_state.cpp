/*
 * Holds the rules of the reading screen as free functions that keep no state: the answer depends
 * on the arguments alone, so the screen must ask again after each change. They map a verse to Hafs
 * numbering, decide for each layer whether it shows, and decide whether the side pane has room.
 */
#include "features/mushaf/presentation/mushaf_screen_state.h"

namespace norvex {

VerseKey resolveVerse(const RiwayaData* riwaya, const VerseKey& verse) {
    if (!riwaya) return verse;
    const QList<VerseKey> hafs = riwaya->hafsVersesOf(verse.surah, verse.ayah);
    return hafs.isEmpty() ? verse : hafs.first();
}

bool mushafLayerShown(MushafLayer layer, const MushafLayerInputs& in) {
    // A selection, the multi-select bar or the controls push both forms of the player aside while
    // it goes on running.
    const bool playerFree = in.playerActive && !in.selection && !in.multiSelect && !in.chromeVisible;
    switch (layer) {
        case MushafLayer::pageArea:
        case MushafLayer::prostrationCards:
            return true;
        case MushafLayer::scrim:
        case MushafLayer::topControls:
        case MushafLayer::bottomControls:
            return in.chromeVisible;
        case MushafLayer::autoScrollBar:
            return in.autoScroll;
        case MushafLayer::playerBar:
            // The open focus tools panel hides the docked bar but not the floating player below.
            return playerFree && in.playerNormal && !(in.focusMode && in.focusToolsShown);
        case MushafLayer::floatingPlayer:
            return playerFree && !in.playerNormal;
        case MushafLayer::downloadingBanner:
            return in.editionDiffers && !in.chromeVisible;
        case MushafLayer::multiSelectBar:
            return in.multiSelect;
        case MushafLayer::testBar:
            return in.testing && !in.chromeVisible;
        case MushafLayer::memorizeBar:
            return in.memorizing && !in.testing && !in.chromeVisible;
        case MushafLayer::wordPickBar:
            return in.wordPick;
        case MushafLayer::verseServices:
            return in.selection && !in.multiSelect;
        case MushafLayer::planBanner:
            // The banner gives way to nearly everything else. It tests `playerActive` itself, so
            // it stays away even while the player is hidden.
            return !in.chromeVisible && !in.testing && !in.reciteMode && !in.memorizing && !in.autoScroll &&
                   !in.multiSelect && !in.selection && !in.playerActive && !(in.focusMode && in.focusToolsShown) &&
                   !in.prostrationCard;
    }
    return false;
}

bool sidePaneShown(bool splitTranslation, bool underVerseChosen, bool autoScroll, int screenWidth) {
    // The limit is inclusive: 900 shows the pane, 899 does not.
    return splitTranslation && underVerseChosen && !autoScroll && screenWidth >= 900;
}

}  // namespace norvex
