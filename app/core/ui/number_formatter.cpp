/*
 * Writes numbers in ASCII or Arabic-Indic digits, reads typed ones back and filters the input of
 * number fields. Both ways of writing share one digit replacement, skipped when the formatter is
 * not Arabic. Reading and filtering ignore the formatter's language, so even mixed scripts pass.
 */
#include "core/ui/number_formatter.h"

#include "core/ui/number_formats.h"

#include <limits>

namespace norvex {
namespace {

constexpr char16_t arabicIndicZero = u'\u0660';
constexpr char16_t arabicDecimalSeparator = u'\u066B';
constexpr char16_t arabicPercentSign = u'\u066A';

bool isLatinDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool isIndicDigit(char16_t c) {
    return c >= u'\u0660' && c <= u'\u0669';
}
bool isEasternArabicIndicDigit(char16_t c) {
    return c >= u'\u06F0' && c <= u'\u06F9';
}

// Replaces unit by unit: '7' becomes U+0660 + 7 = U+0667, while a minus sign stays as it is.
QString toArabicIndic(QString text) {
    for (QChar& c : text)
        if (isLatinDigit(c.unicode())) c = QChar(char16_t(arabicIndicZero + (c.unicode() - u'0')));
    return text;
}

}  // namespace

QString NumberFormatter::call(qint64 value) const {
    const QString plain = QString::number(value);
    return arabic_ ? toArabicIndic(plain) : plain;
}

QString NumberFormatter::text(QStringView numeric) const {
    if (!arabic_) return numeric.toString();
    QString result = numeric.toString();
    result.replace(QLatin1Char('.'), QChar(arabicDecimalSeparator));
    return toArabicIndic(std::move(result));
}

// Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is written as 0.3.
QString decimalText(const NumberFormatter& numbers, double value) {
    return numbers.text(QString::number(value, 'g', 15));
}

std::optional<qint64> NumberFormatter::parseInt(QStringView text) {
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    // Blank text or a lone sign would otherwise read as 0.
    if (i == t.size()) return std::nullopt;

    // Accumulate as a negative number so that the smallest 64-bit value, whose magnitude has no
    // positive counterpart, still reads.
    constexpr qint64 minimum = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        int digit = 0;
        if (isLatinDigit(c)) {
            digit = c - u'0';
        } else if (isIndicDigit(c) || isEasternArabicIndicDigit(c)) {
            digit = c & 0xF;  // both blocks start at a code point ending in 0
        } else {
            return std::nullopt;
        }
        // Tested before multiplying, since signed overflow is undefined. After 922337203685477580,
        // a digit 8 still fits and gives exactly the minimum; a 9 is refused.
        if (value < (minimum + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative) return value;
    // Without a minus sign this is 9223372036854775808, one more than the type holds, and negating
    // it would overflow.
    if (value == minimum) return std::nullopt;
    return -value;
}

bool NumberFormatter::isDigitInput(QChar c) {
    const char16_t u = c.unicode();
    return isLatinDigit(u) || isIndicDigit(u) || isEasternArabicIndicDigit(u);
}

const QValidator* NumberFormatter::digitsInput() {
    static const DigitsInputValidator shared;
    return &shared;
}

// Never answers Invalid, so a mixed paste loses only its other characters. "1a2b" with the cursor
// at 3 becomes "12" with the cursor at 2.
QValidator::State DigitsInputValidator::validate(QString& input, int& pos) const {
    QString kept;
    kept.reserve(input.size());
    int newPos = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (NumberFormatter::isDigitInput(input[i])) {
            kept.append(input[i]);
        } else if (i < pos) {
            --newPos;
        }
    }
    input = kept;
    pos = newPos;
    return Acceptable;
}

void DigitsInputValidator::fixup(QString& input) const {
    int pos = int(input.size());
    validate(input, pos);
}

}  // namespace norvex
