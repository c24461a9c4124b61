/*
 * Interprets what is typed in the index and lays out its lists. A search text can be read as a
 * verse, a page number or a name key; surahTabEntries uses the name key to filter surahs through
 * surahMatches and, when the key is empty, adds juz dividers placed by juzOf. The remaining
 * functions pick an edition's page columns and compute heights, the opening scroll offset and the
 * current number.
 */
#include "features/mushaf/domain/index_query.h"

#include "features/mushaf/data/riwaya_data.h"

#include <QRegularExpression>

#include <algorithm>

namespace norvex {

namespace {

QString withAsciiDigits(QStringView text) {
    QString out = text.toString();
    for (QChar& c : out)
        if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669) c = QChar(u'0' + (c.unicode() - 0x0660));
    return out;
}

bool isRemovedMark(char16_t c) {
    return (c >= 0x064B && c <= 0x0652) || c == 0x0670 || c == 0x0640;
}

}  // namespace

std::optional<VerseQuery> parseVerseQuery(QStringView text) {
    // Without Unicode properties `\d` and `\s` stay ASCII: Persian digits never match, while
    // Arabic-Indic ones were converted first.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,3})\\s*[:\uFF1A.\\s]\\s*(\\d{1,3})\\s*$"));
    const QRegularExpressionMatch m = pattern.match(withAsciiDigits(text));
    if (!m.hasMatch()) return std::nullopt;
    // Three digits at most cannot overflow. The numbers are not checked against real verses, so
    // "999:0" gives surah 999, ayah 0.
    return VerseQuery{m.captured(1).toLongLong(), m.captured(2).toLongLong()};
}

std::optional<qint64> indexPageNumber(QStringView text) {
    const QString digits = withAsciiDigits(text.trimmed());
    if (digits.isEmpty()) return std::nullopt;
    // A decimal integer: an optional sign and ASCII digits only (no blanks, no hex, no point).
    qsizetype i = (digits[0] == u'-' || digits[0] == u'+') ? 1 : 0;
    if (i == digits.size()) return std::nullopt;
    for (qsizetype k = i; k < digits.size(); ++k)
        if (digits[k] < u'0' || digits[k] > u'9') return std::nullopt;
    bool ok = false;
    // Digits alone can still exceed 64 bits; `ok` turns that into none. The sign is kept and no
    // page range applies, so "-5" gives -5.
    const qint64 value = digits.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Names and search text must both go through this folding, or a query typed with a bare alif would
// miss a name written with a hamza. Digits stay as typed.
QString normalizeIndexQuery(QStringView text) {
    const QStringView trimmed = text.trimmed();
    QString out;
    out.reserve(trimmed.size());
    for (const QChar ch : trimmed) {
        const char16_t c = ch.unicode();
        if (isRemovedMark(c)) continue;
        switch (c) {
            case u'\u0622':
            case u'\u0623':
            case u'\u0625':
            case u'\u0671':
                out.append(QChar(u'\u0627'));
                break;
            case u'\u0629':
                out.append(QChar(u'\u0647'));
                break;
            case u'\u0649':
                out.append(QChar(u'\u064A'));
                break;
            default:
                out.append(ch);
        }
    }
    return out.toLower();
}

// PageSpreads::of (page_spreads.cpp) holds the same two counts; change them together.
qint64 editionPageCount(MushafEdition edition) {
    return edition == MushafEdition::shamarly ? 522 : 604;
}

qint64 surahStartPageIn(const SurahRow& surah, MushafEdition edition) {
    switch (edition) {
        case MushafEdition::madina1405:
            return surah.startPage1405;
        case MushafEdition::shamarly:
            return surah.startPageShamarly;
        default:
            return surah.startPage;
    }
}

qint64 ayahPageIn(const AyahRow& ayah, MushafEdition edition) {
    switch (edition) {
        case MushafEdition::madina1405:
            return ayah.page1405;
        case MushafEdition::shamarly:
            return ayah.pageShamarly;
        default:
            return ayah.page;
    }
}

bool surahMatches(const SurahRow& surah, const QString& key) {
    if (key.isEmpty()) return true;
    return normalizeIndexQuery(surah.nameAr).contains(key) || normalizeIndexQuery(surah.nameEn).contains(key) ||
           QString::number(surah.id) == key;
}

qint64 juzOf(qint64 surah, const QList<AyahRow>& juzStarts) {
    qint64 juz = 1;
    for (qsizetype i = 0; i < juzStarts.size(); ++i) {
        const AyahRow& start = juzStarts[i];
        // The juz number is the position in the list plus one, so the list must run in juz order
        // from juz 1. With starts 1:1, 2:142, 2:253 and 3:93, surah 2 gives juz 1, as 2:142 comes
        // after its first verse, and surah 3 gives juz 3.
        if (start.surah < surah || (start.surah == surah && start.number <= 1)) juz = i + 1;
    }
    return juz;
}

QList<AyahRow> riwayaJuzStarts(const RiwayaData& riwaya) {
    QList<AyahRow> starts;
    // The test for i == 0 must stay first, as it keeps the look at verse i - 1 inside the list.
    for (qsizetype i = 0; i < riwaya.verses.size(); ++i)
        if (i == 0 || riwaya.verses[i].juz != riwaya.verses[i - 1].juz)
            starts.append(riwaya.ayahRowOf(riwaya.verses[i]));
    return starts;
}

SurahTabList surahTabEntries(const QList<SurahRow>& surahs, QStringView searchText,
                             const std::optional<QList<AyahRow>>& juzStarts, std::optional<qint64> currentSurah) {
    SurahTabList list;
    const QString key = normalizeIndexQuery(searchText);
    const bool plain = key.isEmpty();
    list.entries.reserve(surahs.size() + (plain ? 30 : 0));
    qint64 lastJuz = 0;
    for (qsizetype i = 0; i < surahs.size(); ++i) {
        const SurahRow& surah = surahs[i];
        if (!surahMatches(surah, key)) continue;
        if (plain && juzStarts) {
            const qint64 juz = juzOf(surah.id, *juzStarts);
            // lastJuz starts at 0 and juzOf gives at least 1, so the first surah gets a divider. A
            // juz in which no surah begins gets none: after juz 1 the next divider may be juz 3.
            if (juz != lastJuz) list.entries.append(SurahTabEntry{.juz = juz});
            lastJuz = juz;
        }
        // Taken after the divider and before the surah's own entry is appended, so the size is the
        // index that entry will get, dividers counted.
        if (plain && currentSurah && surah.id == *currentSurah) list.current = int(list.entries.size());
        list.entries.append(SurahTabEntry{.surahIndex = int(i)});
    }
    return list;
}

double juzDividerHeight(bool makhtuta) {
    return makhtuta ? 44 : 40;
}

double indexRowHeight(bool elderly) {
    return elderly ? 96 : 76;
}

double initialListOffset(int count, std::optional<int> current, const std::function<double(int)>& heightOf) {
    if (!current || *current < 3 || *current >= count) return 0;
    double offset = 0;
    // For current 5 and rows of 76 this adds entries 0, 1 and 2, giving 228, and entry 3 stands at
    // the top.
    for (int i = 0; i <= *current - 3; ++i) offset += heightOf(i);
    return offset;
}

std::optional<qint64> currentWithin(std::optional<qint64> value, qint64 count) {
    if (!value || *value < 1 || *value > count) return std::nullopt;
    return value;
}

}  // namespace norvex
