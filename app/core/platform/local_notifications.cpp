/*
 * Keeps the pending notices in entries_, mirrored in the registry file, and hands them to the
 * notifier when their moment comes. Scheduling and cancelling edit the list and call changed(),
 * which saves and then arms the timer, or only sets a flag while a Batch is alive. When the timer
 * runs out, fire() takes the due entries out, saves, shows them and arms again. The list must be
 * loaded before it is edited, so the editing methods call initialize() themselves.
 */
#include "core/platform/local_notifications.h"

#include "core/errors/value_errors.h"
#include "core/json/json.h"
#include "core/util/disk_space.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <algorithm>

namespace norvex {

namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}

QString text(const Json& value) {
    return QString::fromStdString(value.get<std::string>());
}

Json notificationToJson(const PendingNotification& n) {
    return Json{{"id", n.id},
                {"at", utf8(n.at.toUTC().toString(Qt::ISODateWithMs))},
                {"zone", utf8(n.zone)},
                {"title", utf8(n.title)},
                {"body", utf8(n.body)},
                {"payload", utf8(n.payload)},
                {"channel", utf8(n.channel)},
                {"silent", n.silent}};
}

// Throws on anything that is not an entry as written by save(). None for an entry whose id is not
// an int: cast, 4294967297 would become 1 and replace or cancel that other reminder.
std::optional<PendingNotification> notificationFromJson(const Json& j) {
    PendingNotification n;
    const std::optional<int> id = jsonInt(j.at("id"));
    n.at = QDateTime::fromString(text(j.at("at")), Qt::ISODateWithMs).toUTC();
    if (!n.at.isValid()) throw FormatError(QStringLiteral("an entry's moment is not a date"));
    n.zone = text(j.at("zone"));
    n.title = text(j.at("title"));
    n.body = text(j.at("body"));
    n.payload = text(j.at("payload"));
    n.channel = text(j.at("channel"));
    n.silent = j.at("silent").get<bool>();
    // Judged last: an entry with a bad id and, say, no title has already thrown above and condemns
    // the file, instead of being skipped alone.
    if (!id) return std::nullopt;
    n.id = *id;
    return n;
}

}  // namespace

LocalNotifications::LocalNotifications(std::shared_ptr<DesktopNotifier> notifier, Clock& clock, QString registryPath)
    : notifier_(std::move(notifier)), clock_(clock), path_(std::move(registryPath)), timer_(clock.createTimer()) {
    // The payload is looked up by id, so a click on a notice this object did not show, or has
    // cancelled, is ignored.
    connect(notifier_.get(), &DesktopNotifier::activated, this, [this](int id) {
        const auto found = shownPayloads_.find(id);
        if (found != shownPayloads_.end()) Q_EMIT clicked(*found);
    });
}

LocalNotifications::~LocalNotifications() = default;

void LocalNotifications::initialize() {
    if (initialized_) return;
    // Set first, so a call that comes back here during load() or fire() returns at once.
    initialized_ = true;
    load();
    fire();
}

void LocalNotifications::load() {
    entries_.clear();
    QFile file(path_);
    if (!file.exists()) return;
    try {
        if (!file.open(QIODevice::ReadOnly)) throw FormatError(file.errorString());
        const Json document = Json::parse(file.readAll().toStdString());
        if (!document.is_array()) throw FormatError(QStringLiteral("not a list"));
        for (const Json& entry : document) {
            if (const auto n = notificationFromJson(entry)) {
                entries_.append(*n);
            } else {
                qWarning().noquote() << "scheduled notifications: dropped an entry whose id is not an int:"
                                     << QString::fromStdString(entry.at("id").dump());
            }
        }
    } catch (const std::exception& e) {
        // One damaged entry discards those already read too. The file is closed before the rename
        // because Windows refuses to rename an open file.
        entries_.clear();
        file.close();
        const QString aside =
            path_ + QStringLiteral(".damaged-") + clock_.now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
        // Kept for a look by hand; the scheduler starts over.
        if (!QFile::rename(path_, aside)) QFile::remove(path_);
        qWarning().noquote() << "scheduled notifications: unreadable registry kept as" << aside << "-" << e.what();
    }
}

void LocalNotifications::save() const {
    Json document = Json::array();
    for (const PendingNotification& n : entries_) document.push_back(notificationToJson(n));
    QDir().mkpath(QFileInfo(path_).absolutePath());
    writeWholeFile(path_, QByteArray::fromStdString(document.dump(1)));
}

void LocalNotifications::zonedSchedule(int id, const QString& title, const QString& body, const QDateTime& moment,
                                       const NotificationDetails& details, const QString& payload) {
    // Loading comes first: a save with the registry still unread would overwrite the stored
    // entries with this one alone.
    initialize();
    if (!moment.isValid() || moment <= clock_.now())
        throw ArgumentError(QStringLiteral("the moment of notification %1 is not in the future").arg(id));
    // The zone is only a record here; the timing uses the UTC moment. A moment given with a fixed
    // offset keeps "UTC".
    QString zone = QStringLiteral("UTC");
    if (moment.timeSpec() == Qt::TimeZone) zone = QString::fromUtf8(moment.timeZone().id());
    if (moment.timeSpec() == Qt::LocalTime) zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    const PendingNotification entry{.id = id,
                                    .at = moment.toUTC(),
                                    .zone = zone.isEmpty() ? QStringLiteral("UTC") : zone,
                                    .title = title,
                                    .body = body,
                                    .payload = payload,
                                    .channel = details.channel,
                                    .silent = details.silent};
    QList<PendingNotification> before = entries_;  // kept when the write fails
    entries_.removeIf([id](const PendingNotification& n) { return n.id == id; });
    entries_.append(entry);
    try {
        changed();
    } catch (...) {
        // save() throws before arm() runs, so the timer was not touched and only the list needs
        // undoing.
        entries_ = std::move(before);
        throw;
    }
}

void LocalNotifications::changed() {
    if (batchDepth_ > 0) {
        batchChanged_ = true;
        return;
    }
    save();
    arm();
}

LocalNotifications::Batch::Batch(LocalNotifications& owner) : owner_(owner) {
    // Runs before the count goes up: if it threw afterwards, no destructor would bring the count
    // down again.
    owner_.initialize();
    ++owner_.batchDepth_;
}

LocalNotifications::Batch::~Batch() {
    // An inner Batch stops at the first test and leaves the flag set for the outer one. The
    // outermost clears it and writes only if something changed.
    if (--owner_.batchDepth_ > 0 || !std::exchange(owner_.batchChanged_, false)) return;
    try {
        owner_.save();
    } catch (const std::exception& e) {
        qWarning().noquote() << "scheduled notifications: registry not written:" << e.what();
    }
    owner_.arm();
}

void LocalNotifications::cancel(int id) {
    cancelWhere([id](int other) { return other == id; });
}

void LocalNotifications::cancelWhere(const std::function<bool(int)>& test) {
    initialize();
    // Shown notices have already left entries_, so they are matched separately through
    // shownPayloads_.
    for (auto it = shownPayloads_.begin(); it != shownPayloads_.end();) {
        if (test(it.key())) {
            notifier_->close(it.key());
            it = shownPayloads_.erase(it);
        } else {
            ++it;
        }
    }
    if (entries_.removeIf([&test](const PendingNotification& n) { return test(n.id); }) == 0) return;
    changed();
}

void LocalNotifications::arm() {
    timer_->stop();
    if (entries_.isEmpty()) return;
    const auto earliest =
        std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    // An entry 5 minutes ahead gives 300000 ms, cut to 60000; fire() then finds nothing due and
    // arms again. A moment already past gives 0 rather than a negative wait.
    const qint64 wait = std::clamp<qint64>(clock_.now().msecsTo(earliest->at), 0, kLongestWaitMs);
    timer_->start(wait, false, [this] { fire(); });
}

void LocalNotifications::fire() {
    // One reading of the clock serves both passes, so the entries collected are exactly those
    // removed, even if time moves on in between.
    const QDateTime now = clock_.now();
    QList<PendingNotification> due;
    for (const PendingNotification& n : std::as_const(entries_))
        if (n.at <= now) due.append(n);
    if (!due.isEmpty()) {
        // Taken out and saved before anything is shown, so a restart halfway through does not show
        // the same notices twice.
        entries_.removeIf([&now](const PendingNotification& n) { return n.at <= now; });
        try {
            save();
        } catch (const std::exception& e) {
            // Shown anyway; the entries come back after a restart and are then dropped as late.
            qWarning().noquote() << "scheduled notifications: registry not written:" << e.what();
        }
        for (const PendingNotification& n : due) {
            // Exactly 600000 ms late is still shown; 600001 is dropped.
            if (n.at.msecsTo(now) > kLateLimitMs) {
                qDebug().noquote() << "scheduled notifications: notification" << n.id << "dropped, due at"
                                   << n.at.toString(Qt::ISODate);
                continue;
            }
            // Stored before show(), so an activation can already find its payload.
            shownPayloads_.insert(n.id, n.payload);
            notifier_->show({.id = n.id, .title = n.title, .body = n.body, .silent = n.silent});
        }
    }
    arm();
}

}  // namespace norvex
