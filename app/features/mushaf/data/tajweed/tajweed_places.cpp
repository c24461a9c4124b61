/*
 * Turns rows and settings into what the rule page shows. A place query's rows pass through
 * tajweedPlaceOf, which copies the verse and page columns and has parseTajweedLetters split the
 * letters text into marks; decimalOf checks each number and throws for a bad one. The colour
 * lookup is separate and combines the hue settings with the dark flag of the widget's look.
 */
#include "features/mushaf/data/tajweed/tajweed_places.h"

#include "core/errors/errors.h"
#include "core/settings/settings_controller.h"
#include "features/mushaf/domain/tajweed_hue.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_swatch.h"

namespace norvex {

namespace {

// A decimal integer: an optional minus and ASCII digits, within 64 bits (an overflow fails
// rather than wrapping).
qint64 decimalOf(const QString& text, const QString& item) {
    const qsizetype from = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // A lone "-", an empty text and a leading "+" all leave `digits` false, so toLongLong sees
    // nothing but an optional minus and ASCII digits, and its `ok` is left to report overflow.
    bool digits = text.size() > from;
    for (qsizetype i = from; digits && i < text.size(); ++i) digits = text[i] >= u'0' && text[i] <= u'9';
    bool ok = false;
    const qint64 value = digits ? text.toLongLong(&ok, 10) : 0;
    if (!ok) throw FormatError(QStringLiteral("tajweed letters: \"%1\" is not word:letter:part").arg(item));
    return value;
}

}  // namespace

QList<TajweedLetterMark> parseTajweedLetters(const QString& text) {
    QList<TajweedLetterMark> marks;
    for (const QString& item : text.split(QLatin1Char(' '))) {
        const QStringList parts = item.split(QLatin1Char(':'));
        // An empty letters text splits into one empty item, which has one part and falls out here,
        // so it gives no marks instead of failing.
        if (parts.size() != 3) continue;
        marks.append({decimalOf(parts[0], item), decimalOf(parts[1], item), parts[2] == QLatin1String("marks")});
    }
    return marks;
}

TajweedPlace tajweedPlaceOf(const content::TajweedPlace& row) {
    return {row.surah,    row.ayah,     row.text,        parseTajweedLetters(row.letters),
            row.page1441, row.page1405, row.pageShamarly};
}

QFuture<QList<TajweedPlace>> tajweedPlacesOf(const ContentDatabase& db, const QString& ruleKey) {
    // Parsed where the rows arrive: a failure lands in the provider's future.
    return content::tajweedPlaces(db, ruleKey).then([](const QList<content::TajweedPlace>& rows) {
        QList<TajweedPlace> places;
        places.reserve(rows.size());
        for (const content::TajweedPlace& row : rows) places.append(tajweedPlaceOf(row));
        return places;
    });
}

std::optional<QColor> tajweedRuleColor(const QWidget* widget, ProviderContainer& container, TajweedRule rule) {
    return tajweedRuleColour(rule, container.read(settingsProvider).state().tajweedHues,
                             tajweedModeLookAt(widget).dark);
}

}  // namespace norvex
