/*
 * Holds the rules of the memorisation map: which cells an edition has, which cells a verse falls
 * in, and how verse strengths or states combine into one value per cell. Callers settle surah or
 * page cells first with mapShowsSurahs and pass that choice on to the other functions. MapPinch
 * separately turns finger movements into a cell size.
 */
#include "features/hifz/domain/hifz_map_rules.h"

#include <QLineF>

#include <algorithm>

namespace norvex {

namespace {

// Ranks states by how much they need attention, so one verse due for review marks its whole cell
// even if the rest are mastered.
int statePriority(VerseState state) {
    switch (state) {
        case VerseState::needsReview:
            return 3;
        case VerseState::memorized:
            return 2;
        case VerseState::mastered:
            return 1;
        case VerseState::none:
            return 0;
    }
    return 0;
}

}  // namespace

double clampCellSize(double size) {
    return std::clamp(size, kMapCellMin, kMapCellMax);
}

bool isRiwayaEdition(MushafEdition edition) {
    switch (edition) {
        case MushafEdition::warsh:
        case MushafEdition::qalun:
        case MushafEdition::douri:
        case MushafEdition::shubah:
            return true;
        case MushafEdition::madina1441:
        case MushafEdition::madina1405:
        case MushafEdition::shamarly:
            return false;
    }
    return false;
}

bool mapShowsSurahs(bool bySurah, MushafEdition edition) {
    return bySurah || isRiwayaEdition(edition);
}

MapCellRange mapCellRange(bool surahs, MushafEdition edition) {
    if (surahs) return {1, 114};
    if (edition == MushafEdition::shamarly) return {2, 522};
    return {1, 604};
}

// A verse running from Shamarly page 10 to 11 counts in both cells; in the other editions it
// belongs to one.
QList<qint64> cellsOfVerse(const VerseCell& cell, bool surahs, MushafEdition edition) {
    if (surahs) return {cell.surah};
    switch (edition) {
        case MushafEdition::madina1405:
            return {cell.page1405};
        case MushafEdition::shamarly: {
            QList<qint64> pages;
            for (qint64 p = cell.pageShamarly; p <= cell.pageShamarlyEnd; ++p) pages.append(p);
            return pages;
        }
        default:
            return {cell.page};
    }
}

// Strengths are keyed by verse key, so an index is built first to avoid searching the list for
// each verse. Keys without a cell contribute nothing.
QMap<qint64, Strength> mapCellStrengths(const VerseStrengthMap& strengths, const QList<VerseCell>& cells, bool surahs,
                                        MushafEdition edition) {
    QHash<QString, qsizetype> byKey;
    byKey.reserve(cells.size());
    for (qsizetype i = 0; i < cells.size(); ++i) byKey.insert(cells[i].key, i);
    return strengthByPage(strengths, [&](const QString& key) -> QList<qint64> {
        const auto found = byKey.constFind(key);
        return found == byKey.constEnd() ? QList<qint64>() : cellsOfVerse(cells[*found], surahs, edition);
    });
}

// States are keyed by the verse's position counted from 1, so cells must hold the verses in that
// same order. Positions outside the list are skipped.
QHash<qint64, VerseState> mapCellStates(const QHash<qint64, VerseState>& states, const QList<VerseCell>& cells,
                                        bool surahs, MushafEdition edition) {
    QHash<qint64, VerseState> out;
    for (auto it = states.constBegin(); it != states.constEnd(); ++it) {
        const qint64 position = it.key();
        if (position < 1 || position > cells.size() || it.value() == VerseState::none) continue;
        for (const qint64 cell : cellsOfVerse(cells[position - 1], surahs, edition)) {
            auto found = out.find(cell);
            if (found == out.end())
                out.insert(cell, it.value());
            else if (statePriority(it.value()) > statePriority(*found))
                *found = it.value();
        }
    }
    return out;
}

void MapPinch::press(int id, QPointF at, double size) {
    fingers_.insert(id, at);
    // The second finger fixes the reference size and distance that later moves are measured
    // against.
    if (fingers_.size() == 2) {
        startSize_ = size;
        startDistance_ = spread();
    }
}

std::optional<double> MapPinch::move(int id, QPointF at) {
    if (!fingers_.contains(id)) return std::nullopt;
    fingers_.insert(id, at);
    // A third finger suspends resizing, and the distance test also prevents a division by zero.
    if (fingers_.size() != 2 || startDistance_ <= 0) return std::nullopt;
    // Scaling from the starting size avoids accumulated error: size 20 with fingers moving from
    // 100 to 150 apart gives 30, before clamping.
    return clampCellSize(startSize_ * spread() / startDistance_);
}

void MapPinch::release(int id) {
    fingers_.remove(id);
    // The pinch has ended; only a new second finger starts another.
    startDistance_ = 0;
}

double MapPinch::spread() const {
    if (fingers_.size() != 2) return 0;
    return QLineF(fingers_.first(), fingers_.last()).length();
}

}  // namespace norvex
