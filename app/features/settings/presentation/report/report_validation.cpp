#include "features/settings/presentation/report/report_validation.h"

#include "features/settings/presentation/report/report_texts.h"

#include <QRegularExpression>

namespace norvex {

namespace {

// "\s" means any Unicode white space, as a user may type a no-break or a thin space between
// groups of digits: PCRE2 takes only ASCII spaces for it without Unicode properties. Both are
// compiled once, on first use.
const QRegularExpression& reportPhonePattern() {
    static const QRegularExpression pattern(QStringLiteral("^\\+?[0-9\\s\\-]{6,20}$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression& reportEmailPattern() {
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]{2,}$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

}  // namespace

std::optional<BilingualText> reportDescriptionError(const QString& text) {
    if (text.trimmed().toUcs4().size() < 5) return report_texts::descriptionTooShort;
    return std::nullopt;
}

std::optional<BilingualText> reportPhoneError(const QString& text) {
    const QString phone = text.trimmed();
    if (phone.isEmpty() || reportPhonePattern().match(phone).hasMatch()) return std::nullopt;
    return report_texts::invalidPhone;
}

std::optional<BilingualText> reportEmailError(const QString& text) {
    const QString email = text.trimmed();
    if (email.isEmpty() || reportEmailPattern().match(email).hasMatch()) return std::nullopt;
    return report_texts::invalidEmail;
}

}  // namespace norvex
