/*
 * Reduces a word to its bare letters and matches them against two patterns anchored at both ends,
 * so a longer word that merely contains the name does not count.
 */
#include "features/mushaf/domain/divine_names.h"

#include <QRegularExpression>

namespace norvex {
namespace {

QString lettersOf(const QString& word) {
    QString out;
    out.reserve(word.size());
    for (QChar c : word) {
        char16_t u = c.unicode();
        if (u == 0x0671)
            u = 0x0627;  // alif wasla
        else if (u == 0x06D2)
            u = 0x064A;  // yeh barree
        // Tatweel (0x0640) falls in the gap between the two ranges. Both folded letters lie
        // outside them, so folding must come first.
        if ((u >= 0x0621 && u <= 0x063A) || (u >= 0x0641 && u <= 0x064A)) out.append(QChar(u));
    }
    return out;
}

}  // namespace

bool isDivineName(const QString& word) {
    static const QRegularExpression allah(QStringLiteral(u"^[وف]?[بتل]?ا?لله(م)?$"));
    static const QRegularExpression rabb(QStringLiteral(u"^[وف]?رب(نا)?$"));
    const QString letters = lettersOf(word);
    return allah.match(letters).hasMatch() || rabb.match(letters).hasMatch();
}

}  // namespace norvex
