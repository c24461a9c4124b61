#pragma once

// What a printed page carries besides its text: the surah banners with their basmala lines,
// the marks where hizb quarters begin, the juz, hizb and surah of its first verse, and the
// catchword (the first word of the next page) at its foot. One immutable value per page and
// edition, served by frameInfoProvider.

#include "core/db/content/content_tables.h"
#include "core/db/glyph/glyph_tables.h"
#include "core/quran/verse_key.h"
#include "features/mushaf/data/mushaf_providers.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

namespace norvex {

struct SurahBanner {
    qint64 line = 0;   // first line covered, from 0 on the page's 15-line grid
    qint64 lines = 1;  // 1 in the 15-line editions, 2 in shamarly
    qint64 surah = 0;
    QString nameAr;
    QString nameEn;  // the transliterated name, for an English reader
    bool meccan = false;
    qint64 ayahCount = 0;
    qint64 revelationOrder = 0;
    std::optional<QString> revealedAfter;
    std::optional<QString> revealedAfterEn;
    bool operator==(const SurahBanner&) const = default;
};

struct QuarterMark {
    qint64 quarter = 0;
    qint64 surah = 0;
    qint64 ayah = 0;
    bool operator==(const QuarterMark&) const = default;
};

struct FrameInfo {
    QSet<qint64> basmalaLines;
    QList<SurahBanner> banners;
    QList<QuarterMark> quarterMarks;
    qint64 page = 0;
    qint64 juz = 0;
    std::optional<qint64> hizb;
    QString surahName;
    QString surahNameEn;  // transliterated
    std::optional<qint64> quarter;
    std::optional<QString> catchword;
    bool catchwordBox = false;
    bool operator==(const FrameInfo&) const = default;
};

// The banner of a surah from its row (index surah - 1, range-checked) and, for revealedAfter,
// the surah revealed just before it.
SurahBanner surahBanner(const QList<SurahRow>& surahs, qint64 surah, qint64 line, qint64 lines);

// The line (0..14) of a verse outline on a vector page: the top of its topmost rectangle on
// the grid (origin, pitch). Fails when the outline gives no rectangle.
qint64 outlineLine(const QString& path, double origin, double pitch);

struct HafsFrameInputs {
    MushafEdition edition = MushafEdition::madina1441;
    qint64 page = 0;
    QList<AyahRow> verses;
    QList<AyahRow> nextVerses;
    QList<AyahPolygonRow> polygons;      // madina1441
    QList<AyahPolygonRow> nextPolygons;  // madina1441
    QList<GlyphRow> glyphs;              // madina1405
    QList<GlyphRow> nextGlyphs;          // madina1405
    QList<AyahRow> quarterStarts;
    QString basmala;
    QList<SurahRow> surahs;
};
std::optional<FrameInfo> hafsFrameInfo(const HafsFrameInputs& in);

std::optional<FrameInfo> riwayaFrameInfo(const RiwayaData& data, qint64 page, const QList<SurahRow>& surahs);

struct ShamarlyFrameInputs {
    qint64 page = 0;
    QList<AyahRow> verses;
    QList<ShamarlyLineRow> lines;
    QList<ShamarlyVerseBoxRow> verseBoxes;
    QList<ShamarlyHeaderRow> headers;
    QList<AyahRow> quarterStarts;
    QList<AyahRow> nextVerses;
    QList<ShamarlyLineRow> nextLines;
    std::optional<ShamarlyCatchwordRow> catchwordRow;
    QMap<qint64, qint64> nextWordPages;  // word -> page of the next page's first verse
    QString basmala;
    QList<SurahRow> surahs;
};
std::optional<FrameInfo> shamarlyFrameInfo(const ShamarlyFrameInputs& in);

QFuture<std::optional<FrameInfo>> frameInfoOf(Ref& ref, qint64 page);
inline const Family<QFuture<std::optional<FrameInfo>>, qint64> frameInfoProvider{"frameInfoProvider", &frameInfoOf};

}  // namespace norvex
