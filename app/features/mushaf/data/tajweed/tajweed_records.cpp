/*
 * Reads a page's tajweed text in either of its two forms. Both parsers cut the text with
 * recordsOf, read numbers with decimalInteger and check the rule with ruleOf, so an exception from
 * any of these abandons the whole text. Rectangle results can also be kept in a small process-wide
 * list ordered by last use, which has no lock.
 */
#include "features/mushaf/data/tajweed/tajweed_records.h"

#include "features/mushaf/domain/verse_polygons.h"

#include <QStringList>

#include <limits>
#include <utility>

namespace norvex {
namespace {

constexpr int kRectsCacheSize = 6;
constexpr qint64 kRuleCount = 18;

qint64 decimalInteger(QStringView field) {
    const QStringView s = field.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) negative = s[i++] == QLatin1Char('-');
    if (i == s.size()) throw FormatError(QStringLiteral("not a decimal integer in tajweed data: ") + field.toString());
    // Accumulated as a negative number, whose range holds the most negative 64-bit value.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    // For "12" this runs 0, -1, -12 and is negated at the end.
    qint64 value = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') {
            throw FormatError(QStringLiteral("not a decimal integer in tajweed data: ") + field.toString());
        }
        const int digit = c - u'0';
        // Tests before multiplying, since signed overflow is undefined. The division rounds
        // towards zero: with value -922337203685477580, digit 8 passes and lands exactly on the
        // lowest value, while digit 9 is refused.
        if (value < (lowest + digit) / 10) {
            throw FormatError(QStringLiteral("a decimal integer too large in tajweed data: ") + field.toString());
        }
        value = value * 10 - digit;
    }
    if (!negative) {
        // The lowest value has no positive counterpart in 64 bits, so 9223372036854775808 without
        // a minus fails here.
        if (value == lowest) {
            throw FormatError(QStringLiteral("a decimal integer too large in tajweed data: ") + field.toString());
        }
        value = -value;
    }
    return value;
}

TajweedRule ruleOf(qint64 number) {
    // The cast does not check its number, so the range test must come first; kRuleCount has to
    // grow with the enum.
    if (number < 0 || number >= kRuleCount) {
        throw FormatError(QStringLiteral("no tajweed rule numbered %1").arg(number));
    }
    return static_cast<TajweedRule>(number);
}

// The records of a text: split at ";", blank records left out.
QList<QStringView> recordsOf(const QString& text) {
    // The views point into `text`, which must outlive them.
    QList<QStringView> records;
    for (const QStringView record : QStringView(text).split(QLatin1Char(';'))) {
        if (!record.trimmed().isEmpty()) records.append(record);
    }
    return records;
}

QList<std::pair<QString, QList<TajweedRect>>>& rectsCache() {
    static QList<std::pair<QString, QList<TajweedRect>>> cache;
    return cache;
}

}  // namespace

QList<TajweedRect> parseTajweedRects(const QString& text) {
    QList<TajweedRect> rects;
    for (const QStringView record : recordsOf(text)) {
        const QList<QStringView> fields = record.split(QLatin1Char(','));
        qint64 n[5] = {};
        qsizetype k = 0;
        // Fields past the fifth are still parsed though not stored: a malformed one fails the text
        // even in a record that its length would skip. The rule's range is checked after the
        // length, so a skipped record may hold any rule number.
        for (const QStringView field : fields) {
            const qint64 value = decimalInteger(field);
            if (k < 5) n[k] = value;
            ++k;
        }
        if (k != 5) continue;
        rects.append({ruleOf(n[0]), QRectF(QPointF(double(n[1]), double(n[2])), QPointF(double(n[3]), double(n[4])))});
    }
    return rects;
}

QList<TajweedRect> cachedTajweedRects(const QString& text) {
    auto& cache = rectsCache();
    for (qsizetype i = 0; i < cache.size(); ++i) {
        if (cache[i].first == text) {
            // A hit moves to the end, which leaves the entry unused for longest at the front,
            // where eviction takes it.
            cache.move(i, cache.size() - 1);
            return cache.last().second;
        }
    }
    QList<TajweedRect> rects = parseTajweedRects(text);
    cache.append({text, rects});
    while (cache.size() > kRectsCacheSize) cache.removeFirst();
    return rects;
}

QList<TajweedContourRecord> parseTajweedContours(const QString& text) {
    QList<TajweedContourRecord> records;
    for (const QStringView record : recordsOf(text)) {
        const QList<QStringView> fields = record.split(QLatin1Char(','));
        if (fields.size() < 2) continue;
        TajweedContourRecord r;
        r.rule = ruleOf(decimalInteger(fields[0]));
        r.contour = decimalInteger(fields[1]);
        // With three fields, or five and more, the extra ones are ignored without being parsed,
        // and the record covers the whole sub-path.
        if (fields.size() == 4) {
            r.x0 = parseDecimal(fields[2].toString());
            r.x1 = parseDecimal(fields[3].toString());
        }
        records.append(r);
    }
    return records;
}

namespace tajweed_testing {

QStringList cachedRectTexts() {
    QStringList texts;
    for (const auto& entry : rectsCache()) texts.append(entry.first);
    return texts;
}

void resetRectsCache() {
    rectsCache().clear();
}

}  // namespace tajweed_testing

}  // namespace norvex
