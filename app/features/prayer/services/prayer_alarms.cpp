/*
 * Turns the prayer settings into a list of planned alerts, hands those to the notification service
 * and picks the recordings that can be played now. The plan and the playback choice share one
 * muezzin lookup, which accepts only installed packs, so both fall back in the same way. Keys of
 * alerts given late go through a pair of load and save functions; a failure there is logged and
 * does not stop the plan. Notifications are replaced as a block, the old ones cancelled before the
 * new ones are added.
 */
#include "features/prayer/services/prayer_alarms.h"

#include "core/async/future_utils.h"
#include "core/async/then_on.h"
#include "core/prefs/preference_store.h"
#include "features/khatma/services/reminder_scheduler.h"
#include "features/prayer/domain/prayer_window.h"
#include "features/prayer/services/adhan_downloads.h"
#include "features/prayer/services/prayer_native.h"

#include <QDebug>
#include <QFileInfo>

#include <algorithm>

namespace norvex {

namespace {

using namespace Qt::Literals::StringLiterals;

bool inAlertBlock(int id) {
    return id >= kPrayerAlertFirstId && id <= kPrayerAlertLastId;
}

// Newest first (by the time after "@"), so that a reader that takes the first keys takes the newest.
QStringList newestFirst(const QSet<QString>& keys) {
    QStringList list(keys.cbegin(), keys.cend());
    // "x@200" sorts before "x@100". A key without "@" is parsed from its start, and text that is
    // no number counts as 0.
    const auto time = [](const QString& key) { return QStringView(key).mid(key.lastIndexOf(u'@') + 1).toLongLong(); };
    std::sort(list.begin(), list.end(), [&time](const QString& a, const QString& b) {
        const qint64 ta = time(a), tb = time(b);
        // Equal times fall back to the text, since the set's own order is not stable between runs.
        return ta != tb ? ta > tb : a < b;
    });
    return list;
}

// A folder at the path does not count as a file.
bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

}  // namespace

NotificationDetails alertNotificationDetails(AlertSound sound) {
    return NotificationDetails{.channel = kPrayerAlertChannel,
                               .silent = sound == AlertSound::silent,
                               .accentColour = QColor::fromRgba(kPrayerAlertAccent)};
}

NotificationPluginOf notificationPluginOf(std::shared_ptr<ReminderScheduler> scheduler) {
    // The returned function holds its own share of the scheduler, so the scheduler lives as long
    // as the function does. A null scheduler fails the cast too and yields a null service.
    return [scheduler]() -> QFuture<LocalNotifications*> {
        if (auto* local = dynamic_cast<LocalReminderScheduler*>(scheduler.get())) return local->plugin();
        return readyFuture<LocalNotifications*>(nullptr);
    };
}

PrayerAlarms::LateFired PrayerAlarms::lateFiredIn(PreferenceStore& store) {
    return {.load =
                [&store] {
                    const QStringList keys = store.getStringList(kLateFiredKey).value_or(QStringList());
                    // The cap is applied to the list before it becomes a set, because a set has no
                    // order; as saving writes the newest first, the oldest keys are the ones cut
                    // off.
                    return QSet<QString>(keys.cbegin(), keys.cbegin() + std::min(keys.size(), kLateFiredCap));
                },
            .save =
                [&store](const QSet<QString>& keys) {
                    (void)store.setStringList(kLateFiredKey, newestFirst(keys)).onFailed([](const std::exception& e) {
                        qDebug().noquote() << "prayer alerts: " + QString::fromUtf8(e.what());
                    });
                }};
}

PrayerAlarms::PrayerAlarms(LateFired lateFired, NotificationPluginOf plugin, PrayerNative& native,
                           AdhanDownloads& downloads, Clock& clock)
    : lateFired_(std::move(lateFired)),
      plugin_(std::move(plugin)),
      native_(native),
      downloads_(downloads),
      clock_(clock) {}

QSet<QString> PrayerAlarms::loadLateFired() const {
    // The keys only ever drop an alert given already: without them an alert is given once more,
    // never lost, so a store that cannot be read does not stop the plan.
    try {
        // With no load function there are simply no keys.
        return lateFired_.load ? lateFired_.load() : QSet<QString>();
    } catch (const std::exception& e) {
        qDebug().noquote() << "prayer alerts: " + QString::fromUtf8(e.what());
        return {};
    }
}

QFuture<QList<PlannedAlert>> PrayerAlarms::sync(const PrayerSettings& settings, const AppLocalizations& texts) {
    // Read once, so that the plan and the keys kept from it are judged at the same moment.
    const QDateTime now = clock_.now();
    QList<PlannedAlert> plan = buildPrayerPlan(
        loadLateFired(), now, [this, &settings](PrayerKind kind) { return muezzinFor(settings, kind).has_value(); },
        settings);
    // The store is written only when the plan holds a late alert; an ordinary sync leaves it
    // alone.
    if (std::any_of(plan.cbegin(), plan.cend(), [](const PlannedAlert& a) { return a.late; }) && lateFired_.save) {
        try {
            lateFired_.save(keepLateFired(loadLateFired(), plan, now));
        } catch (const std::exception& e) {
            qDebug().noquote() << "prayer alerts: " + QString::fromUtf8(e.what());
        }
    }
    if (!plugin_) return readyFuture(plan);
    const AppLocalizations* l10n = &texts;  // the text objects live for the run
    // The settings are captured by value because the continuation can run after the caller's
    // reference has ended. A null service skips the notifications and still gives the plan.
    return plugin_() | thenOn(this, [this, plan, settings, l10n](LocalNotifications* service) {
               if (service) replaceNotifications(*service, plan, settings, *l10n);
               return plan;
           });
}

void PrayerAlarms::replaceNotifications(LocalNotifications& service, const QList<PlannedAlert>& plan,
                                        const PrayerSettings& settings, const AppLocalizations& texts) const {
    const LocalNotifications::Batch batch(service);
    // Comes before the check for a place, so that removing the place also clears the alerts
    // planned for it. Only ids of the prayer block match; other notifications stay.
    service.cancelWhere(&inAlertBlock);
    if (!settings.place) return;
    for (const PlannedAlert& alert : plan) {
        const AlertTexts text = alertTexts(texts, alert, *settings.place);
        // The program plays the adhan itself; its notice sounds as a tone.
        const AlertSound sound = alert.sound == AlertSound::adhan ? AlertSound::tone : alert.sound;
        try {
            service.zonedSchedule(int(alert.id), text.title, text.body, alert.at.toUTC(),
                                  alertNotificationDetails(sound), alertLink(alert));
        } catch (const std::exception&) {
            // A moment the service refuses: the alert is skipped, the others are scheduled.
        }
    }
}

// Fields without an own value keep the general one: a prayer that sets only its volume still has
// the general muezzin and length. Everything else, such as the dua setting, is always the general
// one.
PrayerSettings PrayerAlarms::forPrayer(const PrayerSettings& settings, PrayerKind kind) {
    const auto own = settings.custom.constFind(kind);
    if (own == settings.custom.cend()) return settings;
    PrayerSettings applied = settings;
    if (own->muezzin) applied.muezzin = *own->muezzin;
    if (own->length) applied.length = *own->length;
    if (own->volume) applied.adhanVolume = *own->volume;
    return applied;
}

std::optional<Muezzin> PrayerAlarms::muezzinFor(const PrayerSettings& settings, PrayerKind kind) const {
    const AdhanCatalog& catalog = AdhanCatalog::current();
    // If the prayer's own choice is not installed but the general one is, the general one is used.
    // An id the catalogue does not list as a muezzin is passed over even when its pack is
    // installed.
    for (const QString& id : {forPrayer(settings, kind).muezzin, settings.muezzin, defaultMuezzinId()})
        if (catalog.isMuezzin(id) && downloads_.isInstalled(id)) return catalog.muezzinById(id);
    return std::nullopt;
}

QStringList PrayerAlarms::adhanSources(const PrayerSettings& settings, PrayerKind kind,
                                       std::optional<bool> full) const {
    const std::optional<Muezzin> muezzin = muezzinFor(settings, kind);
    if (!muezzin) return {};
    // A given `full` overrides the length setting in both directions.
    const bool whole = full.value_or(forPrayer(settings, kind).length == AdhanLength::full);
    const QString adhan = downloads_.fileFor(muezzin->id, whole ? u"full.m4a"_s : u"short.m4a"_s);
    // The installed mark is held in memory and can outlast the file, so the disk is asked as well.
    if (!fileExists(adhan)) return {};
    QStringList sources{adhan};
    if (settings.duaAfter && downloads_.isInstalled(AdhanCatalog::kDuaPack)) {
        const QStringList files = AdhanDownloads::filesOf(AdhanCatalog::kDuaPack);
        // Only the first file of the dua pack is played. With no files the path is empty and fails
        // the next check, leaving the adhan alone.
        const QString dua = files.isEmpty() ? QString() : downloads_.fileFor(AdhanCatalog::kDuaPack, files.first());
        if (fileExists(dua)) sources.append(dua);
    }
    return sources;
}

void PrayerAlarms::test(const PrayerSettings& settings, const AppLocalizations&, std::function<void()> play,
                        std::function<void(const QString&)> open, std::optional<PrayerKind> prayer) {
    PrayerKind kind = PrayerKind::maghrib;
    if (prayer) {
        kind = *prayer;
    } else if (settings.place) {
        // When no next prayer is found, maghrib stays.
        if (const auto next = nextPrayerAfter(*settings.place, clock_.now(), settings)) kind = next->second;
    }
    // Assigning the new timer destroys the previous one, which is how a waiting test is replaced.
    testTimer_ = clock_.createTimer();
    // The prayer is settled now, not when the timer fires, and the callbacks are moved in, so
    // nothing of the caller's has to last until then.
    testTimer_->start(kAdhanTestDelayMs, false, [kind, play = std::move(play), open = std::move(open)] {
        if (open) open(u"/prayer/adhan?p="_s + toName(kind) + u"&test=1"_s);
        if (play) play();
    });
}

}  // namespace norvex
