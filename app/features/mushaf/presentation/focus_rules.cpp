/*
 * Computes what a tap on the page does and what the reading bar and the focus top bar say, purely
 * from the arguments: nothing is stored or changed. Frames come as optionals, and an absent one is
 * skipped or replaced by a fallback.
 */
#include "features/mushaf/presentation/focus_rules.h"

#include "features/mushaf/presentation/reader_controls_texts.h"
#include "l10n/app_localizations.h"

namespace norvex {

// The order of the tests is the priority. Multi-selection blocks everything, and an existing
// selection is cleared before bars are touched. In focus mode a tap first hides what is shown;
// with nothing shown it opens the menu, unless touch reading is on.
PageTapAction pageTapAction(const PageTapInputs& in) {
    if (in.multiSelect) return PageTapAction::nothing;
    if (in.selection) return PageTapAction::clearSelection;
    if (!in.focusMode) return PageTapAction::toggleChrome;
    if (in.focusToolsShown || in.chromeVisible) return PageTapAction::hideShown;
    if (!in.touchReading) return PageTapAction::openMenu;
    return PageTapAction::nothing;
}

ReadingBarSpec readingBarSpec(const QList<std::optional<FrameInfo>>& frames, int page, bool catchwordAllowed,
                              const std::optional<QString>& coverCatchword) {
    ReadingBarSpec spec;
    spec.page = page;
    for (const auto& frame : frames) {
        if (frame && !frame->quarterMarks.isEmpty()) {
            spec.quarter = int(frame->quarterMarks.first().quarter);
            break;
        }
    }
    // The bar stands under the last shown page: in a spread its page and catchword (the first
    // word of the page after the spread) are the second page's, not those of the page beside it.
    const std::optional<FrameInfo> own = frames.isEmpty() ? std::nullopt : frames.last();
    // Without data for the last page, the `page` argument set above stays.
    if (own) spec.page = int(own->page);
    spec.showCatchwordView = catchwordAllowed && own && (own->catchword.has_value() || own->catchwordBox);
    // A frame with only a catchword box shows the view but leaves the text empty. The cover's text
    // is used when the last frame is absent or has neither.
    if (!catchwordAllowed)
        spec.catchword.reset();
    else if (spec.showCatchwordView)
        spec.catchword = own->catchword;
    else
        spec.catchword = coverCatchword;
    return spec;
}

// Fewer than two words are returned as they are, since mid() stops at the end of the list.
QString coverCatchword(const QString& basmala) {
    const QStringList parts = basmala.split(u' ');
    return parts.mid(0, 2).join(u' ');
}

QString focusSurahNames(const QList<std::optional<FrameInfo>>& frames) {
    QStringList names;
    for (const auto& frame : frames)
        if (frame && !names.contains(frame->surahName)) names.append(frame->surahName);
    return names.join(QStringLiteral(" · "));
}

QString focusPageNumbers(const AppLocalizations& l10n, const QList<int>& pages) {
    QStringList numbers;
    for (const int page : pages) numbers.append(l10n.numbers()(page));
    return numbers.join(QStringLiteral(" – "));
}

QString focusJuzText(const AppLocalizations& l10n, const FrameInfo& frame) {
    return l10n.pick(reader_controls_texts::juzPrefix) + l10n.numbers()(frame.juz);
}

// Both ends are included: 1 and 240 pass, 0 and 241 give none.
std::optional<int> knownQuarter(const FrameInfo& frame) {
    if (!frame.quarter || *frame.quarter < 1 || *frame.quarter > 240) return std::nullopt;
    return int(*frame.quarter);
}

}  // namespace norvex
