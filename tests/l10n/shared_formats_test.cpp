/*
 * Pins the exact English and Arabic texts that the shared formatters give for durations, signed
 * numbers, clock times and alert sounds. A table row holds one input with both expected texts, and
 * a loop runs it through the same formatter with each set of localizations. The unknown-zone test
 * has no table and checks English alone. The expectations do not stop at the first mismatch, so
 * the loops name the current row with SCOPED_TRACE.
 */
#include "l10n/shared_formats.h"

#include <gtest/gtest.h>

#include <limits>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

const AppLocalizations& arabicFormats() {
    return lookupAppLocalizations(AppLocale::ar);
}
const AppLocalizations& englishFormats() {
    return lookupAppLocalizations(AppLocale::en);
}

struct DurationCase {
    std::chrono::milliseconds duration;
    const char16_t* english;
    const char16_t* arabic;
};

TEST(SharedFormatsTest, InDurationCountsAStartedMinute) {
    // Milliseconds are cut to whole seconds first, and only then are seconds rounded up to
    // minutes: 60.5 s becomes 60 s and stays 1 min, while 61 s becomes 2 min. Hours are split off
    // after the rounding, so 59 min 1 s counts as 60 minutes and reads 1 h 0 min.
    const DurationCase cases[] = {
        {0ms, u"In 0 min", u"بعد ٠ دقيقة"},
        {999ms, u"In 0 min", u"بعد ٠ دقيقة"},  // less than a second left over does not count
        {59s, u"In 1 min", u"بعد ١ دقيقة"},
        {60s, u"In 1 min", u"بعد ١ دقيقة"},
        {60s + 500ms, u"In 1 min", u"بعد ١ دقيقة"},
        {61s, u"In 2 min", u"بعد ٢ دقيقة"},
        {59min + 1s, u"In 1 h 0 min", u"بعد ١ ساعة و ٠ دقيقة"},
        {60min, u"In 1 h 0 min", u"بعد ١ ساعة و ٠ دقيقة"},
        {3h + 5min + 1s, u"In 3 h 6 min", u"بعد ٣ ساعة و ٦ دقيقة"},
        {-61s, u"In 0 min", u"بعد ٠ دقيقة"},  // an event already past
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration.count());
        EXPECT_EQ(inDuration(englishFormats(), c.duration), QString::fromUtf16(c.english));
        EXPECT_EQ(inDuration(arabicFormats(), c.duration), QString::fromUtf16(c.arabic));
    }
}

struct SignedCase {
    qint64 value;
    const char16_t* english;
    const char16_t* arabic;
};

TEST(SharedFormatsTest, SignedNumberUsesTheTrueMinusSign) {
    // Zero carries no sign. The lowest qint64 has no positive counterpart in its type, so a
    // formatter that simply negated the value would overflow on the last row.
    const SignedCase cases[] = {
        {0, u"0", u"٠"},
        {7, u"+7", u"+٧"},
        {-5, u"\u22125", u"\u2212٥"},
        {-120, u"\u2212120", u"\u2212١٢٠"},
        {std::numeric_limits<qint64>::min(), u"\u22129223372036854775808", u"\u2212٩٢٢٣٣٧٢٠٣٦٨٥٤٧٧٥٨٠٨"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(signedNumber(englishFormats(), c.value), QString::fromUtf16(c.english));
        EXPECT_EQ(signedNumber(arabicFormats(), c.value), QString::fromUtf16(c.arabic));
    }
}

struct PlaceTimeCase {
    const char* utc;
    const char16_t* english;
    const char16_t* arabic;
};

TEST(SharedFormatsTest, PlaceTimeIsTheTwelveHourClockOfThePlace) {
    const QTimeZone riyadh("Asia/Riyadh");  // UTC+3, no daylight saving
    // Stops here if the system has no data for this zone, since the rows below all count on its
    // three-hour shift.
    ASSERT_TRUE(riyadh.isValid());
    // 21:05 UTC is 00:05 in Riyadh and must read 12:05 AM; 09:00 UTC is noon there, 12:00 PM.
    // Seconds are dropped, not rounded: 02:30:59 gives 5:30.
    const PlaceTimeCase cases[] = {
        {"2025-03-01T21:05:00Z", u"12:05 AM", u"١٢:٠٥ ص"}, {"2025-03-01T09:00:00Z", u"12:00 PM", u"١٢:٠٠ م"},
        {"2025-03-01T10:07:00Z", u"1:07 PM", u"١:٠٧ م"},   {"2025-03-01T02:30:59Z", u"5:30 AM", u"٥:٣٠ ص"},
        {"2025-03-01T20:59:00Z", u"11:59 PM", u"١١:٥٩ م"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utc);
        const QDateTime instant = QDateTime::fromString(QString::fromLatin1(c.utc), Qt::ISODate);
        EXPECT_EQ(placeTime(englishFormats(), instant, riyadh), QString::fromUtf16(c.english));
        EXPECT_EQ(placeTime(arabicFormats(), instant, riyadh), QString::fromUtf16(c.arabic));
    }
}

TEST(SharedFormatsTest, PlaceTimeOfAnUnknownZoneIsUtc) {
    const QDateTime instant = QDateTime::fromString(u"2025-03-01T00:05:00Z"_s, Qt::ISODate);
    EXPECT_EQ(placeTime(englishFormats(), instant, QTimeZone("Nowhere/Unknown")), u"12:05 AM"_s);
}

struct AlertCase {
    const char* name;
    std::optional<AlertSoundChoice> choice;
    const char16_t* english;
    const char16_t* arabic;
};

TEST(SharedFormatsTest, AlertSoundLabelListsWhatIsSet) {
    using Sound = AlertSoundChoice::Sound;
    using Length = AlertSoundChoice::Length;
    const AlertSoundChoice::MuezzinName muezzin{.arabic = u"المؤذن"_s, .english = u"The muezzin"_s};
    // The tone row sets a muezzin and a volume and still reads as a bare tone. For the adhan, a
    // length or volume that is set is shown in place of the plain word. 0.125 is exact in binary,
    // so 12.5 is a true half and must become 13, and a volume of 0.0 counts as set.
    const AlertCase cases[] = {
        {"no choice of its own", std::nullopt, u"General", u"حسب العام"},
        {"silent", AlertSoundChoice{.sound = Sound::silent}, u"Silent notification", u"إشعار صامت"},
        {"tone", AlertSoundChoice{.sound = Sound::tone, .muezzin = muezzin, .volume = 0.5}, u"Gentle tone",
         u"نغمة هادئة"},
        {"adhan alone", AlertSoundChoice{.sound = Sound::adhan}, u"Adhan", u"أذان"},
        {"adhan in full",
         AlertSoundChoice{.sound = Sound::adhan, .muezzin = muezzin, .length = Length::full, .volume = 0.8},
         u"The muezzin · The full adhan · 80٪", u"المؤذن • الأذان كاملًا • ٨٠٪"},
        {"adhan up to the call", AlertSoundChoice{.sound = Sound::adhan, .length = Length::upToPrayerCall},
         u"Up to «Hayya ala as-salah»", u"حتى «حي على الصلاة»"},
        {"volume rounds half up", AlertSoundChoice{.sound = Sound::adhan, .volume = 0.125}, u"13٪", u"١٣٪"},
        {"silent volume", AlertSoundChoice{.sound = Sound::adhan, .volume = 0.0}, u"0٪", u"٠٪"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(alertSoundLabel(englishFormats(), c.choice), QString::fromUtf16(c.english));
        EXPECT_EQ(alertSoundLabel(arabicFormats(), c.choice), QString::fromUtf16(c.arabic));
    }
}

}  // namespace
}  // namespace norvex
