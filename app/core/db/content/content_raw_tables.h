#pragma once

// Tables of the content database that no typed accessor describes: the program reads them only
// through raw statements. They are declared here so that the builder, the fixtures and the schema
// check create them with the same text, and so that no raw statement meets a missing table.

#include "core/db/sql/row_ops.h"
#include "core/db/sql/table_declaration.h"

#include <QString>

#include <optional>

namespace norvex {

// Key-value facts about the file ("timing_version:<key>" -> version).
struct MetaRow {
    QString key;
    QString value;
    bool operator==(const MetaRow&) const = default;
};
inline constexpr auto metaTableDecl = sql::table<MetaRow>("meta", "MetaRow", sql::col("key", "key", &MetaRow::key),
                                                          sql::col("value", "value", &MetaRow::value))
                                          .withPrimaryKey({"key"});
NORVEX_TABLE_ROW(MetaRow, metaTableDecl)

// A letter, or the marks of a letter ("marks"), that a tajweed rule colours.
struct TajweedLetterRow {
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 word = 0;
    qint64 letter = 0;
    QString part;
    QString rule;
    QString riwaya;
    bool operator==(const TajweedLetterRow&) const = default;
};
inline constexpr auto tajweedLetterTableDecl =
    sql::table<TajweedLetterRow>(
        "tajweed_letter", "TajweedLetterRow", sql::col("surah", "surah", &TajweedLetterRow::surah),
        sql::col("ayah", "ayah", &TajweedLetterRow::ayah), sql::col("word", "word", &TajweedLetterRow::word),
        sql::col("letter", "letter", &TajweedLetterRow::letter), sql::col("part", "part", &TajweedLetterRow::part),
        sql::col("rule", "rule", &TajweedLetterRow::rule), sql::col("riwaya", "riwaya", &TajweedLetterRow::riwaya))
        .withIndex("tajweed_letter_verse", {"riwaya", "surah", "ayah"})
        .withIndex("tajweed_letter_rule", {"riwaya", "rule"});
NORVEX_TABLE_ROW(TajweedLetterRow, tajweedLetterTableDecl)

// The tajweed colouring data of one page of an edition.
struct TajweedPageRow {
    QString edition;
    qint64 page = 0;
    QString data;
    bool operator==(const TajweedPageRow&) const = default;
};
inline constexpr auto tajweedPageTableDecl =
    sql::table<TajweedPageRow>(
        "tajweed_page", "TajweedPageRow", sql::col("edition", "edition", &TajweedPageRow::edition),
        sql::col("page", "page", &TajweedPageRow::page), sql::col("data", "data", &TajweedPageRow::data))
        .withPrimaryKey({"edition", "page"});
NORVEX_TABLE_ROW(TajweedPageRow, tajweedPageTableDecl)

// A place where the text sources differ, under review; decision is null until decided.
struct ReviewNoteRow {
    qint64 id = 0;
    qint64 surah = 0;
    qint64 ayah = 0;
    QString note;
    std::optional<QString> decision;
    bool operator==(const ReviewNoteRow&) const = default;
};
inline constexpr auto reviewNoteTableDecl =
    sql::table<ReviewNoteRow>(
        "review_note", "ReviewNoteRow", sql::col("id", "id", &ReviewNoteRow::id),
        sql::col("surah", "surah", &ReviewNoteRow::surah), sql::col("ayah", "ayah", &ReviewNoteRow::ayah),
        sql::col("note", "note", &ReviewNoteRow::note), sql::col("decision", "decision", &ReviewNoteRow::decision))
        .withPrimaryKey({"id"});
NORVEX_TABLE_ROW(ReviewNoteRow, reviewNoteTableDecl)

}  // namespace norvex
