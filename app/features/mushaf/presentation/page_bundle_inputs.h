#pragma once

// Everything the page stack makes one page's `PageInteraction` from, as one comparable value:
// the settings, the screen state, the theme's family and the providers' values as they have
// arrived. The bundle is made from these alone, so two equal values make the same bundle, and a
// screen build that leaves a page's value as it was leaves that page's view alone (a rebuild of
// a page view lays its whole drawing out again). What the bundle does not read in the modes at
// hand stays at its default, so a change of it does not count: the touch verse with touch
// reading off, the revealed verses outside recite mode, the word pick on a page that is not the
// current one, the hues with tajweed off.

#include "core/db/content/content_tables.h"
#include "core/quran/verse_key.h"
#include "core/settings/app_settings.h"
#include "core/settings/settings_enums.h"
#include "features/mushaf/domain/word_boxes.h"
#include "features/mushaf/presentation/page_tap_rules.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>

#include <optional>

namespace norvex {

struct PageBundleInputs {
    // The theme is of the dark family (the touch tint, the divine names' and tajweed colours).
    bool dark = false;
    bool framedOpening = false;
    // Settings: focus mode's page fill (none outside it) and its long press for the menu.
    std::optional<PageFill> pageFill;
    bool focusMenu = false;
    bool announceVerseNumber = true;
    // Tajweed colouring is on when present.
    std::optional<TajweedHueMap> tajweedHues;
    bool divineNames = false;
    bool touchReading = false;
    std::optional<VerseKey> touchVerse;
    // The screen state.
    bool memorizing = false;
    bool testing = false;
    bool testedPage = false;  // testing, on the test's current page
    bool wordPick = false;    // the word pick, on the current page
    VerseTapAction tapAction = VerseTapAction::none;
    bool multiSelect = false;
    bool reciteMode = false;  // outside a test
    QSet<VerseKey> reciteRevealed;
    std::optional<VerseKey> selectionStart;
    std::optional<VerseKey> selectionEnd;
    std::optional<VerseKey> menuVerse;
    QHash<VerseKey, QColor> markColours;
    // The providers' values, none while they load (or failed).
    std::optional<QList<AyahRow>> rows;
    std::optional<QList<SurahRow>> surahs;
    QSet<int> basmalaLines;
    std::optional<QString> tajweedText;
    std::optional<QList<QRectF>> divineNameBoxes;
    std::optional<WordBoxes> wordBoxes;

    // Neither a selection range nor a single selected verse: the recited verse is highlighted.
    bool noUserSelection() const { return !selectionStart && !menuVerse; }
    // The memorising and test hooks fill the bundle from state of their own, out of sight here.
    bool hooked() const { return memorizing || testedPage; }
    bool operator==(const PageBundleInputs&) const = default;
};

// Whether a page built from `built` would get the same bundle from `now`; never across a hook.
inline bool sameBundle(const PageBundleInputs& built, const PageBundleInputs& now) {
    return !built.hooked() && !now.hooked() && built == now;
}

}  // namespace norvex
