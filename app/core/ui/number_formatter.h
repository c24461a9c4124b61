#pragma once

// Numbers as the interface shows them: Arabic-Indic digits (U+0660..U+0669) in an Arabic
// interface, ASCII digits in an English one. Views make a formatter on the spot from the
// interface language (`AppLocalizations::numbers()`); nothing stores one.
//
// Reading works in the other direction for every script a user may type in: ASCII, Arabic-Indic
// and Eastern Arabic-Indic (Persian, U+06F0..U+06F9) digits.

#include <QString>
#include <QStringView>
#include <QValidator>

#include <optional>

namespace norvex {

class NumberFormatter {
public:
    constexpr explicit NumberFormatter(bool arabic) : arabic_(arabic) {}

    constexpr bool arabic() const { return arabic_; }

    // The display text of a whole number: counts, page, verse and surah numbers, rounded
    // percentages. Only the digits change; a sign is copied.
    QString call(qint64 value) const;
    QString operator()(qint64 value) const { return call(value); }

    // The display text of a number the caller has already written out ("12.5", "3:07"). In the
    // Arabic form every "." becomes the Arabic decimal separator U+066B and every ASCII digit its
    // Arabic-Indic digit; nothing else is touched (a thousands comma passes through).
    QString text(QStringView numeric) const;

    // A whole number typed in any of the three digit scripts, with an optional leading sign and
    // blanks around it. None for anything else: an empty text, letters, inner blanks, a decimal
    // point, or a value outside the 64-bit range.
    static std::optional<qint64> parseInt(QStringView text);

    // The characters a number field lets through: the digits of the three scripts.
    static bool isDigitInput(QChar c);

    // The shared input filter of number fields (page, verse, repetition counts). It keeps the
    // digits of the three scripts and drops every other character, typed or pasted, one by one.
    // The object lives for the whole run; fields use it through `setValidator`.
    static const QValidator* digitsInput();

    bool operator==(const NumberFormatter&) const = default;

private:
    bool arabic_ = false;
};

// The filter behind `NumberFormatter::digitsInput`. A field may also own one of its own.
class DigitsInputValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    // Removes every character that is not a digit and moves the cursor back by the number of
    // characters removed before it. Whatever is left is acceptable, the empty text included.
    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};

}  // namespace norvex
