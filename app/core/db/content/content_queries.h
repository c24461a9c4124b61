#pragma once

// Every read the program makes of the content database, each one statement on the database's
// worker. The mushaf repository and the other readers call these; names and orders follow the
// readers' needs. Editions are passed by name ("madina1441", "madina1405", "shamarly", ...).

#include "core/db/content/content_database.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <QStringList>

#include <optional>

namespace norvex::content {

// ----- surah, ayah, source -------------------------------------------------------------------

QFuture<QList<SurahRow>> surahs(const ContentDatabase& db);
QFuture<std::optional<AyahRow>> ayah(const ContentDatabase& db, qint64 surah, qint64 number);
QFuture<std::optional<AyahRow>> ayahById(const ContentDatabase& db, qint64 id);
QFuture<QList<AyahRow>> allVerses(const ContentDatabase& db);
QFuture<QList<AyahRow>> surahVerses(const ContentDatabase& db, qint64 surah);
QFuture<QList<AyahRow>> versesBetween(const ContentDatabase& db, qint64 fromId, qint64 toId);
QFuture<QList<AyahRow>> versesWithIds(const ContentDatabase& db, const QList<qint64>& ids);
QFuture<QList<AyahRow>> hizbQuarterVerses(const ContentDatabase& db, qint64 hizbQuarter);
QFuture<QList<AyahRow>> sajdahVerses(const ContentDatabase& db);
// The verses of a page of a Hafs edition, by id: madina1441 by page, madina1405 by page_1405,
// shamarly those with page_shamarly <= page <= page_shamarly_end; no rows for other editions.
QFuture<QList<AyahRow>> hafsVersesOnPage(const ContentDatabase& db, QStringView edition, qint64 page);
// The verses on the page (page, page_1405 or page_shamarly) whose preceding verse by id is
// missing or lies in another hizb quarter: the hizb-quarter starts on the page, by id.
QFuture<QList<AyahRow>> quarterStartsOnPage(const ContentDatabase& db, QStringView edition, qint64 page);
// The first verse of every juz (30) and of every hizb (60), by id.
QFuture<QList<AyahRow>> juzStarts(const ContentDatabase& db);
QFuture<QList<AyahRow>> hizbStarts(const ContentDatabase& db);
QFuture<QList<SourceRow>> sources(const ContentDatabase& db);

// ----- reciters and timings -------------------------------------------------------------------

QFuture<QList<ReciterRow>> reciters(const ContentDatabase& db);
QFuture<QList<AyahTimingRow>> ayahTimings(const ContentDatabase& db, qint64 reciter, qint64 surah);  // by ayah
QFuture<QList<WordTimingRow>> wordTimings(const ContentDatabase& db, qint64 reciter, qint64 surah);  // by start_ms
QFuture<QList<AyahSpeechRow>> ayahSpeech(const ContentDatabase& db, qint64 reciter, qint64 surah);   // by ayah
// The built-in timing versions from `meta`: key after "timing_version:" -> version (a value
// that is not an integer counts as 0). Only keys that begin with exactly that prefix count.
QFuture<QMap<QString, qint64>> timingVersions(const ContentDatabase& db);

// ----- vector and 1405 geometry ---------------------------------------------------------------

QFuture<QList<AyahPolygonRow>> ayahPolygons(const ContentDatabase& db, qint64 page);
QFuture<QList<WordBoxRow>> pageWordBoxes(const ContentDatabase& db, qint64 page);  // by surah, ayah, word
QFuture<QList<WordBoxRow>> wordBoxes(const ContentDatabase& db, qint64 surah, qint64 firstAyah,
                                     qint64 lastAyah);  // by ayah, word
struct VerseWordPage {
    qint64 ayahId = 0;
    qint64 page = 0;
    bool operator==(const VerseWordPage&) const = default;
};
// The page of every word of the verses whose id lies between the two, by verse id and word.
QFuture<QList<VerseWordPage>> wordPages(const ContentDatabase& db, qint64 fromId, qint64 toId);
QFuture<QList<LineCutRow>> lineCuts(const ContentDatabase& db, QStringView edition, qint64 page);  // by gap
// madina1441 boundaries of the pages first..last, by page then gap.
QFuture<QList<LineCutRow>> lineCutsOfPages(const ContentDatabase& db, qint64 firstPage, qint64 lastPage);
QFuture<QList<LineOverflowRow>> lineOverflows(const ContentDatabase& db, qint64 page);
QFuture<QList<OldOverflowRow>> oldLineOverflows(const ContentDatabase& db, qint64 page);
// The tajweed text of a page of an edition; empty text for a page without a row.
QFuture<QString> tajweedPageData(const ContentDatabase& db, QStringView edition, qint64 page);

// ----- tajweed letters ------------------------------------------------------------------------

struct TajweedLetter {
    qint64 ayah = 0;
    qint64 word = 0;
    qint64 letter = 0;
    QString part;
    QString rule;
    bool operator==(const TajweedLetter&) const = default;
};
// The hafs letters of the verses firstAyah..lastAyah of a surah, by ayah, word, letter.
QFuture<QList<TajweedLetter>> tajweedLetters(const ContentDatabase& db, qint64 surah, qint64 firstAyah,
                                             qint64 lastAyah);
struct TajweedRuleCount {
    qint64 letters = 0;
    qint64 verses = 0;
    bool operator==(const TajweedRuleCount&) const = default;
};
// Per rule key: letters coloured by it and distinct verses, for hafs.
QFuture<QMap<QString, TajweedRuleCount>> tajweedRuleCounts(const ContentDatabase& db);
struct TajweedPlace {
    qint64 surah = 0;
    qint64 ayah = 0;
    QString text;  // display text
    qint64 page1441 = 0;
    qint64 page1405 = 0;
    qint64 pageShamarly = 0;
    QString letters;  // "word:letter:part" items joined by single spaces
    bool operator==(const TajweedPlace&) const = default;
};
// The verses of one rule, in mushaf order.
QFuture<QList<TajweedPlace>> tajweedPlaces(const ContentDatabase& db, const QString& rule);

// ----- commentary, word study, similar passages ------------------------------------------------

QFuture<QList<CommentaryEditionRow>> commentaryEditions(const ContentDatabase& db);  // by sort_order
QFuture<QList<CommentaryRow>> verseCommentaries(const ContentDatabase& db, qint64 surah, qint64 ayah);
// An empty list of editions gives no rows, without a query.
QFuture<QList<CommentaryRow>> surahCommentaries(const ContentDatabase& db, qint64 surah, const QList<qint64>& editions);
QFuture<QList<CommentaryRow>> sourceCommentaries(const ContentDatabase& db, const QList<qint64>& editions);
QFuture<std::optional<WordRootRow>> wordRoot(const ContentDatabase& db, qint64 surah, qint64 ayah, qint64 word);
QFuture<QList<WordRootRow>> verseWordRoots(const ContentDatabase& db, qint64 surah, qint64 ayah);  // by word
QFuture<QStringList> distinctRoots(const ContentDatabase& db);
struct RootOccurrence {
    qint64 ayahId = 0;
    qint64 word = 0;
    bool operator==(const RootOccurrence&) const = default;
};
// Every word whose root is `root`, by verse id then word.
QFuture<QList<RootOccurrence>> rootOccurrences(const ContentDatabase& db, const QString& root);
QFuture<QList<GharibRow>> gharibOfVerse(const ContentDatabase& db, qint64 surah, qint64 ayah);  // by ord
// The pairs whose source or similar range holds the verse position.
QFuture<QList<MutashabihRow>> mutashabihOf(const ContentDatabase& db, qint64 versePosition);
// Review notes without a decision.
QFuture<qint64> reviewNoteCount(const ContentDatabase& db);

// ----- the image edition shamarly --------------------------------------------------------------

QFuture<std::optional<ShamarlyPageRow>> shamarlyPage(const ContentDatabase& db, qint64 page);
QFuture<QList<ShamarlyLineRow>> shamarlyLines(const ContentDatabase& db, qint64 page);  // by line
QFuture<QList<ShamarlyOverflowRow>> shamarlyLineOverflows(const ContentDatabase& db, qint64 page);
QFuture<QList<ShamarlyHeaderRow>> shamarlyHeaders(const ContentDatabase& db, qint64 page);
QFuture<QList<ShamarlyMarkerRow>> shamarlyMarkers(const ContentDatabase& db, qint64 page);
QFuture<QList<ShamarlyVerseBoxRow>> shamarlyVerseBoxes(const ContentDatabase& db, qint64 page);    // surah, ayah, part
QFuture<QList<ShamarlyWordBoxRow>> shamarlyPageWordBoxes(const ContentDatabase& db, qint64 page);  // level >= 2
// Word number -> page of the verse's words of level 2 and above.
QFuture<QMap<qint64, qint64>> shamarlyWordBoxes(const ContentDatabase& db, qint64 surah, qint64 ayah);
QFuture<std::optional<ShamarlyCatchwordRow>> shamarlyCatchword(const ContentDatabase& db, qint64 page);

}  // namespace norvex::content
