#pragma once

// The failures of the recitation audio path that callers tell apart by type: the session
// controller shows its own phase for a refused microphone, and the text of every other failure.

#include "core/errors/errors.h"

namespace norvex {

// The microphone may not be used. It carries nothing else.
class MicrophonePermissionDenied : public NorvexError {
public:
    MicrophonePermissionDenied() : NorvexError(QStringLiteral("Microphone permission was not granted")) {}
};

// The device or the installed model cannot do what was asked ("16 kHz PCM capture is not
// supported", "No recogniser for …").
class UnsupportedOperationError : public NorvexError {
public:
    using NorvexError::NorvexError;
};

// An argument outside what the callee takes: `name` is the argument, `value` what was given.
class InvalidArgumentError : public NorvexError {
public:
    InvalidArgumentError(QString name, qint64 value, const QString& message)
        : NorvexError(message), name_(std::move(name)), value_(value) {}
    const QString& name() const { return name_; }
    qint64 value() const { return value_; }

private:
    QString name_;
    qint64 value_;
};

}  // namespace norvex
