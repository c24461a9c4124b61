/*
 * Checks how a verse is chosen for a date and how thirty days of verses become one flat map of
 * texts keyed by day. FakeVerses answers requests by verse id and notes each id, and seriesOf runs
 * verseOfDayData on it for a fixed day and waits for the result. Because the choice follows from
 * the date and the attempt number, a test can plant a special verse under an id before the series
 * is built. The last test covers the platforms that have home widgets.
 */
#include "features/home_widgets/services/verse_of_day.h"

#include "features/home_widgets/services/home_widget_sync.h"

#include "core/async/future_utils.h"
#include "l10n/app_localizations.h"
#include "support/await_future.h"

#include <QObject>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// The ids 5677 and 3860 used below are the first two candidates for this date; another date needs
// other ids.
const Day kVerseOfDayToday{2026, 3, 2};

// `basmala` is the number of leading characters to be cut from the text; 0 leaves it whole.
AyahRow verseVerseOfDay(qint64 id, qint64 surah, qint64 number, const QString& text, qint64 basmala = 0) {
    AyahRow row;
    row.id = id;
    row.surah = surah;
    row.number = number;
    row.verseText = text;
    row.basmalaPrefix = basmala;
    return row;
}

// Every verse a short text in surah 2 unless the test says otherwise.
struct FakeVerses {
    QHash<qint64, AyahRow> special;
    // Ids in the order of the requests, which shows the candidates being tried one after another.
    QList<qint64> asked;
    // The returned function keeps a pointer to this object, so the object must outlive every call
    // of it.
    VerseReader reader() {
        return [this](qint64 id) {
            asked << id;
            if (special.contains(id)) return readyFuture(special.value(id));
            return readyFuture(verseVerseOfDay(id, 2, id, QString("verse %1").arg(id)));
        };
    }
};

// Just the ids 1 to 3 exist, so a planted verse has to name one of these surahs.
QList<SurahRow> surahs() {
    QList<SurahRow> rows;
    for (int i = 1; i <= 3; ++i) {
        SurahRow row;
        row.id = i;
        row.nameAr = QString("عربي%1").arg(i);
        row.nameEn = QString("English%1").arg(i);
        rows << row;
    }
    return rows;
}

VerseOfDaySeries seriesOf(FakeVerses& verses, AppLocale locale) {
    // Has to live until the future is finished, which waiting inside the return expression
    // ensures.
    QObject context;
    return testing::awaitFuture(
        verseOfDayData(verses.reader(), kVerseOfDayToday, lookupAppLocalizations(locale), surahs(), &context));
}

TEST(VerseOfDayTest, TheChoiceFollowsTheDateThroughSplitMix) {
    // SplitMix64's first output for the state 0 is 0xE220A8397B1DCDAF; >> 1, mod 6236, + 1.
    EXPECT_EQ(verseOfDayCandidate(Day{1970, 1, 1}, 0), 1444);
    EXPECT_EQ(verseOfDayCandidate(kVerseOfDayToday, 0), 5677);
    EXPECT_EQ(verseOfDayCandidate(kVerseOfDayToday, 1), 3860);
    EXPECT_EQ(verseOfDayCandidate(kVerseOfDayToday, 0), verseOfDayCandidate(kVerseOfDayToday, 0));
}

TEST(VerseOfDayTest, ALongFirstChoiceGivesWayAndTheBasmalaIsLeftOut) {
    FakeVerses verses;
    verses.special.insert(5677, verseVerseOfDay(5677, 2, 9, QString(300, u'ب')));
    // The prefix of 6 covers "BASMA" and the space after it, so the text starts at "opening".
    verses.special.insert(3860, verseVerseOfDay(3860, 3, 1, "BASMA opening words", 6));
    const VerseOfDaySeries series = seriesOf(verses, AppLocale::en);
    const QString k = kVerseOfDayToday.key();
    // Just the first two requests belong to today; the later ones are for the following days.
    EXPECT_EQ(verses.asked.mid(0, 2), (QList<qint64>{5677, 3860}));
    EXPECT_EQ(series.value("vod_text_" + k), "opening words");
    EXPECT_EQ(series.value("vod_ref_" + k), "English3 | verse 1");
    EXPECT_EQ(series.value("vod_surah_" + k), "English3");
    EXPECT_EQ(series.value("vod_uri_" + k), "norvex://verse?s=3&a=1&homeWidget");
    EXPECT_EQ(series.value("vod_listen_" + k), "norvex://verse?s=3&a=1&listen=1&homeWidget");
    EXPECT_EQ(series.value("lang"), "en");
    EXPECT_EQ(series.value("vod_title"), "Verse of the Day");
}

TEST(VerseOfDayTest, ThirtyDaysFromTodayWithTheLanguagesDigits) {
    FakeVerses verses;
    verses.special.insert(5677, verseVerseOfDay(5677, 2, 25, "short"));
    const VerseOfDaySeries series = seriesOf(verses, AppLocale::ar);
    const QStringList days = series.value("vod_days").split(',');
    ASSERT_EQ(days.size(), 30);
    EXPECT_EQ(days.first(), "2026-03-02");
    // Today is the first of the thirty days, so the last is 29 days on.
    EXPECT_EQ(days.last(), kVerseOfDayToday.add(29).key());
    for (const QString& k : days) EXPECT_TRUE(series.contains("vod_text_" + k)) << k.toStdString();
    EXPECT_EQ(series.value("vod_ref_2026-03-02"), "سورة عربي2 | آية ٢٥");
    EXPECT_EQ(series.value("vod_num_2026-03-02"), "٢٥");
    // The link keeps the digits 25 although the texts shown to the reader use ٢٥.
    EXPECT_EQ(series.value("vod_uri_2026-03-02"), "norvex://verse?s=2&a=25&homeWidget");
    EXPECT_EQ(series.value("lang"), "ar");
}

TEST(VerseOfDayTest, AfterFiftyLongAttemptsTheLastIsTaken) {
    FakeVerses verses;
    for (int a = 0; a <= kVerseOfDayLastAttempt; ++a) {
        const qint64 id = verseOfDayCandidate(kVerseOfDayToday, a);
        // The verse number is the attempt that leads to it, so vod_num tells which attempt was
        // taken. A text of 261 characters is already too long, so each attempt is refused until
        // the last, number 50.
        verses.special.insert(id, verseVerseOfDay(id, 1, a, QString(261, u'x')));
    }
    const VerseOfDaySeries series = seriesOf(verses, AppLocale::en);
    EXPECT_EQ(series.value("vod_num_" + kVerseOfDayToday.key()), "50");
}

TEST(HomeWidgetsTest, SupportedOnlyOnPhonesAndMacs) {
    for (const auto& [platform, web, expected] :
         {std::tuple{"android", false, true}, std::tuple{"ios", false, true}, std::tuple{"macos", false, true},
          std::tuple{"macos", true, false}, std::tuple{"windows", false, false}, std::tuple{"debian", false, false}})
        EXPECT_EQ(homeWidgetsSupported(platform, web), expected) << platform;
    EXPECT_FALSE(homeWidgetsSupported());
}

}  // namespace
}  // namespace norvex
