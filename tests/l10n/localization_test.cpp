/*
 * Pins down the Arabic and English texts and the ways to reach them: by locale enum, by locale
 * string, or from the locale of a widget. Most of the work is a table that runs counted messages
 * through the Arabic plural forms and the English ones. A counted message usually takes the number
 * twice, once as an integer that selects the form and once as ready-made text that is printed. The
 * table test makes that text with the number formatter of the language under test. Later tests
 * pass the text by hand to show which of the two a message really uses.
 */
#include "l10n/app_localizations.h"

#include "core/errors/errors.h"

#include <QLocale>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

// Both helpers pass on the reference that the lookup returns, so no text object is copied.
const AppLocalizations& arabicLocalization() {
    return lookupAppLocalizations(AppLocale::ar);
}
const AppLocalizations& englishLocalization() {
    return lookupAppLocalizations(AppLocale::en);
}

TEST(LocalizationTest, LookupGivesTheTextObjectOfTheLanguage) {
    // Region, encoding and letter case do not affect the lookup: "EN_us.UTF-8" reaches the same
    // language as "en", and localeName gives the bare code.
    const std::pair<const char*, const char*> cases[] = {
        {"ar", "ar"}, {"ar-SA", "ar"}, {"en", "en"}, {"en-GB", "en"}, {"EN_us.UTF-8", "en"}};
    for (const auto& [locale, name] : cases) {
        SCOPED_TRACE(locale);
        const AppLocalizations& l10n = lookupAppLocalizations(QString::fromLatin1(locale));
        EXPECT_EQ(l10n.localeName(), QString::fromLatin1(name));
        // Ties the flag to the name, so this one line expects true for the English rows and false
        // for the Arabic ones.
        EXPECT_EQ(l10n.isEnglish(), l10n.localeName() == u"en");
    }
}

// Unlike locale resolution, a lookup by string does not fall back to Arabic. The caller must
// resolve to a supported language first or be ready for a StateError.
TEST(LocalizationTest, LookupOfAnotherLanguageIsAFault) {
    for (const char* locale : {"fr", "iw", "he", ""}) {
        SCOPED_TRACE(locale);
        try {
            lookupAppLocalizations(QString::fromLatin1(locale));
            // Reached when the lookup returns normally; without it a lookup that stopped throwing
            // would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const StateError& e) {
            // The message must quote the locale as it was passed in: "iw" appears as "iw", not as
            // its canonical form "he".
            EXPECT_TRUE(e.message().startsWith(u"AppLocalizations.delegate failed to load unsupported locale \""_s +
                                               QString::fromLatin1(locale) + u"\""_s))
                << e.what();
        }
    }
}

TEST(LocalizationTest, TextsDigitsAndRecordsFollowTheLanguage) {
    // The one record carries both languages, and pick chooses by the text object it is called on.
    const BilingualText reset{.ar = u"إعادة", .en = u"Reset"};
    EXPECT_EQ(arabicLocalization().pick(reset), u"إعادة"_s);
    EXPECT_EQ(englishLocalization().pick(reset), u"Reset"_s);
    EXPECT_TRUE(arabicLocalization().isArabicLocale());
    EXPECT_FALSE(englishLocalization().isArabicLocale());
    // The flag selects Arabic digits, so the Arabic formatter turns 3 into "٣" while the English
    // one leaves "3". Formatters compare by value here.
    EXPECT_EQ(arabicLocalization().numbers(), NumberFormatter(true));
    EXPECT_EQ(englishLocalization().numbers(), NumberFormatter(false));
}

TEST(LocalizationTest, ScreensFindTheLanguageOfTheirRoot) {
    // Widgets need a QApplication, which must exist before this test runs.
    QWidget root;
    // The child sets no locale of its own, so Qt passes the root's locale down to it, including
    // later changes. The root owns the child and deletes it.
    auto* child = new QWidget(&root);
    root.setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(AppLocalizations::of(*child).localeName(), u"en"_s);
    // The second change must show at once, so the language has to be read from the widget at each
    // call and not remembered from the first.
    root.setLocale(QLocale(QLocale::Arabic, QLocale::SaudiArabia));
    EXPECT_EQ(AppLocalizations::of(*child).localeName(), u"ar"_s);

    // A widget in an unsupported language gets Arabic, where the lookup by the string "fr" throws.
    // A screen can therefore ask for its texts under any system locale.
    QWidget outside;
    outside.setLocale(QLocale(QLocale::French));
    EXPECT_EQ(AppLocalizations::of(outside).localeName(), u"ar"_s);
}

// Each message at the counts that select every form: Arabic 0, 1, 2, 3, 11, 100 (zero, one, two,
// few, many, other) and English 0, 1, 2. Count texts are in the digits of the language.
using Message = std::function<QString(const AppLocalizations&, qint64, const QString&)>;

// Expected texts are matched by position: arabic[i] belongs to arabicCounts[i], and english[n]
// belongs to the count n itself. A row with too few texts still compiles; the remaining pointers
// are null and read as empty strings, so the comparison fails at those counts.
struct MessageCase {
    const char* name;
    Message message;
    std::array<const char16_t*, 6> arabic;
    std::array<const char16_t*, 3> english;
};

// The order here is the column order of the Arabic texts below. Adding a count means widening both
// arrays and adding a text to each row.
constexpr std::array<qint64, 6> arabicCounts{0, 1, 2, 3, 11, 100};

// Letters such as E, R, L and P fill the arguments that are not counts, which shows where each
// lands in the sentence. The plural covers whole phrases, not just the noun: pagesLeft changes its
// verb from "تبقّت" at 3 to "تبقّى" at 11. The one and two forms are mostly worded without a
// digit. Zero varies by message: roundsCount has a phrase of its own in both languages ("No
// rounds" in English), while Arabic timesCount prints "٠ مرة", the same wording as at 100.
const MessageCase messageCases[] = {
    {"ramadanDays",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.ramadanDays(c, n); },
     {u"رمضان: لا أيام", u"رمضان: يوم واحد", u"رمضان: يومان", u"رمضان: ٣ أيام", u"رمضان: ١١ يومًا", u"رمضان: ١٠٠ يوم"},
     {u"Ramadan: 0 days", u"Ramadan: 1 day", u"Ramadan: 2 days"}},
    {"moreVersesHidden",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.moreVersesHidden(c, n); },
     {u"، ضيّق البحث لرؤيتها", u"وآية أخرى، ضيّق البحث لرؤيتها", u"وآيتان أخريان، ضيّق البحث لرؤيتها",
      u"و٣ آيات أخرى، ضيّق البحث لرؤيتها", u"و١١ آية أخرى، ضيّق البحث لرؤيتها", u"و١٠٠ آية أخرى، ضيّق البحث لرؤيتها"},
     {u"and 0 more verses; narrow the search to see them", u"and 1 more verse; narrow the search to see them",
      u"and 2 more verses; narrow the search to see them"}},
    {"matchesInVerses",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.matchesInVerses(c, n, c, n); },
     {u"لا مواضع في لا آيات", u"موضع واحد في آية واحدة", u"موضعان في آيتين", u"٣ مواضع في ٣ آيات",
      u"١١ موضعًا في ١١ آية", u"١٠٠ موضع في ١٠٠ آية"},
     {u"0 matches in 0 verses", u"1 match in 1 verse", u"2 matches in 2 verses"}},
    {"planLengthAndEnd",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.planLengthAndEnd(c, n, u"E"_s); },
     {u"المدة: لا أيام، والختم يوم E", u"المدة: يوم واحد، والختم يوم E", u"المدة: يومان، والختم يوم E",
      u"المدة: ٣ أيام، والختم يوم E", u"المدة: ١١ يومًا، والختم يوم E", u"المدة: ١٠٠ يوم، والختم يوم E"},
     {u"0 days, finishing on E", u"1 day, finishing on E", u"2 days, finishing on E"}},
    {"readDaysOfLast",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.readDaysOfLast(u"R"_s, c, n); },
     {u"قرأت R من لا أيام", u"قرأت R من آخر يوم", u"قرأت R من آخر يومين", u"قرأت R من آخر ٣ أيام",
      u"قرأت R من آخر ١١ يومًا", u"قرأت R من آخر ١٠٠ يوم"},
     {u"You read on R of the last 0 days", u"You read on R of the last day", u"You read on R of the last 2 days"}},
    {"timesCount",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.timesCount(c, n); },
     {u"٠ مرة", u"مرة واحدة", u"مرتان", u"٣ مرات", u"١١ مرة", u"١٠٠ مرة"},
     {u"0 times", u"1 time", u"2 times"}},
    {"timesAndLast",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.timesAndLast(c, n, u"L"_s); },
     {u"لا مرات • آخرها L", u"مرة واحدة • آخرها L", u"مرتان • آخرها L", u"٣ مرات • آخرها L", u"١١ مرة • آخرها L",
      u"١٠٠ مرة • آخرها L"},
     {u"0 times · last L", u"1 time · last L", u"2 times · last L"}},
    {"minutesToAdhan",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.minutesToAdhan(c, n, u"P"_s); },
     {u"بقي ٠ دقيقة على أذان P", u"بقيت دقيقة على أذان P", u"بقيت دقيقتان على أذان P", u"بقي ٣ دقائق على أذان P",
      u"بقي ١١ دقيقة على أذان P", u"بقي ١٠٠ دقيقة على أذان P"},
     {u"0 minutes to the P adhan", u"1 minute to the P adhan", u"2 minutes to the P adhan"}},
    {"secondsLeft",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.secondsLeft(c, n); },
     {u"لم تبقَ ثوانٍ", u"ثانية واحدة متبقية", u"ثانيتان متبقيتان", u"٣ ثوانٍ متبقية", u"١١ ثانية متبقية",
      u"١٠٠ ثانية متبقية"},
     {u"0 seconds left", u"1 second left", u"2 seconds left"}},
    {"autoAdvanceEvery",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.autoAdvanceEvery(c, n); },
     {u"ينتقل للآية التالية فورًا. اضغط للتغيير", u"ينتقل للآية التالية كل ثانية. اضغط للتغيير",
      u"ينتقل للآية التالية كل ثانيتين. اضغط للتغيير", u"ينتقل للآية التالية كل ٣ ثوانٍ. اضغط للتغيير",
      u"ينتقل للآية التالية كل ١١ ثانية. اضغط للتغيير", u"ينتقل للآية التالية كل ١٠٠ ثانية. اضغط للتغيير"},
     {u"Turns to the next verse every 0 seconds. Tap to change", u"Turns to the next verse every second. Tap to change",
      u"Turns to the next verse every 2 seconds. Tap to change"}},
    {"daysWithoutReadingThisWeek",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.daysWithoutReadingThisWeek(c, n); },
     {u"٠ يوم بلا ورد هذا الأسبوع", u"يوم واحد بلا ورد هذا الأسبوع", u"يومان بلا ورد هذا الأسبوع",
      u"٣ أيام بلا ورد هذا الأسبوع", u"١١ يومًا بلا ورد هذا الأسبوع", u"١٠٠ يوم بلا ورد هذا الأسبوع"},
     {u"0 days without reading this week", u"1 day without reading this week", u"2 days without reading this week"}},
    {"unsureWords",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.unsureWords(c, n); },
     {u"لا كلمات مشكوك فيها", u"كلمة واحدة مشكوك فيها، لم تُحسب في الدقة", u"كلمتان مشكوك فيهما، لم تُحسبا في الدقة",
      u"٣ كلمات مشكوك فيها، لم تُحسب في الدقة", u"١١ كلمة مشكوك فيها، لم تُحسب في الدقة",
      u"١٠٠ كلمة مشكوك فيها، لم تُحسب في الدقة"},
     {u"0 unsure words, not counted in the accuracy", u"1 unsure word, not counted in the accuracy",
      u"2 unsure words, not counted in the accuracy"}},
    {"durationAndWords",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.durationAndWords(u"M"_s, u"S"_s, c, n); },
     {u"المدة M د S ث • لا كلمات", u"المدة M د S ث • كلمة واحدة", u"المدة M د S ث • كلمتان", u"المدة M د S ث • ٣ كلمات",
      u"المدة M د S ث • ١١ كلمة", u"المدة M د S ث • ١٠٠ كلمة"},
     {u"M min S s · 0 words", u"M min S s · 1 word", u"M min S s · 2 words"}},
    {"rangeSummary",
     [](const AppLocalizations& l, qint64 c, const QString& n) {
         // The same count feeds the verses and the words, so both plurals change form together: at
         // 2 the text reads "آيتان" and "كلمتان", at 11 "١١ آية" and "١١ كلمة".
         return l.rangeSummary(u"F"_s, u"T"_s, c, n, c, n, u"G"_s);
     },
     {u"من F إلى T • لا آيات • لا كلمات • ص G", u"من F إلى T • آية واحدة • كلمة واحدة • ص G",
      u"من F إلى T • آيتان • كلمتان • ص G", u"من F إلى T • ٣ آيات • ٣ كلمات • ص G",
      u"من F إلى T • ١١ آية • ١١ كلمة • ص G", u"من F إلى T • ١٠٠ آية • ١٠٠ كلمة • ص G"},
     {u"From F to T · 0 verses · 0 words · p. G", u"From F to T · 1 verse · 1 word · p. G",
      u"From F to T · 2 verses · 2 words · p. G"}},
    {"pagesLeftFromPastDays",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.pagesLeftFromPastDays(c, n); },
     {u"تبقّى من الأيام الماضية لا شيء", u"تبقّى من الأيام الماضية صفحة واحدة", u"تبقّى من الأيام الماضية صفحتان",
      u"تبقّى من الأيام الماضية ٣ صفحات", u"تبقّى من الأيام الماضية ١١ صفحة", u"تبقّى من الأيام الماضية ١٠٠ صفحة"},
     {u"Pages left from past days: 0", u"Pages left from past days: 1", u"Pages left from past days: 2"}},
    {"pagesLeft",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.pagesLeft(c, n); },
     {u"لم تبقَ صفحات", u"تبقّت صفحة واحدة", u"تبقّت صفحتان", u"تبقّت ٣ صفحات", u"تبقّى ١١ صفحة", u"تبقّى ١٠٠ صفحة"},
     {u"Pages left: 0", u"Pages left: 1", u"Pages left: 2"}},
    {"planLength",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.planLength(c, n); },
     {u"المدة: لا أيام", u"المدة: يوم واحد", u"المدة: يومان", u"المدة: ٣ أيام", u"المدة: ١١ يومًا", u"المدة: ١٠٠ يوم"},
     {u"Length: 0 days", u"Length: 1 day", u"Length: 2 days"}},
    {"memorizedVerses",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.memorizedVerses(c, n, u"K"_s); },
     {u"محفوظ لا آيات، منها K متقنة", u"محفوظ آية واحدة، منها K متقنة", u"محفوظ آيتان، منها K متقنة",
      u"محفوظ ٣ آيات، منها K متقنة", u"محفوظ ١١ آية، منها K متقنة", u"محفوظ ١٠٠ آية، منها K متقنة"},
     {u"0 verses memorized, K mastered", u"1 verse memorized, K mastered", u"2 verses memorized, K mastered"}},
    {"roundsCount",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.roundsCount(c, n); },
     {u"لا دورات", u"دورة واحدة", u"دورتان", u"٣ دورات", u"١١ دورة", u"١٠٠ دورة"},
     {u"No rounds", u"1 round", u"2 rounds"}},
    {"verseCountText",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.verseCountText(c, n); },
     {u"لا آيات", u"آية واحدة", u"آيتان", u"٣ آيات", u"١١ آية", u"١٠٠ آية"},
     {u"0 verses", u"1 verse", u"2 verses"}},
    {"pageOfPages",
     [](const AppLocalizations& l, qint64 c, const QString& n) { return l.pageOfPages(u"D"_s, c, n); },
     {u"D من لا صفحات", u"D من صفحة واحدة", u"D من صفحتين", u"D من ٣ صفحات", u"D من ١١ صفحة", u"D من ١٠٠ صفحة"},
     {u"D of 0 pages", u"D of 1 page", u"D of 2 pages"}},
};

// Walks the whole table, first at the six Arabic counts and then at the three English ones. A new
// message needs just a row in the table, with no change here.
TEST(LocalizationTest, EveryMessageHasEachOfItsFormsInBothLanguages) {
    for (const auto& c : messageCases) {
        for (std::size_t i = 0; i < arabicCounts.size(); ++i) {
            // Gives a failure its message, language and count, for example "ramadanDays ar 11".
            SCOPED_TRACE(std::string(c.name) + " ar " + std::to_string(arabicCounts[i]));
            // The count goes in as a number and as digits. For 11 the integer picks the many form
            // and the formatter supplies "١١", giving "رمضان: ١١ يومًا".
            EXPECT_EQ(c.message(arabicLocalization(), arabicCounts[i], arabicLocalization().numbers()(arabicCounts[i])),
                      QString::fromUtf16(c.arabic[i]));
        }
        // The count doubles as the index into the English texts, so these must stay in the order
        // 0, 1, 2. The cast is there because the count is signed and the index is not.
        for (qint64 count = 0; count < 3; ++count) {
            SCOPED_TRACE(std::string(c.name) + " en " + std::to_string(count));
            EXPECT_EQ(c.message(englishLocalization(), count, englishLocalization().numbers()(count)),
                      QString::fromUtf16(c.english[std::size_t(count)]));
        }
    }
}

// Past a hundred the last two digits decide, but the worded forms do not return: 101 and 102 print
// their digits with "يوم" instead of becoming "يوم واحد" or "يومان". From 103 the plural "أيام" is
// back, 110 is the last to take it, and 111 to 199 take "يومًا".
TEST(LocalizationTest, ArabicCountsPastAHundredRestartTheCycle) {
    const std::pair<qint64, const char16_t*> cases[] = {
        {101, u"١٠١ يوم"},  {102, u"١٠٢ يوم"},  {103, u"١٠٣ أيام"},
        {110, u"١١٠ أيام"}, {111, u"١١١ يومًا"}, {199, u"١٩٩ يومًا"},
    };
    for (const auto& [count, expected] : cases) {
        SCOPED_TRACE(count);
        // planLength stands in for the other counted messages, since the cycle belongs to the
        // count and not to the message.
        EXPECT_EQ(arabicLocalization().planLength(count, arabicLocalization().numbers()(count)),
                  u"المدة: "_s + QString::fromUtf16(expected));
    }
}

// 30 lies between 11 and 99, so Arabic uses the many form "يومًا", not the "أيام" of 3 to 10.
TEST(LocalizationTest, RamadanPresetIsThirtyDays) {
    EXPECT_EQ(arabicLocalization().ramadanDays(30, u"٣٠"_s), u"رمضان: ٣٠ يومًا"_s);
    EXPECT_EQ(englishLocalization().ramadanDays(30, u"30"_s), u"Ramadan: 30 days"_s);
}

// The English singular has the digit "1" written into its text and ignores the digits passed in,
// so "١" does not appear. At 5 the passed text is printed as it is, here "٥" inside an English
// sentence. Callers must therefore hand over digits that suit the language.
TEST(LocalizationTest, OneMinuteToAdhanIsSpelledWithItsOwnDigit) {
    EXPECT_EQ(englishLocalization().minutesToAdhan(1, u"١"_s, u"Fajr"_s), u"1 minute to the Fajr adhan"_s);
    EXPECT_EQ(englishLocalization().minutesToAdhan(5, u"٥"_s, u"Fajr"_s), u"٥ minutes to the Fajr adhan"_s);
}

// This message takes the count alone, with no digit text, so the Arabic sentence shows "6" and not
// "٦".
TEST(LocalizationTest, PlacesUnderReviewWritesItsCountInAsciiDigits) {
    // The tail is fixed wording: it speaks of two boundaries and four spellings, six places
    // together, whatever count is passed. Only the head before it follows the count.
    const QString arabicTail =
        u" يختلف فيها مصدرا النص (حدود جزأين، وأربعة مواضع في الرسم) معروضة على مراجع متخصص، ويتبع التطبيق نص "
        u"تنزيل حتى يصدر القرار."_s;
    const QString englishTail =
        u" where the two text sources differ (two juz boundaries and four spellings) are with a qualified reviewer. "
        u"The app follows the Tanzil text until a decision is made."_s;
    // The first three heads are worded without a digit; 6, 11 and 100 then select few, many and
    // other.
    const std::pair<qint64, const char16_t*> arabicCases[] = {{0, u"لا مواضع"}, {1, u"موضع واحد"}, {2, u"موضعان"},
                                                              {6, u"6 مواضع"},  {11, u"11 موضعًا"}, {100, u"100 موضع"}};
    for (const auto& [count, head] : arabicCases) {
        SCOPED_TRACE(count);
        EXPECT_EQ(arabicLocalization().placesUnderReview(count), QString::fromUtf16(head) + arabicTail);
    }
    // The head switches between "place" and "places", while the verb "are" sits in the fixed tail
    // and does not change.
    EXPECT_EQ(englishLocalization().placesUnderReview(1), u"1 place"_s + englishTail);
    EXPECT_EQ(englishLocalization().placesUnderReview(6), u"6 places"_s + englishTail);
}

}  // namespace
}  // namespace norvex
