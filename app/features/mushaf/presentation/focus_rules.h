#pragma once

// The decisions of the reader's controls that depend on nothing but their inputs: what a tap
// on the bare page does, what the reading bar of the shown pages says, and the texts of the
// focus top bar.

#include "features/mushaf/data/frame_info.h"

#include <QList>
#include <QString>

#include <optional>

namespace norvex {

class AppLocalizations;

struct PageTapInputs {
    bool multiSelect = false;
    bool selection = false;
    bool focusMode = false;
    bool focusToolsShown = false;  // tools as a button, with their panel shown
    bool chromeVisible = false;
    bool touchReading = false;
};

enum class PageTapAction {
    nothing,
    clearSelection,
    toggleChrome,
    hideShown,  // the focus tools panel (stored) and the bars
    openMenu,
};

// The tap rule of the bare page area, in both layouts.
PageTapAction pageTapAction(const PageTapInputs& in);

// What a reading bar shows: the page, the quarter to announce, the catchword and whether the
// catchword view draws it.
struct ReadingBarSpec {
    int page = 0;
    std::optional<int> quarter{};
    std::optional<QString> catchword{};
    bool showCatchwordView = false;
    bool operator==(const ReadingBarSpec&) const = default;
};

// The reading bar of `frames` (one per shown page in order, none for a cover or while loading):
// the quarter of the first frame with marks, the page and catchword of the last shown page.
ReadingBarSpec readingBarSpec(const QList<std::optional<FrameInfo>>& frames, int page, bool catchwordAllowed,
                              const std::optional<QString>& coverCatchword = std::nullopt);

// The first two words of the basmala, the cover's catchword.
QString coverCatchword(const QString& basmala);

// The surah names of the shown pages without repeats, in page order, joined by " · ".
QString focusSurahNames(const QList<std::optional<FrameInfo>>& frames);
// The shown page numbers in the interface's digits, joined by " – ".
QString focusPageNumbers(const AppLocalizations& l10n, const QList<int>& pages);
// "Juz " and the juz of the first frame.
QString focusJuzText(const AppLocalizations& l10n, const FrameInfo& frame);
// The quarter a frame announces: its quarter when one of 1..240, else none (a narration pack's
// numbering outside the mushaf's 240 quarters reads as unknown).
std::optional<int> knownQuarter(const FrameInfo& frame);

}  // namespace norvex
