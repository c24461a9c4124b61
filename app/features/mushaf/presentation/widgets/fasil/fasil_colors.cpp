/*
 * Merges the two six-colour palettes into one list of choices, built once on first use, and picks
 * a new bookmark's colour by counting the rows that have no kind.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_colors.h"

namespace norvex {

const QList<quint32>& fasilColorChoices() {
    static const QList<quint32> choices = [] {
        QList<quint32> all;
        for (const auto& palette : {kFasilTabPalette, kFasilRibbonPalette})
            for (const quint32 colour : palette)
                if (!all.contains(colour)) all.append(colour);
        return all;
    }();
    return choices;
}

quint32 newFasilColor(FasilStyle style, const QList<BookmarkSetRow>& rows) {
    const auto own = std::count_if(rows.cbegin(), rows.cend(), [](const BookmarkSetRow& r) { return !r.kind; });
    const auto& palette = style == FasilStyle::tab ? kFasilTabPalette : kFasilRibbonPalette;
    // With 7 such rows and the tab style, 7 % 6 = 1 gives the second entry.
    return palette[size_t(own % qsizetype(palette.size()))];
}

}  // namespace norvex
