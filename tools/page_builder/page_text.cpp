/*
 * Turns the ayah table into typesetting input and refuses data that is inconsistent. readPageText
 * streams the rows, passes each through pageVerse and files the result under its page; checks that
 * need the whole text run after the query. pageVerse relies on AyahRow for the marker and the
 * expected words, and throws when its own split counts differently.
 */
#include "page_builder/page_text.h"

#include "core/db/content/content_tables.h"
#include "core/errors/errors.h"

namespace norvex::page_builder {

// Shifts each decimal digit to the block at U+0660, so 12 becomes U+0661 U+0662. n must not be
// negative, as a minus sign would be shifted like a digit.
QString arabicIndicDigits(qint64 n) {
    QString digits = QString::number(n);
    for (QChar& c : digits) c = QChar(0x0660 + (c.unicode() - '0'));
    return digits;
}

PageVerse pageVerse(qint64 surah, qint64 number, qint64 page, const QString& displayText) {
    AyahRow row;
    row.surah = surah;
    row.number = number;
    row.displayText = displayText;
    const QString where = QStringLiteral("verse %1:%2").arg(surah).arg(number);
    if (row.markerIndex() <= 0 || row.verseMarker() != arabicIndicDigits(number))
        throw FormatError(where + QStringLiteral(": display_text does not end with a space and the verse number"));
    PageVerse verse{surah, number, page, {}, row.verseMarker()};
    // The same split as AyahRow::displayWords, keeping the hizb-quarter sign as a piece of
    // ink that is no word.
    const QStringList words = row.displayWords();
    const QString text = row.textWithoutMarker();
    int word = 0;
    qsizetype start = 0;
    // Runs one step past the end so that the last piece, which has no space after it, is taken as
    // well. Doubled spaces give empty pieces, which are skipped.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != QChar(0x20) && text[i] != QChar(0xA0)) continue;
        const QString piece = text.mid(start, i - start);
        start = i + 1;
        if (piece.isEmpty()) continue;
        const bool sign = piece == QString(QChar(0x06DE));
        // The sign does not advance the count: a word, the sign and a word are numbered 1, 0, 2.
        verse.pieces.append({piece, sign ? 0 : ++word});
    }
    if (word != words.size() || word == 0)
        throw FormatError(where + QStringLiteral(": its words cannot be told apart"));
    return verse;
}

PageText readPageText(sql::SqliteConnection& db) {
    PageText text;
    text.pages.resize(kPageCount);
    db.forEachRow(
        QStringLiteral("SELECT surah, number, page, display_text FROM ayah ORDER BY id"), {},
        [&](sql::SqliteStatement& s) {
            const qint64 surah = s.columnInt64(0), number = s.columnInt64(1), page = s.columnInt64(2);
            if (page < 1 || page > kPageCount)
                throw FormatError(QStringLiteral("verse %1:%2 has no page of the 604").arg(surah).arg(number));
            const PageVerse verse = pageVerse(surah, number, page, s.columnText(3));
            if (surah == 1 && number == 1) {
                AyahRow row;
                row.displayText = s.columnText(3);
                text.basmala = row.textWithoutMarker();
            }
            QList<PageVerse>& list = text.pages[page - 1];
            // Equal numbers are refused as well, so a verse listed twice on a page fails here.
            if (!list.isEmpty() &&
                (list.last().surah > surah || (list.last().surah == surah && list.last().number >= number)))
                throw FormatError(QStringLiteral("verse %1:%2 is out of reading order").arg(surah).arg(number));
            list.append(verse);
        });
    for (int p = 0; p < kPageCount; ++p)
        if (text.pages[p].isEmpty()) throw FormatError(QStringLiteral("page %1 has no verses").arg(p + 1));
    // Only neighbouring verses within a page were compared above; this covers the page breaks. It
    // must follow the check for empty pages, since first() and last() need a verse.
    for (int p = 1; p < kPageCount; ++p) {
        const PageVerse& last = text.pages[p - 1].last();
        const PageVerse& first = text.pages[p].first();
        if (first.surah < last.surah || (first.surah == last.surah && first.number <= last.number))
            throw FormatError(QStringLiteral("page %1 does not follow page %2 in reading order").arg(p + 1).arg(p));
    }
    if (text.basmala.isEmpty()) throw FormatError(QStringLiteral("verse 1:1 (the basmala) is missing"));
    return text;
}

}  // namespace norvex::page_builder
