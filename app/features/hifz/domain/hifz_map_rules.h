#pragma once

// The rules of the memorisation map: which cells it has (pages of the edition, or surahs), the
// cells each verse lies in, a cell's weakest strength and its verse state, the limits of the cell
// size and the two-finger pinch that scales it.

#include "core/settings/settings_enums.h"
#include "features/hifz/domain/hifz_progress.h"
#include "features/hifz/domain/strength.h"
#include "features/hifz/domain/verse_cells.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointF>

#include <optional>

namespace norvex {

inline constexpr double kMapCellMin = 30;
inline constexpr double kMapCellMax = 110;
inline constexpr double kMapCellDefault = 46;
inline constexpr double kMapZoomStep = 12;
// Marks (state icons, strength bars) are drawn only from this cell size.
inline constexpr double kMapMarksFrom = 34;

double clampCellSize(double size);
inline bool mapShowsMarks(double cellSize) {
    return cellSize >= kMapMarksFrom;
}

// The riwaya editions always show surahs.
bool isRiwayaEdition(MushafEdition edition);
bool mapShowsSurahs(bool bySurah, MushafEdition edition);

// The numbers of the cells, first to last: surahs 1..114; pages 1..604, or 2..522 in shamarly
// (its page 1 has no cell).
struct MapCellRange {
    qint64 first = 1;
    qint64 last = 604;
    qint64 count() const { return last - first + 1; }
    bool operator==(const MapCellRange&) const = default;
};
MapCellRange mapCellRange(bool surahs, MushafEdition edition);

// The cells a verse lies in: its surah, or its page in the edition (in shamarly every page of its
// span).
QList<qint64> cellsOfVerse(const VerseCell& cell, bool surahs, MushafEdition edition);

// The weakest stored strength other than none of each cell's verses; cells without one absent.
QMap<qint64, Strength> mapCellStrengths(const VerseStrengthMap& strengths, const QList<VerseCell>& cells, bool surahs,
                                        MushafEdition edition);
// The state of each cell from the verse states (verse position, counted from 1 over `cells`):
// needs review over memorized over mastered; cells without states absent.
QHash<qint64, VerseState> mapCellStates(const QHash<qint64, VerseState>& states, const QList<VerseCell>& cells,
                                        bool surahs, MushafEdition edition);

// The fingers on the grid and the pinch they make: it starts when a finger goes down and exactly
// two are on the grid, and scales while exactly two move; a third finger, or lifting one of two,
// stops the scaling.
class MapPinch {
public:
    // A finger down at `at`; `size` is the cell size now.
    void press(int id, QPointF at, double size);
    // A finger moved; the new cell size when the pinch scales it, else none.
    std::optional<double> move(int id, QPointF at);
    void release(int id);
    void clear() { fingers_.clear(); }
    int fingers() const { return int(fingers_.size()); }

private:
    double spread() const;
    QMap<int, QPointF> fingers_;
    double startSize_ = kMapCellDefault;
    double startDistance_ = 0;
};

}  // namespace norvex
