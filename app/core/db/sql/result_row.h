#pragma once

// One row of a result as the layer delivers it for raw statements: values by column label, in
// the order of the statement's result columns. Labels are shared by all rows of one result.

#include "core/db/sql/sql_value.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace norvex::sql {

class ResultRow {
public:
    ResultRow() : labels_(std::make_shared<const QStringList>()) {}
    ResultRow(std::shared_ptr<const QStringList> labels, SqlValues values)
        : labels_(std::move(labels)), values_(std::move(values)) {}

    const QStringList& labels() const { return *labels_; }
    const SqlValues& values() const { return values_; }
    qsizetype size() const { return values_.size(); }

    // The value under a label, or nullptr when the row has no such label.
    const SqlValue* find(QStringView label) const;
    bool contains(QStringView label) const { return find(label) != nullptr; }

    // Typed readers by label. A missing label fails with StateError; a NULL fails the non-optional
    // readers with NullValueError; a value of another storage class is converted as SQLite would
    // (an integer read as text gives its digits), and one that cannot be converted fails with TypeError.
    qint64 integer(QStringView label) const;
    double real(QStringView label) const;
    QString text(QStringView label) const;
    QByteArray blob(QStringView label) const;
    std::optional<qint64> optionalInteger(QStringView label) const;
    std::optional<double> optionalReal(QStringView label) const;
    std::optional<QString> optionalText(QStringView label) const;

    bool operator==(const ResultRow& other) const { return values_ == other.values_ && *labels_ == *other.labels_; }

private:
    const SqlValue& require(QStringView label) const;
    std::shared_ptr<const QStringList> labels_;
    SqlValues values_;
};

using ResultRows = QList<ResultRow>;

}  // namespace norvex::sql
