/*
 * Builds the complete list of map cells from one set of inputs. The range of numbers and the
 * strengths or states by cell number are worked out first, then the loop makes one cell for each
 * number in the range, so a number without data still gets a cell, shown as none.
 */
#include "features/hifz/presentation/hifz_map_cells.h"

#include "features/hifz/presentation/hifz_map_texts.h"
#include "features/hifz/presentation/verse_state_look.h"
#include "l10n/app_localizations.h"

namespace norvex {

QList<MapCell> buildMapCells(const AppLocalizations& l10n, const MapInputs& in) {
    using namespace hifz_map_texts;
    const bool surahs = mapShowsSurahs(in.bySurah, in.edition);
    const MapCellRange range = mapCellRange(surahs, in.edition);
    const NumberFormatter n = l10n.numbers();
    QMap<qint64, Strength> strengths;
    QHash<qint64, VerseState> states;
    // Only the map for the chosen view is filled. States that are still being computed count as an
    // empty map.
    if (in.showStates)
        states = mapCellStates(in.states.value_or(QHash<qint64, VerseState>()), in.verseCells, surahs, in.edition);
    else
        strengths = mapCellStrengths(in.strengths, in.verseCells, surahs, in.edition);
    QList<MapCell> cells;
    cells.reserve(range.count());
    for (qint64 number = range.first; number <= range.last; ++number) {
        MapCell cell;
        cell.number = number;
        if (surahs) {
            cell.label = surahNameOf(l10n, in.surahs, number);
            // The grid writes numberLabel before the name; on page cells it stays empty, because
            // the label is already the number.
            cell.numberLabel = n(number);
        } else {
            cell.label = n(number);
        }
        QString meaning;
        if (in.showStates) {
            // Setting the state, even to none, makes the grid take its colours from the state
            // instead of the strength.
            cell.state = states.value(number, VerseState::none);
            meaning = verseStateLabel(*cell.state, l10n);
        } else {
            cell.strength = strengths.value(number, Strength::none);
            meaning = strengthLabel(cell.strength, l10n);
        }
        cell.spoken = (surahs ? l10n.pick(cellSurah) + cell.label : l10n.pick(cellPage) + n(number)) +
                      l10n.pick(cellSeparator) + meaning;
        cells.append(cell);
    }
    return cells;
}

}  // namespace norvex
