/*
 * Checks which reciters the chosen mushaf edition offers and which of them is current, through a
 * provider container over a small content database. Saved choices are put into the preferences
 * before the container is built; a test then sets the edition and reads the providers. Each
 * reading has its own saved id, and an id that does not belong to the reading is passed over for
 * the smallest one that does. The start-up test builds its own container with loopback servers and
 * a manual clock, because it follows a real host race.
 */
#include "features/audio/data/reciter_providers.h"

#include "core/async/clock.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "features/audio/data/audio_providers.h"
#include "features/audio/services/audio_services.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/mushaf/loopback_mirror.h"
#include "fixtures/mushaf/mushaf_container.h"
#include "support/await_future.h"
#include "support/http_test_server.h"
#include "support/test_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;

ReciterRow fixtureReciter(qint64 id, const char* riwaya) {
    ReciterRow row;
    row.id = id;
    row.nameAr = QStringLiteral("قارئ %1").arg(id);
    row.nameEn = QStringLiteral("Test reciter %1").arg(id);
    row.style = QStringLiteral("murattal");
    row.folderUrl = QStringLiteral("http://127.0.0.1:9/%1/").arg(id);
    row.riwaya = QString::fromLatin1(riwaya);
    return row;
}

// A container over five fixture reciters, three hafs (3, 5, 8) and two warsh (20, 21), with the
// given ids already saved.
struct Harness {
    explicit Harness(const QList<std::pair<QString, qint64>>& saved = {}) {
        // The saved ids are written before the container exists, so its first read already sees
        // them.
        for (const auto& [key, id] : saved) prefs->setInt(key, id);
        testing::ContentFixture fixture(dir.filePath("content.db"));
        // Inserted out of order: the lists come back by id.
        fixture.add(QList<ReciterRow>{fixtureReciter(8, "hafs"), fixtureReciter(21, "warsh"), fixtureReciter(3, "hafs"),
                                      fixtureReciter(20, "warsh"), fixtureReciter(5, "hafs")});
        // The container gets the very preference store held by this struct, so a test can read
        // back what the settings controller wrote.
        container = testing::mushafContainer(fixture.open(), dir.filePath("packs"),
                                             {overrideValue(sharedPreferencesProvider, prefs),
                                              overrideValue(themeRegistryProvider, testing::standardRegistry())});
    }
    QList<qint64> reciterIds() {
        QList<qint64> ids;
        for (const ReciterRow& row : awaitFuture(container->read(recitersProvider))) ids.append(row.id);
        return ids;
    }
    // Reduces the row to its id, and keeps "no reciter" as an empty value instead of some number.
    std::optional<qint64> currentId() {
        const auto row = awaitFuture(container->read(currentReciterProvider));
        return row ? std::optional<qint64>(row->id) : std::nullopt;
    }
    void setEdition(MushafEdition edition) { container->read(testing::testEditionProvider).set(edition); }

    // Declared first and so destroyed last: the folder with the database outlives the container
    // that uses it.
    QTemporaryDir dir;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    std::unique_ptr<ProviderContainer> container;
};

TEST(ReciterChoice, TheReadingOffersItsReciterAndTheSavedChoiceWins) {
    struct Case {
        MushafEdition edition;
        // Preference keys with their ids; hafs uses the bare settings.reciterId, another reading
        // adds its name, as in settings.reciterId.warsh.
        QList<std::pair<QString, qint64>> saved;
        QList<qint64> reciters;
        std::optional<qint64> current;
    };
    // The keys do not leak into each other: with warsh shown and 21 saved under the bare key, the
    // result is 20, although 21 is a warsh reciter.
    const Case cases[] = {
        // No saved choice: reciterId reads 1, which names no reciter: the smallest id.
        {MushafEdition::shamarly, {}, {3, 5, 8}, 3},
        {MushafEdition::madina1441, {{"settings.reciterId", 5}}, {3, 5, 8}, 5},
        {MushafEdition::warsh, {}, {20, 21}, 20},
        {MushafEdition::warsh, {{"settings.reciterId.warsh", 21}}, {20, 21}, 21},
        // A saved warsh id naming a hafs reciter falls back to the first warsh reciter.
        {MushafEdition::warsh, {{"settings.reciterId.warsh", 5}}, {20, 21}, 20},
        {MushafEdition::warsh, {{"settings.reciterId", 21}}, {20, 21}, 20},
        // A reading without reciters has none.
        {MushafEdition::qalun, {{"settings.reciterId.qalun", 3}}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toName(c.edition).toStdString());
        // A new harness for the case, so no saved id or edition is carried over from the one
        // before.
        Harness h(c.saved);
        h.setEdition(c.edition);
        EXPECT_EQ(h.reciterIds(), c.reciters);
        EXPECT_EQ(h.currentId(), c.current);
    }
}

// Counts notifications to tell what the two providers depend on: the list on the reading, the
// current reciter on the reading and its saved id.
TEST(ReciterChoice, OnlyAChangeOfReadingOrOfItsSavedIdRecomputes) {
    Harness h;
    int reciterLists = 0;
    int currents = 0;
    auto listSub = h.container->listen(recitersProvider, nullptr, [&] { ++reciterLists; });
    auto currentSub = h.container->listen(currentReciterProvider, nullptr, [&] { ++currents; });
    // Waits for the first value, so that the counters below record later changes and not the
    // initial load.
    EXPECT_EQ(h.currentId(), 3);

    // Both editions share the reading whose reciters are 3, 5 and 8, so neither step may notify.
    h.setEdition(MushafEdition::shamarly);
    h.setEdition(MushafEdition::madina1405);
    EXPECT_EQ(reciterLists, 0);
    EXPECT_EQ(currents, 0);
    // The saved id of another reading changes nothing here.
    testing::waitFor(h.container->read(settingsProvider).setReciter(21, Riwaya::warsh));
    EXPECT_EQ(currents, 0);

    // The saved id of the reading on show changes, which moves the current reciter from 3 to 8 but
    // leaves the list as it was.
    testing::waitFor(h.container->read(settingsProvider).setReciter(8, Riwaya::hafs));
    EXPECT_EQ(currents, 1);
    EXPECT_EQ(reciterLists, 0);
    EXPECT_EQ(h.currentId(), 8);

    // Now the reading itself changes and the list is built anew, once.
    h.setEdition(MushafEdition::warsh);
    EXPECT_EQ(reciterLists, 1);
    EXPECT_EQ(h.reciterIds(), (QList<qint64>{20, 21}));
    // The id 21 was saved while another reading was on show; it takes effect now instead of the
    // smallest id, 20.
    EXPECT_EQ(h.currentId(), 21);
    EXPECT_EQ(h.prefs->getInt("settings.reciterId.warsh"), 21);
}

// Follows warmReciterHost from the current reciter in the database to the winner stored in the
// audio hosts.
TEST(ReciterChoice, StartUpWarmsTheCurrentReciterHost) {
    testing::HttpTestServer mirror;
    testing::HttpTestServer source;
    ScopedPackMirror scoped(testing::mirrorAtOrigin(mirror.origin()));
    // The file is longer than the 32 KiB probe, so the source can win by delivering the probe
    // alone.
    source.setFile(QStringLiteral("/r/001.mp3"), testing::patternBytes(40000));
    QTemporaryDir dir;
    testing::ContentFixture fixture(dir.filePath("content.db"));
    ReciterRow reciter = fixtureReciter(3, "hafs");
    // Replaces the fixture's folder with one on the source server, so the race has a host that
    // answers.
    reciter.folderUrl = source.origin() + QStringLiteral("/r/");
    fixture.add(reciter);
    // The race's four seconds are the manual clock's, so a slow machine cannot run them out.
    ManualClock clock(QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
    // The container is declared after the clock, the servers and the mirror setting, so it is
    // destroyed before them.
    auto container =
        testing::mushafContainer(fixture.open(), dir.filePath("packs"),
                                 {overrideValue(sharedPreferencesProvider, std::make_shared<PreferenceStore>()),
                                  overrideValue(themeRegistryProvider, testing::standardRegistry()),
                                  overrideValue(audioClockProvider, static_cast<Clock*>(&clock))});
    // The source sends nothing until the mirror has been asked (and has answered 404), so the
    // source cannot win before the mirror's probe is out: a decided race stops a probe not yet sent.
    source.setStallAfter(QStringLiteral("/r/001.mp3"), 0);
    auto warmed = warmReciterHost(*container);
    ASSERT_TRUE(testing::spinUntil(
        [&] { return mirror.requestCount(QStringLiteral("/mirror/sources/recitations/r/001.mp3")) == 1; }));
    // From here the source can deliver, and as the mirror has no such file, the source is the one
    // left to win.
    source.releaseStalls();
    awaitFuture(warmed);
    EXPECT_EQ(container->read(audioHostsProvider).state().value(QStringLiteral("127.0.0.1")), AudioHost::source);

    // Without a reciter for the reading there is nothing to warm, and no failure.
    container->read(testing::testEditionProvider).set(MushafEdition::warsh);
    awaitFuture(warmReciterHost(*container));
    // The two requests are those of the first warm, one to either server; the warm for warsh adds
    // none.
    EXPECT_EQ(mirror.totalRequestCount() + source.totalRequestCount(), 2);
}

// Unlike the list of one reading, this one mixes hafs and warsh rows and sorts them by id alone.
TEST(ReciterChoice, AllRecitersAreListedById) {
    Harness h;
    QList<qint64> ids;
    for (const ReciterRow& row : awaitFuture(h.container->read(allRecitersProvider))) ids.append(row.id);
    EXPECT_EQ(ids, (QList<qint64>{3, 5, 8, 20, 21}));
}

}  // namespace
}  // namespace norvex
