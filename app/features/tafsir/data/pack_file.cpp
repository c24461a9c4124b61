/*
 * Runs SQL over a pack's SQLite file and turns the rows into type-checked values. packRows
 * collects a whole result before it returns, and the readers below then look a column up by its
 * label and compare its storage class. The table check is built from both: packTables queries the
 * schema through packRows, and firstMissingTable compares the names with a required list.
 */
#include "features/tafsir/data/pack_file.h"

#include "core/db/sql/sql_errors.h"
#include "core/errors/errors.h"

#include <sqlite3.h>

namespace norvex::text_pack {

namespace {

// A column the row lacks is answered with the static null, so the readers treat it like a stored
// NULL: the strict ones throw, the optional ones give nothing. Otherwise the reference points into
// the row and must not outlive it.
const sql::SqlValue& valueOf(const sql::ResultRow& row, QStringView label) {
    static const sql::SqlValue null;
    const sql::SqlValue* value = row.find(label);
    return value ? *value : null;
}

[[noreturn]] void failType(QStringView label, const char* expected) {
    throw TypeError(QStringLiteral("pack column %1: expected %2").arg(label, QLatin1String(expected)));
}

// True when only blanks and semicolons follow the statement SQLite compiled.
bool onlyOneStatement(const sql::SqliteStatement& statement, const QByteArray& utf8) {
    // SQLite keeps the text only up to the end of the first statement. For "SELECT 1; SELECT 2"
    // that is the 9 bytes of "SELECT 1;", the rest begins with a blank and then "S", and the
    // answer is false. The length is in bytes, hence the UTF-8 input. A trailing SQL comment is
    // refused too.
    const char* compiled = sqlite3_sql(statement.handle());
    if (!compiled) return false;
    const QByteArray rest = utf8.mid(qstrlen(compiled));
    for (char c : rest)
        if (c != ';' && c != ' ' && c != '\n' && c != '\t' && c != '\r') return false;
    return true;
}

}  // namespace

sql::OpenOptions packOpenOptions() {
    return sql::OpenOptions{.mode = sql::OpenMode::readOnly, .untrustedFile = true};
}

std::shared_ptr<sql::DatabaseConnection> packConnection(const QString& path) {
    return sql::DatabaseConnection::forFile(path, packOpenOptions());
}

sql::ResultRows packRows(sql::SqliteConnection& connection, const QString& sql, const sql::SqlValues& binds) {
    const std::unique_ptr<sql::SqliteStatement> statement = connection.prepareUncached(sql);
    // Checked before binding and stepping, so a refused text has not run at all.
    if (!onlyOneStatement(*statement, sql.toUtf8()))
        throw StateError(QStringLiteral("more than one statement in: ") + sql);
    statement->bindAll(binds);
    const int columns = statement->columnCount();
    QStringList names;
    for (int i = 0; i < columns; ++i) names.append(statement->columnName(i));
    // One label list is shared by the rows instead of being copied into each.
    const auto labels = std::make_shared<const QStringList>(std::move(names));
    sql::ResultRows rows;
    while (statement->step()) {
        sql::SqlValues values;
        values.reserve(columns);
        for (int i = 0; i < columns; ++i) values.append(statement->columnValue(i));
        rows.append(sql::ResultRow(labels, std::move(values)));
    }
    return rows;
}

QStringList packTables(sql::SqliteConnection& connection) {
    QStringList names;
    for (const sql::ResultRow& row :
         packRows(connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        names.append(requireText(row, u"name"));
    return names;
}

const QStringList& commentaryPackTables() {
    static const QStringList tables{QStringLiteral("pack_index"), QStringLiteral("verse")};
    return tables;
}

const QStringList& bookPackTables() {
    static const QStringList tables{QStringLiteral("pack_index"), QStringLiteral("source"), QStringLiteral("entry"),
                                    QStringLiteral("entry_link")};
    return tables;
}

std::optional<QString> firstMissingTable(sql::SqliteConnection& connection, const QStringList& required) {
    const QStringList tables = packTables(connection);
    // The order of the required list decides which name is reported: a book pack without "source"
    // and "entry_link" gives "source". Names are compared case-sensitively.
    for (const QString& table : required)
        if (!tables.contains(table)) return table;
    return std::nullopt;
}

QString requireText(const sql::ResultRow& row, QStringView label) {
    const sql::SqlValue& value = valueOf(row, label);
    if (value.kind() != sql::SqlValueKind::text) failType(label, "text");
    return value.text();
}

qint64 requireInteger(const sql::ResultRow& row, QStringView label) {
    const sql::SqlValue& value = valueOf(row, label);
    if (value.kind() != sql::SqlValueKind::integer) failType(label, "integer");
    return value.integer();
}

std::optional<qint64> optionalInteger(const sql::ResultRow& row, QStringView label) {
    const sql::SqlValue& value = valueOf(row, label);
    // Null has to be tested before the kind, or the check below would throw for it.
    if (value.isNull()) return std::nullopt;
    if (value.kind() != sql::SqlValueKind::integer) failType(label, "integer or null");
    return value.integer();
}

std::optional<QString> optionalText(const sql::ResultRow& row, QStringView label) {
    const sql::SqlValue& value = valueOf(row, label);
    if (value.isNull()) return std::nullopt;
    if (value.kind() != sql::SqlValueKind::text) failType(label, "text or null");
    return value.text();
}

std::optional<QString> nonBlankText(const sql::ResultRow& row, QStringView label) {
    const sql::SqlValue& value = valueOf(row, label);
    // Trimming serves the test alone: " a " comes back with its blanks, while "   " gives nothing.
    // A value of another type is treated as absent here instead of throwing.
    if (value.kind() != sql::SqlValueKind::text || value.text().trimmed().isEmpty()) return std::nullopt;
    return value.text();
}

}  // namespace norvex::text_pack
