/*
 * Splits a verse's display text into words and end marker, and strips the basmala from its full
 * and search texts.
 */
#include "core/db/content/content_tables.h"

namespace norvex {
namespace {

bool isSeparator(QChar c) {
    return c == QChar(0x0020) || c == QChar(0x00A0);
}

}  // namespace

qsizetype AyahRow::markerIndex() const {
    for (qsizetype i = displayText.size() - 1; i >= 0; --i)
        if (isSeparator(displayText[i])) return i;
    return -1;
}

QString AyahRow::textWithoutMarker() const {
    const qsizetype index = markerIndex();
    return index < 0 ? QString() : displayText.left(index);
}

QString AyahRow::verseMarker() const {
    // Without a separator the index is -1, so the cut starts at 0 and keeps everything.
    return displayText.mid(markerIndex() + 1);
}

QStringList AyahRow::displayWords() const {
    const QString words = textWithoutMarker();
    QStringList result;
    qsizetype start = 0;
    // Runs one step past the end so that the last word is added too. "a b 1" loses its marker to
    // become "a b", which gives "a" and "b".
    for (qsizetype i = 0; i <= words.size(); ++i) {
        if (i < words.size() && !isSeparator(words[i])) continue;
        const QString piece = words.mid(start, i - start);
        if (!piece.isEmpty() && piece != QString(QChar(0x06DE))) result.append(piece);
        start = i + 1;
    }
    return result;
}

QString AyahRow::textWithoutBasmala() const {
    if (number == 1 && basmalaPrefix > 0 && basmalaPrefix < verseText.size()) return verseText.mid(basmalaPrefix);
    return verseText;
}

QString AyahRow::ownLetters() const {
    QString letters = textSearch;
    // A prefix as long as the text is allowed here and leaves nothing; the verse number plays no
    // part.
    if (searchBasmalaPrefix > 0 && searchBasmalaPrefix <= letters.size()) letters = letters.mid(searchBasmalaPrefix);
    QString result;
    result.reserve(letters.size());
    for (const QChar c : letters)
        if (!c.isSpace()) result.append(c);
    return result;
}

}  // namespace norvex
