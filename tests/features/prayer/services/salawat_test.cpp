/*
 * Checks the two halves of the salawat reminder: salawatTimes() turns settings and a start moment
 * into the coming play times, and salawatDue() decides whether something should sound between the
 * previous beat and now. The first is plain date arithmetic, tested with tables of wall times and
 * with the hours London skips and repeats. The second also depends on the installed recording, an
 * idle bridge and a beat that is not too late, so its test borrows the downloads of a harness
 * world.
 */
#include "features/prayer/services/salawat.h"

#include "features/prayer/services/prayer_runtime_harness.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using adhkar::AdhkarSettings;
using adhkar::RepeatUnit;

// Window ends are minutes after midnight, so {540, 1260} means 09:00 to 21:00.
AdhkarSettings salawatEvery(int every, RepeatUnit unit, std::optional<std::pair<int, int>> window = {}) {
    AdhkarSettings s;
    s.salawatOn = true;
    s.salawatEvery = every;
    s.salawatUnit = unit;
    if (window) {
        s.windowOn = true;
        s.windowFrom = window->first;
        s.windowTo = window->second;
    }
    return s;
}

QList<QString> wallTimes(const QList<QDateTime>& times) {
    QList<QString> out;
    // Each time is written in its own zone and with its day, so a step over midnight can be told
    // from one within the same day.
    for (const QDateTime& t : times) out << t.toString(u"dd HH:mm"_s);
    return out;
}

// Without a window the steps restart at each midnight, and the start moment itself is not listed.
// Every 7 hours from 00:00 gives 07:00, 14:00 and 21:00, then 00:00 again and not 04:00.
TEST(SalawatTimesTest, IntervalsAndWindowsGiveTheseTimes) {
    const QTimeZone riyadh("Asia/Riyadh");
    struct Case {
        const char* name;
        AdhkarSettings settings;
        QDateTime from;
        QList<QString> times;
    };
    // With a window, the steps count from its opening and its end is left out: 22:00 to 06:00 by 4
    // hours gives 22:00 and 02:00, and 06:00 is dropped. With both ends at 600, the steps run
    // 10:00, 17:00, 00:00, 07:00 and start again at 10:00, not 14:00.
    const Case cases[] = {
        {"five minutes count as fifteen",
         salawatEvery(5, RepeatUnit::minutes),
         QDateTime(QDate(2026, 3, 2), QTime(0, 0), riyadh),
         {u"02 00:15"_s, u"02 00:30"_s, u"02 00:45"_s, u"02 01:00"_s}},
        {"every 7 hours from midnight",
         salawatEvery(7, RepeatUnit::hours),
         QDateTime(QDate(2026, 3, 2), QTime(0, 0), riyadh),
         {u"02 07:00"_s, u"02 14:00"_s, u"02 21:00"_s, u"03 00:00"_s}},
        {"equal ends restrict nothing but start the steps",
         salawatEvery(7, RepeatUnit::hours, {{600, 600}}),
         QDateTime(QDate(2026, 3, 2), QTime(0, 0), riyadh),
         {u"02 07:00"_s, u"02 10:00"_s, u"02 17:00"_s, u"03 00:00"_s}},
        {"22:00 to 06:00 every 4 hours",
         salawatEvery(4, RepeatUnit::hours, {{1320, 360}}),
         QDateTime(QDate(2026, 3, 2), QTime(12, 0), riyadh),
         {u"02 22:00"_s, u"03 02:00"_s, u"03 22:00"_s, u"04 02:00"_s}},
        {"09:00 to 21:00 every 2 hours, not at 21:00",
         salawatEvery(2, RepeatUnit::hours, {{540, 1260}}),
         QDateTime(QDate(2026, 3, 2), QTime(18, 0), riyadh),
         {u"02 19:00"_s, u"03 09:00"_s, u"03 11:00"_s, u"03 13:00"_s}},
        // London skips 01:00-02:00 on 29 March 2026: those wall times all land on 02:00, once.
        {"a skipped hour gives its first valid minute once",
         salawatEvery(15, RepeatUnit::minutes),
         QDateTime(QDate(2026, 3, 29), QTime(0, 50), QTimeZone("Europe/London")),
         {u"29 02:00"_s, u"29 02:15"_s, u"29 02:30"_s, u"29 02:45"_s}},
    };
    for (const Case& c : cases) EXPECT_EQ(wallTimes(salawatTimes(c.settings, c.from)), c.times) << c.name;
}

TEST(SalawatTimesTest, ARepeatedHourIsTakenOnce) {
    // London has 01:00-02:00 twice on 25 October 2026; each wall time is taken at its first occurrence.
    const QTimeZone london("Europe/London");
    const QDateTime from = QDateTime(QDate(2026, 10, 25), QTime(0, 0), QTimeZone::utc());  // 01:00 BST
    // The zone of the start moment decides the wall times, hence the conversion from UTC.
    const QList<QDateTime> times = salawatTimes(salawatEvery(30, RepeatUnit::minutes), from.toTimeZone(london));
    QList<qint64> utcMinutes;
    // Elapsed minutes tell the two 01:30s apart, which wall times could not. Minutes 60 and 90 are
    // 01:00 and 01:30 GMT, both already taken in BST, so 120 follows 30.
    for (const QDateTime& t : times) utcMinutes << from.secsTo(t) / 60;
    EXPECT_EQ(utcMinutes, (QList<qint64>{30, 120, 150, 180})) << "01:30 BST, then 02:00 GMT onwards";
    EXPECT_TRUE(salawatTimes(AdhkarSettings{}, from).isEmpty()) << "off gives none";
}

TEST(SalawatCheckTest, EachTimePlaysOnceAndNeverOverAPlayback) {
    const QDateTime ten(QDate(2026, 3, 2), QTime(10, 0), QTimeZone("Asia/Riyadh"));
    testing::PrayerRuntimeWorld world{ten};
    const AdhkarSettings every = salawatEvery(1, RepeatUnit::hours);
    const AppLocalizations& en = lookupAppLocalizations(u"en");
    EXPECT_FALSE(salawatDue(every, *world.downloads, false, ten.addSecs(-10), ten.addSecs(5), en)) << "not installed";
    world.install(u"salawat"_s);
    const auto due = salawatDue(every, *world.downloads, false, ten.addSecs(-10), ten.addSecs(5), en);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->sources, QStringList{world.downloads->fileFor(u"salawat"_s, u"salawat_tone.m4a"_s)});
    EXPECT_EQ(due->body, u"Salawat on the Prophet — Tone"_s);
    struct Case {
        const char* name;
        bool playing;
        // Both moments are seconds from 10:00, negative before it.
        qint64 prev;
        qint64 now;
    };
    // The first case repeats the pair of beats that gave a result above and changes only the
    // playing flag. In the second, 10:00 already lies before the previous beat, so it belongs to
    // the earlier pair. In the third, 125 seconds is just over the limit of 120.
    const Case quiet[] = {
        {"while the bridge plays", true, -10, 5},
        {"the next beat", false, 5, 20},
        {"a beat more than two minutes late", false, -10, 125},
    };
    for (const Case& c : quiet)
        EXPECT_FALSE(salawatDue(every, *world.downloads, c.playing, ten.addSecs(c.prev), ten.addSecs(c.now), en))
            << c.name;
}

}  // namespace
}  // namespace norvex
