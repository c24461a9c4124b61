/*
 * Splits text at its first colon and reads both sides as unsigned ASCII decimals; surah and ayah
 * ranges play no part, so "0:999" yields a key.
 */
#include "core/quran/verse_key_text.h"

namespace norvex {

namespace {

std::optional<qint64> decimal(QStringView digits) {
    // Nine digits at most, leading zeros included, so the value cannot overflow.
    if (digits.isEmpty() || digits.size() > 9) return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

}  // namespace

std::optional<VerseKey> parseVerseKey(QStringView text) {
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0) return std::nullopt;
    const auto surah = decimal(text.left(colon));
    // A second colon lands in this half and fails as a non-digit: "2:255:3" gives nothing.
    const auto ayah = decimal(text.mid(colon + 1));
    if (!surah || !ayah) return std::nullopt;
    return VerseKey{*surah, *ayah};
}

}  // namespace norvex
