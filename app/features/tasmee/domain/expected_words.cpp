/*
 * Turns verse texts into one flat list of expected words. Each display text is split into words,
 * which are paired by position with the pages of the verse's word boxes; each kept word is then
 * normalised and, where it is a group of opening letters, given the spelled-out form as an
 * alternative.
 */
#include "features/tasmee/domain/expected_words.h"

#include "features/search/domain/arabic_normalizer.h"
#include "features/tasmee/domain/tasmee_normalizer.h"

#include <QHash>
#include <QSet>

namespace norvex {

namespace {

bool isWordBreak(char16_t c) {
    return isEcmaSpace(c) || c == 0x00A0;
}

// The combining marks from U+064B, the digits from U+0660 and the signs from U+06D4 lie outside
// both ranges, so a part made only of those is no word. The tatweel, U+0640, lies inside and
// counts.
bool isLetter(char16_t c) {
    return (c >= 0x0621 && c <= 0x064A) || (c >= 0x0671 && c <= 0x06D3);
}

bool hasLetter(QStringView part) {
    for (const QChar c : part)
        if (isLetter(c.unicode())) return true;
    return false;
}

// The normalised groups of letters that open surahs, read letter by letter.
const QSet<QString>& openingLetters() {
    static const QSet<QString> groups{
        QStringLiteral(u"الم"),   QStringLiteral(u"المص"), QStringLiteral(u"الر"), QStringLiteral(u"المر"),
        QStringLiteral(u"كهيعص"), QStringLiteral(u"طه"),   QStringLiteral(u"طسم"), QStringLiteral(u"طس"),
        QStringLiteral(u"يس"),    QStringLiteral(u"ص"),    QStringLiteral(u"حم"),  QStringLiteral(u"عسق"),
        QStringLiteral(u"ق"),     QStringLiteral(u"ن"),
    };
    return groups;
}

// Each letter used in openingLetters needs an entry here: value() gives an empty string for a
// missing one, and the spelled form would silently lack that name.
const QHash<QChar, QString>& letterNames() {
    static const QHash<QChar, QString> names{
        {u'ا', QStringLiteral(u"الف")}, {u'ل', QStringLiteral(u"لام")}, {u'م', QStringLiteral(u"ميم")},
        {u'ص', QStringLiteral(u"صاد")}, {u'ر', QStringLiteral(u"را")},  {u'ك', QStringLiteral(u"كاف")},
        {u'ه', QStringLiteral(u"ها")},  {u'ي', QStringLiteral(u"يا")},  {u'ع', QStringLiteral(u"عين")},
        {u'ط', QStringLiteral(u"طا")},  {u'س', QStringLiteral(u"سين")}, {u'ح', QStringLiteral(u"حا")},
        {u'ق', QStringLiteral(u"قاف")}, {u'ن', QStringLiteral(u"نون")},
    };
    return names;
}

}  // namespace

QString ExpectedWord::toText() const {
    return QStringLiteral("ExpectedWord(%1:%2:%3 %4)").arg(surah).arg(ayah).arg(wordNumber).arg(text);
}

QStringList splitExpectedWords(const QString& displayText) {
    QStringList words;
    const qsizetype n = displayText.size();
    qsizetype start = 0;
    // Runs one step past the end so that the last word is closed like the others. Two breaks in a
    // row give an empty part, which is dropped.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && !isWordBreak(displayText.at(i).unicode())) continue;
        const QStringView part = QStringView(displayText).mid(start, i - start);
        if (!part.isEmpty() && hasLetter(part)) words.append(part.toString());
        start = i + 1;
    }
    return words;
}

QStringList spelledLetterForms(const QString& normalized, qint64 ayah, qint64 wordNumber) {
    // Verse 2 counts because of surah 42, whose second verse is a group of its own.
    if (wordNumber != 1 || (ayah != 1 && ayah != 2) || !openingLetters().contains(normalized)) return {};
    QStringList names;
    for (const QChar letter : normalized) names.append(letterNames().value(letter));
    return {joinNormalized(names)};
}

QList<ExpectedWord> buildExpectedWords(const RecitationRange& range, const QList<VerseSource>& sources) {
    QList<ExpectedWord> words;
    const PageRange* pages = range.as<PageRange>();
    for (const VerseSource& source : sources) {
        // Sources outside the range are passed over before the count check, so a mismatch in one
        // of them does not fail the call.
        if (!range.contains(source.entry)) continue;
        const QStringList tokens = splitExpectedWords(source.displayText);
        // The whole verse is checked even if a page range keeps only some of its words, since
        // pairing by position needs equal counts.
        if (tokens.size() != source.pages.size())
            throw StateError(QStringLiteral("%1:%2 has %3 words and %4 word pages")
                                 .arg(source.entry.surah)
                                 .arg(source.entry.number)
                                 .arg(tokens.size())
                                 .arg(source.pages.size()));
        for (qsizetype j = 0; j < tokens.size(); ++j) {
            const qint64 page = source.pages.at(j);
            if (pages && (page < pages->from || page > pages->to)) continue;
            ExpectedWord word;
            // Counts kept words only, while wordNumber counts the whole verse: a page that opens
            // with a verse's fourth word gives index 0 and wordNumber 4.
            word.index = words.size();
            word.verseId = source.entry.id;
            word.surah = source.entry.surah;
            word.ayah = source.entry.number;
            word.wordNumber = j + 1;
            word.page = page;
            word.text = tokens.at(j);
            word.normalized = normalizeForTasmee(word.text);
            word.alternatives = spelledLetterForms(word.normalized, word.ayah, word.wordNumber);
            // Refers to the full verse, so a page range that ends inside a verse has no such word
            // for it.
            word.lastInVerse = j + 1 == tokens.size();
            // In surah 1 the basmala is itself verse 1, and surah 9 has none.
            word.basmalaBefore = word.ayah == 1 && j == 0 && word.surah != 1 && word.surah != 9;
            words.append(std::move(word));
        }
    }
    return words;
}

}  // namespace norvex
