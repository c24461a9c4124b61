#pragma once

// The reading plans' shared objects and derived values: the plan service, the store and
// repositories, the verse index and each edition's page map, the reading day, the change counter
// and every value the screens watch (the statuses, the completed plans, the pending credits).
// Plain providers are made on first read and kept; future providers recompute when what they
// watch changes. Every recomputation runs on the UI thread.

#include "core/db/sql/live_value.h"
#include "core/db/user/user_database.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "core/settings/app_settings.h"
#include "core/settings/settings_enums.h"
#include "features/khatma/data/khatmah_book.h"
#include "features/khatma/data/plan_repositories.h"
#include "features/khatma/domain/pending_credit.h"
#include "features/mushaf/data/mushaf_providers.h"

#include <QFuture>
#include <QHashFunctions>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

class KhatmaService;

std::shared_ptr<KhatmaService> makeKhatmaService(Ref& ref);
inline const Provider<std::shared_ptr<KhatmaService>> khatmaServiceProvider{"khatmaServiceProvider",
                                                                            &makeKhatmaService};

inline const Provider<KhatmahStore> khatmahStoreProvider{
    "khatmahStoreProvider", [](Ref& ref) { return KhatmahStore(ref.watch(userDatabaseProvider)); }};
inline const Provider<ActivityRepository> activityRepositoryProvider{
    "activityRepositoryProvider", [](Ref& ref) { return ActivityRepository(ref.watch(userDatabaseProvider)); }};
inline const Provider<KhatmaRepository> khatmaRepositoryProvider{
    "khatmaRepositoryProvider", [](Ref& ref) { return KhatmaRepository(ref.watch(userDatabaseProvider)); }};

// The verse index, loaded once per container; memorisation reads the same one.
QFuture<QuranIndex> quranIndexOf(Ref& ref);
inline const FutureProvider<QuranIndex> quranIndexProvider{"quranIndexProvider", &quranIndexOf};

// One number picked from the settings; its watchers are told only when that number changes.
class SettingSelection : public QObject {
    Q_OBJECT
public:
    SettingSelection(Ref& ref, std::function<int(const AppSettings&)> select);
    const int& state() const { return value_; }

Q_SIGNALS:
    void changed();

private:
    int value_ = 0;
    Subscription subscription_;
};
using DayStartHourSetting = SettingSelection;

// The day-start hour of the settings (0..23).
int dayStartHourOf(const AppSettings& settings);
inline const NotifierProvider<SettingSelection> dayStartHourSettingProvider{
    "dayStartHourSettingProvider", [](Ref& ref) { return std::make_shared<SettingSelection>(ref, &dayStartHourOf); }};
// Whether the reader shows today's portion (1) or not (0).
inline const NotifierProvider<SettingSelection> showWirdIndicatorSettingProvider{
    "showWirdIndicatorSettingProvider", [](Ref& ref) {
        return std::make_shared<SettingSelection>(ref, [](const AppSettings& s) { return int(s.showWirdIndicator); });
    }};
inline const Provider<int> dayStartHourProvider{
    "dayStartHourProvider", [](Ref& ref) { return ref.watch(dayStartHourSettingProvider).state(); }};

// The plan book over the store and the index; rebuilt when the day-start hour changes, not by
// any other setting.
QFuture<KhatmahBook> khatmahBookOf(Ref& ref);
inline const FutureProvider<KhatmahBook> khatmahBookProvider{"khatmahBookProvider", &khatmahBookOf};

// The family key of the edition families. Its hash is a hidden friend: an overload of qHash in
// the namespace would hide Qt's overloads for plain numbers from the unqualified calls of other
// headers.
struct EditionKey {
    MushafEdition edition = MushafEdition::madina1441;
    bool operator==(const EditionKey&) const = default;
    friend size_t qHash(const EditionKey& key, size_t seed = 0) { return ::qHash(int(key.edition), seed); }
};

// The riwaya data of an edition: none for the Hafs editions; the reader's own for the edition in
// use; else read from the edition's installed pack; none when the pack is not installed or its
// data cannot be read. Never fails.
QFuture<RiwayaDataPtr> editionRiwayaDataOf(Ref& ref, const EditionKey& key);
inline const Family<QFuture<RiwayaDataPtr>, EditionKey> editionRiwayaDataProvider{"editionRiwayaDataProvider",
                                                                                  &editionRiwayaDataOf};

// The verse-to-page map of an edition: a Hafs edition's from the index (none when the content
// database lacks its pages), a riwaya edition's built from its riwaya data (none without it).
QFuture<std::optional<EditionPageMap>> editionPagesOf(Ref& ref, const EditionKey& key);
inline const Family<QFuture<std::optional<EditionPageMap>>, EditionKey> editionPagesProvider{"editionPagesProvider",
                                                                                             &editionPagesOf};

// The reading day. It changes only when the day-start hour changes or `refresh` finds a new day:
// not by itself at midnight, so what the screens show stays consistent until the next refresh.
class TodayNotifier : public QObject {
    Q_OBJECT
public:
    TodayNotifier(const UserDatabase& database, int dayStartHour);
    const Day& state() const { return day_; }
    // The local date of `now`, the day before while the hour is below the day-start hour.
    static Day compute(const QDateTime& now, int dayStartHour);
    void refresh();

Q_SIGNALS:
    void changed();

private:
    const UserDatabase* database_;
    int hour_;
    Day day_;
};
inline const NotifierProvider<TodayNotifier> todayProvider{
    "todayProvider", [](Ref& ref) {
        return std::make_shared<TodayNotifier>(ref.read(userDatabaseProvider), ref.watch(dayStartHourProvider));
    }};

// The last reading that completed or restarted plans, until the plan screen has shown it.
class KhatmahEvents : public QObject {
    Q_OBJECT
public:
    const std::optional<BookChange>& state() const { return change_; }
    void set(std::optional<BookChange> change) {
        change_ = std::move(change);
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    std::optional<BookChange> change_;
};
inline const NotifierProvider<KhatmahEvents> khatmahEventsProvider{
    "khatmahEventsProvider", [](Ref&) { return std::make_shared<KhatmahEvents>(); }};

// A counter raised by every committed change of the tables it follows, whoever wrote them.
class TableChangeCounter : public QObject {
    Q_OBJECT
public:
    const int& state() const { return count_; }
    void bump() {
        ++count_;
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    int count_ = 0;
};
// Plans, pauses, credits and coverage.
inline const NotifierProvider<TableChangeCounter> khatmahChangesProvider{
    "khatmahChangesProvider", [](Ref& ref) {
        auto counter = std::make_shared<TableChangeCounter>();
        TableChangeCounter* target = counter.get();
        ref.watch(khatmahStoreProvider).watchChanges(target, [target] { target->bump(); });
        return counter;
    }};
// Reading sessions: a reading only an asking plan takes writes none of the tables above.
std::shared_ptr<TableChangeCounter> readingSessionChangesOf(Ref& ref);
inline const NotifierProvider<TableChangeCounter> readingSessionChangesProvider{"readingSessionChangesProvider",
                                                                                &readingSessionChangesOf};

// The open plans' statuses, primary first, in the edition being read.
QFuture<QList<KhatmaStatus>> khatmaStatusesOf(Ref& ref);
inline const FutureProvider<QList<KhatmaStatus>> khatmaStatusesProvider{"khatmaStatusesProvider", &khatmaStatusesOf};
// The primary plan's status, or none.
QFuture<std::optional<KhatmaStatus>> khatmaStatusOf(Ref& ref);
inline const FutureProvider<std::optional<KhatmaStatus>> khatmaStatusProvider{"khatmaStatusProvider", &khatmaStatusOf};
// The status of a completed plan by uuid; none for a plan that is missing or not completed.
QFuture<std::optional<KhatmaStatus>> completedKhatmaStatusOf(Ref& ref, const QString& uuid);
inline const Family<QFuture<std::optional<KhatmaStatus>>, QString> completedKhatmaStatusProvider{
    "completedKhatmaStatusProvider", &completedKhatmaStatusOf};

// The completed plans' rows, latest completion first, kept current.
inline const NotifierProvider<LiveValue<QList<KhatmaRow>>> completedKhatmasProvider{
    "completedKhatmasProvider", [](Ref& ref) {
        auto value = std::make_shared<LiveValue<QList<KhatmaRow>>>();
        LiveValue<QList<KhatmaRow>>* target = value.get();
        value->hold(ref.watch(khatmaRepositoryProvider).watchCompleted(target, [target](const QList<KhatmaRow>& rows) {
            target->set(rows);
        }));
        return value;
    }};

// What asking plans are offered: recomputed on plan-table and reading-session changes.
QFuture<QList<PendingCredit>> bookPendingCreditsOf(Ref& ref);
inline const FutureProvider<QList<PendingCredit>> pendingCreditsProvider{"pendingCreditsProvider",
                                                                         &bookPendingCreditsOf};

// The providers a restored backup invalidates, in this order.
struct RestoreTarget {
    QString name;
    std::function<void(ProviderContainer&)> invalidate;
};
const QList<RestoreTarget>& afterRestoreProviders();

}  // namespace norvex
