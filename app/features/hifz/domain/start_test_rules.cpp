/*
 * Reads the number typed into the start-test form: startTestNumber brings both digit sets to
 * ASCII, parses the result and checks it against the bound from startTestMaximum, while
 * startTestCharacterAllowed admits the same two digit ranges.
 */
#include "features/hifz/domain/start_test_rules.h"

namespace norvex {

namespace {
constexpr char16_t kArabicIndicZero = u'\u0660';
constexpr char16_t kArabicIndicNine = u'\u0669';
}  // namespace

qint64 startTestMaximum(HifzUnitKind kind, MushafEdition edition) {
    switch (kind) {
        case HifzUnitKind::surah:
            return 114;
        case HifzUnitKind::quarter:
            return 240;
        case HifzUnitKind::page:
            return edition == MushafEdition::shamarly ? 522 : 604;
    }
    // Reached only by a value outside the enumerators; with a maximum of 0, startTestNumber
    // refuses any number.
    return 0;
}

std::optional<qint64> startTestNumber(const QString& text, HifzUnitKind kind, MushafEdition edition) {
    QString ascii = text.trimmed();
    for (QChar& c : ascii)
        if (c.unicode() >= kArabicIndicZero && c.unicode() <= kArabicIndicNine)
            c = QChar(u'0' + (c.unicode() - kArabicIndicZero));
    bool ok = false;
    // Fails on anything but an optionally signed run of ASCII digits, and on an overflow.
    const qint64 number = ascii.toLongLong(&ok, 10);
    if (!ok || number < 1 || number > startTestMaximum(kind, edition)) return std::nullopt;
    return number;
}

bool startTestCharacterAllowed(QChar c) {
    return (c >= u'0' && c <= u'9') || (c.unicode() >= kArabicIndicZero && c.unicode() <= kArabicIndicNine);
}

}  // namespace norvex
