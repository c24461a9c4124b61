/*
 * Checks how prayer settings, a place and the current time become a list of planned alerts, and
 * how those alerts read as titles, bodies and links. Most plan tests build a plan with
 * buildPrayerPlan and look up alerts by their fixed ids, where a missing id means that no such
 * alert is planned. The keys of late alerts go through keepLateFired and back into the next plan,
 * which keeps an alert from firing twice. The text tests skip the planning and use a hand-made
 * alert. Times are fixed throughout, so nothing depends on the day the tests run.
 */
#include "features/prayer/domain/prayer_plan.h"

#include "features/prayer/domain/hijri_occasions.h"
#include "features/prayer/domain/prayer_window.h"

#include <gtest/gtest.h>

#include <random>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

const PrayerPlace kPlanMakkah{.name = u"Makkah"_s,
                              .nameAr = u"مكة المكرمة"_s,
                              .countryCode = u"SA"_s,
                              .latitude = 21.4225,
                              .longitude = 39.8262,
                              .timeZone = u"Asia/Riyadh"_s};

// Starts from settings that are switched on and have a place, then lays the change over them.
// Fields left out of the change keep their value, so a test names only what it is about.
PrayerSettings planSettings(PrayerSettings::Change change = {}) {
    PrayerSettings s = PrayerSettings{}.copyWith({.enabled = true, .place = kPlanMakkah});
    return s.copyWith(change);
}

// Stands in for the question whether a prayer has an adhan recording. Where the answer is no, an
// alert set to adhan is planned with the tone instead.
const AdhanAvailable kEveryAdhan = [](PrayerKind) { return true; };
const AdhanAvailable kNoAdhan = [](PrayerKind) { return false; };

QDateTime riyadh(int y, int m, int d, int h, int min, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s), QTimeZone("Asia/Riyadh"));
}

// The result points into the list passed in, so it is valid only as long as that list is. It is
// null when the plan has no alert with this id.
const PlannedAlert* findAlert(const QList<PlannedAlert>& plan, qint64 id) {
    for (const PlannedAlert& a : plan)
        if (a.id == id) return &a;
    return nullptr;
}

TEST(PrayerPlanTest, OffOrWithoutAPlaceThePlanIsEmpty) {
    const QDateTime now = riyadh(2026, 3, 1, 0, 0);
    EXPECT_TRUE(buildPrayerPlan({}, now, kEveryAdhan, planSettings({.enabled = false})).isEmpty());
    PrayerSettings noPlace = planSettings();
    // An empty place in a change would leave the base place as it is, so it has to be taken out of
    // the finished settings.
    noPlace.place.reset();
    EXPECT_TRUE(buildPrayerPlan({}, now, kEveryAdhan, noPlace).isEmpty());
    EXPECT_FALSE(buildPrayerPlan({}, now, kEveryAdhan, planSettings()).isEmpty());
}

TEST(PrayerPlanTest, SoundsRemindersAndRamadanAlertsFollowTheSettings) {
    // 2026-06-01 is in Dhul-Hijjah: no Ramadan alert whatever the switches say.
    const QDateTime now = riyadh(2026, 6, 1, 0, 0);
    PrayerAdhanMap custom;
    custom.insert(PrayerKind::asr, PrayerAdhan{.sound = AlertSound::silent});
    custom.insert(PrayerKind::isha, PrayerAdhan{.sound = AlertSound::adhan, .muezzin = u"nobody"_s});
    const PrayerSettings s =
        planSettings({.custom = custom, .reminders = PrayerMinutes{{PrayerKind::dhuhr, 10}, {PrayerKind::asr, 0}}});
    // The same settings are planned twice, so any difference in sound comes from the recordings
    // alone.
    const QList<PlannedAlert> withAdhan = buildPrayerPlan({}, now, kEveryAdhan, s);
    const QList<PlannedAlert> noRecording = buildPrayerPlan({}, now, kNoAdhan, s);
    struct Case {
        qint64 id;
        std::optional<AlertSound> withAdhan;  // none: no such alert
        std::optional<AlertSound> noRecording;
    };
    // On the first day a prayer's own alert is 9100 plus its place in the order, as 9103 for
    // dhuhr, and its reminder is 9107 plus the same number, as 9110. Suhoor and iftar have 9114
    // and 9115.
    const Case cases[] = {
        {9100, AlertSound::adhan, AlertSound::tone},     // fajr, the general choice
        {9104, AlertSound::silent, AlertSound::silent},  // asr's own silent
        {9106, AlertSound::adhan, AlertSound::tone},     // isha's own adhan with no recording anywhere
        {9110, AlertSound::tone, AlertSound::tone},      // dhuhr's reminder of 10 minutes
        {9111, std::nullopt, std::nullopt},              // asr's reminder of 0
        {9101, std::nullopt, std::nullopt},              // shuruq off
        {9114, std::nullopt, std::nullopt},              // suhoor outside Ramadan
    };
    for (const Case& c : cases) {
        const PlannedAlert* a = findAlert(withAdhan, c.id);
        const PlannedAlert* b = findAlert(noRecording, c.id);
        // The lookup has to agree with the table before a sound is compared, since an empty
        // optional has nothing to compare with.
        ASSERT_EQ(a != nullptr, c.withAdhan.has_value()) << c.id;
        ASSERT_EQ(b != nullptr, c.noRecording.has_value()) << c.id;
        if (a) {
            EXPECT_EQ(a->sound, *c.withAdhan) << c.id;
        }
        if (b) {
            EXPECT_EQ(b->sound, *c.noRecording) << c.id;
        }
    }
    const PlannedAlert* reminder = findAlert(withAdhan, 9110);
    EXPECT_EQ(reminder->minutes, 10);
    EXPECT_EQ(reminder->at, reminder->prayerTime.addSecs(-600));
    // The key joins the alert's number within the day, 9110 less 9100, with the time the alert is
    // due, not the time of the prayer.
    EXPECT_EQ(reminder->key, u"10@"_s + QString::number(reminder->at.toMSecsSinceEpoch()));
}

TEST(PrayerPlanTest, AShabanDayMovedIntoRamadanGetsTheFastingAlerts) {
    const QDate day(2025, 2, 28);
    // These two checks secure the ground for the cases: the same date is month 8 without an offset
    // and month 9, Ramadan, with an offset of 1.
    ASSERT_EQ(hijriMonthOf(day, 0).month, 8);
    ASSERT_EQ(hijriMonthOf(day, 1).month, 9);
    const QDateTime now = riyadh(2025, 2, 28, 0, 0);
    struct Case {
        int offset;
        int suhoorMinutes;
        bool suhoor;
        bool iftar;
    };
    // The third case shows that 0 minutes turns off suhoor alone and leaves iftar in place.
    for (const Case& c : {Case{0, 10, false, false}, Case{1, 10, true, true}, Case{1, 0, false, true}}) {
        const QList<PlannedAlert> plan = buildPrayerPlan(
            {}, now, kEveryAdhan, planSettings({.suhoorMinutes = c.suhoorMinutes, .hijriOffset = c.offset}));
        // These ids belong to the first planned day. With offset 0 the following days may already
        // be in Ramadan, but their alerts have other ids.
        const PlannedAlert* suhoor = findAlert(plan, 9114);
        const PlannedAlert* iftar = findAlert(plan, 9115);
        EXPECT_EQ(suhoor != nullptr, c.suhoor) << c.offset << " " << c.suhoorMinutes;
        EXPECT_EQ(iftar != nullptr, c.iftar) << c.offset;
        if (iftar) {
            // The cases do not set the iftar minutes, so this is the default of 15.
            EXPECT_EQ(iftar->at, iftar->prayerTime.addSecs(-15 * 60));
            EXPECT_EQ(iftar->kind, PrayerKind::maghrib);
        }
        const PlannedAlert* maghrib = findAlert(plan, 9105);
        ASSERT_NE(maghrib, nullptr);
        // The maghrib alert is planned on any day; in Ramadan it carries this flag, which changes
        // its title to the breaking of the fast.
        EXPECT_EQ(maghrib->iftarAdhan, c.offset == 1);
        EXPECT_EQ(
            alertTexts(lookupAppLocalizations(u"en"), *maghrib, kPlanMakkah).title,
            c.offset == 1 ? u"Time to break the fast: the Maghrib adhan"_s : u"It is time for the Maghrib adhan"_s);
    }
}

TEST(PrayerPlanTest, AnAlertDueLessThanAMinuteAgoFiresOnceASecondFromNow) {
    const PrayerDay today = computePrayerDay(kPlanMakkah, QDate(2026, 3, 1), planSettings());
    const QDateTime dhuhr = today[PrayerKind::dhuhr].toUTC();
    // Built from the time dhuhr was due. The late alert is moved to a new time, but its key must
    // stay the same or a later plan could not recognise it.
    const QString key = u"3@"_s + QString::number(dhuhr.toMSecsSinceEpoch());

    const QDateTime first = dhuhr.addSecs(30);
    const QList<PlannedAlert> plan = buildPrayerPlan({}, first, kEveryAdhan, planSettings());
    const PlannedAlert* late = findAlert(plan, 9103);
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->late);
    // Planned 30 seconds after dhuhr, the alert fires at 31 seconds, so its time still lies ahead
    // of now.
    EXPECT_EQ(late->at, first.addSecs(1));
    EXPECT_EQ(late->key, key);
    EXPECT_EQ(plan.first().id, 9103) << "the late alert is the first to fire";
    // Only the late alert leaves a key; the ordinary ones in the plan are not stored.
    const QSet<QString> stored = keepLateFired({}, plan, first);
    EXPECT_EQ(stored, QSet<QString>{key});

    // Again within the minute, the stored key drops it; after the minute it is too old anyway.
    EXPECT_EQ(findAlert(buildPrayerPlan(stored, dhuhr.addSecs(45), kEveryAdhan, planSettings()), 9103), nullptr);
    // No keys are passed here, so it is the age of 61 seconds alone that drops the alert.
    EXPECT_EQ(findAlert(buildPrayerPlan({}, dhuhr.addSecs(61), kEveryAdhan, planSettings()), 9103), nullptr);
    // A minute ahead it is an ordinary alert at its own time.
    const PlannedAlert* ahead = findAlert(buildPrayerPlan({}, dhuhr.addSecs(-60), kEveryAdhan, planSettings()), 9103);
    ASSERT_NE(ahead, nullptr);
    EXPECT_FALSE(ahead->late);
    EXPECT_EQ(ahead->at, dhuhr);
}

TEST(PrayerPlanTest, ForAnySettingsIdsAndKeysAreUniqueAndThePlanSorted) {
    // The fixed seed repeats the same rounds on each run of a build, so a failing round can be
    // found again. The distributions may give other numbers with another standard library.
    std::mt19937 random(11);
    const auto coin = [&random] { return std::uniform_int_distribution<int>(0, 1)(random) == 1; };
    const auto minutes = [&random] { return std::uniform_int_distribution<int>(0, 60)(random); };
    for (int round = 0; round < 40; ++round) {
        PrayerMinutes reminders;
        PrayerAdhanMap custom;
        for (const PrayerKind kind : kFivePrayers) {
            // The range includes 0, which turns a reminder off, so plans with and without each
            // reminder come up.
            reminders.insert(kind, minutes());
            // About half the prayers get a sound of their own; the others follow the general
            // choice.
            if (coin()) custom.insert(kind, PrayerAdhan{.sound = AlertSound(random() % 3)});
        }
        const PrayerSettings s = planSettings({.custom = custom,
                                               .reminders = reminders,
                                               .shuruqAlert = coin(),
                                               .duhaAlert = coin(),
                                               .suhoorMinutes = minutes(),
                                               .iftarMinutes = minutes(),
                                               .hijriOffset = int(random() % 5) - 2});
        // Around Ramadan 1446, at a random second of a day.
        const QDateTime now = riyadh(2025, 2, 25, 0, 0).addSecs(qint64(random() % (10 * 86400)));
        // With no stored keys a late alert can appear here too, and it has to meet the same
        // conditions as the rest.
        const QList<PlannedAlert> plan = buildPrayerPlan({}, now, coin() ? kEveryAdhan : kNoAdhan, s);
        ASSERT_FALSE(plan.isEmpty());
        QSet<qint64> ids;
        QSet<QString> keys;
        for (qsizetype i = 0; i < plan.size(); ++i) {
            const PlannedAlert& a = plan[i];
            EXPECT_GE(a.id, kPrayerAlertFirstId);
            // The id of the iftar alert on the seventh day, the highest a plan can use: 9115 plus
            // 6 times 20.
            EXPECT_LE(a.id, 9235);
            EXPECT_GE(a.at, now) << a.toString().toStdString();
            if (i > 0) {
                // Equal times are allowed, as two alerts may fall on the same instant. Their keys
                // still differ by the number before the @.
                EXPECT_LE(plan[i - 1].at, a.at);
            }
            ids.insert(a.id);
            keys.insert(a.key);
        }
        // A set drops repeats, so an equal size means that no id occurred twice.
        EXPECT_EQ(ids.size(), plan.size()) << round;
        EXPECT_EQ(keys.size(), plan.size()) << round;
    }
}

TEST(PrayerPlanTest, AFullPlanSpansTheIdBlockAndReadsAsText) {
    // Early on 2025-03-01, the first day of Ramadan 1446: every alert of seven days.
    PrayerMinutes reminders;
    // A reminder for each of the five prayers is needed to reach the full number of alerts.
    for (const PrayerKind kind : kFivePrayers) reminders.insert(kind, 5);
    const QList<PlannedAlert> plan =
        buildPrayerPlan({}, riyadh(2025, 3, 1, 0, 0), kEveryAdhan,
                        planSettings({.reminders = reminders, .shuruqAlert = true, .duhaAlert = true}));
    // Each day has 14: the five prayers, shuruq and duha, five reminders, suhoor and iftar. Seven
    // days make 98.
    EXPECT_EQ(plan.size(), 7 * 14);
    EXPECT_EQ(plan.first().id, 9114) << "suhoor comes before fajr";
    // The ids of one day start 20 after those of the day before, so isha's reminder 9113 becomes
    // 9233 on the seventh day.
    ASSERT_NE(findAlert(plan, 9233), nullptr);
    EXPECT_EQ(findAlert(plan, 9233)->kind, PrayerKind::isha);
    ASSERT_NE(findAlert(plan, 9235), nullptr);
    const PlannedAlert& fajr = *findAlert(plan, 9100);
    EXPECT_EQ(fajr.toString(), u"PlannedAlert(9100 fajr atTime "_s + fajr.at.toString(Qt::ISODateWithMs) + u')');
    // The time is printed in UTC, whatever the zone of the place.
    EXPECT_TRUE(fajr.toString().endsWith(u"Z)"_s));
    EXPECT_EQ(alertKindText(AlertKind::suhoor), u"AlertKind.suhoor"_s);
    EXPECT_EQ(alertLink(fajr),
              u"norvex://prayer/adhan?p=fajr&at="_s + QString::number(fajr.prayerTime.toMSecsSinceEpoch()));
    // The first 31 characters end right after the ampersand, which leaves out the time.
    EXPECT_EQ(alertLink(*findAlert(plan, 9101)).left(31), u"norvex://prayer/adhan?p=shuruq&"_s);
    // The iftar alert comes ahead of the prayer, so its link opens the prayer page and not the
    // adhan.
    EXPECT_EQ(alertLink(*findAlert(plan, 9235)), u"norvex://prayer"_s);
}

// Dhuhr at 12:13 in Makkah on 2026-03-01 (09:13 UTC).
PlannedAlert dhuhrAlert(AlertKind type, qint64 minutes, PrayerKind kind = PrayerKind::dhuhr) {
    const QDateTime prayer(QDate(2026, 3, 1), QTime(9, 13), QTimeZone::utc());
    // The id is the same for each type, since the text tests do not depend on it. The time moves
    // back by the minutes, as 09:03 for 10, while prayerTime stays at 09:13.
    return PlannedAlert{.id = 9110,
                        .at = prayer.addSecs(-60 * minutes),
                        .kind = kind,
                        .type = type,
                        .prayerTime = prayer,
                        .minutes = minutes};
}

TEST(PrayerPlanTextsTest, TitlesTakeThePluralFormOfTheLanguage) {
    const AppLocalizations& ar = lookupAppLocalizations(u"ar");
    const AppLocalizations& en = lookupAppLocalizations(u"en");
    struct Case {
        const AppLocalizations* l10n;
        AlertKind type;
        qint64 minutes;
        QString title;
    };
    // Arabic has separate forms for one, two, 3 to 10, and 11 and up, so 10 and 11 sit on either
    // side of a change. One and two are written as words without a digit; the others use Arabic
    // digits. English needs only 1 and a larger number.
    const Case cases[] = {
        {&ar, AlertKind::before, 1, u"بقيت دقيقة على أذان الظهر"_s},
        {&ar, AlertKind::before, 2, u"بقيت دقيقتان على أذان الظهر"_s},
        {&ar, AlertKind::before, 5, u"بقي ٥ دقائق على أذان الظهر"_s},
        {&ar, AlertKind::before, 15, u"بقي ١٥ دقيقة على أذان الظهر"_s},
        {&en, AlertKind::before, 1, u"1 minute to the Dhuhr adhan"_s},
        {&en, AlertKind::before, 15, u"15 minutes to the Dhuhr adhan"_s},
        {&ar, AlertKind::suhoor, 10, u"بقي ١٠ دقائق على الإمساك"_s},
        {&ar, AlertKind::iftar, 11, u"بقي ١١ دقيقة على الإفطار"_s},
        {&ar, AlertKind::iftar, 2, u"بقيت دقيقتان على الإفطار"_s},
        {&en, AlertKind::suhoor, 1, u"1 minute to imsak"_s},
        {&en, AlertKind::iftar, 20, u"20 minutes to iftar"_s},
        {&ar, AlertKind::atTime, 0, u"حان الآن موعد أذان الظهر"_s},
        {&en, AlertKind::atTime, 0, u"It is time for the Dhuhr adhan"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(alertTexts(*c.l10n, dhuhrAlert(c.type, c.minutes), kPlanMakkah).title, c.title)
            << c.l10n->localeName().toStdString() << " " << c.minutes;
    EXPECT_EQ(alertTexts(en, dhuhrAlert(AlertKind::atTime, 0, PrayerKind::duha), kPlanMakkah).title.left(6),
              u"It is "_s);
    // Shuruq has no adhan, so its title opens differently from the dhuhr title in the table above.
    EXPECT_TRUE(alertTexts(ar, dhuhrAlert(AlertKind::atTime, 0, PrayerKind::shuruq), kPlanMakkah)
                    .title.startsWith(u"حان وقت "_s));
}

TEST(PrayerPlanTextsTest, BodiesShowThePrayerTimeAlsoForReminders) {
    const AppLocalizations& ar = lookupAppLocalizations(u"ar");
    const AppLocalizations& en = lookupAppLocalizations(u"en");
    // The reminder is 10 minutes early; the body still names 12:13, the prayer's own time.
    EXPECT_EQ(alertTexts(en, dhuhrAlert(AlertKind::before, 10), kPlanMakkah).body, u"Makkah · 12:13 PM"_s);
    // Suhoor and iftar put the prayer and its time before the place, while an ordinary reminder
    // starts with the place.
    EXPECT_EQ(alertTexts(en, dhuhrAlert(AlertKind::suhoor, 10, PrayerKind::fajr), kPlanMakkah).body,
              u"Fajr 12:13 PM · Makkah"_s);
    // In Arabic the place takes its nameAr, and the digits and the afternoon mark change as well.
    EXPECT_EQ(alertTexts(ar, dhuhrAlert(AlertKind::suhoor, 10, PrayerKind::fajr), kPlanMakkah).body,
              u"الفجر ١٢:١٣ م · مكة المكرمة"_s);
    // The prayer's name comes from the kind of the alert; the time is still the 12:13 of the
    // hand-made alert.
    EXPECT_EQ(alertTexts(en, dhuhrAlert(AlertKind::iftar, 10, PrayerKind::maghrib), kPlanMakkah).body,
              u"Maghrib 12:13 PM · Makkah"_s);
    EXPECT_EQ(alertTexts(ar, dhuhrAlert(AlertKind::iftar, 10, PrayerKind::maghrib), kPlanMakkah).body,
              u"المغرب ١٢:١٣ م · مكة المكرمة"_s);
}

TEST(PrayerPlanLateKeysTest, OldAndUnreadableKeysAreDroppedAtTheNextStore) {
    const QDateTime now(QDate(2026, 3, 1), QTime(12, 0), QTimeZone::utc());
    // Makes a readable key for an alert that was due the given number of hours before now.
    const auto at = [&now](qint64 hoursAgo) {
        return u"3@"_s + QString::number(now.addSecs(-3600 * hoursAgo).toMSecsSinceEpoch());
    };
    // The keys of 23 and 25 hours lie on either side of the age limit. The three unreadable ones
    // have a word for the time, nothing after the @, and no @ at all.
    const QSet<QString> stored{at(25), at(1), u"3@soon"_s, u"3@"_s, u"nothing"_s, at(23)};
    EXPECT_EQ(keepLateFired(stored, {}, now), (QSet<QString>{at(1), at(23)}));

    // However many were stored, the newest 200 stay.
    QSet<QString> many;
    // The keys are one millisecond apart, the newest at now and the oldest 499 milliseconds
    // earlier, so none is dropped for its age and only the cap can remove any.
    for (int i = 0; i < 500; ++i) many.insert(u"3@"_s + QString::number(now.toMSecsSinceEpoch() - i));
    const QSet<QString> kept = keepLateFired(many, {}, now);
    EXPECT_EQ(kept.size(), kLateFiredCap);
    EXPECT_TRUE(kept.contains(u"3@"_s + QString::number(now.toMSecsSinceEpoch())));
    EXPECT_FALSE(kept.contains(u"3@"_s + QString::number(now.toMSecsSinceEpoch() - 499)));
}

}  // namespace
}  // namespace norvex
