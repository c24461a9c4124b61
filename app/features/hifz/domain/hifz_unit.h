#pragma once

// A memorisation unit (a page, a hizb quarter or a surah) given by its first and last verse,
// and the verse keys ("2:255") that name verses in the memorisation tables.

#include "core/db/content/content_tables.h"
#include "core/util/enum_names.h"

#include <QString>

namespace norvex {

enum class HifzUnitKind { page, quarter, surah };
constexpr auto enumNames(HifzUnitKind) {
    return std::to_array<EnumName<HifzUnitKind>>(
        {{HifzUnitKind::page, "page"}, {HifzUnitKind::quarter, "quarter"}, {HifzUnitKind::surah, "surah"}});
}

struct SurahAyah {
    qint64 surah = 0;
    qint64 ayah = 0;
    bool operator==(const SurahAyah&) const = default;
};

inline size_t qHash(const SurahAyah& key, size_t seed = 0) {
    return ::qHash(key.surah * 1000 + key.ayah, seed);
}

// "2:255": both numbers in decimal without leading zeros.
QString joinRef(qint64 surah, qint64 ayah);

// The order memorisation compares verses in.
constexpr qint64 verseOrder(qint64 surah, qint64 ayah) {
    return surah * 1000 + ayah;
}

struct HifzUnit {
    HifzUnitKind kind = HifzUnitKind::page;
    AyahRow first;
    AyahRow last;

    QString fromRef() const { return joinRef(first.surah, first.number); }
    QString toRef() const { return joinRef(last.surah, last.number); }
    bool operator==(const HifzUnit&) const = default;
};

bool unitContainsVerse(const HifzUnit& unit, qint64 surah, qint64 ayah);

// The keys of the derived row uuids: "srs:page:2:1:2:5" and "memo:ayah:2:255".
QString reviewUnitKey(const QString& unitKind, const QString& fromRef, const QString& toRef);
QString verseStrengthKey(const QString& verseKey);

}  // namespace norvex
