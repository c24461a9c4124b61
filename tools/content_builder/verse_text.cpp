/*
 * Builds the display and search forms of a verse and measures the basmala in each. Display text is
 * split and rejoined with single spaces, while search text is normalised whole, so lengths differ
 * between forms: basmalaPrefixOf counts in the raw text, and searchBasmalaPrefixOf converts that
 * count.
 */
#include "content_builder/verse_text.h"

#include "content_builder/verse_spacing.h"
#include "core/errors/errors.h"
#include "features/search/domain/arabic_normalizer.h"

namespace norvex::content_builder {

namespace {

bool isSeparator(QChar c) {
    return c.unicode() == 0x0020 || c.unicode() == 0x00A0;
}

}  // namespace

QString arabicIndicNumber(qint64 number) {
    const QString ascii = QString::number(number);
    QString out;
    // Digit 7 becomes U+0667; a minus sign passes through unchanged.
    for (const QChar c : ascii) out.append(c.isDigit() ? QChar(char16_t(0x0660 + (c.unicode() - u'0'))) : c);
    return out;
}

QStringList verseWords(const QString& text) {
    QStringList words;
    qsizetype start = 0;
    // The extra step at i == size closes the last word. Of two spaces in a row, the second finds i
    // == start and adds nothing.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isSeparator(text.at(i))) continue;
        if (i > start) words.append(text.mid(start, i - start));
        start = i + 1;
    }
    return words;
}

QString composeDisplayText(const QString& text, qint64 number) {
    // verseWords does not split at these, so they would stay inside a displayed word.
    for (const QChar c : text)
        if (isDisagreeingSpace(c.unicode()))
            throw FormatError(QStringLiteral("verse %1: text still holds U+%2")
                                  .arg(number)
                                  .arg(uint(c.unicode()), 4, 16, QLatin1Char('0')));
    const QStringList words = verseWords(text);
    if (words.isEmpty()) throw FormatError(QStringLiteral("verse %1: text has no words").arg(number));
    return words.join(QLatin1Char(' ')) + QLatin1Char(' ') + arabicIndicNumber(number);
}

qint64 basmalaPrefixOf(qint64 surah, qint64 number, const QString& text, const QString& basmala) {
    if (number != 1 || surah == 1 || basmala.isEmpty()) return 0;
    const qsizetype length = basmala.size();
    // Something must follow the space: a text that is the basmala alone gives 0.
    if (text.size() > length + 1 && text.startsWith(basmala) && isSeparator(text.at(length))) return length + 1;
    return 0;
}

QString composeSearchText(const QString& text) {
    return normalizeArabic(text);
}

qint64 searchBasmalaPrefixOf(const QString& text, qint64 basmalaPrefix) {
    if (basmalaPrefix <= 0) return 0;
    // normalizeArabic trims, so the basmala's own normal form ends without the space; the
    // space that follows it in the verse's normal form belongs to the prefix.
    const qint64 length = normalizeArabic(text.left(basmalaPrefix)).size();
    const QString search = composeSearchText(text);
    return length < search.size() && search.at(length) == QLatin1Char(' ') ? length + 1 : length;
}

}  // namespace norvex::content_builder
