#pragma once

// Failures of the plan arithmetic's arguments. RangeError: a value outside its allowed inclusive
// range (a verse id, a surah, a minute of the day), naming the argument so callers and logs can
// tell which one was wrong. ArgumentError: input that cannot be used at all.

#include "core/errors/errors.h"

#include <QString>

namespace norvex {

class RangeError : public NorvexError {
public:
    RangeError(const QString& name, qint64 value, qint64 minimum, qint64 maximum)
        : NorvexError(
              QStringLiteral("%1: %2 is not in the range %3..%4").arg(name).arg(value).arg(minimum).arg(maximum)),
          name_(name),
          value_(value),
          minimum_(minimum),
          maximum_(maximum) {}

    const QString& name() const { return name_; }
    qint64 value() const { return value_; }
    qint64 minimum() const { return minimum_; }
    qint64 maximum() const { return maximum_; }

    // Fails unless minimum <= value <= maximum.
    static qint64 check(qint64 value, qint64 minimum, qint64 maximum, const QString& name) {
        if (value < minimum || value > maximum) throw RangeError(name, value, minimum, maximum);
        return value;
    }

private:
    QString name_;
    qint64 value_;
    qint64 minimum_;
    qint64 maximum_;
};

class ArgumentError : public NorvexError {
public:
    using NorvexError::NorvexError;
};

}  // namespace norvex
