/*
 * Converts router text to percent-escaped bytes and back. Encoding runs the text through
 * routeBytesOf and then escapes byte by byte; decoding turns the text into bytes first, resolves
 * the escapes on those bytes, and lets routeTextOf assemble code points at the end. The two byte
 * helpers must stay exact mirrors, surrogates included, or a text would not survive the round
 * trip.
 */
#include "core/router/percent_encoding.h"

#include <QByteArray>

namespace norvex {

namespace {

// Splits the code point into six-bit groups behind a lead byte: U+0627 becomes 0xD8 (0xC0 | 0x18)
// and 0xA7 (0x80 | 0x27).
void appendUtf8(QByteArray& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// UTF-8, with a lone surrogate written as its own code point (which strict UTF-8 refuses).
QByteArray routeBytesOf(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The bound check comes before the look at the next unit, and ++i consumes the low half so
        // that the loop does not write it again.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            appendUtf8(out, QChar::surrogateToUcs4(c, text[++i].unicode()));
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

// The length of the sequence a lead byte starts and the least code point it may carry (no
// overlong forms); 0 for a byte that starts none.
struct Lead {
    int length = 0;
    char32_t least = 0;
    char32_t bits = 0;
};

Lead leadOf(unsigned char b) {
    // 0xC0 and 0xC1 are left out because they could start only overlong forms.
    if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, char32_t(b & 0x1F)};
    if (b >= 0xE0 && b <= 0xEF) return {3, 0x800, char32_t(b & 0x0F)};
    if (b >= 0xF0 && b <= 0xF4) return {4, 0x10000, char32_t(b & 0x07)};
    return {};
}

QString routeTextOf(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out += QChar(b);
            ++i;
            continue;
        }
        const Lead lead = leadOf(b);
        char32_t c = lead.bits;
        int taken = lead.length > 0 ? 1 : 0;
        while (taken > 0 && taken < lead.length && i + taken < bytes.size() &&
               (static_cast<unsigned char>(bytes[i + taken]) & 0xC0) == 0x80) {
            c = (c << 6) | (static_cast<unsigned char>(bytes[i + taken]) & 0x3F);
            ++taken;
        }
        // The upper bound is still needed after leadOf, since F4 90 80 80 gives 0x110000. A bad
        // sequence gives up one byte only, so E2 41 reads as U+FFFD followed by "A".
        if (lead.length == 0 || taken < lead.length || c < lead.least || c > 0x10FFFF) {
            out += QChar(QChar::ReplacementCharacter);
            ++i;
            continue;
        }
        if (c > 0xFFFF) {
            out += QChar(QChar::highSurrogate(c));
            out += QChar(QChar::lowSurrogate(c));
        } else {
            out += QChar(char16_t(c));  // a surrogate's code point reads as that lone surrogate
        }
        i += lead.length;
    }
    return out;
}

}  // namespace

QString percentEncoded(QStringView text, QLatin1StringView kept) {
    static constexpr char hex[] = "0123456789ABCDEF";
    QString out;
    for (const char byte : routeBytesOf(text)) {
        const auto b = static_cast<unsigned char>(byte);
        const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                                b == '-' || b == '.' || b == '_' || b == '~';
        // Bytes from 0x80 up are parts of a sequence, not Latin-1 characters, so `kept` is not
        // asked about them.
        if (unreserved || (b < 0x80 && kept.contains(QLatin1Char(byte)))) {
            out += QLatin1Char(byte);
        } else {
            out += u'%';
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 0x0F]);
        }
    }
    return out;
}

QString percentDecoded(QStringView text) {
    return routeTextOf(QByteArray::fromPercentEncoding(routeBytesOf(text)));
}

}  // namespace norvex
