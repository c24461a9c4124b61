#include "features/search/domain/arabic_normalizer.h"

namespace norvex {

namespace {

// Every code point that is dropped or folded lies in the Basic Multilingual Plane, outside the
// surrogate range, so walking UTF-16 code units treats a surrogate pair (or an unpaired
// surrogate) exactly as walking code points would: it is copied unchanged.
bool isDropped(char16_t c) {
    return (c >= 0x064B && c <= 0x065F)     // tanwin, short vowels, shadda, sukun, madda, hamza marks
           || c == 0x0670                   // superscript (dagger) alif: dropped, not made a full alif
           || (c >= 0x06D6 && c <= 0x06ED)  // small high ligatures, end of verse, rub el hizb, pause marks
           || c == 0x0640;                  // tatweel
}

char16_t folded(char16_t c) {
    switch (c) {
        case 0x0622:  // alif with madda
        case 0x0623:  // alif with hamza above
        case 0x0625:  // alif with hamza below
        case 0x0671:  // alif wasla
            return 0x0627;
        case 0x0624:  // waw with hamza
            return 0x0648;
        case 0x0626:  // ya with hamza
        case 0x0649:  // alif maqsura
            return 0x064A;
        case 0x0629:  // ta marbuta
            return 0x0647;
        default:
            return c;
    }
}

// Trimming also removes U+0085 (NEL), which the collapsing step leaves inside the text.
bool isTrimmed(char16_t c) {
    return isEcmaSpace(c) || c == 0x0085;
}

}  // namespace

bool isEcmaSpace(char16_t c) {
    return (c >= 0x0009 && c <= 0x000D) || c == 0x0020 || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

QString normalizeArabic(QStringView text) {
    // Marks go first and spaces are collapsed afterwards, so a pause sign standing alone between
    // two spaces leaves a single space.
    QString out;
    out.reserve(text.size());
    bool inSpace = false;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (isDropped(c)) continue;
        if (isEcmaSpace(c)) {
            if (!inSpace) out.append(QChar(u' '));
            inSpace = true;
            continue;
        }
        inSpace = false;
        out.append(QChar(folded(c)));
    }
    qsizetype begin = 0;
    qsizetype end = out.size();
    while (begin < end && isTrimmed(out.at(begin).unicode())) ++begin;
    while (end > begin && isTrimmed(out.at(end - 1).unicode())) --end;
    if (begin == 0 && end == out.size()) return out;
    return out.mid(begin, end - begin);
}

}  // namespace norvex
