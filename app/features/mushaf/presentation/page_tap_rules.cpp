/*
 * Turns the reader's modes, page numbers and word boxes into decisions about a tap, holding no
 * state between calls. The order of the tests carries the priority, and a lookup that cannot be
 * answered returns none.
 */
#include "features/mushaf/presentation/page_tap_rules.h"

#include <QLineF>
#include <QRectF>

#include <cstdlib>

namespace norvex {

VerseTapAction verseTapAction(const VerseTapInputs& in) {
    // Multi-select comes before the selection test because it may already hold a selection: tested
    // the other way round, the next tap would clear it instead of extending it.
    if (in.multiSelect) return VerseTapAction::extendSelection;
    if (in.selection) return VerseTapAction::clearSelection;
    if (in.recitationAttached) return VerseTapAction::listenAt;
    if (in.touchReading) return VerseTapAction::touchReading;
    return VerseTapAction::none;
}

bool recitationAttached(const AttachInputs& in) {
    return in.playerActive && !in.standaloneClip && !in.multiSelect && !in.selection && !in.reciteMode &&
           !in.memorizing && !in.testing && !in.wordPick;
}

bool selectionReaches(int startPage, int tappedPage) {
    // From page 10 this reaches pages 5 to 15, so the limit holds backwards as well as forwards.
    return std::abs(tappedPage - startPage) < 6;
}

std::optional<VerseKey> previousVerse(const VerseKey& verse,
                                      const std::function<std::optional<qint64>(qint64 surah)>& ayahCount) {
    if (verse.ayah > 1) return VerseKey{verse.surah, verse.ayah - 1};
    if (verse.surah <= 1) return std::nullopt;
    // For 2:1 this asks for the count of surah 1, and an answer of 7 gives 1:7. A count below 1 is
    // treated like an unknown one, so no verse numbered 0 comes out.
    const std::optional<qint64> last = ayahCount(verse.surah - 1);
    if (!last || *last < 1) return std::nullopt;
    return VerseKey{verse.surah - 1, *last};
}

double wordPickTolerance(MushafEdition edition) {
    return edition == MushafEdition::madina1405 || edition == MushafEdition::shamarly ? 6.0 : 2.0;
}

namespace {

std::optional<WordKey> nearestHit(const WordBoxes& boxes, QPointF point, const std::optional<VerseKey>& only,
                                  double t) {
    std::optional<WordKey> best;
    double bestDistance = 0;
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const WordKey& key = boxes.keys()[i];
        if (only && key.verse() != *only) continue;
        for (const QRectF& r : boxes.rectsAt(i)) {
            // The left and top edges count as inside, the right and bottom ones do not: with a
            // tolerance of 2 a box from 10 to 20 is hit from 8 up to, but not at, 22.
            const bool hit = r.left() - t <= point.x() && point.x() < r.right() + t && r.top() - t <= point.y() &&
                             point.y() < r.bottom() + t;
            if (!hit) continue;
            const double distance = QLineF(r.center(), point).length();
            // Boxes grown by the tolerance can overlap, so one point may hit several words and the
            // distance has to decide.
            if (!best || distance < bestDistance) {
                best = key;
                bestDistance = distance;
            }
        }
    }
    return best;
}

}  // namespace

std::optional<WordKey> wordAt(const WordBoxes& boxes, QPointF point, const std::optional<VerseKey>& verse,
                              double tolerance) {
    if (verse)
        if (auto found = nearestHit(boxes, point, verse, tolerance)) return found;
    return nearestHit(boxes, point, std::nullopt, tolerance);
}

QList<VerseKey> surahVerses(qint64 surah, qint64 count) {
    QList<VerseKey> verses;
    verses.reserve(count);
    for (qint64 ayah = 1; ayah <= count; ++ayah) verses.append({surah, ayah});
    return verses;
}

}  // namespace norvex
