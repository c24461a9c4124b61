/*
 * Ties nine tables to C++ structs so that column names, defaults and keys are settled at compile
 * time. Seven of them share a uuid, updatedAt, deletedAt and an auto-numbered id; khatma_coverage
 * and daily_stat have no id column and build their primary key on khatma_uuid. Rows refer to each
 * other by uuid text, not by id: five tables have a khatma_uuid column, and session_attribution
 * has a session_uuid as well. An insert starts from a companion's insert form, further fields are
 * set on it as needed, and the declared defaults settle what stays unset.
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

// "khatma"
struct KhatmaRow {
    QString uuid;
    QDateTime updatedAt;
    // Empty when the column is null. The insert form does not set it and the column has no
    // default, so a freshly inserted row starts with null here.
    std::optional<QDateTime> deletedAt;
    qint64 id = 0;
    QString title;
    QString edition;
    // The initial values in this struct are not the column defaults. A default-built KhatmaRow has
    // no text in unit, kind or status, whereas an insert that leaves those columns out stores
    // 'page', 'fullQuran' and 'active', so a row built by hand does not look like a stored one.
    QString unit;
    // Held as text, like targetDate, while createdAt and completedAt are QDateTime. Neither the
    // struct nor the column declaration checks the format, so the code that writes it and the code
    // that parses it must agree.
    QString startDate;
    QString targetDate;
    std::optional<double> dailyPortion;
    std::optional<qint64> reminderTime;
    std::optional<QString> rebasedOn;
    std::optional<QDateTime> completedAt;
    QDateTime createdAt;
    QString kind;
    std::optional<qint64> rangeStart;
    std::optional<qint64> rangeEnd;
    std::optional<qint64> startAt;
    QString pacingMode;
    QString scheduleMode;
    std::optional<double> dailyWeight;
    QString restWeekdays;
    QString countingMode;
    bool isPrimary = false;
    QString status;
    bool autoRestart = false;
    std::optional<QString> presetId;
    std::optional<QString> aheadChoice;
    QString reminderKinds;
    std::optional<QString> recovery;
    // Compares every member, so a row whose updatedAt alone has moved is no longer equal to its
    // earlier copy. QDateTime compares the moment in time, so one instant expressed in two time
    // zones counts as equal.
    bool operator==(const KhatmaRow&) const = default;
};

// The strings given to withDefault are SQL text, which is why words carry their own single quotes:
// 'page' is an SQL literal, while 0 is a number. Client defaults are functions instead, because a
// constexpr declaration cannot hold a value that must differ per row; one fixed uuid would break
// the unique rule on the second insert. The primary key is id, so a uuid clash is a conflict on a
// different constraint.
inline constexpr auto khatmasTableDecl =
    sql::table<KhatmaRow>(
        "khatma", "KhatmaRow", sql::col("uuid", "uuid", &KhatmaRow::uuid).withClientDefault(&newUuidValue).unique(),
        sql::col("updated_at", "updatedAt", &KhatmaRow::updatedAt).withClientDefault(&nowValue),
        sql::col("deleted_at", "deletedAt", &KhatmaRow::deletedAt),
        sql::col("id", "id", &KhatmaRow::id).primaryKeyAutoincrement(), sql::col("title", "title", &KhatmaRow::title),
        sql::col("edition", "edition", &KhatmaRow::edition),
        sql::col("unit", "unit", &KhatmaRow::unit).withDefault("'page'"),
        sql::col("start_date", "startDate", &KhatmaRow::startDate),
        sql::col("target_date", "targetDate", &KhatmaRow::targetDate),
        sql::col("daily_portion", "dailyPortion", &KhatmaRow::dailyPortion),
        sql::col("reminder_time", "reminderTime", &KhatmaRow::reminderTime),
        sql::col("rebased_on", "rebasedOn", &KhatmaRow::rebasedOn),
        sql::col("completed_at", "completedAt", &KhatmaRow::completedAt),
        sql::col("created_at", "createdAt", &KhatmaRow::createdAt).withClientDefault(&nowValue),
        sql::col("kind", "kind", &KhatmaRow::kind).withDefault("'fullQuran'"),
        sql::col("range_start", "rangeStart", &KhatmaRow::rangeStart),
        sql::col("range_end", "rangeEnd", &KhatmaRow::rangeEnd), sql::col("start_at", "startAt", &KhatmaRow::startAt),
        sql::col("pacing_mode", "pacingMode", &KhatmaRow::pacingMode).withDefault("'endDate'"),
        sql::col("schedule_mode", "scheduleMode", &KhatmaRow::scheduleMode).withDefault("'adaptive'"),
        sql::col("daily_weight", "dailyWeight", &KhatmaRow::dailyWeight),
        sql::col("rest_weekdays", "restWeekdays", &KhatmaRow::restWeekdays).withDefault("''"),
        sql::col("counting_mode", "countingMode", &KhatmaRow::countingMode).withDefault("'auto'"),
        sql::col("is_primary", "isPrimary", &KhatmaRow::isPrimary).withDefault("0"),
        sql::col("status", "status", &KhatmaRow::status).withDefault("'active'"),
        sql::col("auto_restart", "autoRestart", &KhatmaRow::autoRestart).withDefault("0"),
        sql::col("preset_id", "presetId", &KhatmaRow::presetId),
        sql::col("ahead_choice", "aheadChoice", &KhatmaRow::aheadChoice),
        sql::col("reminder_kinds", "reminderKinds", &KhatmaRow::reminderKinds).withDefault("''"),
        sql::col("recovery", "recovery", &KhatmaRow::recovery))
        .withPrimaryKey({"id"});
using KhatmasTable = sql::TableObject<khatmasTableDecl>;

// Nullable columns have an optional inside Value, which gives three states: unset, set to null and
// set to a value. For completedAt, unset leaves the column out of the write, while null is itself
// something to store.
struct KhatmasCompanion {
    sql::Value<QString> uuid = {};
    sql::Value<QDateTime> updatedAt = {};
    sql::Value<std::optional<QDateTime>> deletedAt = {};
    sql::Value<qint64> id = {};
    sql::Value<QString> title = {};
    sql::Value<QString> edition = {};
    sql::Value<QString> unit = {};
    sql::Value<QString> startDate = {};
    sql::Value<QString> targetDate = {};
    sql::Value<std::optional<double>> dailyPortion = {};
    sql::Value<std::optional<qint64>> reminderTime = {};
    sql::Value<std::optional<QString>> rebasedOn = {};
    sql::Value<std::optional<QDateTime>> completedAt = {};
    sql::Value<QDateTime> createdAt = {};
    sql::Value<QString> kind = {};
    sql::Value<std::optional<qint64>> rangeStart = {};
    sql::Value<std::optional<qint64>> rangeEnd = {};
    sql::Value<std::optional<qint64>> startAt = {};
    sql::Value<QString> pacingMode = {};
    sql::Value<QString> scheduleMode = {};
    sql::Value<std::optional<double>> dailyWeight = {};
    sql::Value<QString> restWeekdays = {};
    sql::Value<QString> countingMode = {};
    sql::Value<bool> isPrimary = {};
    sql::Value<QString> status = {};
    sql::Value<bool> autoRestart = {};
    sql::Value<std::optional<QString>> presetId = {};
    sql::Value<std::optional<QString>> aheadChoice = {};
    sql::Value<QString> reminderKinds = {};
    sql::Value<std::optional<QString>> recovery = {};
    // The insert form: every column that an insert must carry.
    static KhatmasCompanion insert(const QString& title, const QString& edition, const QString& startDate,
                                   const QString& targetDate) {
        // Sets four of the thirty columns. If nothing else is added, the stored row gets unit
        // 'page', kind 'fullQuran', pacing mode 'endDate', schedule mode 'adaptive', counting mode
        // 'auto', status 'active', 0 for is_primary and auto_restart, null in the nullable
        // columns, and generated values for uuid, updated_at, created_at and id. All four
        // parameters are QString, so swapped arguments still compile.
        KhatmasCompanion companion;
        companion.title = title;
        companion.edition = edition;
        companion.startDate = startDate;
        companion.targetDate = targetDate;
        return companion;
    }
    bool operator==(const KhatmasCompanion&) const = default;
};
// Lists all thirty companion fields in the column order of khatmasTableDecl. A new column has to
// be added at the same place in both lists. Neighbours such as rangeStart, rangeEnd and startAt
// have the same type, so a swap among them is not a type error.
inline constexpr auto khatmasCompanionDecl =
    sql::companion<KhatmasCompanion>(
        khatmasTableDecl, "KhatmasCompanion", &KhatmasCompanion::uuid, &KhatmasCompanion::updatedAt,
        &KhatmasCompanion::deletedAt, &KhatmasCompanion::id, &KhatmasCompanion::title, &KhatmasCompanion::edition,
        &KhatmasCompanion::unit, &KhatmasCompanion::startDate, &KhatmasCompanion::targetDate,
        &KhatmasCompanion::dailyPortion, &KhatmasCompanion::reminderTime, &KhatmasCompanion::rebasedOn,
        &KhatmasCompanion::completedAt, &KhatmasCompanion::createdAt, &KhatmasCompanion::kind,
        &KhatmasCompanion::rangeStart, &KhatmasCompanion::rangeEnd, &KhatmasCompanion::startAt,
        &KhatmasCompanion::pacingMode, &KhatmasCompanion::scheduleMode, &KhatmasCompanion::dailyWeight,
        &KhatmasCompanion::restWeekdays, &KhatmasCompanion::countingMode, &KhatmasCompanion::isPrimary,
        &KhatmasCompanion::status, &KhatmasCompanion::autoRestart, &KhatmasCompanion::presetId,
        &KhatmasCompanion::aheadChoice, &KhatmasCompanion::reminderKinds, &KhatmasCompanion::recovery)
        .withRedactedText();

// "khatma_log"
struct KhatmaLogRow {
    QString uuid;
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;
    qint64 id = 0;
    // The column is plain text with no reference, so this declaration does not make the database
    // check for a matching khatma row or remove log rows along with one.
    QString khatmaUuid;
    QString date;
    qint64 fromPage = 0;
    qint64 toPage = 0;
    bool operator==(const KhatmaLogRow&) const = default;
};

// Has a row type and a table object but no companion, so khatma_log gets no insert form beside its
// declaration. The unique rule on uuid covers the whole table: a row whose deleted_at is set still
// occupies its uuid.
inline constexpr auto khatmaLogsTableDecl =
    sql::table<KhatmaLogRow>("khatma_log", "KhatmaLogRow",
                             sql::col("uuid", "uuid", &KhatmaLogRow::uuid).withClientDefault(&newUuidValue).unique(),
                             sql::col("updated_at", "updatedAt", &KhatmaLogRow::updatedAt).withClientDefault(&nowValue),
                             sql::col("deleted_at", "deletedAt", &KhatmaLogRow::deletedAt),
                             sql::col("id", "id", &KhatmaLogRow::id).primaryKeyAutoincrement(),
                             sql::col("khatma_uuid", "khatmaUuid", &KhatmaLogRow::khatmaUuid),
                             sql::col("date", "date", &KhatmaLogRow::date),
                             sql::col("from_page", "fromPage", &KhatmaLogRow::fromPage),
                             sql::col("to_page", "toPage", &KhatmaLogRow::toPage))
        .withPrimaryKey({"id"});
using KhatmaLogsTable = sql::TableObject<khatmaLogsTableDecl>;

// "reading_session"
struct ReadingSessionRow {
    QString uuid;
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;
    qint64 id = 0;
    QDateTime startedAt;
    QDateTime endedAt;
    qint64 pages = 0;
    QString mode;
    // Nullable and without a default, so a session inserted without an edition stores null; mode,
    // source and entryPoint get their text from column defaults instead.
    std::optional<QString> edition;
    QString source;
    QString entryPoint;
    // Null means that no count was stored, which differs from a stored 0. Nothing in the
    // declaration ties it to the span between startedAt and endedAt.
    std::optional<qint64> activeSeconds;
    QString ranges;
    bool operator==(const ReadingSessionRow&) const = default;
};

// started_at, ended_at and pages are the only columns that are neither nullable, defaulted nor
// auto-numbered, and they are exactly the parameters of the companion's insert form. Dropping a
// default, for example the one on mode, would oblige insert to take that column too.
inline constexpr auto readingSessionsTableDecl =
    sql::table<ReadingSessionRow>(
        "reading_session", "ReadingSessionRow",
        sql::col("uuid", "uuid", &ReadingSessionRow::uuid).withClientDefault(&newUuidValue).unique(),
        sql::col("updated_at", "updatedAt", &ReadingSessionRow::updatedAt).withClientDefault(&nowValue),
        sql::col("deleted_at", "deletedAt", &ReadingSessionRow::deletedAt),
        sql::col("id", "id", &ReadingSessionRow::id).primaryKeyAutoincrement(),
        sql::col("started_at", "startedAt", &ReadingSessionRow::startedAt),
        sql::col("ended_at", "endedAt", &ReadingSessionRow::endedAt),
        sql::col("pages", "pages", &ReadingSessionRow::pages),
        sql::col("mode", "mode", &ReadingSessionRow::mode).withDefault("'page'"),
        sql::col("edition", "edition", &ReadingSessionRow::edition),
        sql::col("source", "source", &ReadingSessionRow::source).withDefault("'reader'"),
        sql::col("entry_point", "entryPoint", &ReadingSessionRow::entryPoint).withDefault("'other'"),
        sql::col("active_seconds", "activeSeconds", &ReadingSessionRow::activeSeconds),
        sql::col("ranges", "ranges", &ReadingSessionRow::ranges).withDefault("''"))
        .withPrimaryKey({"id"});
using ReadingSessionsTable = sql::TableObject<readingSessionsTableDecl>;

struct ReadingSessionsCompanion {
    sql::Value<QString> uuid = {};
    sql::Value<QDateTime> updatedAt = {};
    sql::Value<std::optional<QDateTime>> deletedAt = {};
    sql::Value<qint64> id = {};
    sql::Value<QDateTime> startedAt = {};
    sql::Value<QDateTime> endedAt = {};
    sql::Value<qint64> pages = {};
    sql::Value<QString> mode = {};
    sql::Value<std::optional<QString>> edition = {};
    sql::Value<QString> source = {};
    sql::Value<QString> entryPoint = {};
    sql::Value<std::optional<qint64>> activeSeconds = {};
    sql::Value<QString> ranges = {};
    // The insert form: every column that an insert must carry.
    static ReadingSessionsCompanion insert(const QDateTime& startedAt, const QDateTime& endedAt, qint64 pages) {
        // A start of 10:00, an end of 10:20 and 5 pages give a row with mode 'page', source
        // 'reader', entry_point 'other' and null for edition and active_seconds. To record another
        // mode, set the field on the returned companion before writing it. The two times share a
        // type, and their order is not checked.
        ReadingSessionsCompanion companion;
        companion.startedAt = startedAt;
        companion.endedAt = endedAt;
        companion.pages = pages;
        return companion;
    }
    bool operator==(const ReadingSessionsCompanion&) const = default;
};
inline constexpr auto readingSessionsCompanionDecl =
    sql::companion<ReadingSessionsCompanion>(
        readingSessionsTableDecl, "ReadingSessionsCompanion", &ReadingSessionsCompanion::uuid,
        &ReadingSessionsCompanion::updatedAt, &ReadingSessionsCompanion::deletedAt, &ReadingSessionsCompanion::id,
        &ReadingSessionsCompanion::startedAt, &ReadingSessionsCompanion::endedAt, &ReadingSessionsCompanion::pages,
        &ReadingSessionsCompanion::mode, &ReadingSessionsCompanion::edition, &ReadingSessionsCompanion::source,
        &ReadingSessionsCompanion::entryPoint, &ReadingSessionsCompanion::activeSeconds,
        &ReadingSessionsCompanion::ranges)
        .withRedactedText();

// "listening_session"
struct ListeningSessionRow {
    QString uuid;
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;
    qint64 id = 0;
    QDateTime startedAt;
    // The length is stored instead of an end time, so an end has to be computed: 300 seconds from
    // 10:00 gives 10:05.
    qint64 seconds = 0;
    qint64 reciterId = 0;
    bool operator==(const ListeningSessionRow&) const = default;
};

// started_at, seconds and reciter_id have neither a default nor a null to fall back on, so an
// insert has to carry all three.
inline constexpr auto listeningSessionsTableDecl =
    sql::table<ListeningSessionRow>(
        "listening_session", "ListeningSessionRow",
        sql::col("uuid", "uuid", &ListeningSessionRow::uuid).withClientDefault(&newUuidValue).unique(),
        sql::col("updated_at", "updatedAt", &ListeningSessionRow::updatedAt).withClientDefault(&nowValue),
        sql::col("deleted_at", "deletedAt", &ListeningSessionRow::deletedAt),
        sql::col("id", "id", &ListeningSessionRow::id).primaryKeyAutoincrement(),
        sql::col("started_at", "startedAt", &ListeningSessionRow::startedAt),
        sql::col("seconds", "seconds", &ListeningSessionRow::seconds),
        sql::col("reciter_id", "reciterId", &ListeningSessionRow::reciterId))
        .withPrimaryKey({"id"});
using ListeningSessionsTable = sql::TableObject<listeningSessionsTableDecl>;

struct ListeningSessionsCompanion {
    sql::Value<QString> uuid = {};
    sql::Value<QDateTime> updatedAt = {};
    sql::Value<std::optional<QDateTime>> deletedAt = {};
    sql::Value<qint64> id = {};
    sql::Value<QDateTime> startedAt = {};
    sql::Value<qint64> seconds = {};
    sql::Value<qint64> reciterId = {};
    // The insert form: every column that an insert must carry.
    static ListeningSessionsCompanion insert(const QDateTime& startedAt, qint64 seconds, qint64 reciterId) {
        // seconds and reciterId are both qint64, so insert(start, 7, 300) compiles and stores 7
        // seconds for reciter 300, even when 300 seconds for reciter 7 were meant.
        ListeningSessionsCompanion companion;
        companion.startedAt = startedAt;
        companion.seconds = seconds;
        companion.reciterId = reciterId;
        return companion;
    }
    bool operator==(const ListeningSessionsCompanion&) const = default;
};
inline constexpr auto listeningSessionsCompanionDecl =
    sql::companion<ListeningSessionsCompanion>(
        listeningSessionsTableDecl, "ListeningSessionsCompanion", &ListeningSessionsCompanion::uuid,
        &ListeningSessionsCompanion::updatedAt, &ListeningSessionsCompanion::deletedAt, &ListeningSessionsCompanion::id,
        &ListeningSessionsCompanion::startedAt, &ListeningSessionsCompanion::seconds,
        &ListeningSessionsCompanion::reciterId)
        .withRedactedText();

// "reflection"
struct ReflectionRow {
    QString uuid;
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;
    qint64 id = 0;
    qint64 surah = 0;
    qint64 ayah = 0;
    // Stored in the column named text; body is the name on the C++ side only. Hand-written SQL has
    // to use text, while row and companion code uses body.
    QString body;
    QDateTime createdAt;
    bool operator==(const ReflectionRow&) const = default;
};

// surah and ayah are not declared unique as a pair, so several reflections on one ayah can
// coexist: two rows for surah 2, ayah 255 differ by id and uuid.
inline constexpr auto reflectionsTableDecl =
    sql::table<ReflectionRow>(
        "reflection", "ReflectionRow",
        sql::col("uuid", "uuid", &ReflectionRow::uuid).withClientDefault(&newUuidValue).unique(),
        sql::col("updated_at", "updatedAt", &ReflectionRow::updatedAt).withClientDefault(&nowValue),
        sql::col("deleted_at", "deletedAt", &ReflectionRow::deletedAt),
        sql::col("id", "id", &ReflectionRow::id).primaryKeyAutoincrement(),
        sql::col("surah", "surah", &ReflectionRow::surah), sql::col("ayah", "ayah", &ReflectionRow::ayah),
        sql::col("text", "body", &ReflectionRow::body),
        sql::col("created_at", "createdAt", &ReflectionRow::createdAt).withClientDefault(&nowValue))
        .withPrimaryKey({"id"});
using ReflectionsTable = sql::TableObject<reflectionsTableDecl>;

struct ReflectionsCompanion {
    sql::Value<QString> uuid = {};
    sql::Value<QDateTime> updatedAt = {};
    sql::Value<std::optional<QDateTime>> deletedAt = {};
    sql::Value<qint64> id = {};
    sql::Value<qint64> surah = {};
    sql::Value<qint64> ayah = {};
    sql::Value<QString> body = {};
    sql::Value<QDateTime> createdAt = {};
    // The insert form: every column that an insert must carry.
    static ReflectionsCompanion insert(qint64 surah, qint64 ayah, const QString& body) {
        // Takes surah before ayah, both qint64: surah 2, ayah 255 is insert(2, 255, body), and the
        // reverse order compiles as well.
        ReflectionsCompanion companion;
        companion.surah = surah;
        companion.ayah = ayah;
        companion.body = body;
        return companion;
    }
    bool operator==(const ReflectionsCompanion&) const = default;
};
inline constexpr auto reflectionsCompanionDecl =
    sql::companion<ReflectionsCompanion>(
        reflectionsTableDecl, "ReflectionsCompanion", &ReflectionsCompanion::uuid, &ReflectionsCompanion::updatedAt,
        &ReflectionsCompanion::deletedAt, &ReflectionsCompanion::id, &ReflectionsCompanion::surah,
        &ReflectionsCompanion::ayah, &ReflectionsCompanion::body, &ReflectionsCompanion::createdAt)
        .withRedactedText();

// "khatma_pause"
struct KhatmaPauseRow {
    QString uuid;
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;
    qint64 id = 0;
    QString khatmaUuid;
    QString fromDay;
    // Null until an end day is stored. The insert form takes only the start, so code that reads
    // the span must handle a missing end.
    std::optional<QString> toDay;
    bool operator==(const KhatmaPauseRow&) const = default;
};

// khatma_uuid is neither unique nor part of the key, so the table accepts two pauses for the same
// khatma, even with overlapping days. Any limit on that has to be kept by the code that writes
// pauses.
inline constexpr auto khatmaPausesTableDecl =
    sql::table<KhatmaPauseRow>(
        "khatma_pause", "KhatmaPauseRow",
        sql::col("uuid", "uuid", &KhatmaPauseRow::uuid).withClientDefault(&newUuidValue).unique(),
        sql::col("updated_at", "updatedAt", &KhatmaPauseRow::updatedAt).withClientDefault(&nowValue),
        sql::col("deleted_at", "deletedAt", &KhatmaPauseRow::deletedAt),
        sql::col("id", "id", &KhatmaPauseRow::id).primaryKeyAutoincrement(),
        sql::col("khatma_uuid", "khatmaUuid", &KhatmaPauseRow::khatmaUuid),
        sql::col("from_day", "fromDay", &KhatmaPauseRow::fromDay), sql::col("to_day", "toDay", &KhatmaPauseRow::toDay))
        .withPrimaryKey({"id"});
using KhatmaPausesTable = sql::TableObject<khatmaPausesTableDecl>;

// The optional inside toDay lets a write tell leaving the end day alone from clearing it, which
// makes the span open-ended again.
struct KhatmaPausesCompanion {
    sql::Value<QString> uuid = {};
    sql::Value<QDateTime> updatedAt = {};
    sql::Value<std::optional<QDateTime>> deletedAt = {};
    sql::Value<qint64> id = {};
    sql::Value<QString> khatmaUuid = {};
    sql::Value<QString> fromDay = {};
    sql::Value<std::optional<QString>> toDay = {};
    // The insert form: every column that an insert must carry.
    static KhatmaPausesCompanion insert(const QString& khatmaUuid, const QString& fromDay) {
        KhatmaPausesCompanion companion;
        companion.khatmaUuid = khatmaUuid;
        companion.fromDay = fromDay;
        return companion;
    }
    bool operator==(const KhatmaPausesCompanion&) const = default;
};
inline constexpr auto khatmaPausesCompanionDecl =
    sql::companion<KhatmaPausesCompanion>(khatmaPausesTableDecl, "KhatmaPausesCompanion", &KhatmaPausesCompanion::uuid,
                                          &KhatmaPausesCompanion::updatedAt, &KhatmaPausesCompanion::deletedAt,
                                          &KhatmaPausesCompanion::id, &KhatmaPausesCompanion::khatmaUuid,
                                          &KhatmaPausesCompanion::fromDay, &KhatmaPausesCompanion::toDay)
        .withRedactedText();

// "session_attribution"
struct SessionAttributionRow {
    QString uuid;
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;
    qint64 id = 0;
    // Neither this column nor khatmaUuid is unique, alone or together, so one session can be
    // attributed to several khatmas, and the same pair can also be stored twice.
    QString sessionUuid;
    QString khatmaUuid;
    QString ranges;
    double newWeight = 0.0;
    QString decidedBy;
    // Marks the row instead of removing it: ranges and newWeight stay in the table, so a sum over
    // newWeight has to filter on this column if undone rows are not to count.
    bool undone = false;
    QString day;
    // Supplied by the caller, unlike updatedAt, which has a client default. day is a separate text
    // that nothing here derives from this time, so the writer has to keep the two consistent.
    QDateTime at;
    bool operator==(const SessionAttributionRow&) const = default;
};

// undone is the only column with an SQL default, so a new row starts at 0, matching the false in
// the row struct. ranges has no default here, unlike in reading_session, so an insert must state
// it.
inline constexpr auto sessionAttributionsTableDecl =
    sql::table<SessionAttributionRow>(
        "session_attribution", "SessionAttributionRow",
        sql::col("uuid", "uuid", &SessionAttributionRow::uuid).withClientDefault(&newUuidValue).unique(),
        sql::col("updated_at", "updatedAt", &SessionAttributionRow::updatedAt).withClientDefault(&nowValue),
        sql::col("deleted_at", "deletedAt", &SessionAttributionRow::deletedAt),
        sql::col("id", "id", &SessionAttributionRow::id).primaryKeyAutoincrement(),
        sql::col("session_uuid", "sessionUuid", &SessionAttributionRow::sessionUuid),
        sql::col("khatma_uuid", "khatmaUuid", &SessionAttributionRow::khatmaUuid),
        sql::col("ranges", "ranges", &SessionAttributionRow::ranges),
        sql::col("new_weight", "newWeight", &SessionAttributionRow::newWeight),
        sql::col("decided_by", "decidedBy", &SessionAttributionRow::decidedBy),
        sql::col("undone", "undone", &SessionAttributionRow::undone).withDefault("0"),
        sql::col("day", "day", &SessionAttributionRow::day), sql::col("at", "at", &SessionAttributionRow::at))
        .withPrimaryKey({"id"});
using SessionAttributionsTable = sql::TableObject<sessionAttributionsTableDecl>;

struct SessionAttributionsCompanion {
    sql::Value<QString> uuid = {};
    sql::Value<QDateTime> updatedAt = {};
    sql::Value<std::optional<QDateTime>> deletedAt = {};
    sql::Value<qint64> id = {};
    sql::Value<QString> sessionUuid = {};
    sql::Value<QString> khatmaUuid = {};
    sql::Value<QString> ranges = {};
    sql::Value<double> newWeight = {};
    sql::Value<QString> decidedBy = {};
    sql::Value<bool> undone = {};
    sql::Value<QString> day = {};
    sql::Value<QDateTime> at = {};
    // The insert form: every column that an insert must carry.
    static SessionAttributionsCompanion insert(const QString& sessionUuid, const QString& khatmaUuid,
                                               const QString& ranges, double newWeight, const QString& decidedBy,
                                               const QString& day, const QDateTime& at) {
        // Sets seven of the twelve columns and leaves uuid, updatedAt, deletedAt, id and undone
        // unset. The first three arguments are all QString, as are decidedBy and day, so the
        // compiler does not catch a swap within either group.
        SessionAttributionsCompanion companion;
        companion.sessionUuid = sessionUuid;
        companion.khatmaUuid = khatmaUuid;
        companion.ranges = ranges;
        companion.newWeight = newWeight;
        companion.decidedBy = decidedBy;
        companion.day = day;
        companion.at = at;
        return companion;
    }
    bool operator==(const SessionAttributionsCompanion&) const = default;
};
inline constexpr auto sessionAttributionsCompanionDecl =
    sql::companion<SessionAttributionsCompanion>(
        sessionAttributionsTableDecl, "SessionAttributionsCompanion", &SessionAttributionsCompanion::uuid,
        &SessionAttributionsCompanion::updatedAt, &SessionAttributionsCompanion::deletedAt,
        &SessionAttributionsCompanion::id, &SessionAttributionsCompanion::sessionUuid,
        &SessionAttributionsCompanion::khatmaUuid, &SessionAttributionsCompanion::ranges,
        &SessionAttributionsCompanion::newWeight, &SessionAttributionsCompanion::decidedBy,
        &SessionAttributionsCompanion::undone, &SessionAttributionsCompanion::day, &SessionAttributionsCompanion::at)
        .withRedactedText();

// "khatma_coverage"
struct KhatmaCoverageRow {
    // Is the primary key by itself, so a khatma has at most one coverage row. A second plain
    // insert for the same uuid fails on the key; later progress has to update the row or replace
    // it on conflict.
    QString khatmaUuid;
    QString ranges;
    // operator== compares this double exactly: 0.1 + 0.2 is not equal to 0.3, so a total
    // recomputed in another order of additions may make two rows unequal.
    double coveredWeight = 0.0;
    std::optional<qint64> frontier;
    QDateTime updatedAt;
    bool operator==(const KhatmaCoverageRow&) const = default;
};

// Has no uuid and no deleted_at of its own: a row is addressed by its khatma alone, and no column
// can mark it as deleted. updated_at is the only column with a default.
inline constexpr auto khatmaCoveragesTableDecl =
    sql::table<KhatmaCoverageRow>(
        "khatma_coverage", "KhatmaCoverageRow", sql::col("khatma_uuid", "khatmaUuid", &KhatmaCoverageRow::khatmaUuid),
        sql::col("ranges", "ranges", &KhatmaCoverageRow::ranges),
        sql::col("covered_weight", "coveredWeight", &KhatmaCoverageRow::coveredWeight),
        sql::col("frontier", "frontier", &KhatmaCoverageRow::frontier),
        sql::col("updated_at", "updatedAt", &KhatmaCoverageRow::updatedAt).withClientDefault(&nowValue))
        .withPrimaryKey({"khatma_uuid"});
using KhatmaCoveragesTable = sql::TableObject<khatmaCoveragesTableDecl>;

struct KhatmaCoveragesCompanion {
    sql::Value<QString> khatmaUuid = {};
    sql::Value<QString> ranges = {};
    sql::Value<double> coveredWeight = {};
    sql::Value<std::optional<qint64>> frontier = {};
    sql::Value<QDateTime> updatedAt = {};
    // SQLite's own row number, not a declared column. Where id is an integer primary key, id is
    // itself the rowid; here the key is text, so the rowid is a separate value with its own field.
    // insert leaves it unset.
    sql::Value<qint64> rowid = {};
    // The insert form: every column that an insert must carry.
    static KhatmaCoveragesCompanion insert(const QString& khatmaUuid, const QString& ranges, double coveredWeight) {
        KhatmaCoveragesCompanion companion;
        companion.khatmaUuid = khatmaUuid;
        companion.ranges = ranges;
        companion.coveredWeight = coveredWeight;
        return companion;
    }
    bool operator==(const KhatmaCoveragesCompanion&) const = default;
};
// rowid is attached through withRowId and not listed with the five column fields, because the
// table declaration has no column to pair it with. Listing it would give six fields for five
// columns.
inline constexpr auto khatmaCoveragesCompanionDecl =
    sql::companion<KhatmaCoveragesCompanion>(khatmaCoveragesTableDecl, "KhatmaCoveragesCompanion",
                                             &KhatmaCoveragesCompanion::khatmaUuid, &KhatmaCoveragesCompanion::ranges,
                                             &KhatmaCoveragesCompanion::coveredWeight,
                                             &KhatmaCoveragesCompanion::frontier, &KhatmaCoveragesCompanion::updatedAt)
        .withRedactedText()
        .withRowId(&KhatmaCoveragesCompanion::rowid);

// "daily_stat"
struct DailyStatRow {
    QString khatmaUuid;
    // Part of the key and compared as text, so the same calendar day written in two formats would
    // count as two days. All writers must use one format.
    QString day;
    double weightRead = 0.0;
    qint64 sessions = 0;
    qint64 seconds = 0;
    // Null means that no target was stored for the day, not a target of 0, so code that divides
    // weightRead by it must check for both.
    std::optional<double> target;
    bool operator==(const DailyStatRow&) const = default;
};

// The key is the pair of khatma_uuid and day: one khatma has a row per day, and one day can have a
// row per khatma. Khatmas A and B over three days give up to six rows, and a second plain insert
// for A on the first day fails on the key.
inline constexpr auto dailyStatsTableDecl =
    sql::table<DailyStatRow>(
        "daily_stat", "DailyStatRow", sql::col("khatma_uuid", "khatmaUuid", &DailyStatRow::khatmaUuid),
        sql::col("day", "day", &DailyStatRow::day), sql::col("weight_read", "weightRead", &DailyStatRow::weightRead),
        sql::col("sessions", "sessions", &DailyStatRow::sessions),
        sql::col("seconds", "seconds", &DailyStatRow::seconds), sql::col("target", "target", &DailyStatRow::target))
        .withPrimaryKey({"khatma_uuid", "day"});
using DailyStatsTable = sql::TableObject<dailyStatsTableDecl>;

struct DailyStatsCompanion {
    sql::Value<QString> khatmaUuid = {};
    sql::Value<QString> day = {};
    sql::Value<double> weightRead = {};
    sql::Value<qint64> sessions = {};
    sql::Value<qint64> seconds = {};
    sql::Value<std::optional<double>> target = {};
    // A two-column key is not an alias of SQLite's rowid, so the row number needs a field of its
    // own here too.
    sql::Value<qint64> rowid = {};
    // The insert form: every column that an insert must carry.
    static DailyStatsCompanion insert(const QString& khatmaUuid, const QString& day, double weightRead, qint64 sessions,
                                      qint64 seconds) {
        // sessions and seconds have no column default, so a day without any needs an explicit 0.
        // The three numeric arguments convert into one another implicitly: swapped values compile,
        // and 2.5 passed as sessions would be cut to 2. target stays unset and is stored as null
        // unless the caller adds it.
        DailyStatsCompanion companion;
        companion.khatmaUuid = khatmaUuid;
        companion.day = day;
        companion.weightRead = weightRead;
        companion.sessions = sessions;
        companion.seconds = seconds;
        return companion;
    }
    bool operator==(const DailyStatsCompanion&) const = default;
};
inline constexpr auto dailyStatsCompanionDecl =
    sql::companion<DailyStatsCompanion>(dailyStatsTableDecl, "DailyStatsCompanion", &DailyStatsCompanion::khatmaUuid,
                                        &DailyStatsCompanion::day, &DailyStatsCompanion::weightRead,
                                        &DailyStatsCompanion::sessions, &DailyStatsCompanion::seconds,
                                        &DailyStatsCompanion::target)
        .withRedactedText()
        .withRowId(&DailyStatsCompanion::rowid);

}  // namespace norvex

// Ties each row type to its table declaration. khatma_log is listed although it has no companion,
// since the link concerns the row type and not the write side. A new table in this header needs
// its own line here, after its declaration and outside the namespace.
NORVEX_TABLE_ROW(norvex::KhatmaRow, norvex::khatmasTableDecl)
NORVEX_TABLE_ROW(norvex::KhatmaLogRow, norvex::khatmaLogsTableDecl)
NORVEX_TABLE_ROW(norvex::ReadingSessionRow, norvex::readingSessionsTableDecl)
NORVEX_TABLE_ROW(norvex::ListeningSessionRow, norvex::listeningSessionsTableDecl)
NORVEX_TABLE_ROW(norvex::ReflectionRow, norvex::reflectionsTableDecl)
NORVEX_TABLE_ROW(norvex::KhatmaPauseRow, norvex::khatmaPausesTableDecl)
NORVEX_TABLE_ROW(norvex::SessionAttributionRow, norvex::sessionAttributionsTableDecl)
NORVEX_TABLE_ROW(norvex::KhatmaCoverageRow, norvex::khatmaCoveragesTableDecl)
NORVEX_TABLE_ROW(norvex::DailyStatRow, norvex::dailyStatsTableDecl)
