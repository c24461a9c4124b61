#pragma once

// The tables of the content database "content.db", each declared once, in the order in which
// the database lists them (the file's schema, the builder and every reader use these). The file
// is read-only for the program; only the content builder and test fixtures write rows.
//
// Columns are NOT NULL unless their field is std::optional. Field names are the names of the
// JSON and text forms. Indexes cover every page column and lookup key the reads use.

#include "core/db/sql/row_ops.h"
#include "core/db/sql/table_declaration.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace norvex {

// One row per surah.
struct SurahRow {
    qint64 id = 0;
    QString nameAr;
    QString nameEn;
    QString meaningEn;
    QString revelation;
    qint64 revelationOrder = 0;
    qint64 ayahCount = 0;
    qint64 startPage = 0;
    qint64 startPage1405 = 0;
    qint64 sourceId = 0;
    qint64 startPageShamarly = 0;
    // Exactly "meccan"; every other value (another letter case included) counts as Medinan.
    bool isMeccan() const { return revelation == QLatin1String("meccan"); }
    bool operator==(const SurahRow&) const = default;
};
inline constexpr auto surahTableDecl =
    sql::table<SurahRow>(
        "surah", "SurahRow", sql::col("id", "id", &SurahRow::id), sql::col("name_ar", "nameAr", &SurahRow::nameAr),
        sql::col("name_en", "nameEn", &SurahRow::nameEn), sql::col("meaning_en", "meaningEn", &SurahRow::meaningEn),
        sql::col("revelation", "revelation", &SurahRow::revelation),
        sql::col("revelation_order", "revelationOrder", &SurahRow::revelationOrder),
        sql::col("ayah_count", "ayahCount", &SurahRow::ayahCount),
        sql::col("start_page", "startPage", &SurahRow::startPage),
        sql::col("start_page_1405", "startPage1405", &SurahRow::startPage1405),
        sql::col("source_id", "sourceId", &SurahRow::sourceId),
        sql::col("start_page_shamarly", "startPageShamarly", &SurahRow::startPageShamarly))
        .withPrimaryKey({"id"});
NORVEX_TABLE_ROW(SurahRow, surahTableDecl)

// One row per verse, in mushaf order (id 1..6236).
struct AyahRow {
    qint64 id = 0;
    qint64 surah = 0;
    qint64 number = 0;
    QString verseText;
    QString displayText;
    qint64 basmalaPrefix = 0;
    QString textSearch;
    qint64 searchBasmalaPrefix = 0;
    qint64 juz = 0;
    qint64 hizbQuarter = 0;
    qint64 manzil = 0;
    qint64 page = 0;
    qint64 page1405 = 0;
    std::optional<QString> sajda;
    qint64 textSourceId = 0;
    qint64 displaySourceId = 0;
    qint64 pageSourceId = 0;
    qint64 pageShamarly = 0;
    qint64 pageShamarlyEnd = 0;
    // Derived from displayText on every call (the verse's words, one space, the end marker).
    // Index of the last U+0020 or U+00A0, -1 when there is neither.
    qsizetype markerIndex() const;
    // The words without the marker; empty when the text has no space.
    QString textWithoutMarker() const;
    // The end-of-verse marker; the whole text when it has no space.
    QString verseMarker() const;
    // The words of textWithoutMarker split at single spaces, without empty pieces and without
    // a piece that is exactly U+06DE (the sign that opens a hizb quarter).
    QStringList displayWords() const;
    // The text without its leading basmala: stripped only on verse 1, and only when
    // basmalaPrefix is greater than 0 and smaller than the text's length.
    QString textWithoutBasmala() const;
    // What letter counts are taken from: textSearch without its first searchBasmalaPrefix
    // characters (when greater than 0 and at most its length) and without any white space.
    QString ownLetters() const;
    // A verse of prostration: sajda holds any value.
    bool isSajda() const { return sajda.has_value(); }
    bool operator==(const AyahRow&) const = default;
};
inline constexpr auto ayahTableDecl =
    sql::table<AyahRow>(
        "ayah", "AyahRow", sql::col("id", "id", &AyahRow::id), sql::col("surah", "surah", &AyahRow::surah),
        sql::col("number", "number", &AyahRow::number), sql::col("text", "verseText", &AyahRow::verseText),
        sql::col("display_text", "displayText", &AyahRow::displayText),
        sql::col("basmala_prefix", "basmalaPrefix", &AyahRow::basmalaPrefix),
        sql::col("text_search", "textSearch", &AyahRow::textSearch),
        sql::col("search_basmala_prefix", "searchBasmalaPrefix", &AyahRow::searchBasmalaPrefix),
        sql::col("juz", "juz", &AyahRow::juz), sql::col("hizb_quarter", "hizbQuarter", &AyahRow::hizbQuarter),
        sql::col("manzil", "manzil", &AyahRow::manzil), sql::col("page", "page", &AyahRow::page),
        sql::col("page_1405", "page1405", &AyahRow::page1405), sql::col("sajda", "sajda", &AyahRow::sajda),
        sql::col("text_source_id", "textSourceId", &AyahRow::textSourceId),
        sql::col("display_source_id", "displaySourceId", &AyahRow::displaySourceId),
        sql::col("page_source_id", "pageSourceId", &AyahRow::pageSourceId),
        sql::col("page_shamarly", "pageShamarly", &AyahRow::pageShamarly),
        sql::col("page_shamarly_end", "pageShamarlyEnd", &AyahRow::pageShamarlyEnd))
        .withPrimaryKey({"id"})
        .withIndex("ayah_surah_number", {"surah", "number"})
        .withIndex("ayah_page", {"page"})
        .withIndex("ayah_page_1405", {"page_1405"})
        .withIndex("ayah_page_shamarly", {"page_shamarly", "page_shamarly_end"})
        .withIndex("ayah_juz", {"juz"})
        .withIndex("ayah_hizb_quarter", {"hizb_quarter"});
NORVEX_TABLE_ROW(AyahRow, ayahTableDecl)

// The outline of a verse on a page of the vector edition (ayah polygon text).
struct AyahPolygonRow {
    qint64 page = 0;
    qint64 surah = 0;
    qint64 number = 0;
    QString path;
    std::optional<double> markerX;
    std::optional<double> markerY;
    bool operator==(const AyahPolygonRow&) const = default;
};
inline constexpr auto ayahPolygonTableDecl =
    sql::table<AyahPolygonRow>(
        "ayah_polygon", "AyahPolygonRow", sql::col("page", "page", &AyahPolygonRow::page),
        sql::col("surah", "surah", &AyahPolygonRow::surah), sql::col("number", "number", &AyahPolygonRow::number),
        sql::col("path", "path", &AyahPolygonRow::path), sql::col("marker_x", "markerX", &AyahPolygonRow::markerX),
        sql::col("marker_y", "markerY", &AyahPolygonRow::markerY))
        .withPrimaryKey({"page", "surah", "number"});
NORVEX_TABLE_ROW(AyahPolygonRow, ayahPolygonTableDecl)

// A published data source that the content credits.
struct SourceRow {
    qint64 id = 0;
    QString key;
    QString title;
    QString publisher;
    std::optional<QString> version;
    QString license;
    QString url;
    QString attribution;
    std::optional<QString> notice;
    QString sha256;
    QString retrievedAt;
    bool operator==(const SourceRow&) const = default;
};
inline constexpr auto sourceTableDecl =
    sql::table<SourceRow>(
        "source", "SourceRow", sql::col("id", "id", &SourceRow::id), sql::col("key", "key", &SourceRow::key),
        sql::col("title", "title", &SourceRow::title), sql::col("publisher", "publisher", &SourceRow::publisher),
        sql::col("version", "version", &SourceRow::version), sql::col("license", "license", &SourceRow::license),
        sql::col("url", "url", &SourceRow::url), sql::col("attribution", "attribution", &SourceRow::attribution),
        sql::col("notice", "notice", &SourceRow::notice), sql::col("sha256", "sha256", &SourceRow::sha256),
        sql::col("retrieved_at", "retrievedAt", &SourceRow::retrievedAt))
        .withPrimaryKey({"id"});
NORVEX_TABLE_ROW(SourceRow, sourceTableDecl)

// The box of one word on a page of the vector edition, in tenths of a drawing unit.
struct WordBoxRow {
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 word = 0;
    qint64 page = 0;
    qint64 x0 = 0;
    qint64 y0 = 0;
    qint64 x1 = 0;
    qint64 y1 = 0;
    qint64 exact = 0;
    bool operator==(const WordBoxRow&) const = default;
};
inline constexpr auto wordBoxTableDecl =
    sql::table<WordBoxRow>("word_box", "WordBoxRow", sql::col("surah", "surah", &WordBoxRow::surah),
                           sql::col("ayah", "ayah", &WordBoxRow::ayah), sql::col("word", "word", &WordBoxRow::word),
                           sql::col("page", "page", &WordBoxRow::page), sql::col("x0", "x0", &WordBoxRow::x0),
                           sql::col("y0", "y0", &WordBoxRow::y0), sql::col("x1", "x1", &WordBoxRow::x1),
                           sql::col("y1", "y1", &WordBoxRow::y1), sql::col("exact", "exact", &WordBoxRow::exact))
        .withPrimaryKey({"surah", "ayah", "word"})
        .withIndex("word_box_page", {"page"});
NORVEX_TABLE_ROW(WordBoxRow, wordBoxTableDecl)

// One boundary between two text lines of a page (madina1441 or madina1405).
struct LineCutRow {
    QString edition;
    qint64 page = 0;
    qint64 gap = 0;
    double y = 0.0;
    bool operator==(const LineCutRow&) const = default;
};
inline constexpr auto lineCutTableDecl =
    sql::table<LineCutRow>("line_cut", "LineCutRow", sql::col("edition", "edition", &LineCutRow::edition),
                           sql::col("page", "page", &LineCutRow::page), sql::col("gap", "gap", &LineCutRow::gap),
                           sql::col("y", "y", &LineCutRow::y))
        .withPrimaryKey({"edition", "page", "gap"});
NORVEX_TABLE_ROW(LineCutRow, lineCutTableDecl)

// A piece of a line's ink outside its band (vector edition), in ayah polygon text.
struct LineOverflowRow {
    qint64 page = 0;
    qint64 line = 0;
    QString path;
    bool operator==(const LineOverflowRow&) const = default;
};
inline constexpr auto lineOverflowTableDecl =
    sql::table<LineOverflowRow>("line_overflow", "LineOverflowRow", sql::col("page", "page", &LineOverflowRow::page),
                                sql::col("line", "line", &LineOverflowRow::line),
                                sql::col("path", "path", &LineOverflowRow::path))
        .withPrimaryKey({"page", "line", "path"});
NORVEX_TABLE_ROW(LineOverflowRow, lineOverflowTableDecl)

// A box of a line's ink outside its band (1405 image edition), in image pixels.
struct OldOverflowRow {
    qint64 page = 0;
    qint64 line = 0;
    qint64 x0 = 0;
    qint64 y0 = 0;
    qint64 x1 = 0;
    qint64 y1 = 0;
    bool operator==(const OldOverflowRow&) const = default;
};
inline constexpr auto lineOverflow1405TableDecl =
    sql::table<OldOverflowRow>("line_overflow_1405", "OldOverflowRow", sql::col("page", "page", &OldOverflowRow::page),
                               sql::col("line", "line", &OldOverflowRow::line),
                               sql::col("x0", "x0", &OldOverflowRow::x0), sql::col("y0", "y0", &OldOverflowRow::y0),
                               sql::col("x1", "x1", &OldOverflowRow::x1), sql::col("y1", "y1", &OldOverflowRow::y1))
        .withPrimaryKey({"page", "line", "x0", "y0"});
NORVEX_TABLE_ROW(OldOverflowRow, lineOverflow1405TableDecl)

// A commentary or translation edition.
struct CommentaryEditionRow {
    qint64 sourceId = 0;
    QString kind;
    QString language;
    QString direction;
    QString nameAr;
    QString nameEn;
    qint64 sortOrder = 0;
    bool operator==(const CommentaryEditionRow&) const = default;
};
inline constexpr auto commentaryEditionTableDecl =
    sql::table<CommentaryEditionRow>("commentary_edition", "CommentaryEditionRow",
                                     sql::col("source_id", "sourceId", &CommentaryEditionRow::sourceId),
                                     sql::col("kind", "kind", &CommentaryEditionRow::kind),
                                     sql::col("language", "language", &CommentaryEditionRow::language),
                                     sql::col("direction", "direction", &CommentaryEditionRow::direction),
                                     sql::col("name_ar", "nameAr", &CommentaryEditionRow::nameAr),
                                     sql::col("name_en", "nameEn", &CommentaryEditionRow::nameEn),
                                     sql::col("sort_order", "sortOrder", &CommentaryEditionRow::sortOrder))
        .withPrimaryKey({"source_id"});
NORVEX_TABLE_ROW(CommentaryEditionRow, commentaryEditionTableDecl)

// The text of one edition for one verse.
struct CommentaryRow {
    qint64 sourceId = 0;
    qint64 surah = 0;
    qint64 ayah = 0;
    QString body;
    std::optional<QString> footnotes;
    bool operator==(const CommentaryRow&) const = default;
};
inline constexpr auto commentaryTableDecl =
    sql::table<CommentaryRow>(
        "commentary", "CommentaryRow", sql::col("source_id", "sourceId", &CommentaryRow::sourceId),
        sql::col("surah", "surah", &CommentaryRow::surah), sql::col("ayah", "ayah", &CommentaryRow::ayah),
        sql::col("text", "body", &CommentaryRow::body), sql::col("footnotes", "footnotes", &CommentaryRow::footnotes))
        .withPrimaryKey({"source_id", "surah", "ayah"})
        .withIndex("commentary_surah_ayah", {"surah", "ayah"});
NORVEX_TABLE_ROW(CommentaryRow, commentaryTableDecl)

// A reciter of the built-in data.
struct ReciterRow {
    qint64 id = 0;
    QString nameAr;
    QString nameEn;
    QString style;
    QString folderUrl;
    qint64 sourceId = 0;
    QString riwaya = QStringLiteral("hafs");
    bool operator==(const ReciterRow&) const = default;
};
inline constexpr auto reciterTableDecl =
    sql::table<ReciterRow>(
        "reciter", "ReciterRow", sql::col("id", "id", &ReciterRow::id),
        sql::col("name_ar", "nameAr", &ReciterRow::nameAr), sql::col("name_en", "nameEn", &ReciterRow::nameEn),
        sql::col("style", "style", &ReciterRow::style), sql::col("folder_url", "folderUrl", &ReciterRow::folderUrl),
        sql::col("source_id", "sourceId", &ReciterRow::sourceId),
        sql::col("riwaya", "riwaya", &ReciterRow::riwaya).withDefault("'hafs'"))
        .withPrimaryKey({"id"});
NORVEX_TABLE_ROW(ReciterRow, reciterTableDecl)

// Where a verse starts and ends in a reciter's audio file of the surah (milliseconds).
struct AyahTimingRow {
    qint64 reciter = 0;
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 startMs = 0;
    qint64 endMs = 0;
    bool operator==(const AyahTimingRow&) const = default;
};
inline constexpr auto ayahTimingTableDecl =
    sql::table<AyahTimingRow>(
        "ayah_timing", "AyahTimingRow", sql::col("reciter", "reciter", &AyahTimingRow::reciter),
        sql::col("surah", "surah", &AyahTimingRow::surah), sql::col("ayah", "ayah", &AyahTimingRow::ayah),
        sql::col("start_ms", "startMs", &AyahTimingRow::startMs), sql::col("end_ms", "endMs", &AyahTimingRow::endMs))
        .withPrimaryKey({"reciter", "surah", "ayah"});
NORVEX_TABLE_ROW(AyahTimingRow, ayahTimingTableDecl)

// Where a word starts and ends in a reciter's audio file of the surah (milliseconds).
struct WordTimingRow {
    qint64 reciter = 0;
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 word = 0;
    qint64 startMs = 0;
    qint64 endMs = 0;
    bool operator==(const WordTimingRow&) const = default;
};
inline constexpr auto wordTimingTableDecl =
    sql::table<WordTimingRow>(
        "word_timing", "WordTimingRow", sql::col("reciter", "reciter", &WordTimingRow::reciter),
        sql::col("surah", "surah", &WordTimingRow::surah), sql::col("ayah", "ayah", &WordTimingRow::ayah),
        sql::col("word", "word", &WordTimingRow::word), sql::col("start_ms", "startMs", &WordTimingRow::startMs),
        sql::col("end_ms", "endMs", &WordTimingRow::endMs))
        .withPrimaryKey({"reciter", "surah", "ayah", "word"});
NORVEX_TABLE_ROW(WordTimingRow, wordTimingTableDecl)

// Where the reciter's speech of a verse starts and ends (milliseconds).
struct AyahSpeechRow {
    qint64 reciter = 0;
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 startMs = 0;
    qint64 endMs = 0;
    bool operator==(const AyahSpeechRow&) const = default;
};
inline constexpr auto ayahSpeechTableDecl =
    sql::table<AyahSpeechRow>(
        "ayah_speech", "AyahSpeechRow", sql::col("reciter", "reciter", &AyahSpeechRow::reciter),
        sql::col("surah", "surah", &AyahSpeechRow::surah), sql::col("ayah", "ayah", &AyahSpeechRow::ayah),
        sql::col("start_ms", "startMs", &AyahSpeechRow::startMs), sql::col("end_ms", "endMs", &AyahSpeechRow::endMs))
        .withPrimaryKey({"reciter", "surah", "ayah"});
NORVEX_TABLE_ROW(AyahSpeechRow, ayahSpeechTableDecl)

// Layout class and line grid of one page of the image edition shamarly.
struct ShamarlyPageRow {
    qint64 page = 0;
    QString kind;
    qint64 lines = 0;
    std::optional<double> gridTop;
    std::optional<double> pitch;
    bool operator==(const ShamarlyPageRow&) const = default;
};
inline constexpr auto shamarlyPageTableDecl =
    sql::table<ShamarlyPageRow>(
        "shamarly_page", "ShamarlyPageRow", sql::col("page", "page", &ShamarlyPageRow::page),
        sql::col("kind", "kind", &ShamarlyPageRow::kind), sql::col("lines", "lines", &ShamarlyPageRow::lines),
        sql::col("grid_top", "gridTop", &ShamarlyPageRow::gridTop), sql::col("pitch", "pitch", &ShamarlyPageRow::pitch))
        .withPrimaryKey({"page"});
NORVEX_TABLE_ROW(ShamarlyPageRow, shamarlyPageTableDecl)

// One line of a shamarly page: its band and kind.
struct ShamarlyLineRow {
    qint64 page = 0;
    qint64 line = 0;
    QString kind;
    std::optional<qint64> surah;
    qint64 y0 = 0;
    qint64 y1 = 0;
    bool operator==(const ShamarlyLineRow&) const = default;
};
inline constexpr auto shamarlyLineTableDecl =
    sql::table<ShamarlyLineRow>("shamarly_line", "ShamarlyLineRow", sql::col("page", "page", &ShamarlyLineRow::page),
                                sql::col("line", "line", &ShamarlyLineRow::line),
                                sql::col("kind", "kind", &ShamarlyLineRow::kind),
                                sql::col("surah", "surah", &ShamarlyLineRow::surah),
                                sql::col("y0", "y0", &ShamarlyLineRow::y0), sql::col("y1", "y1", &ShamarlyLineRow::y1))
        .withPrimaryKey({"page", "line"});
NORVEX_TABLE_ROW(ShamarlyLineRow, shamarlyLineTableDecl)

// A box of a shamarly line's ink outside its band.
struct ShamarlyOverflowRow {
    qint64 page = 0;
    qint64 line = 0;
    qint64 x0 = 0;
    qint64 y0 = 0;
    qint64 x1 = 0;
    qint64 y1 = 0;
    bool operator==(const ShamarlyOverflowRow&) const = default;
};
inline constexpr auto shamarlyLineOverflowTableDecl =
    sql::table<ShamarlyOverflowRow>(
        "shamarly_line_overflow", "ShamarlyOverflowRow", sql::col("page", "page", &ShamarlyOverflowRow::page),
        sql::col("line", "line", &ShamarlyOverflowRow::line), sql::col("x0", "x0", &ShamarlyOverflowRow::x0),
        sql::col("y0", "y0", &ShamarlyOverflowRow::y0), sql::col("x1", "x1", &ShamarlyOverflowRow::x1),
        sql::col("y1", "y1", &ShamarlyOverflowRow::y1))
        .withPrimaryKey({"page", "line", "x0", "y0"});
NORVEX_TABLE_ROW(ShamarlyOverflowRow, shamarlyLineOverflowTableDecl)

// The title header of a surah in the shamarly edition.
struct ShamarlyHeaderRow {
    qint64 surah = 0;
    qint64 page = 0;
    std::optional<qint64> firstLine;
    qint64 x0 = 0;
    qint64 y0 = 0;
    qint64 x1 = 0;
    qint64 y1 = 0;
    bool operator==(const ShamarlyHeaderRow&) const = default;
};
inline constexpr auto shamarlyHeaderTableDecl =
    sql::table<ShamarlyHeaderRow>(
        "shamarly_header", "ShamarlyHeaderRow", sql::col("surah", "surah", &ShamarlyHeaderRow::surah),
        sql::col("page", "page", &ShamarlyHeaderRow::page),
        sql::col("first_line", "firstLine", &ShamarlyHeaderRow::firstLine),
        sql::col("x0", "x0", &ShamarlyHeaderRow::x0), sql::col("y0", "y0", &ShamarlyHeaderRow::y0),
        sql::col("x1", "x1", &ShamarlyHeaderRow::x1), sql::col("y1", "y1", &ShamarlyHeaderRow::y1))
        .withPrimaryKey({"surah"})
        .withIndex("shamarly_header_page", {"page"});
NORVEX_TABLE_ROW(ShamarlyHeaderRow, shamarlyHeaderTableDecl)

// The box of a verse's end marker in the shamarly edition.
struct ShamarlyMarkerRow {
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 page = 0;
    qint64 line = 0;
    qint64 x0 = 0;
    qint64 y0 = 0;
    qint64 x1 = 0;
    qint64 y1 = 0;
    bool operator==(const ShamarlyMarkerRow&) const = default;
};
inline constexpr auto shamarlyMarkerTableDecl =
    sql::table<ShamarlyMarkerRow>(
        "shamarly_marker", "ShamarlyMarkerRow", sql::col("surah", "surah", &ShamarlyMarkerRow::surah),
        sql::col("ayah", "ayah", &ShamarlyMarkerRow::ayah), sql::col("page", "page", &ShamarlyMarkerRow::page),
        sql::col("line", "line", &ShamarlyMarkerRow::line), sql::col("x0", "x0", &ShamarlyMarkerRow::x0),
        sql::col("y0", "y0", &ShamarlyMarkerRow::y0), sql::col("x1", "x1", &ShamarlyMarkerRow::x1),
        sql::col("y1", "y1", &ShamarlyMarkerRow::y1))
        .withPrimaryKey({"surah", "ayah"})
        .withIndex("shamarly_marker_page", {"page"});
NORVEX_TABLE_ROW(ShamarlyMarkerRow, shamarlyMarkerTableDecl)

// One box of a verse's area on one line of a shamarly page.
struct ShamarlyVerseBoxRow {
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 part = 0;
    qint64 page = 0;
    qint64 line = 0;
    qint64 x0 = 0;
    qint64 y0 = 0;
    qint64 x1 = 0;
    qint64 y1 = 0;
    bool operator==(const ShamarlyVerseBoxRow&) const = default;
};
inline constexpr auto shamarlyVerseBoxTableDecl =
    sql::table<ShamarlyVerseBoxRow>(
        "shamarly_verse_box", "ShamarlyVerseBoxRow", sql::col("surah", "surah", &ShamarlyVerseBoxRow::surah),
        sql::col("ayah", "ayah", &ShamarlyVerseBoxRow::ayah), sql::col("part", "part", &ShamarlyVerseBoxRow::part),
        sql::col("page", "page", &ShamarlyVerseBoxRow::page), sql::col("line", "line", &ShamarlyVerseBoxRow::line),
        sql::col("x0", "x0", &ShamarlyVerseBoxRow::x0), sql::col("y0", "y0", &ShamarlyVerseBoxRow::y0),
        sql::col("x1", "x1", &ShamarlyVerseBoxRow::x1), sql::col("y1", "y1", &ShamarlyVerseBoxRow::y1))
        .withPrimaryKey({"surah", "ayah", "part"})
        .withIndex("shamarly_verse_box_page", {"page"});
NORVEX_TABLE_ROW(ShamarlyVerseBoxRow, shamarlyVerseBoxTableDecl)

// The box of one word on a shamarly page; readers use only level 2 and above.
struct ShamarlyWordBoxRow {
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 word = 0;
    qint64 page = 0;
    qint64 line = 0;
    qint64 x0 = 0;
    qint64 y0 = 0;
    qint64 x1 = 0;
    qint64 y1 = 0;
    qint64 level = 0;
    bool operator==(const ShamarlyWordBoxRow&) const = default;
};
inline constexpr auto shamarlyWordBoxTableDecl =
    sql::table<ShamarlyWordBoxRow>(
        "shamarly_word_box", "ShamarlyWordBoxRow", sql::col("surah", "surah", &ShamarlyWordBoxRow::surah),
        sql::col("ayah", "ayah", &ShamarlyWordBoxRow::ayah), sql::col("word", "word", &ShamarlyWordBoxRow::word),
        sql::col("page", "page", &ShamarlyWordBoxRow::page), sql::col("line", "line", &ShamarlyWordBoxRow::line),
        sql::col("x0", "x0", &ShamarlyWordBoxRow::x0), sql::col("y0", "y0", &ShamarlyWordBoxRow::y0),
        sql::col("x1", "x1", &ShamarlyWordBoxRow::x1), sql::col("y1", "y1", &ShamarlyWordBoxRow::y1),
        sql::col("level", "level", &ShamarlyWordBoxRow::level))
        .withPrimaryKey({"surah", "ayah", "word"})
        .withIndex("shamarly_word_box_page", {"page"});
NORVEX_TABLE_ROW(ShamarlyWordBoxRow, shamarlyWordBoxTableDecl)

// The catchword at the foot of a shamarly page (its box is on the next page's image).
struct ShamarlyCatchwordRow {
    qint64 page = 0;
    qint64 x0 = 0;
    qint64 y0 = 0;
    qint64 x1 = 0;
    qint64 y1 = 0;
    qint64 words = 0;
    QString erase;
    bool operator==(const ShamarlyCatchwordRow&) const = default;
};
inline constexpr auto shamarlyCatchwordTableDecl =
    sql::table<ShamarlyCatchwordRow>(
        "shamarly_catchword", "ShamarlyCatchwordRow", sql::col("page", "page", &ShamarlyCatchwordRow::page),
        sql::col("x0", "x0", &ShamarlyCatchwordRow::x0), sql::col("y0", "y0", &ShamarlyCatchwordRow::y0),
        sql::col("x1", "x1", &ShamarlyCatchwordRow::x1), sql::col("y1", "y1", &ShamarlyCatchwordRow::y1),
        sql::col("words", "words", &ShamarlyCatchwordRow::words),
        sql::col("erase", "erase", &ShamarlyCatchwordRow::erase))
        .withPrimaryKey({"page"});
NORVEX_TABLE_ROW(ShamarlyCatchwordRow, shamarlyCatchwordTableDecl)

// Root and lemma of one word of a verse.
struct WordRootRow {
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 word = 0;
    std::optional<QString> root;
    std::optional<QString> lemma;
    QString pos;
    bool operator==(const WordRootRow&) const = default;
};
inline constexpr auto wordRootTableDecl =
    sql::table<WordRootRow>("word_root", "WordRootRow", sql::col("surah", "surah", &WordRootRow::surah),
                            sql::col("ayah", "ayah", &WordRootRow::ayah), sql::col("word", "word", &WordRootRow::word),
                            sql::col("root", "root", &WordRootRow::root),
                            sql::col("lemma", "lemma", &WordRootRow::lemma), sql::col("pos", "pos", &WordRootRow::pos))
        .withPrimaryKey({"surah", "ayah", "word"})
        .withIndex("word_root_root", {"root"});
NORVEX_TABLE_ROW(WordRootRow, wordRootTableDecl)

// A glossary entry of a verse, explaining one phrase.
struct GharibRow {
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 ord = 0;
    std::optional<qint64> wordFrom;
    std::optional<qint64> wordTo;
    QString phrase;
    QString body;
    bool operator==(const GharibRow&) const = default;
};
inline constexpr auto gharibTableDecl =
    sql::table<GharibRow>("gharib", "GharibRow", sql::col("surah", "surah", &GharibRow::surah),
                          sql::col("ayah", "ayah", &GharibRow::ayah), sql::col("ord", "ord", &GharibRow::ord),
                          sql::col("word_from", "wordFrom", &GharibRow::wordFrom),
                          sql::col("word_to", "wordTo", &GharibRow::wordTo),
                          sql::col("phrase", "phrase", &GharibRow::phrase), sql::col("text", "body", &GharibRow::body))
        .withPrimaryKey({"surah", "ayah", "ord"});
NORVEX_TABLE_ROW(GharibRow, gharibTableDecl)

// A pair of similar passages, as verse positions 1..6236.
struct MutashabihRow {
    qint64 id = 0;
    qint64 srcFrom = 0;
    qint64 srcTo = 0;
    qint64 mutFrom = 0;
    qint64 mutTo = 0;
    qint64 context = 0;
    qint64 sourceId = 0;
    bool operator==(const MutashabihRow&) const = default;
};
inline constexpr auto mutashabihTableDecl =
    sql::table<MutashabihRow>(
        "mutashabih", "MutashabihRow", sql::col("id", "id", &MutashabihRow::id),
        sql::col("src_from", "srcFrom", &MutashabihRow::srcFrom), sql::col("src_to", "srcTo", &MutashabihRow::srcTo),
        sql::col("mut_from", "mutFrom", &MutashabihRow::mutFrom), sql::col("mut_to", "mutTo", &MutashabihRow::mutTo),
        sql::col("context", "context", &MutashabihRow::context),
        sql::col("source_id", "sourceId", &MutashabihRow::sourceId))
        .withPrimaryKey({"id"})
        .withIndex("mutashabih_src", {"src_from", "src_to"})
        .withIndex("mutashabih_mut", {"mut_from", "mut_to"});
NORVEX_TABLE_ROW(MutashabihRow, mutashabihTableDecl)

}  // namespace norvex
