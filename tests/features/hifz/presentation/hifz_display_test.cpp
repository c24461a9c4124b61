/*
 * Checks the texts, links and small rules behind the memorisation screens without building any
 * widget. Most cases run in English and Arabic, because digits, percent signs and names change
 * with the language. The rows are built by hand with just the columns the functions read. The last
 * two tests cover the rules that split units by due date and that accept a typed unit number.
 */
#include "features/hifz/presentation/hifz_display.h"
#include "core/router/location.h"
#include "features/hifz/domain/due_units.h"
#include "features/hifz/domain/start_test_rules.h"
#include "features/hifz/presentation/open_in_mushaf.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

const AppLocalizations& hifzEn() {
    return lookupAppLocalizations(AppLocale::en);
}
const AppLocalizations& hifzAr() {
    return lookupAppLocalizations(AppLocale::ar);
}

SurahRow hifzSurahRow(qint64 id, const QString& arabic, const QString& english) {
    SurahRow row;
    row.id = id;
    row.nameAr = arabic;
    row.nameEn = english;
    return row;
}

QList<SurahRow> hifzTwoSurahs() {
    return {hifzSurahRow(1, u"الفاتحة"_s, u"Al-Fatihah"_s), hifzSurahRow(2, u"البقرة"_s, u"Al-Baqarah"_s)};
}

// The quarter is fixed at 1, which is the number the quarter title below must show. Columns not
// set here keep their defaults.
AyahRow hifzVerseRow(qint64 id, qint64 surah, qint64 number, qint64 page) {
    AyahRow row;
    row.id = id;
    row.surah = surah;
    row.number = number;
    row.hizbQuarter = 1;
    row.page = page;
    return row;
}

TEST(HifzDisplayTest, PercentOfAFractionRoundsHalvesAwayFromZero) {
    // 0.125 is exact in binary, so 12.5 is a true half and must go to 13, and its negative to -13.
    // Arabic swaps the digits and the percent sign but keeps the minus in front.
    const std::tuple<double, QString, QString> cases[] = {
        {0.0, u"0%"_s, u"٠٪"_s},       {0.125, u"13%"_s, u"١٣٪"_s}, {0.994, u"99%"_s, u"٩٩٪"_s},
        {0.995, u"100%"_s, u"١٠٠٪"_s}, {1.0, u"100%"_s, u"١٠٠٪"_s}, {-0.125, u"-13%"_s, u"-١٣٪"_s},
    };
    for (const auto& [fraction, english, arabic] : cases) {
        EXPECT_EQ(percentText(hifzEn(), fraction), english) << fraction;
        EXPECT_EQ(percentText(hifzAr(), fraction), arabic) << fraction;
    }
    // The home screen's whole percentage is the same routine.
    EXPECT_EQ(percentText(qint64(42), hifzAr()), u"٤٢٪"_s);
}

TEST(HifzDisplayTest, SurahNamesAndVerseRanges) {
    const SurahRows rows = hifzTwoSurahs();
    EXPECT_EQ(surahNameOf(hifzEn(), rows, 2), u"Al-Baqarah"_s);
    EXPECT_EQ(surahNameOf(hifzAr(), rows, 2), u"البقرة"_s);
    // Before the list of surahs has loaded there is no name to show, so the number appears in the
    // digits of the language.
    EXPECT_EQ(surahNameOf(hifzAr(), std::nullopt, 18), u"١٨"_s);
    EXPECT_EQ(surahNameOf(hifzEn(), rows, 18), u"18"_s);  // a row the list lacks reads as its number

    // Within one surah the name appears once and the dash has no spaces, and a single verse is
    // still written as a range. Across two surahs both names appear and the dash is spaced.
    const std::tuple<SurahAyah, SurahAyah, QString, QString> cases[] = {
        {{2, 1}, {2, 5}, u"Al-Baqarah 1–5"_s, u"البقرة ١–٥"_s},
        {{2, 7}, {2, 7}, u"Al-Baqarah 7–7"_s, u"البقرة ٧–٧"_s},
        {{1, 7}, {2, 3}, u"Al-Fatihah 7 – Al-Baqarah 3"_s, u"الفاتحة ٧ – البقرة ٣"_s},
    };
    for (const auto& [from, to, english, arabic] : cases) {
        EXPECT_EQ(verseRangeText(hifzEn(), rows, from, to), english);
        EXPECT_EQ(verseRangeText(hifzAr(), rows, from, to), arabic);
    }
}

TEST(HifzDisplayTest, LongAndShortDatesInBothLanguages) {
    const QDate day(2024, 3, 14);
    EXPECT_EQ(longDateText(hifzEn(), day), u"Mar 14, 2024"_s);
    const QString arabic = longDateText(hifzAr(), day);
    EXPECT_TRUE(arabic.contains(u"مارس"_s)) << arabic.toStdString();
    EXPECT_TRUE(arabic.contains(u"٢٠٢٤"_s)) << arabic.toStdString();
    // An invalid date gives an empty text, not a made-up day.
    EXPECT_TRUE(longDateText(hifzEn(), QDate()).isEmpty());
}

TEST(HifzDisplayTest, PageAndTitleFollowTheEdition) {
    AyahRow verse = hifzVerseRow(8, 2, 1, 2);
    // The three page columns hold 2, 4 and 5, so reading the wrong one shows up. The warsh edition
    // has no column set here and takes the general page.
    verse.page1405 = 4;
    verse.pageShamarly = 5;
    const std::pair<MushafEdition, qint64> pages[] = {{MushafEdition::madina1441, 2},
                                                      {MushafEdition::madina1405, 4},
                                                      {MushafEdition::shamarly, 5},
                                                      {MushafEdition::warsh, 2}};
    for (const auto& [edition, page] : pages)
        EXPECT_EQ(pageInEdition(verse, edition), page) << toName(edition).toStdString();

    const SurahRows rows = hifzTwoSurahs();
    EXPECT_EQ(unitTitleText(hifzEn(), HifzUnitKind::page, verse, rows, MushafEdition::shamarly), u"Page 5"_s);
    EXPECT_EQ(unitTitleText(hifzAr(), HifzUnitKind::quarter, verse, rows, MushafEdition::madina1441), u"الربع ١"_s);
    EXPECT_EQ(unitTitleText(hifzEn(), HifzUnitKind::surah, verse, rows, MushafEdition::madina1441),
              u"Surah Al-Baqarah"_s);
    // Without a first verse there is nothing to number, so the title is empty.
    EXPECT_TRUE(unitTitleText(hifzEn(), HifzUnitKind::page, std::nullopt, rows, MushafEdition::madina1441).isEmpty());
}

TEST(HifzDisplayTest, ReaderLocationsCarryOnlyTheVersesNumbers) {
    const AyahRow first = hifzVerseRow(8, 2, 1, 2);
    const AyahRow last = hifzVerseRow(293, 2, 286, 49);
    // Parsed back into path and query, so the comparison covers the order of the parameters but
    // not the way they are escaped.
    const Location test =
        Location::parse(recitationTestLocation(first, last, HifzUnitKind::surah, MushafEdition::madina1441));
    EXPECT_EQ(test.path, u"/mushaf"_s);
    // The page is that of the first verse, although the surah ends on page 49. The last verse
    // appears by its key alone.
    const QList<QPair<QString, QString>> expected{{u"page"_s, u"2"_s},
                                                  {u"hifz"_s, u"surah"_s},
                                                  {u"from"_s, u"2:1"_s},
                                                  {u"to"_s, u"2:286"_s},
                                                  {u"entry"_s, u"memorization"_s}};
    EXPECT_EQ(test.query, expected);
    const Location memorize = Location::parse(memorizeLocation(first, last, MushafEdition::madina1441));
    // Memorising carries a plain flag in the place where a test names the kind of unit. The other
    // parameters are the same.
    const QList<QPair<QString, QString>> memorizing{{u"page"_s, u"2"_s},
                                                    {u"memorize"_s, u"1"_s},
                                                    {u"from"_s, u"2:1"_s},
                                                    {u"to"_s, u"2:286"_s},
                                                    {u"entry"_s, u"memorization"_s}};
    EXPECT_EQ(memorize.query, memorizing);
}

TEST(HifzDisplayTest, DueTodayEndsAtTomorrowsLocalMidnight) {
    const QDateTime now(QDate(2024, 3, 10), QTime(21, 30), Qt::LocalTime);
    const auto unit = [](qint64 id, const QDateTime& due) {
        SrsItemRow row;
        row.id = id;
        row.dueAt = due;
        return row;
    };
    // Unit 2 is due at the very midnight that closes today, so it belongs to later, while 23:59 is
    // still today. Unit 4 is given in UTC, so the comparison must be between instants and not
    // between clock readings.
    const QList<SrsItemRow> units{unit(1, QDateTime(QDate(2024, 3, 9), QTime(23, 0), Qt::LocalTime)),
                                  unit(2, QDateTime(QDate(2024, 3, 11), QTime(0, 0), Qt::LocalTime)),
                                  unit(3, QDateTime(QDate(2024, 3, 10), QTime(23, 59), Qt::LocalTime)),
                                  unit(4, QDateTime(QDate(2024, 2, 1), QTime(8, 0), Qt::LocalTime).toUTC())};
    const DueSplit split = splitDueUnits(units, now);
    QList<qint64> due, later;
    for (const SrsItemRow& r : split.due) due << r.id;
    for (const SrsItemRow& r : split.later) later << r.id;
    EXPECT_EQ(due, (QList<qint64>{1, 3, 4}));  // the input's order
    EXPECT_EQ(later, (QList<qint64>{2}));
    // The shorter function must agree with the due half of the split, order included.
    EXPECT_EQ(dueUnits(units, now), split.due);
    EXPECT_TRUE(dueUnits({}, now).isEmpty());
}

TEST(HifzDisplayTest, StartTestNumbersByKindAndEdition) {
    using K = HifzUnitKind;
    using E = MushafEdition;
    // The limit depends on both kind and edition: 300 is a valid page but no quarter, and 523 is
    // past the end of the shamarly edition though well within 604.
    const std::tuple<QString, K, E, std::optional<qint64>> cases[] = {
        {u"604"_s, K::page, E::madina1441, 604},
        {u"605"_s, K::page, E::madina1441, std::nullopt},
        {u"522"_s, K::page, E::shamarly, 522},
        {u"523"_s, K::page, E::shamarly, std::nullopt},
        {u"300"_s, K::page, E::madina1441, 300},
        {u"300"_s, K::quarter, E::madina1441, std::nullopt},
        {u"240"_s, K::quarter, E::madina1441, 240},
        {u"114"_s, K::surah, E::madina1441, 114},
        {u"١٥"_s, K::page, E::madina1441, 15},
        {u" 15 "_s, K::page, E::madina1441, 15},
        {u"۱۵"_s, K::page, E::madina1441, std::nullopt},  // extended Arabic-Indic digits
        {u"0"_s, K::page, E::madina1441, std::nullopt},
        {u""_s, K::page, E::madina1441, std::nullopt},
        {u"1a"_s, K::page, E::madina1441, std::nullopt},
        // Too long for an integer: no number, never a wrapped value that would land in range.
        {u"18446744073709551617"_s, K::page, E::madina1441, std::nullopt},
        {u"99999999999999999999"_s, K::page, E::madina1441, std::nullopt},
    };
    // The first of the overlong texts is 2^64 + 1, which would wrap round to 1 and pass as a valid
    // page if overflow went unnoticed.
    for (const auto& [text, kind, edition, number] : cases)
        EXPECT_EQ(startTestNumber(text, kind, edition), number)
            << text.toStdString() << " " << toName(kind).toStdString();
    EXPECT_EQ(startTestMaximum(K::page, E::shamarly), 522);
    EXPECT_EQ(startTestMaximum(K::page, E::madina1405), 604);

    // The typing filter accepts the same two digit sets as the parser.
    for (const QChar c : u"0123456789٠١٢٣٤٥٦٧٨٩"_s) EXPECT_TRUE(startTestCharacterAllowed(c)) << int(c.unicode());
    // A space is refused here although the parser above trims spaces round a number. The failure
    // message prints the code point, as the two Arabic digit sets look alike.
    for (const QChar c : u"a-+ ۱۵.٫"_s) EXPECT_FALSE(startTestCharacterAllowed(c)) << int(c.unicode());
}

}  // namespace
}  // namespace norvex
