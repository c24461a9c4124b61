/*
 * Drives the alarm service through a runtime world with a settable clock, installable recording
 * packs and a record of pending notifications. The tests go from choosing a muezzin and the files
 * to play, through merging the settings of one prayer, to planning alerts with sync() and running
 * the delayed trial adhan. The world persists for a whole test, so installed packs, stored keys
 * and the clock carry over from one step to the next.
 */
#include "features/prayer/services/prayer_alarms.h"

#include "features/prayer/services/prayer_runtime_harness.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::PrayerRuntimeWorld;

class PrayerAlarmsTest : public ::testing::Test {
protected:
    PrayerAlarms& alarms() { return *world.container().read(prayerAlarmsProvider); }
    // The base is applied first and the change on top, so a field named by the test wins and the
    // others keep the base. For example settings({.duaAfter = true}) still has "second_voice" and
    // the Makkah place.
    PrayerSettings settings(PrayerSettings::Change change = {}) {
        return PrayerSettings{}
            .copyWith({.enabled = true, .place = testing::kRuntimeMakkah, .muezzin = u"second_voice"_s})
            .copyWith(change);
    }

    // Declared before the world because the world's clock is started from it, one hour ahead of
    // the prayer.
    QDateTime dhuhr = testing::runtimeDhuhr();
    PrayerRuntimeWorld world{dhuhr.addSecs(-3600)};
    const AppLocalizations& en = lookupAppLocalizations(u"en");
};

TEST_F(PrayerAlarmsTest, TheMuezzinIsTheFirstInstalledOfOwnGeneralAndDefault) {
    PrayerAdhanMap custom;
    custom.insert(PrayerKind::asr, PrayerAdhan{.muezzin = u"first_voice"_s});
    const PrayerSettings s = settings({.custom = custom});
    struct Case {
        QStringList installed;
        PrayerKind kind;
        std::optional<QString> muezzin;
    };
    const Case cases[] = {
        {{u"first_voice"_s, u"second_voice"_s}, PrayerKind::asr, u"first_voice"_s},     // its own
        {{u"first_voice"_s, u"second_voice"_s}, PrayerKind::dhuhr, u"second_voice"_s},  // the general one
        {{u"second_voice"_s}, PrayerKind::asr, u"second_voice"_s},                      // own missing: general
        {{u"first_voice"_s}, PrayerKind::dhuhr, u"first_voice"_s},                      // the catalogue's first
        {{}, PrayerKind::dhuhr, std::nullopt},
    };
    for (const Case& c : cases) {
        // Both packs are set in each round, one way or the other, since the world is shared by the
        // cases and would otherwise keep what an earlier round installed.
        for (const QString& pack : {u"first_voice"_s, u"second_voice"_s}) {
            if (c.installed.contains(pack))
                world.install(pack);
            else
                world.uninstall(pack);
        }
        const std::optional<Muezzin> found = alarms().muezzinFor(s, c.kind);
        // The muezzin is reduced to an optional id, so finding nobody compares equal to the
        // nullopt of the case without packs.
        EXPECT_EQ(found ? std::optional<QString>(found->id) : std::nullopt, c.muezzin)
            << c.installed.join(u',').toStdString();
    }
}

TEST_F(PrayerAlarmsTest, SourcesFollowTheLengthAndTheDuaAfter) {
    world.install(u"second_voice"_s);
    const QString full = world.downloads->fileFor(u"second_voice"_s, u"full.m4a"_s);
    const QString shortOne = world.downloads->fileFor(u"second_voice"_s, u"short.m4a"_s);
    const QString dua = world.downloads->fileFor(u"extras"_s, u"dua_tone.m4a"_s);
    EXPECT_EQ(alarms().adhanSources(settings(), PrayerKind::fajr), QStringList{full});
    EXPECT_EQ(alarms().adhanSources(settings({.length = AdhanLength::short_}), PrayerKind::fajr),
              QStringList{shortOne});
    // With false as the last argument the short recording is used, although these same settings
    // gave the full one above.
    EXPECT_EQ(alarms().adhanSources(settings(), PrayerKind::fajr, false), QStringList{shortOne});
    // The dua is added only once it is installed.
    EXPECT_EQ(alarms().adhanSources(settings({.duaAfter = true}), PrayerKind::fajr), QStringList{full});
    // The dua sits in the "extras" pack, not in the muezzin's own. The same settings now give two
    // sources, and their order is the playing order: adhan first, then dua.
    world.install(u"extras"_s);
    EXPECT_EQ(alarms().adhanSources(settings({.duaAfter = true}), PrayerKind::fajr), (QStringList{full, dua}));
}

TEST_F(PrayerAlarmsTest, ForPrayerPutsOnlyTheSetFieldsInPlace) {
    PrayerAdhanMap custom;
    // Volume is the one field set for isha. The muezzin and the length are left unset and must
    // come through from the general settings.
    custom.insert(PrayerKind::isha, PrayerAdhan{.volume = 0.2});
    const PrayerSettings s = settings({.custom = custom, .length = AdhanLength::short_, .adhanVolume = 0.8});
    const PrayerSettings isha = PrayerAlarms::forPrayer(s, PrayerKind::isha);
    EXPECT_EQ(isha.muezzin, u"second_voice"_s);
    EXPECT_EQ(isha.length, AdhanLength::short_);
    EXPECT_DOUBLE_EQ(isha.adhanVolume, 0.2);
    // Fajr has no entry in the map, so the settings come back equal as a whole, not just in the
    // fields checked above.
    EXPECT_EQ(PrayerAlarms::forPrayer(s, PrayerKind::fajr), s);
}

TEST_F(PrayerAlarmsTest, SyncSchedulesEachAlertWithItsSoundAndLink) {
    world.install(u"second_voice"_s);
    PrayerAdhanMap custom;
    // Asr alone is made silent, so the two ids checked below differ: 9103 is the dhuhr alert with
    // sound, 9104 the silent one for asr.
    custom.insert(PrayerKind::asr, PrayerAdhan{.sound = AlertSound::silent});
    const QList<PlannedAlert> plan = testing::awaitFuture(alarms().sync(settings({.custom = custom}), en));
    ASSERT_FALSE(plan.isEmpty());
    // Equal sizes show that each planned alert became one pending notification, with none dropped
    // or left over.
    EXPECT_EQ(world.notifications->pendingNotifications().size(), plan.size());
    struct Case {
        int id;
        bool silent;
    };
    for (const Case& c : {Case{9103, false}, Case{9104, true}}) {
        const auto pending = world.pending(c.id);
        // An assertion that ends the test, because the optional is dereferenced on the next lines.
        ASSERT_TRUE(pending.has_value()) << c.id;
        EXPECT_EQ(pending->silent, c.silent) << c.id;
        EXPECT_EQ(pending->channel, kPrayerAlertChannel);
    }
    EXPECT_EQ(world.pending(9103)->title, u"It is time for the Dhuhr adhan"_s);
    EXPECT_EQ(world.pending(9103)->at, dhuhr);
    EXPECT_EQ(alertNotificationDetails(AlertSound::tone).accentColour, QColor::fromRgba(0xFF0F6660));
    EXPECT_FALSE(alertNotificationDetails(AlertSound::tone).silent);
    EXPECT_TRUE(alertNotificationDetails(AlertSound::silent).silent);
}

TEST_F(PrayerAlarmsTest, LateKeysAreStoredAndUnreadableOnesDoNotStopThePlan) {
    // Half a minute after dhuhr the alert is still planned, but marked as late.
    world.clock.setNow(dhuhr.addSecs(30));
    // Another type under the key: outside input, read as no keys.
    (void)world.prefs->setString(kLateFiredKey, u"[not a list"_s);
    const QList<PlannedAlert> first = testing::awaitFuture(alarms().sync(settings(), en));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.first().id, 9103);
    EXPECT_TRUE(first.first().late);
    // The unreadable text has been replaced by a proper list holding the key of the late alert.
    // The next sync depends on this value.
    EXPECT_EQ(world.prefs->getStringList(kLateFiredKey), QStringList{first.first().key});
    // Within the minute the stored key drops the alert.
    world.clock.setNow(dhuhr.addSecs(45));
    // The settings are the same and only 15 seconds have passed, so the stored key is what makes
    // the difference. Without it the dhuhr alert would be planned a second time.
    const QList<PlannedAlert> second = testing::awaitFuture(alarms().sync(settings(), en));
    EXPECT_NE(second.first().id, 9103);
    EXPECT_FALSE(world.pending(9103).has_value());
}

TEST_F(PrayerAlarmsTest, TheTestOpensAndPlaysAfterTenSeconds) {
    struct Case {
        std::optional<PrayerKind> prayer;
        bool place;
        QString opened;
    };
    // An explicit prayer is used as given. Without one the next prayer is taken, and without a
    // place, where no times can be worked out, the test falls back to maghrib.
    const Case cases[] = {
        {PrayerKind::asr, true, u"/prayer/adhan?p=asr&test=1"_s},
        {std::nullopt, true, u"/prayer/adhan?p=dhuhr&test=1"_s},  // the next prayer, an hour ahead
        {std::nullopt, false, u"/prayer/adhan?p=maghrib&test=1"_s},
    };
    for (const Case& c : cases) {
        PrayerSettings s = settings();
        if (!c.place) s.place.reset();
        QStringList calls;
        // Both callbacks write to one list, so the check below covers their order as well as their
        // number.
        alarms().test(
            s, en, [&calls] { calls << u"play"_s; }, [&calls](const QString& to) { calls << to; }, c.prayer);
        // One millisecond short of the delay nothing may have run. The wait is on the world's
        // clock, so the ten seconds take no real time.
        world.clock.advance(kAdhanTestDelayMs - 1);
        EXPECT_TRUE(calls.isEmpty());
        world.clock.advance(1);
        // The page is opened before the sound starts, and each callback runs exactly once.
        EXPECT_EQ(calls, (QStringList{c.opened, u"play"_s}));
    }
}

}  // namespace
}  // namespace norvex
