/*
 * Maps six database tables to C++ types at compile time. A row record is the shape read from a
 * table, its declaration links column names to record members, and a companion is the shape
 * written, where sql::Value lets a column stay unset. The insert() functions fill just the columns
 * with nothing to fall back on; the others come from a client default, an SQL default, null or the
 * autoincrement id. A column therefore lives in four places that must agree: record, table
 * declaration, companion and companion declaration. The macro lines at the end then pair each
 * record with its declaration.
 */
#pragma once

// User tables of one area, each declared once: its row record, its declaration (columns,
// defaults, keys), its table object type and, where the table is written through one, its
// companion with the insert form of the required columns. Personal values never reach the
// text of a failed check (the companions are redacted).

#include "core/db/sql/companion.h"
#include "core/db/sql/table_object.h"
#include "core/db/user/user_defaults.h"

#include <optional>

namespace norvex {

// "srs_item"
struct SrsItemRow {
    // When an insert leaves this out, newUuidValue supplies it. The column is unique, so writing a
    // copy of a row as a new one needs a new uuid as well as a new id.
    QString uuid;
    QDateTime updatedAt;
    // An empty optional stands for null. No default is declared and insert() does not ask for it,
    // so a new row has none unless the caller sets it on the companion.
    std::optional<QDateTime> deletedAt;
    qint64 id = 0;
    QString unit;
    QString fromRef;
    QString toRef;
    // The 0.0 here and in difficulty only initialises a fresh C++ record. Neither column has a
    // database default, so an insert has to supply both numbers.
    double stability = 0.0;
    double difficulty = 0.0;
    QDateTime dueAt;
    qint64 reps = 0;
    qint64 lapses = 0;
    std::optional<QDateTime> lastReviewAt;
    // Compares all members, id and updatedAt included, so two records with equal content but
    // different ids are unequal. The doubles are compared exactly, and a NaN makes a record
    // unequal even to itself.
    bool operator==(const SrsItemRow&) const = default;
};

// Each col() takes the column name, the C++ field name and the member that holds the value. The
// object must be a constant expression because SrsItemsTable takes it as a template argument, and
// inline lets several sources include the header and share one definition. A client default is a
// C++ function, so it can give a new value for each row, while withDefault takes SQL text, here
// the literal 0 for reps and lapses.
inline constexpr auto srsItemsTableDecl =
    sql::table<SrsItemRow>(
        "srs_item", "SrsItemRow", sql::col("uuid", "uuid", &SrsItemRow::uuid).withClientDefault(&newUuidValue).unique(),
        sql::col("updated_at", "updatedAt", &SrsItemRow::updatedAt).withClientDefault(&nowValue),
        sql::col("deleted_at", "deletedAt", &SrsItemRow::deletedAt),
        sql::col("id", "id", &SrsItemRow::id).primaryKeyAutoincrement(), sql::col("unit", "unit", &SrsItemRow::unit),
        sql::col("from_ref", "fromRef", &SrsItemRow::fromRef), sql::col("to_ref", "toRef", &SrsItemRow::toRef),
        sql::col("stability", "stability", &SrsItemRow::stability),
        sql::col("difficulty", "difficulty", &SrsItemRow::difficulty), sql::col("due_at", "dueAt", &SrsItemRow::dueAt),
        sql::col("reps", "reps", &SrsItemRow::reps).withDefault("0"),
        sql::col("lapses", "lapses", &SrsItemRow::lapses).withDefault("0"),
        sql::col("last_review_at", "lastReviewAt", &SrsItemRow::lastReviewAt))
        .withPrimaryKey({"id"});
using SrsItemsTable = sql::TableObject<srsItemsTableDecl>;

// Nullable columns carry two layers, and they mean different things. An unset sql::Value leaves
// the column out of the write, while a set one that holds an empty optional writes null. Clearing
// lastReviewAt in an existing row therefore takes an explicit empty optional, not an untouched
// member.
struct SrsItemsCompanion {
    sql::Value<QString> uuid = {};
    sql::Value<QDateTime> updatedAt = {};
    sql::Value<std::optional<QDateTime>> deletedAt = {};
    sql::Value<qint64> id = {};
    sql::Value<QString> unit = {};
    sql::Value<QString> fromRef = {};
    sql::Value<QString> toRef = {};
    sql::Value<double> stability = {};
    sql::Value<double> difficulty = {};
    sql::Value<QDateTime> dueAt = {};
    sql::Value<qint64> reps = {};
    sql::Value<qint64> lapses = {};
    sql::Value<std::optional<QDateTime>> lastReviewAt = {};
    // The insert form: every column that an insert must carry.
    static SrsItemsCompanion insert(const QString& unit, const QString& fromRef, const QString& toRef, double stability,
                                    double difficulty, const QDateTime& dueAt) {
        // Starts with nothing set and fills the six columns that have neither a default nor null
        // to fall back on. After such an insert reps and lapses are 0 and lastReviewAt is null.
        // The three texts share one type, and so do stability and difficulty, so arguments passed
        // in the wrong order still compile.
        SrsItemsCompanion companion;
        companion.unit = unit;
        companion.fromRef = fromRef;
        companion.toRef = toRef;
        companion.stability = stability;
        companion.difficulty = difficulty;
        companion.dueAt = dueAt;
        return companion;
    }
    bool operator==(const SrsItemsCompanion&) const = default;
};
// Names the members in the same order as the columns of srsItemsTableDecl. A new column needs its
// entry at the same position here, besides its member in the struct above.
inline constexpr auto srsItemsCompanionDecl =
    sql::companion<SrsItemsCompanion>(
        srsItemsTableDecl, "SrsItemsCompanion", &SrsItemsCompanion::uuid, &SrsItemsCompanion::updatedAt,
        &SrsItemsCompanion::deletedAt, &SrsItemsCompanion::id, &SrsItemsCompanion::unit, &SrsItemsCompanion::fromRef,
        &SrsItemsCompanion::toRef, &SrsItemsCompanion::stability, &SrsItemsCompanion::difficulty,
        &SrsItemsCompanion::dueAt, &SrsItemsCompanion::reps, &SrsItemsCompanion::lapses,
        &SrsItemsCompanion::lastReviewAt)
        .withRedactedText();

// "memorization"
struct MemorizationRow {
    QString uuid;
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;
    // Assigned by the database on insert, so the 0 of a fresh record means that the row has not
    // been stored yet.
    qint64 id = 0;
    QString unit;
    QString ref;
    // No range is declared for this number, and the column has no default. The caller of insert()
    // has to choose the starting value, even when it is 0.
    qint64 strength = 0;
    bool operator==(const MemorizationRow&) const = default;
};

// Only uuid and id are unique here. The pair of unit and ref is not a key, so the table accepts
// several rows for the same pair, and code that wants a single row per pair has to look for an
// existing one before it inserts.
inline constexpr auto memorizationsTableDecl =
    sql::table<MemorizationRow>(
        "memorization", "MemorizationRow",
        sql::col("uuid", "uuid", &MemorizationRow::uuid).withClientDefault(&newUuidValue).unique(),
        sql::col("updated_at", "updatedAt", &MemorizationRow::updatedAt).withClientDefault(&nowValue),
        sql::col("deleted_at", "deletedAt", &MemorizationRow::deletedAt),
        sql::col("id", "id", &MemorizationRow::id).primaryKeyAutoincrement(),
        sql::col("unit", "unit", &MemorizationRow::unit), sql::col("ref", "ref", &MemorizationRow::ref),
        sql::col("strength", "strength", &MemorizationRow::strength))
        .withPrimaryKey({"id"});
using MemorizationsTable = sql::TableObject<memorizationsTableDecl>;

struct MemorizationsCompanion {
    sql::Value<QString> uuid = {};
    sql::Value<QDateTime> updatedAt = {};
    sql::Value<std::optional<QDateTime>> deletedAt = {};
    sql::Value<qint64> id = {};
    sql::Value<QString> unit = {};
    sql::Value<QString> ref = {};
    sql::Value<qint64> strength = {};
    // The insert form: every column that an insert must carry.
    static MemorizationsCompanion insert(const QString& unit, const QString& ref, qint64 strength) {
        // Sets the three content columns and leaves uuid, updatedAt, deletedAt and id unset. unit
        // and ref are both text, so the compiler does not notice when they are swapped.
        MemorizationsCompanion companion;
        companion.unit = unit;
        companion.ref = ref;
        companion.strength = strength;
        return companion;
    }
    bool operator==(const MemorizationsCompanion&) const = default;
};
// The table declaration comes first and ties the companion to that table. Its seven columns are
// matched by the seven members listed after it.
inline constexpr auto memorizationsCompanionDecl =
    sql::companion<MemorizationsCompanion>(
        memorizationsTableDecl, "MemorizationsCompanion", &MemorizationsCompanion::uuid,
        &MemorizationsCompanion::updatedAt, &MemorizationsCompanion::deletedAt, &MemorizationsCompanion::id,
        &MemorizationsCompanion::unit, &MemorizationsCompanion::ref, &MemorizationsCompanion::strength)
        .withRedactedText();

// "recitation_session"
struct RecitationSessionRow {
    QString uuid;
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;
    qint64 id = 0;
    QString kind;
    // Verses are plain integers here, whereas SrsItemRow keeps its fromRef and toRef as text, so
    // the two kinds of range cannot be assigned to each other without a conversion. The
    // declaration does not check that fromVerse comes before toVerse.
    qint64 fromVerse = 0;
    qint64 toVerse = 0;
    QDateTime startedAt;
    // Not optional, just like startedAt, so a row needs both times. A session whose end is not
    // known yet has no way to say so in this record.
    QDateTime endedAt;
    // Null and 0.0 are different answers: null says that there is no figure, 0.0 is a figure of
    // zero. Readers should test the optional before they use the number or average it.
    std::optional<double> accuracy;
    std::optional<QString> sensitivity;
    bool operator==(const RecitationSessionRow&) const = default;
};

// No key covers the verse range or the times, so the same range can be stored again and again. Two
// sessions over verses 1 to 7 are simply two rows with their own id and uuid.
inline constexpr auto recitationSessionsTableDecl =
    sql::table<RecitationSessionRow>(
        "recitation_session", "RecitationSessionRow",
        sql::col("uuid", "uuid", &RecitationSessionRow::uuid).withClientDefault(&newUuidValue).unique(),
        sql::col("updated_at", "updatedAt", &RecitationSessionRow::updatedAt).withClientDefault(&nowValue),
        sql::col("deleted_at", "deletedAt", &RecitationSessionRow::deletedAt),
        sql::col("id", "id", &RecitationSessionRow::id).primaryKeyAutoincrement(),
        sql::col("kind", "kind", &RecitationSessionRow::kind),
        sql::col("from_verse", "fromVerse", &RecitationSessionRow::fromVerse),
        sql::col("to_verse", "toVerse", &RecitationSessionRow::toVerse),
        sql::col("started_at", "startedAt", &RecitationSessionRow::startedAt),
        sql::col("ended_at", "endedAt", &RecitationSessionRow::endedAt),
        sql::col("accuracy", "accuracy", &RecitationSessionRow::accuracy),
        sql::col("sensitivity", "sensitivity", &RecitationSessionRow::sensitivity))
        .withPrimaryKey({"id"});
using RecitationSessionsTable = sql::TableObject<recitationSessionsTableDecl>;

// Holds one sql::Value for each column of recitation_session, so the same type serves a full
// insert and a write that touches a few columns.
struct RecitationSessionsCompanion {
    sql::Value<QString> uuid = {};
    sql::Value<QDateTime> updatedAt = {};
    sql::Value<std::optional<QDateTime>> deletedAt = {};
    sql::Value<qint64> id = {};
    sql::Value<QString> kind = {};
    sql::Value<qint64> fromVerse = {};
    sql::Value<qint64> toVerse = {};
    sql::Value<QDateTime> startedAt = {};
    sql::Value<QDateTime> endedAt = {};
    sql::Value<std::optional<double>> accuracy = {};
    sql::Value<std::optional<QString>> sensitivity = {};
    // The insert form: every column that an insert must carry.
    static RecitationSessionsCompanion insert(const QString& kind, qint64 fromVerse, qint64 toVerse,
                                              const QDateTime& startedAt, const QDateTime& endedAt) {
        // accuracy and sensitivity are not parameters because both may be null. A caller that
        // knows them sets them on the returned companion before writing. The two verses are
        // neighbours of the same type, as are the two times, so check their order at the call.
        RecitationSessionsCompanion companion;
        companion.kind = kind;
        companion.fromVerse = fromVerse;
        companion.toVerse = toVerse;
        companion.startedAt = startedAt;
        companion.endedAt = endedAt;
        return companion;
    }
    bool operator==(const RecitationSessionsCompanion&) const = default;
};
// Binds the eleven members to the eleven columns of the session table, in the same order.
inline constexpr auto recitationSessionsCompanionDecl =
    sql::companion<RecitationSessionsCompanion>(
        recitationSessionsTableDecl, "RecitationSessionsCompanion", &RecitationSessionsCompanion::uuid,
        &RecitationSessionsCompanion::updatedAt, &RecitationSessionsCompanion::deletedAt,
        &RecitationSessionsCompanion::id, &RecitationSessionsCompanion::kind, &RecitationSessionsCompanion::fromVerse,
        &RecitationSessionsCompanion::toVerse, &RecitationSessionsCompanion::startedAt,
        &RecitationSessionsCompanion::endedAt, &RecitationSessionsCompanion::accuracy,
        &RecitationSessionsCompanion::sensitivity)
        .withRedactedText();

// "recitation_verse"
struct RecitationVerseRow {
    // This record has no uuid, updatedAt or deletedAt, unlike RecitationSessionRow. A row is found
    // by id or by the pair of session and verse.
    qint64 id = 0;
    // Text, so it cannot hold the integer id of a RecitationSessionRow as it is. No foreign key is
    // declared here, so deleting a session through this declaration alone does not remove its
    // verse rows.
    QString session;
    qint64 verse = 0;
    std::optional<double> accuracy;
    // The five counters from here to doubtful each default to 0, both in a fresh record and in the
    // database. Nothing in the declaration relates them to one another, so the code that writes
    // them has to keep them consistent.
    qint64 words = 0;
    qint64 wrong = 0;
    qint64 skipped = 0;
    qint64 corrected = 0;
    qint64 doubtful = 0;
    QDateTime at;
    bool operator==(const RecitationVerseRow&) const = default;
};

// The unique key allows one row per verse within a session. With verse 5 of a session already
// stored, a second insert for verse 5 of that session conflicts, while verse 6, or verse 5 of
// another session, is accepted. Reciting a verse again in the same session thus means updating the
// row.
inline constexpr auto recitationVersesTableDecl =
    sql::table<RecitationVerseRow>("recitation_verse", "RecitationVerseRow",
                                   sql::col("id", "id", &RecitationVerseRow::id).primaryKeyAutoincrement(),
                                   sql::col("session", "session", &RecitationVerseRow::session),
                                   sql::col("verse", "verse", &RecitationVerseRow::verse),
                                   sql::col("accuracy", "accuracy", &RecitationVerseRow::accuracy),
                                   sql::col("words", "words", &RecitationVerseRow::words).withDefault("0"),
                                   sql::col("wrong", "wrong", &RecitationVerseRow::wrong).withDefault("0"),
                                   sql::col("skipped", "skipped", &RecitationVerseRow::skipped).withDefault("0"),
                                   sql::col("corrected", "corrected", &RecitationVerseRow::corrected).withDefault("0"),
                                   sql::col("doubtful", "doubtful", &RecitationVerseRow::doubtful).withDefault("0"),
                                   sql::col("at", "at", &RecitationVerseRow::at))
        .withPrimaryKey({"id"})
        .withUniqueKey({"session", "verse"});
using RecitationVersesTable = sql::TableObject<recitationVersesTableDecl>;

struct RecitationVersesCompanion {
    sql::Value<qint64> id = {};
    sql::Value<QString> session = {};
    sql::Value<qint64> verse = {};
    sql::Value<std::optional<double>> accuracy = {};
    sql::Value<qint64> words = {};
    sql::Value<qint64> wrong = {};
    sql::Value<qint64> skipped = {};
    sql::Value<qint64> corrected = {};
    sql::Value<qint64> doubtful = {};
    sql::Value<QDateTime> at = {};
    // The insert form: every column that an insert must carry.
    static RecitationVersesCompanion insert(const QString& session, qint64 verse, const QDateTime& at) {
        // Leaves the counters to their SQL default and accuracy null. The time has to be passed
        // in, since the at column has no client default, unlike the updatedAt columns of other
        // tables.
        RecitationVersesCompanion companion;
        companion.session = session;
        companion.verse = verse;
        companion.at = at;
        return companion;
    }
    bool operator==(const RecitationVersesCompanion&) const = default;
};
inline constexpr auto recitationVersesCompanionDecl =
    sql::companion<RecitationVersesCompanion>(
        recitationVersesTableDecl, "RecitationVersesCompanion", &RecitationVersesCompanion::id,
        &RecitationVersesCompanion::session, &RecitationVersesCompanion::verse, &RecitationVersesCompanion::accuracy,
        &RecitationVersesCompanion::words, &RecitationVersesCompanion::wrong, &RecitationVersesCompanion::skipped,
        &RecitationVersesCompanion::corrected, &RecitationVersesCompanion::doubtful, &RecitationVersesCompanion::at)
        .withRedactedText();

// "recitation_word"
struct RecitationWordRow {
    qint64 id = 0;
    QString session;
    qint64 verse = 0;
    // Completes the position: session, verse and word together say which word the row is about.
    qint64 word = 0;
    // Free text as far as the table is concerned; no list of allowed values is declared.
    QString kind;
    QDateTime at;
    bool operator==(const RecitationWordRow&) const = default;
};

// The key has three parts and leaves kind out, so one word of a session has a single row and a
// single kind. After a row for verse 5, word 2, a second one for that word conflicts even with
// another kind, while verse 5, word 3 is accepted.
inline constexpr auto recitationWordsTableDecl =
    sql::table<RecitationWordRow>(
        "recitation_word", "RecitationWordRow", sql::col("id", "id", &RecitationWordRow::id).primaryKeyAutoincrement(),
        sql::col("session", "session", &RecitationWordRow::session),
        sql::col("verse", "verse", &RecitationWordRow::verse), sql::col("word", "word", &RecitationWordRow::word),
        sql::col("kind", "kind", &RecitationWordRow::kind), sql::col("at", "at", &RecitationWordRow::at))
        .withPrimaryKey({"id"})
        .withUniqueKey({"session", "verse", "word"});
using RecitationWordsTable = sql::TableObject<recitationWordsTableDecl>;

struct RecitationWordsCompanion {
    sql::Value<qint64> id = {};
    sql::Value<QString> session = {};
    sql::Value<qint64> verse = {};
    sql::Value<qint64> word = {};
    sql::Value<QString> kind = {};
    sql::Value<QDateTime> at = {};
    // The insert form: every column that an insert must carry.
    static RecitationWordsCompanion insert(const QString& session, qint64 verse, qint64 word, const QString& kind,
                                           const QDateTime& at) {
        // Fills all columns except id, because none of them is nullable or has a default. verse
        // and word are both qint64 and stand side by side, so 5, 2 and 2, 5 both compile but name
        // different words.
        RecitationWordsCompanion companion;
        companion.session = session;
        companion.verse = verse;
        companion.word = word;
        companion.kind = kind;
        companion.at = at;
        return companion;
    }
    bool operator==(const RecitationWordsCompanion&) const = default;
};
inline constexpr auto recitationWordsCompanionDecl =
    sql::companion<RecitationWordsCompanion>(recitationWordsTableDecl, "RecitationWordsCompanion",
                                             &RecitationWordsCompanion::id, &RecitationWordsCompanion::session,
                                             &RecitationWordsCompanion::verse, &RecitationWordsCompanion::word,
                                             &RecitationWordsCompanion::kind, &RecitationWordsCompanion::at)
        .withRedactedText();

// "hifz_goal"
struct HifzGoalRow {
    QString uuid;
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;
    qint64 id = 0;
    // The trailing underscore is needed because template is a C++ keyword. The column and the
    // field name in the declaration stay "template", so only C++ code sees the underscore.
    std::optional<QString> template_;
    qint64 rangeStart = 0;
    qint64 rangeEnd = 0;
    // Dates of a goal are text, not QDateTime, so comparing two of them with < compares
    // characters. This one is required, while targetDate and planFrom may be null.
    QString startDate;
    std::optional<QString> targetDate;
    std::optional<QString> planFrom;
    std::optional<double> dailyWeight;
    QString unit;
    QString status;
    // Text whose database default is [], an empty list. A fresh C++ record holds an empty string
    // instead, which is not the same text, so code that reads a list from it should expect both.
    QString pauses;
    std::optional<QString> recovery;
    // Null means that no value is set, and 0 is a value of its own. Test has_value(), not whether
    // the number is zero.
    std::optional<qint64> reminderTime;
    bool review = false;
    bool operator==(const HifzGoalRow&) const = default;
};

// Text defaults are SQL literals, so they carry their own single quotes: "'page'" stores page,
// whereas a bare page would not be a string literal in SQL. These defaults act on an insert that
// omits the column, not on a HifzGoalRow made in C++, whose unit and status start empty.
inline constexpr auto hifzGoalsTableDecl =
    sql::table<HifzGoalRow>("hifz_goal", "HifzGoalRow",
                            sql::col("uuid", "uuid", &HifzGoalRow::uuid).withClientDefault(&newUuidValue).unique(),
                            sql::col("updated_at", "updatedAt", &HifzGoalRow::updatedAt).withClientDefault(&nowValue),
                            sql::col("deleted_at", "deletedAt", &HifzGoalRow::deletedAt),
                            sql::col("id", "id", &HifzGoalRow::id).primaryKeyAutoincrement(),
                            sql::col("template", "template", &HifzGoalRow::template_),
                            sql::col("range_start", "rangeStart", &HifzGoalRow::rangeStart),
                            sql::col("range_end", "rangeEnd", &HifzGoalRow::rangeEnd),
                            sql::col("start_date", "startDate", &HifzGoalRow::startDate),
                            sql::col("target_date", "targetDate", &HifzGoalRow::targetDate),
                            sql::col("plan_from", "planFrom", &HifzGoalRow::planFrom),
                            sql::col("daily_weight", "dailyWeight", &HifzGoalRow::dailyWeight),
                            sql::col("unit", "unit", &HifzGoalRow::unit).withDefault("'page'"),
                            sql::col("status", "status", &HifzGoalRow::status).withDefault("'active'"),
                            sql::col("pauses", "pauses", &HifzGoalRow::pauses).withDefault("'[]'"),
                            sql::col("recovery", "recovery", &HifzGoalRow::recovery),
                            sql::col("reminder_time", "reminderTime", &HifzGoalRow::reminderTime),
                            sql::col("review", "review", &HifzGoalRow::review).withDefault("0"))
        .withPrimaryKey({"id"});
using HifzGoalsTable = sql::TableObject<hifzGoalsTableDecl>;

// Because unset members stay out of the write, a change of status alone can be expressed without
// reading or repeating the pauses and the range.
struct HifzGoalsCompanion {
    sql::Value<QString> uuid = {};
    sql::Value<QDateTime> updatedAt = {};
    sql::Value<std::optional<QDateTime>> deletedAt = {};
    sql::Value<qint64> id = {};
    sql::Value<std::optional<QString>> template_ = {};
    sql::Value<qint64> rangeStart = {};
    sql::Value<qint64> rangeEnd = {};
    sql::Value<QString> startDate = {};
    sql::Value<std::optional<QString>> targetDate = {};
    sql::Value<std::optional<QString>> planFrom = {};
    sql::Value<std::optional<double>> dailyWeight = {};
    sql::Value<QString> unit = {};
    sql::Value<QString> status = {};
    sql::Value<QString> pauses = {};
    sql::Value<std::optional<QString>> recovery = {};
    sql::Value<std::optional<qint64>> reminderTime = {};
    sql::Value<bool> review = {};
    // The insert form: every column that an insert must carry.
    static HifzGoalsCompanion insert(qint64 rangeStart, qint64 rangeEnd, const QString& startDate) {
        // Three columns are enough for a goal. The database then gives unit page, status active,
        // pauses [] and review 0, and the optional columns stay null. rangeStart and rangeEnd
        // share a type and are not compared here, so their order is up to the caller.
        HifzGoalsCompanion companion;
        companion.rangeStart = rangeStart;
        companion.rangeEnd = rangeEnd;
        companion.startDate = startDate;
        return companion;
    }
    bool operator==(const HifzGoalsCompanion&) const = default;
};
// Uses the C++ member name template_, since member pointers follow the struct and not the column
// name.
inline constexpr auto hifzGoalsCompanionDecl =
    sql::companion<HifzGoalsCompanion>(
        hifzGoalsTableDecl, "HifzGoalsCompanion", &HifzGoalsCompanion::uuid, &HifzGoalsCompanion::updatedAt,
        &HifzGoalsCompanion::deletedAt, &HifzGoalsCompanion::id, &HifzGoalsCompanion::template_,
        &HifzGoalsCompanion::rangeStart, &HifzGoalsCompanion::rangeEnd, &HifzGoalsCompanion::startDate,
        &HifzGoalsCompanion::targetDate, &HifzGoalsCompanion::planFrom, &HifzGoalsCompanion::dailyWeight,
        &HifzGoalsCompanion::unit, &HifzGoalsCompanion::status, &HifzGoalsCompanion::pauses,
        &HifzGoalsCompanion::recovery, &HifzGoalsCompanion::reminderTime, &HifzGoalsCompanion::review)
        .withRedactedText();

}  // namespace norvex

// These lines stand outside the namespace, which is why the names are fully qualified, and after
// the declarations that they use. A new table in this header needs its own line.
NORVEX_TABLE_ROW(norvex::SrsItemRow, norvex::srsItemsTableDecl)
NORVEX_TABLE_ROW(norvex::MemorizationRow, norvex::memorizationsTableDecl)
NORVEX_TABLE_ROW(norvex::RecitationSessionRow, norvex::recitationSessionsTableDecl)
NORVEX_TABLE_ROW(norvex::RecitationVerseRow, norvex::recitationVersesTableDecl)
NORVEX_TABLE_ROW(norvex::RecitationWordRow, norvex::recitationWordsTableDecl)
NORVEX_TABLE_ROW(norvex::HifzGoalRow, norvex::hifzGoalsTableDecl)
