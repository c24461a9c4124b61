// The merge of one backup row into its table: cleaning, the natural key, insert or update, and
// the outbox record of what was written. Runs on the database worker inside the restore's
// transaction.

#include "core/backup/backup.h"

#include "core/db/user/user_database.h"
#include "core/json/json.h"
#include "core/sync/outbox_writer.h"

#include <cmath>
#include <limits>

namespace norvex {

namespace {
namespace merge_parts {

using sql::SqlValue;
using sql::SqlValueKind;

// This table gets its own treatment in cleanRow and naturalKey: it is the one table whose id is
// taken into the merge, and that id is forced to 1.
const QString kReadingPositions = QStringLiteral("reading_positions");
const QString kId = QStringLiteral("id");
const QString kUuid = QStringLiteral("uuid");
const QString kUpdatedAt = QStringLiteral("updated_at");

// Table and column names cannot be bound as "?" parameters, so they go into the SQL text as quoted
// identifiers. It expects a plain name with no quote character of its own, because it only wraps
// and doubles nothing.
QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// A document value as it is bound: integers beyond the signed 64-bit range as reals, never
// wrapped; none for what a row never holds (booleans, arrays, objects).
std::optional<SqlValue> boundValue(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return SqlValue();
        case Json::value_t::number_integer:
            return SqlValue(value.get<qint64>());
        // The JSON parser reports non-negative integers as unsigned, so ordinary ids, counts and
        // times take this path. 42 is bound as the integer 42, while 18446744073709551615 becomes
        // a real of about 1.8e19, which suits() then refuses for an INTEGER column.
        case Json::value_t::number_unsigned: {
            const quint64 number = value.get<quint64>();
            if (number <= quint64(std::numeric_limits<qint64>::max())) return SqlValue(qint64(number));
            return SqlValue(double(number));
        }
        case Json::value_t::number_float:
            return SqlValue(value.get<double>());
        case Json::value_t::string:
            return SqlValue(jsonString(value));
        // None makes cleanRow drop this one member. That is milder than a value of the wrong kind,
        // which costs the whole row.
        default:
            return std::nullopt;
    }
}

bool isNumber(const SqlValue& value) {
    return value.kind() == SqlValueKind::integer || value.kind() == SqlValueKind::real;
}

// Whether a value may go into a column of its declared type: what the typed rows read back.
bool suits(const Backup::Column& column, const SqlValue& value) {
    // Null passes for every type here. Whether the column can do without a value is decided later
    // in cleanRow, which knows about NOT NULL and defaults.
    if (value.isNull()) return true;
    // A whole real is stored as the integer it equals; a fraction would be a value no reader
    // of the column expects.
    if (column.type == QLatin1String("INTEGER"))
        return value.kind() == SqlValueKind::integer ||
               (value.kind() == SqlValueKind::real && std::isfinite(value.real()) &&
                std::trunc(value.real()) == value.real() && std::fabs(value.real()) < 9.2e18);
    if (column.type == QLatin1String("REAL")) return isNumber(value);
    if (column.type == QLatin1String("TEXT")) return value.kind() == SqlValueKind::text;
    // Matching is on the exact upper-case type text that columnsOf delivers; a column declared
    // with another type accepts whatever boundValue let through.
    return true;
}

const Backup::Column* columnNamed(const Backup::Columns& columns, const QString& name) {
    for (const Backup::Column& column : columns)
        if (column.name == name) return &column;
    return nullptr;
}

// Points into `row`, so the result is valid only until the row is changed. nullptr means the
// column is absent, which differs from a column present with a null value.
const SqlValue* valueOf(const Backup::CleanRow& row, QStringView name) {
    for (const auto& [column, value] : row)
        if (column == name) return &value;
    return nullptr;
}

// Absent, null and non-text values all give none, so a key built from the result never compares
// with NULL, which "=" would match to no row.
std::optional<SqlValue> textOf(const Backup::CleanRow& row, QStringView name) {
    const SqlValue* value = valueOf(row, name);
    if (!value || value->kind() != SqlValueKind::text) return std::nullopt;
    return *value;
}

// A number as a key argument: the fraction dropped; none for what is no number or too large.
std::optional<SqlValue> wholeOf(const Backup::CleanRow& row, QStringView name) {
    const SqlValue* value = valueOf(row, name);
    if (!value) return std::nullopt;
    if (value->kind() == SqlValueKind::integer) return *value;
    if (value->kind() != SqlValueKind::real) return std::nullopt;
    const double whole = std::trunc(value->real());
    // The bound lies just under 2^63, so the cast below stays within qint64; casting a larger,
    // infinite or NaN double would be undefined. For example, 2.0 gives 2 and 1e19 gives none.
    if (!std::isfinite(whole) || std::fabs(whole) >= 9.2e18) return std::nullopt;
    return SqlValue(qint64(whole));
}

// Both values must be numbers, which mergeRow checks first. Two integers are compared exactly,
// since a double cannot tell 9007199254740993 from 9007199254740992; only a mixed or real pair
// goes through double. Equal times are not newer, so the local row wins a tie.
bool isNewer(const SqlValue& backup, const SqlValue& local) {
    if (backup.kind() == SqlValueKind::integer && local.kind() == SqlValueKind::integer)
        return backup.integer() > local.integer();
    const auto asDouble = [](const SqlValue& v) {
        return v.kind() == SqlValueKind::integer ? double(v.integer()) : v.real();
    };
    return asDouble(backup) > asDouble(local);
}

// Re-reads a merged row as its table's record and hands its JSON form to the outbox.
template <const auto& Decl>
void recordMerged(sql::SqliteConnection& connection, const QString& table, const Backup::Where& where) {
    // The row is read back from the table instead of being built from the document, so the payload
    // also holds SQL defaults and the local values of columns the document left out. It therefore
    // has to run after the write and on the same connection.
    QStringList names;
    Decl.forEachColumn([&](const auto& column) { names.append(quoted(QString::fromUtf8(column.sqlName))); });
    const QString select = QLatin1String("SELECT ") + names.join(QLatin1String(", ")) + QLatin1String(" FROM ") +
                           quoted(table) + QLatin1String(" WHERE ") + where.sql + QLatin1String(" LIMIT 1");
    std::optional<Json> payload;
    connection.forEachRow(select, where.args, [&](sql::SqliteStatement& statement) {
        payload = sql::rowToJson(Decl, sql::readRow(Decl, statement));
    });
    if (!payload) return;
    // The payload uses the keys of rowToJson, hence "deletedAt" and not a column name. A row with
    // a non-null deletedAt passes true as the last argument, so a restored deletion is recorded as
    // one.
    const Json& uuid = (*payload)["uuid"];
    writeOutbox(connection, *payload, table, uuid.is_string() ? jsonString(uuid) : QString(),
                !(*payload)["deletedAt"].is_null());
}

using Recorder = void (*)(sql::SqliteConnection&, const QString&, const Backup::Where&);

// One map both answers which tables are recorded and supplies the function that does it, so the
// two cannot drift apart. Each entry fixes the table's declaration at compile time; a table added
// here also needs a uuid, because naturalKey finds such tables by it.
const QHash<QString, Recorder>& outboxRecorders() {
    static const QHash<QString, Recorder> recorders{
        {QStringLiteral("khatma"), &recordMerged<khatmasTableDecl>},
        {QStringLiteral("khatma_log"), &recordMerged<khatmaLogsTableDecl>},
        {QStringLiteral("khatma_pause"), &recordMerged<khatmaPausesTableDecl>},
        {QStringLiteral("session_attribution"), &recordMerged<sessionAttributionsTableDecl>},
        {QStringLiteral("reading_session"), &recordMerged<readingSessionsTableDecl>},
        {QStringLiteral("listening_session"), &recordMerged<listeningSessionsTableDecl>},
        {QStringLiteral("reflection"), &recordMerged<reflectionsTableDecl>},
        {QStringLiteral("srs_item"), &recordMerged<srsItemsTableDecl>},
        {QStringLiteral("memorization"), &recordMerged<memorizationsTableDecl>},
    };
    return recorders;
}

}  // namespace merge_parts
}  // namespace

bool isBackupOutboxTable(const QString& table) {
    using namespace merge_parts;
    return outboxRecorders().contains(table);
}

// Reads the live schema, so the merge follows the columns this device really has. In table_info,
// field 1 is the name, 2 the type, 3 the NOT NULL flag, 4 the default and 5 the position in the
// primary key. An unknown table yields no rows and thus an empty list.
Backup::Columns Backup::columnsOf(sql::SqliteConnection& connection, const QString& table) {
    using namespace merge_parts;
    Columns columns;
    connection.forEachRow(QLatin1String("PRAGMA table_info(") + quoted(table) + QLatin1Char(')'), {},
                          [&](sql::SqliteStatement& statement) {
                              Column column;
                              column.name = statement.columnText(1);
                              column.type = statement.columnText(2).toUpper();
                              column.notNull = statement.columnInt64(3) == 1;
                              // A default that is SQL NULL in field 4 means none was declared, so
                              // the document itself must supply the value.
                              column.required = column.notNull && statement.columnIsNull(4);
                              // The field counts from 1 within the key and is 0 outside it, so ">
                              // 0" also catches the second and later columns of a composite key.
                              column.key = statement.columnInt64(5) > 0;
                              columns.append(column);
                          });
    return columns;
}

// Works in two passes: the members of the document are filtered and converted, then the table's
// required columns are checked against the result. `row` has to be a JSON object, as only object
// iterators have a key().
std::optional<Backup::CleanRow> Backup::cleanRow(const QString& table, const Columns& columns, const Json& row) {
    using namespace merge_parts;
    const bool positions = table == kReadingPositions;
    CleanRow clean;
    for (auto member = row.begin(); member != row.end(); ++member) {
        const QString name = QString::fromStdString(member.key());
        const Column* column = columnNamed(columns, name);
        // Columns this table lacks are ignored, not treated as errors. The id is a local row
        // number: taken from another device, it could belong to an unrelated row here, so matching
        // relies on the natural key instead.
        if (!column || (name == kId && !positions)) continue;
        std::optional<SqlValue> value = boundValue(*member);
        if (!value) continue;
        // One unsuitable value rejects the whole row, such as the text "5" or the number 2.5 in an
        // INTEGER column; writing the rest would store a half-true row.
        if (!suits(*column, *value)) return std::nullopt;
        // A null where the column has a default of its own leaves it to that default (or to the
        // local value), where binding it would fail the whole restore.
        if (value->isNull() && column->notNull && !column->required) continue;
        clean.append({name, std::move(*value)});
    }
    // The one reading position is the row with id 1; another id would add a second one.
    if (positions) {
        bool placed = false;
        for (auto& [name, value] : clean)
            if (name == kId) value = SqlValue(1), placed = true;
        if (!placed) clean.prepend({kId, SqlValue(1)});
    }
    // A required id key is exempt outside reading_positions, because it was left out above on
    // purpose and the database assigns it on insert. Any other required column that is missing,
    // null or dropped as a boolean, array or object makes the row unusable.
    for (const Column& column : columns) {
        if (!column.required || (column.key && column.name == kId && !positions)) continue;
        const SqlValue* value = valueOf(clean, column.name);
        if (!value || value->isNull()) return std::nullopt;
    }
    return clean;
}

// Finds the columns that identify the same record on two devices, where local ids differ. None
// means the row cannot be identified, and mergeRow then leaves it out instead of risking a
// duplicate.
std::optional<Backup::Where> Backup::naturalKey(const QString& table, const CleanRow& row) {
    using namespace merge_parts;
    const auto where = [](const char* condition, sql::SqlValues args) -> std::optional<Where> {
        return Where{QString::fromLatin1(condition), std::move(args)};
    };
    if (table == kReadingPositions) return where("\"id\" = ?", {SqlValue(1)});
    if (table == QLatin1String("bookmark_sets")) {
        // A set with a kind is identified by the kind alone, so a renamed or moved one still
        // matches. The others need name, surah and ayah together, and "kind IS NULL" keeps them
        // from matching a set that has a kind.
        if (const auto kind = textOf(row, u"kind")) return where("\"kind\" = ?", {*kind});
        const auto name = textOf(row, u"name");
        const auto surah = wholeOf(row, u"surah");
        const auto ayah = wholeOf(row, u"ayah");
        if (name && surah && ayah)
            return where("\"kind\" IS NULL AND \"name\" = ? AND \"surah\" = ? AND \"ayah\" = ?",
                         {*name, *surah, *ayah});
        return std::nullopt;
    }
    if (table == QLatin1String("recitation_verse")) {
        const auto session = textOf(row, u"session");
        const auto verse = wholeOf(row, u"verse");
        if (session && verse) return where("\"session\" = ? AND \"verse\" = ?", {*session, *verse});
        return std::nullopt;
    }
    if (table == QLatin1String("recitation_word")) {
        const auto session = textOf(row, u"session");
        const auto verse = wholeOf(row, u"verse");
        const auto word = wholeOf(row, u"word");
        if (session && verse && word)
            return where("\"session\" = ? AND \"verse\" = ? AND \"word\" = ?", {*session, *verse, *word});
        return std::nullopt;
    }
    // Day and dhikr must be present; a missing device does not disqualify the row but falls back
    // to an empty text in the lookup.
    if (table == QLatin1String("tasbih_day")) {
        const auto day = textOf(row, u"day");
        const auto dhikr = textOf(row, u"dhikr");
        if (day && dhikr)
            return where("\"day\" = ? AND \"dhikr\" = ? AND \"device\" = ?",
                         {*day, *dhikr, textOf(row, u"device").value_or(SqlValue(QString(QLatin1String(""))))});
        return std::nullopt;
    }
    if (table == QLatin1String("prayer_log")) {
        const auto day = textOf(row, u"day");
        const auto prayer = textOf(row, u"prayer");
        if (day && prayer) return where("\"day\" = ? AND \"prayer\" = ?", {*day, *prayer});
        return std::nullopt;
    }
    if (table == QLatin1String("qada_count")) {
        if (const auto prayer = textOf(row, u"prayer")) return where("\"prayer\" = ?", {*prayer});
        return std::nullopt;
    }
    // Every table not handled above is matched by uuid, which updateRow in turn never changes.
    if (const auto uuid = textOf(row, kUuid)) return where("\"uuid\" = ?", {*uuid});
    return std::nullopt;
}

// Expects a cleaned row: its names matched real columns, and naturalKey has already ensured that
// it is not empty, which would leave "()" and invalid SQL. Names, marks and values grow in step,
// so the nth "?" receives the nth column's value.
bool Backup::insertRow(sql::SqliteConnection& connection, const QString& table, const CleanRow& row) {
    using namespace merge_parts;
    QStringList names;
    QStringList marks;
    sql::SqlValues binds;
    for (const auto& [name, value] : row) {
        names.append(quoted(name));
        marks.append(QStringLiteral("?"));
        binds.append(value);
    }
    // A clash on any unique column keeps the local row: a restore never deletes one.
    const QString statement = QLatin1String("INSERT INTO ") + quoted(table) + QLatin1String(" (") +
                              names.join(QLatin1String(", ")) + QLatin1String(") VALUES (") +
                              marks.join(QLatin1String(", ")) + QLatin1String(") ON CONFLICT DO NOTHING");
    // A skipped insert reports zero changes, which is how the caller tells a clash from a written
    // row.
    return connection.execute(statement, binds).changes > 0;
}

// Only columns present in the cleaned row are set. Local values of columns the document omits
// survive, while a null for a nullable column does overwrite.
bool Backup::updateRow(sql::SqliteConnection& connection, const QString& table, const CleanRow& row,
                       const Where& where) {
    using namespace merge_parts;
    QStringList sets;
    sql::SqlValues binds;
    for (const auto& [name, value] : row) {
        // These identify the local row: other tables may refer to its id, and the uuid is what
        // later restores match on.
        if (name == kId || name == kUuid) continue;
        sets.append(quoted(name) + QLatin1String(" = ?"));
        binds.append(value);
    }
    // A row holding nothing but its identity would produce an UPDATE with an empty SET list, which
    // is a syntax error.
    if (sets.isEmpty()) return false;
    // The condition's values come last because its placeholders follow those of the SET list in
    // the statement.
    binds.append(where.args);
    // An update that would break another unique key is skipped like a clashing insert.
    const QString statement = QLatin1String("UPDATE OR IGNORE ") + quoted(table) + QLatin1String(" SET ") +
                              sets.join(QLatin1String(", ")) + QLatin1String(" WHERE ") + where.sql;
    return connection.execute(statement, binds).changes > 0;
}

void Backup::recordOutbox(sql::SqliteConnection& connection, const QString& table, const Where& where) {
    using namespace merge_parts;
    // For a table without an entry, value() returns a null function pointer, and nothing is
    // recorded.
    if (const Recorder record = outboxRecorders().value(table)) record(connection, table, where);
}

// The order is clean, identify, look up, write, record. Each early exit answers kept without
// touching the table, so one unusable row does not stop the others; only a database error leaves
// by exception.
Backup::Merge Backup::mergeRow(sql::SqliteConnection& connection, const QString& table, const Columns& columns,
                               const Json& row) {
    using namespace merge_parts;
    const std::optional<CleanRow> clean = cleanRow(table, columns, row);
    if (!clean) return Merge::kept;
    const std::optional<Where> where = naturalKey(table, *clean);
    if (!where) return Merge::kept;

    // A table without updated_at still needs the existence check, so it selects NULL. The row
    // found then has no numeric time, and the comparison below always keeps it: such tables only
    // gain rows.
    const bool timed = columnNamed(columns, kUpdatedAt) != nullptr;
    const QString lookup = QLatin1String(timed ? "SELECT \"updated_at\" FROM " : "SELECT NULL FROM ") + quoted(table) +
                           QLatin1String(" WHERE ") + where->sql + QLatin1String(" LIMIT 1");
    std::optional<SqlValue> local;
    connection.forEachRow(lookup, where->args,
                          [&](sql::SqliteStatement& statement) { local = statement.columnValue(0); });
    // An empty optional means no local row, while a row whose time is null fills it with a null
    // value. The two must stay apart, or an existing row would be treated as missing.
    if (!local) {
        if (!insertRow(connection, table, *clean)) return Merge::kept;
        recordOutbox(connection, table, *where);
        return Merge::added;
    }
    const SqlValue* time = valueOf(*clean, kUpdatedAt);
    // Without a number on both sides there is no proof that the document is newer, so the local
    // row stays. With a local time of 200, a document time of 201 updates, while 200 or 199 keeps.
    // Restoring the same document twice therefore changes no row the second time.
    if (!time || !isNumber(*time) || !isNumber(*local) || !isNewer(*time, *local)) return Merge::kept;
    if (!updateRow(connection, table, *clean, *where)) return Merge::kept;
    // Reached only after a real write, so kept rows never enter the outbox. The condition still
    // finds the row, since outbox tables are keyed by uuid and the update leaves that alone.
    recordOutbox(connection, table, *where);
    return Merge::updated;
}

}  // namespace norvex
