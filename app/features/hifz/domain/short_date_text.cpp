/*
 * Formats a day through ICU in three steps: the skeleton yields the locale's pattern, the pattern
 * opens a formatter, and the formatter writes the text. All steps share one status, checked after
 * each, and any failure falls back to the ISO date. An invalid date gives an empty string.
 */
#include "features/hifz/domain/short_date_text.h"

#include "l10n/app_localizations.h"

#include <unicode/udat.h>
#include <unicode/udatpg.h>
#include <unicode/ustring.h>

#include <memory>

namespace norvex {
namespace {

// Lets unique_ptr close the ICU handle on every return path, the early fallbacks included.
struct PatternGeneratorCloser {
    void operator()(UDateTimePatternGenerator* generator) const { udatpg_close(generator); }
};
struct DateFormatCloser {
    void operator()(UDateFormat* format) const { udat_close(format); }
};

}  // namespace

QString shortDateText(const AppLocalizations& l10n, const QDate& date) {
    if (!date.isValid()) return {};
    const QByteArray locale = l10n.localeName().toUtf8();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UDateTimePatternGenerator, PatternGeneratorCloser> generator(
        udatpg_open(locale.constData(), &status));
    if (U_FAILURE(status)) return date.toString(Qt::ISODate);
    static const char16_t skeleton[] = u"MMMEd";
    UChar pattern[64];
    // 5 is the length of the skeleton in UTF-16 units and must change with it. A pattern too long
    // for the buffer sets a failure status.
    const int32_t patternLength =
        udatpg_getBestPattern(generator.get(), reinterpret_cast<const UChar*>(skeleton), 5, pattern, 64, &status);
    if (U_FAILURE(status)) return date.toString(Qt::ISODate);
    // The date is a calendar day: format its noon in UTC so no zone can move it to another day.
    static const char16_t utc[] = u"UTC";
    std::unique_ptr<UDateFormat, DateFormatCloser> format(udat_open(UDAT_PATTERN, UDAT_PATTERN, locale.constData(),
                                                                    reinterpret_cast<const UChar*>(utc), 3, pattern,
                                                                    patternLength, &status));
    if (U_FAILURE(status)) return date.toString(Qt::ISODate);
    // UDate counts milliseconds since the epoch, in UTC like the formatter's zone.
    const UDate moment = static_cast<UDate>(QDateTime(date, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
    UChar text[128];
    // The length returned is valid only once the status is checked, since on overflow it exceeds
    // the buffer.
    const int32_t length = udat_format(format.get(), moment, text, 128, nullptr, &status);
    if (U_FAILURE(status)) return date.toString(Qt::ISODate);
    return QString(reinterpret_cast<const QChar*>(text), length);
}

}  // namespace norvex
