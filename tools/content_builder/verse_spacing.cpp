/*
 * Works in three passes over a list of verses. The first looks at each UTF-16 unit and throws on
 * an odd space that the given table does not cover, the second rebuilds the texts the first one
 * noted, and the third lists table entries that matched nothing. The first two passes use the same
 * predicate, so what is reported as removed is what the rebuilt text leaves out.
 */
#include "content_builder/verse_spacing.h"

#include "features/search/domain/arabic_normalizer.h"

#include <QChar>

namespace norvex::content_builder {

namespace {

bool isAgreedSpace(char16_t c) {
    return c == 0x0020 || c == 0x00A0;
}

bool isAnySpace(char16_t c) {
    return isEcmaSpace(c) || QChar::isSpace(c) || c == 0x0085;
}

// 0x2009 gives "U+2009" and 0xA0 is padded to "U+00A0"; toUpper is there because arg writes hex
// letters in lower case.
QString codePoint(char16_t c) {
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

// The run of the text around `offset` that contains no agreed space.
QString wordAround(const QString& text, qsizetype offset) {
    // The unit at `offset` is taken untested, so an odd space there stays in the word.
    qsizetype begin = offset;
    while (begin > 0 && !isAgreedSpace(text.at(begin - 1).unicode())) --begin;
    qsizetype end = offset + 1;
    while (end < text.size() && !isAgreedSpace(text.at(end).unicode())) ++end;
    return text.mid(begin, end - begin);
}

bool isKnown(const QList<KnownSpacing>& known, qint64 surah, qint64 ayah, char16_t c) {
    for (const KnownSpacing& k : known)
        if (k.surah == surah && k.ayah == ayah && k.character == c) return true;
    return false;
}

}  // namespace

bool isDisagreeingSpace(char16_t c) {
    return isAnySpace(c) && !isAgreedSpace(c);
}

QList<KnownSpacing> knownSpacingCases() {
    return {{2, 72, 0x2009}};
}

QString SpacingChange::describe() const {
    return QStringLiteral("%1:%2 removed %3 at offset %4 inside the word %5 (now %6)")
        .arg(surah)
        .arg(ayah)
        .arg(codePoint(character))
        .arg(offset)
        .arg(wordBefore, wordAfter);
}

SpacingResult fixVerseSpacing(QList<InputVerse>& verses, const QList<KnownSpacing>& known) {
    // Every verse is checked before any is changed, so a failure leaves the input as it was.
    SpacingResult result;
    QList<qsizetype> changedVerses;
    for (qsizetype i = 0; i < verses.size(); ++i) {
        const InputVerse& v = verses[i];
        bool changed = false;
        for (qsizetype at = 0; at < v.text.size(); ++at) {
            const char16_t c = v.text.at(at).unicode();
            if (!isDisagreeingSpace(c)) continue;
            // Both neighbours must exist and be no space of any kind, so a known space at either
            // end of the text, or beside another space, still throws.
            const bool inWord = at > 0 && at + 1 < v.text.size() && !isAnySpace(v.text.at(at - 1).unicode()) &&
                                !isAnySpace(v.text.at(at + 1).unicode());
            if (!isKnown(known, v.surah, v.number, c) || !inWord)
                throw FormatError(QStringLiteral("verse %1:%2: %3 at offset %4 (in \"%5\") splits words differently "
                                                 "for different rules; it is not a known case, so the data must be "
                                                 "looked at before it is built")
                                      .arg(v.surah)
                                      .arg(v.number)
                                      .arg(codePoint(c))
                                      .arg(at)
                                      .arg(wordAround(v.text, at)));
            SpacingChange change{v.surah, v.number, c, at, wordAround(v.text, at), {}};
            // remove() drops each occurrence of `c` in the word: with two thin spaces in one word,
            // both changes carry the same wordBefore and wordAfter and differ in offset.
            change.wordAfter = change.wordBefore;
            change.wordAfter.remove(QChar(c));
            result.changes.append(change);
            changed = true;
        }
        if (changed) changedVerses.append(i);
    }
    for (qsizetype i : changedVerses) {
        QString& text = verses[i].text;
        QString cleaned;
        cleaned.reserve(text.size());
        for (const QChar c : text)
            if (!isDisagreeingSpace(c.unicode())) cleaned.append(c);
        text = cleaned;
    }
    for (const KnownSpacing& k : known) {
        bool used = false;
        for (const SpacingChange& c : result.changes)
            used = used || (c.surah == k.surah && c.ayah == k.ayah && c.character == k.character);
        // One match is enough, however many removals the entry accounts for.
        if (!used) result.unused.append(k);
    }
    return result;
}

}  // namespace norvex::content_builder
