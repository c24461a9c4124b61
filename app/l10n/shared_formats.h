#pragma once

// Language-dependent texts that several features share: the time of day at a place, signed
// numbers, whole percentages, calendar days, the label of a prayer's alert sound, and the time
// until an event.

#include "l10n/app_localizations.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimeZone>

#include <chrono>
#include <optional>
#include <string_view>

namespace norvex {

// Between the facts of one line ("آياتها ٢٨٦ • مدنية"): beside Arabic-Indic digits a middle dot
// reads as the digit zero, so the Arabic line takes the wider bullet. The kit's meta texts draw a
// star in place of either.
inline constexpr BilingualText factSeparator{.ar = u" • ", .en = u" · "};

// The instant on the 12-hour clock in `zone` ("12:05 AM", "٣:٠٧ م"). An invalid zone reads as
// UTC, as a place whose zone name is unknown does.
QString placeTime(const AppLocalizations& l10n, const QDateTime& instant, const QTimeZone& zone);

// A minute of the day (0..1439; others are taken modulo a day) on the same 12-hour clock:
// 1200 gives "8:00 PM" / "٨:٠٠ م".
QString timeOfDayText(const AppLocalizations& l10n, int minuteOfDay);

// "+3", "0", "−5" (U+2212), in the digits of the language.
QString signedNumber(const AppLocalizations& l10n, qint64 value);

// "42%" or "٤٢٪": a whole percentage with the digits and sign of the language.
QString percentText(qint64 percent, const AppLocalizations& l10n);

// A calendar day in the locale's best pattern for the ICU date `skeleton` ("MMMEd",
// "MMMMEEEEd", ...) in the interface language: the one routine behind every date text below.
// An invalid day gives an empty text; the ISO form stands in when ICU cannot give a pattern.
QString skeletonDateText(const AppLocalizations& l10n, const QDate& date, std::u16string_view skeleton);
// `text` with every digit (of any of the scripts a formatter reads) written again through the
// interface's NumberFormatter, so a text from elsewhere shows the interface digits.
QString withInterfaceDigits(const AppLocalizations& l10n, QStringView text);

// A calendar day in the locale's "MMMEd" form ("Thu, Mar 14": abbreviated weekday, abbreviated
// month and day) and in its "yMMMd" form ("Mar 14, 2024"), in the interface language. An
// invalid day gives an empty text.
QString shortDateText(const AppLocalizations& l10n, const QDate& date);
QString longDateText(const AppLocalizations& l10n, const QDate& date);
// The month and year of a day ("yMMMM": "March 2024") and the full date ("yMMMMEEEEd":
// "Sunday, March 10, 2024"), in the interface language. An invalid day gives an empty text.
QString monthYearText(const AppLocalizations& l10n, const QDate& date);
QString fullDateText(const AppLocalizations& l10n, const QDate& date);
// The seven narrow weekday names of the interface language, Monday first ("M" … "S").
QStringList narrowWeekdayNames(const AppLocalizations& l10n);

// A moment as the locale writes the abbreviated month, day and year with the hour and minute
// ("Mar 14, 2024, 3:07 PM"), in the moment's own zone (local time for a local one), in the
// interface language. An invalid moment gives an empty text.
QString dateTimeText(const AppLocalizations& l10n, const QDateTime& moment);

// "In 1 h 5 min" / "بعد ١ ساعة و ٥ دقيقة": whole minutes, a started minute counted in full. A
// time already past reads as no time left.
QString inDuration(const AppLocalizations& l10n, std::chrono::milliseconds duration);

// What a prayer's own alert choice holds, as far as its label needs it. The prayer feature
// fills it from the prayer's choice and the adhan catalogue.
struct AlertSoundChoice {
    enum class Sound { silent, tone, adhan };
    enum class Length { full, upToPrayerCall };
    struct MuezzinName {
        QString arabic;
        QString english;
        bool operator==(const MuezzinName&) const = default;
    };

    Sound sound = Sound::adhan;
    std::optional<MuezzinName> muezzin{};  // none: no muezzin set, or one the catalogue does not know
    std::optional<Length> length{};
    std::optional<double> volume{};  // 0..1

    bool operator==(const AlertSoundChoice&) const = default;
};

// The name of an alert sound: "Silent notification", "Gentle tone", "Adhan".
QString alertSoundName(const AppLocalizations& l10n, AlertSoundChoice::Sound sound);

// The label of a prayer's alert: "General" without a choice of its own; the sound's name for
// the silent notification and the tone; for the adhan its muezzin, length and volume as far as
// they are set, joined with " · ", or just "Adhan" when none is.
QString alertSoundLabel(const AppLocalizations& l10n, const std::optional<AlertSoundChoice>& choice);

// A reminder's time of day as the interface locale writes times: on the 24-hour clock ("06:05",
// "١٧:٣٠") when that locale's time format uses "H", else as placeTime does ("6:05 AM"), in the
// digits of the language. The form taking a widget uses the widget's language and locale.
QString reminderTimeText(const AppLocalizations& l10n, const QTime& time, const QLocale& locale);
QString reminderTimeText(const QTime& time, const QWidget& context);

// A reminder time stored as minutes after midnight (taken modulo a day), as reminderTimeText
// writes it: on the 24-hour clock when `locale` (the system's, unless given) writes times so.
QString formatReminderTime(const AppLocalizations& l10n, int minutes, const QLocale& locale = QLocale::system());

}  // namespace norvex
