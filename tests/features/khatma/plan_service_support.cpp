/*
 * Puts the plan service into a provider container whose database, clock, preferences and content
 * come from the test. The constructor gathers the default overrides, adds the caller's and only
 * then builds the container. `plan` and `read` go through the service and wait for its futures, so
 * their effects are stored when they return. The destructor lets queued work run out before it
 * takes the container down.
 */
#include "features/khatma/plan_service_support.h"

#include "features/mushaf/packs/pack_providers.h"
#include "fixtures/db/real_content.h"

namespace norvex::testing {

PlanServiceWorld::PlanServiceWorld(std::vector<ProviderOverride> more,
                                   const std::function<void(PreferenceStore&)>& prepare) {
    // Set before the overrides are built, because the path is copied into one of them.
    packs = dir.filePath(QStringLiteral("packs"));
    if (prepare) prepare(*prefs);
    // The database and clock belong to `dbs`, which outlives the container.
    std::vector<ProviderOverride> overrides{
        overrideValue(userDatabaseProvider, std::shared_ptr<UserDatabase>(std::shared_ptr<void>(), &dbs.user())),
        overrideValue(sharedPreferencesProvider, prefs),
        overrideValue(themeRegistryProvider, standardRegistry()),
        overrideValue(packsDirProvider, packs),
        overrideValue(audioClockProvider, static_cast<Clock*>(&dbs.clock())),
    };
    // A default is added only when the caller has not overridden that provider, so neither
    // provider is overridden twice.
    bool indexGiven = false;
    for (const auto& o : more) indexGiven = indexGiven || o.id == quranIndexProvider.id();
    if (!indexGiven)
        overrides.push_back(overrideValue(quranIndexProvider, QtFuture::makeReadyFuture(builtQuranIndex())));
    // The plan refresh names the first verse of each day's page for the home widgets.
    bool contentGiven = false;
    for (const auto& o : more) contentGiven = contentGiven || o.id == contentDatabaseProvider.id();
    if (!contentGiven) overrides.push_back(overrideValue(contentDatabaseProvider, openBuiltContentDatabase()));
    // This empties the entries of `more`, so the id checks above have to come first.
    for (auto& o : more) overrides.push_back(std::move(o));
    // Watching the test's edition, not reading it once, lets `useEdition` switch it after the
    // container is built.
    overrides.push_back(
        overrideFactory(editionProvider, [](Ref& ref) { return ref.watch(testEditionProvider).state(); }));
    // The factory holds `this` and reads `packs` when it runs, so the world must outlive the
    // container.
    overrides.push_back(overrideFactory(pageInstallerProvider, [this](Ref& ref) {
        return PagePackInstaller{packs, fixturePackSpec(ref.watch(editionProvider))};
    }));
    container = std::make_unique<ProviderContainer>(std::move(overrides));
}

PlanServiceWorld::~PlanServiceWorld() {
    // Work still queued on the database finishes before the container and database go.
    spinFor(20);
    // Dropped while `dbs` is still open, since the container's database pointer does not own what
    // it points to.
    container.reset();
}

Khatmah PlanServiceWorld::plan(CountingMode counting, int from, int to, std::optional<int> reminder, bool primary) {
    Khatmah k = wholePlan(Day{2024, 3, 1});
    // Plans made here must not share the fixture's uuid; callers take it from the returned plan.
    k.uuid.clear();
    k.counting = counting;
    k.rangeStart = from;
    k.rangeEnd = to;
    // Starting at the first verse of the range means the reading order does not wrap.
    k.startAt = from;
    k.targetDate = Day{2024, 4, 1};
    k.reminderTime = reminder;
    k.isPrimary = primary;
    return awaitFuture(service().createKhatmah(k));
}

void PlanServiceWorld::read(const QString& session, const IntervalSet& verses, const QDateTime& at) {
    // Without a time the reading falls at 22:00 on 10 March 2024, half an hour after the manual
    // clock's starting time.
    const QDateTime when = at.isValid() ? at : QDateTime(QDate(2024, 3, 10), QTime(22, 0), Qt::LocalTime);
    awaitFuture(service().recordReading(session, verses, when, SessionSource::reader, QStringLiteral("madina1441"),
                                        EntryPoint::home));
}

}  // namespace norvex::testing
