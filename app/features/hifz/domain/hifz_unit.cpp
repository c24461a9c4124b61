/*
 * Builds the textual verse and row keys and tests whether a verse falls within a unit.
 */
#include "features/hifz/domain/hifz_unit.h"

namespace norvex {

QString joinRef(qint64 surah, qint64 ayah) {
    return QString::number(surah) + QLatin1Char(':') + QString::number(ayah);
}

bool unitContainsVerse(const HifzUnit& unit, qint64 surah, qint64 ayah) {
    // Comparing single numbers works because no surah reaches 1000 verses: 2:255 becomes 2255,
    // below 3001 for 3:1. Both ends are inclusive.
    const qint64 order = verseOrder(surah, ayah);
    return order >= verseOrder(unit.first.surah, unit.first.number) &&
           order <= verseOrder(unit.last.surah, unit.last.number);
}

QString reviewUnitKey(const QString& unitKind, const QString& fromRef, const QString& toRef) {
    return QStringLiteral("srs:") + unitKind + QLatin1Char(':') + fromRef + QLatin1Char(':') + toRef;
}

QString verseStrengthKey(const QString& verseKey) {
    return QStringLiteral("memo:ayah:") + verseKey;
}

}  // namespace norvex
