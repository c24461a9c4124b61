#include "features/mushaf/presentation/reader_harness.h"

#include "core/flags/feature_flags.h"
#include "core/router/location.h"
#include "features/mushaf/packs/pack_providers.h"
#include "fixtures/mushaf/riwaya_pack.h"

#include <QDir>

namespace norvex::testing {

void addReaderContent(ContentFixture& fixture) {
    fixture.addSurahWithVerses(1, 7, 1, 1);
    fixture.add(fixtureSurah(2, 40));
    QList<AyahRow> verses;
    // Integer division puts five verses on a page: verse 5 gives 2 + 4 / 5 = 2, verse 6 gives 3
    // and verse 40 gives 9. The first argument runs on from surah 1's seven verses, so here it
    // goes from 8 to 47.
    for (int n = 1; n <= 40; ++n) verses.append(fixtureAyah(7 + n, 2, n, 2 + (n - 1) / 5));
    fixture.add(verses);
    fixture.add(fixtureSurah(3, 10));
    // The list is reused, so without this surah 2's verses would be added again.
    verses.clear();
    for (int n = 1; n <= 10; ++n) verses.append(fixtureAyah(47 + n, 3, n, n <= 5 ? 10 : 11));
    fixture.add(verses);
}

ReaderHarness::ReaderHarness(const ReaderHarnessOptions& options, std::vector<ProviderOverride> more) {
    ContentFixture fixture(dir.filePath(QStringLiteral("content.db")));
    addReaderContent(fixture);
    content = fixture.open();
    user = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir.filePath(QStringLiteral("user"))));
    packs = dir.filePath(QStringLiteral("packs"));
    awaitFuture(prefs->setBool(QStringLiteral("settings.onboardingDone"), true));
    markInstalled(packs, MushafEdition::madina1441);
    PlatformPlugins plugins = currentPlatformPlugins();
    plugins.displayKeepAwake = awake;
    // A local copy lets the factory below share ownership of the log instead of capturing the
    // harness.
    auto log = trackerLog;
    std::vector<ProviderOverride> overrides{
        overrideValue(userDatabaseProvider, user),
        overrideValue(sharedPreferencesProvider, prefs),
        overrideValue(themeRegistryProvider, standardRegistry()),
        overrideValue(packRootProvider, dir.path()),
        overrideValue(featureFlagsProvider, FeatureFlags()),
        overrideValue(platformPluginsProvider, std::make_shared<PlatformPlugins>(plugins)),
        overrideValue(khatmaServiceProvider, std::make_shared<std::shared_ptr<KhatmaService>>(khatma)),
        overrideFactory(recitationProvider, [p = player](Ref&) { return std::shared_ptr<RecitationController>(p); }),
        overrideValue(readingTrackerFactoryProvider,
                      std::make_shared<ReadingTrackerFactory>(
                          [log](ReadingTracker::Duration perUnit, ReadingTracker::OnPage onPage,
                                ReadingTracker::OnSession onSession, ReadingTracker::Options trackerOptions) {
                              return std::make_unique<RecordingTracker>(
                                  log, perUnit, std::move(onPage), std::move(onSession), std::move(trackerOptions));
                          })),
    };
    // Copied out because the factory can run after the options, often a temporary, are gone. With
    // no value it watches the edition in use, so useEdition moves both together.
    const std::optional<MushafEdition> chosen = options.chosen;
    overrides.push_back(overrideFactory(
        chosenEditionProvider, [chosen](Ref& ref) { return chosen.value_or(ref.watch(testEditionProvider).state()); }));
    for (auto& o : more) overrides.push_back(std::move(o));
    container = mushafContainer(content, packs, std::move(overrides));
    window = norvex::test::kitWindow({.arabic = options.arabic, .size = options.size});
    window->show();
}

// The screen is a child of the window and holds the container by reference, so it goes first and
// the container last. Resetting the window first would delete the screen and leave closeScreen a
// dangling pointer.
ReaderHarness::~ReaderHarness() {
    closeScreen();
    window.reset();
    container.reset();
}

MushafScreen* ReaderHarness::open(const QString& location) {
    closeScreen();
    const auto pages = matchRoute(Location::parse(location));
    EXPECT_TRUE(pages.has_value()) << location.toStdString();
    screen = new MushafScreen(*container, pages->last(), window.get());
    screen->setGeometry(window->rect());
    screen->show();
    EXPECT_TRUE(spinUntil([this] { return screen->pager() != nullptr; })) << "no pager";
    spinFor(30);
    return screen;
}

// Keeps the same screen object, so open must have been called before.
void ReaderHarness::reopen(const QString& location) {
    const auto pages = matchRoute(Location::parse(location));
    ASSERT_TRUE(pages.has_value());
    screen->setMatch(pages->last());
}

void ReaderHarness::closeScreen() {
    delete screen;
    screen = nullptr;
}

void ReaderHarness::useEdition(MushafEdition edition) {
    container->read(testEditionProvider).set(edition);
}

// The files and the installed mark come before the bump, so whatever reacts to it finds the pack
// in place.
void ReaderHarness::installRiwaya(MushafEdition edition) {
    RiwayaPackFixture{}.writeTo(QDir(packs).filePath(toName(edition)));
    markInstalled(packs, edition);
    container->read(packInstallsProvider).bump();
}

void ReaderHarness::saveSettings(const std::function<QFuture<void>(SettingsController&)>& write) {
    awaitFuture(write(container->read(settingsProvider)));
}

std::optional<ReadingPositionRow> ReaderHarness::position() {
    return awaitFuture(user->readingPosition());
}

// Queries the database afresh on each poll; a missing row counts as not there yet.
bool ReaderHarness::positionBecomes(int page) {
    return spinUntil([&] {
        const auto row = position();
        return row && row->page == page;
    });
}

}  // namespace norvex::testing
