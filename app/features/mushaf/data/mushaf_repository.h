#pragma once

// The one way the reading features read the content database: verses and surahs, the page
// geometry of every edition, the Shamarly tables, reciters and timings, commentaries, sources
// and a few counts. It holds only what it was built over and caches nothing; every operation
// answers once through a future from the database's worker.

#include "core/db/content/content_database.h"
#include "core/quran/verse_key.h"
#include "core/settings/settings_enums.h"
#include "features/audio/domain/timing_overrides.h"
#include "features/audio/domain/word_timing_packs.h"
#include "features/mushaf/data/riwaya_data.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <QPair>

#include <memory>
#include <optional>

namespace norvex {

struct JuzStart {
    AyahRow ayah;  // the first verse of the juz; its juz number is ayah.juz
    bool operator==(const JuzStart&) const = default;
};

class MushafRepository {
public:
    // The database is owned by the provider container and outlives the repository; the
    // timing stores are shared. `wordTimingPacks` may be null.
    MushafRepository(const ContentDatabase& contentDatabase, std::shared_ptr<const TimingOverrides> timingOverrides,
                     std::shared_ptr<const WordTimingPacks> wordTimingPacks);

    // ----- verses and surahs
    // Fails with StateError when there is no such verse.
    QFuture<AyahRow> ayah(qint64 surah, qint64 number) const;
    QFuture<AyahRow> ayahById(qint64 id) const;
    QFuture<QList<AyahRow>> allVerses() const;
    QFuture<QList<AyahRow>> surahVerses(qint64 surah) const;
    // The verses of a page in any edition: Hafs editions by their page column, riwaya editions
    // through the riwaya data (none without it). By id.
    QFuture<QList<AyahRow>> versesOnPage(qint64 page, MushafEdition edition,
                                         std::shared_ptr<const RiwayaData> riwaya = {}) const;
    QFuture<QList<AyahRow>> hafsVersesOnPage(qint64 page, MushafEdition edition) const;
    QFuture<QList<AyahRow>> sajdahVerses() const;
    // The verses on the page whose predecessor by id lies in another hizb quarter (or that have
    // none). A Shamarly verse counts on the page where it starts.
    QFuture<QList<AyahRow>> quarterStartsOnPage(qint64 page, MushafEdition edition) const;
    QFuture<QList<AyahRow>> hizbStarts() const;
    QFuture<QList<JuzStart>> juzStarts() const;
    QFuture<QList<SurahRow>> surahs() const;

    // ----- page geometry of the vector and 1405 editions
    QFuture<QList<AyahPolygonRow>> ayahPolygons(qint64 page) const;
    QFuture<QList<WordBoxRow>> pageWordBoxes(qint64 page) const;
    QFuture<QList<WordBoxRow>> wordBoxes(qint64 surah, qint64 firstAyah, qint64 lastAyah) const;
    QFuture<QList<double>> lineCuts(const QString& edition, qint64 page) const;
    QFuture<QMap<qint64, QList<double>>> lineCutsOfPages(qint64 firstPage, qint64 lastPage) const;
    QFuture<QList<LineOverflowRow>> lineOverflows(qint64 page) const;
    QFuture<QList<OldOverflowRow>> oldLineOverflows(qint64 page) const;
    // "" for a page without tajweed data (or a database without the table).
    QFuture<QString> tajweedPageData(MushafEdition edition, qint64 page) const;

    // ----- the Shamarly tables
    QFuture<std::optional<ShamarlyPageRow>> shamarlyPage(qint64 page) const;
    QFuture<QList<ShamarlyLineRow>> shamarlyLines(qint64 page) const;
    QFuture<QList<ShamarlyHeaderRow>> shamarlyHeaders(qint64 page) const;
    QFuture<QList<ShamarlyMarkerRow>> shamarlyMarkers(qint64 page) const;
    QFuture<QList<ShamarlyVerseBoxRow>> shamarlyVerseBoxes(qint64 page) const;
    QFuture<QList<ShamarlyOverflowRow>> shamarlyLineOverflows(qint64 page) const;
    QFuture<std::optional<ShamarlyCatchwordRow>> shamarlyCatchword(qint64 page) const;
    QFuture<QList<ShamarlyWordBoxRow>> shamarlyPageWordBoxes(qint64 page) const;
    // Word number -> page of each word of the verse (levels 2 and above).
    QFuture<QMap<qint64, qint64>> shamarlyWordBoxes(qint64 surah, qint64 ayah) const;

    // ----- recitation data
    QFuture<QList<ReciterRow>> reciters() const;
    QFuture<QList<AyahTimingRow>> ayahTimings(qint64 reciterId, qint64 surah) const;
    QFuture<QList<WordTimingRow>> wordTimings(qint64 reciterId, qint64 surah) const;
    // Nothing without a pack store, for a reciter without a published pack or when its pack is
    // already present; else the word timings once the pack is fetched (empty when it failed).
    std::optional<QFuture<QList<WordTimingRow>>> fetchWordTimings(qint64 reciterId, qint64 surah) const;
    QFuture<QList<AyahSpeechRow>> ayahSpeech(qint64 reciterId, qint64 surah) const;

    // ----- commentary, sources and notes
    QFuture<QList<CommentaryEditionRow>> commentaryEditions() const;
    QFuture<QList<CommentaryRow>> sourceCommentaries(const QList<qint64>& sourceIds) const;
    // (source id, ayah) -> row; an empty map without a query for an empty list.
    QFuture<QMap<QPair<qint64, qint64>, CommentaryRow>> surahCommentaries(qint64 surah,
                                                                          const QList<qint64>& sourceIds) const;
    QFuture<QMap<qint64, CommentaryRow>> verseCommentaries(qint64 surah, qint64 ayah) const;
    QFuture<QList<SourceRow>> sources() const;
    // Notes still without a decision (0 for a database without the table).
    QFuture<qint64> reviewNoteCount() const;

    const ContentDatabase& database() const { return *db_; }

private:
    const ContentDatabase* db_;
    std::shared_ptr<const TimingOverrides> overrides_;
    std::shared_ptr<const WordTimingPacks> packs_;
};

// The riwaya key of a Hafs verse when riwaya data is given, else the Hafs key itself.
VerseKey toRiwayaKey(const RiwayaData* riwaya, qint64 surah, qint64 ayah);

// The page column on which an edition's verses are counted for quarter openings.
QString quarterPageColumn(MushafEdition edition);

}  // namespace norvex
