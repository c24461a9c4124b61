#pragma once

#include <QString>

#include <stdexcept>

namespace norvex {

// Base of every failure the program raises on purpose. The message is kept as a QString so
// that Arabic texts survive unchanged; what() gives its UTF-8 form for logs and tests.
class NorvexError : public std::runtime_error {
public:
    explicit NorvexError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A value of the wrong JSON type, or a required member missing.
class TypeError : public NorvexError {
public:
    using NorvexError::NorvexError;
};

// A text that does not have the expected format (colours, numbers, keys).
class FormatError : public NorvexError {
public:
    using NorvexError::NorvexError;
};

// An operation called in a state where it cannot answer ("No element", closed objects).
class StateError : public NorvexError {
public:
    using NorvexError::NorvexError;
};

// Something that has no implementation in this run, such as a provider without an override.
class NotImplementedError : public NorvexError {
public:
    using NorvexError::NorvexError;
};

// A failure the user can cause or must be told about. It carries the message in both interface
// languages; screens catch it and show the text of the current language.
class UserFacingError : public NorvexError {
public:
    UserFacingError(const QString& arabic, const QString& english)
        : NorvexError(english), arabic_(arabic), english_(english) {}
    const QString& arabic() const { return arabic_; }
    const QString& english() const { return english_; }
    // `languageCode` is the interface language, "ar" or "en"; anything else reads as Arabic.
    const QString& messageFor(const QString& languageCode) const {
        return languageCode == QLatin1String("en") ? english_ : arabic_;
    }

private:
    QString arabic_;
    QString english_;
};

}  // namespace norvex
