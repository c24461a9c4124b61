/*
 * Keeps the counts of one day in memory and mirrors them to the preferences as JSON. The
 * controller loads the stored text once, when it is built, and from then on works on its own copy,
 * writing the whole of it after each change. Reads and changes first compare the clock's day with
 * day_, so the counts and the date they are saved under stay in step. Reading is all or nothing:
 * text that does not fit gives empty progress.
 */
#include "features/adhkar/data/adhkar_progress.h"

#include "core/json/json.h"
#include "core/settings/settings_controller.h"
#include "core/util/day_key.h"

#include <cmath>
#include <limits>

namespace norvex::adhkar {

namespace {

// A key written as decimal digits with an optional minus, nothing else.
std::optional<int> decimalKey(const QString& key) {
    bool ok = false;
    const int value = key.toInt(&ok, 10);
    // toInt by itself accepts surrounding spaces and a plus sign, so " 5" and "+5" are turned away
    // here, while "-3" passes.
    if (!ok || key.isEmpty() || key.front().isSpace() || key.back().isSpace() || key.front() == u'+')
        return std::nullopt;
    return value;
}

// An absent or null member is an empty set of counts, but a malformed one gives none, which makes
// readAdhkarProgress drop both times of day.
std::optional<AdhkarCounts> countsOf(const Json& object, AdhkarTime time) {
    const Json* counts = memberOf(object, toName(time).toUtf8().constData());
    if (!counts || counts->is_null()) return AdhkarCounts();
    if (!counts->is_object()) return std::nullopt;
    AdhkarCounts read;
    for (auto it = counts->begin(); it != counts->end(); ++it) {
        const std::optional<int> order = decimalKey(QString::fromStdString(it.key()));
        if (!order || !it.value().is_number()) return std::nullopt;
        // A fractional count is cut, so 2.9 reads as 2. The range is checked before the conversion
        // to int.
        const double count = std::trunc(it.value().get<double>());
        if (!std::isfinite(count) || count < double(std::numeric_limits<int>::min()) ||
            count > double(std::numeric_limits<int>::max()))
            return std::nullopt;
        read.insert(*order, int(count));
    }
    return read;
}

}  // namespace

AdhkarProgress readAdhkarProgress(const std::optional<QString>& text, const QString& today) {
    if (!text) return {};
    try {
        const Json object = parseJson(text->toUtf8(), kAdhkarProgressKey);
        const Json* date = memberOf(object, "date");
        if (!date || !date->is_string() || jsonString(*date) != today) return {};
        const std::optional<AdhkarCounts> morning = countsOf(object, AdhkarTime::morning);
        const std::optional<AdhkarCounts> evening = countsOf(object, AdhkarTime::evening);
        if (!morning || !evening) return {};
        return {*morning, *evening};
    } catch (const std::exception&) {
        // Progress that cannot be read is no progress; nothing to tell the user.
        return {};
    }
}

QString writeAdhkarProgress(const AdhkarProgress& progress, const QString& today) {
    Json object = Json::object();
    object["date"] = toJson(today);
    // Both times are written even when empty, and the orders become decimal text, the form
    // decimalKey reads back.
    for (const AdhkarTime time : {AdhkarTime::morning, AdhkarTime::evening}) {
        Json counts = Json::object();
        const AdhkarCounts& of = progress.of(time);
        for (auto it = of.cbegin(); it != of.cend(); ++it) counts[std::to_string(it.key())] = it.value();
        object[toName(time).toStdString()] = std::move(counts);
    }
    return QString::fromUtf8(dumpJson(object, false));
}

std::function<QDateTime()> AdhkarProgressController::now = [] { return QDateTime::currentDateTime(); };

// The clock is read here already, so a replacement for `now` has to be in place before
// construction. The store is held by reference and must outlive the controller.
AdhkarProgressController::AdhkarProgressController(PreferenceStore& prefs) : prefs_(prefs), day_(dayKey(now())) {
    state_ = readAdhkarProgress(prefs_.getString(kAdhkarProgressKey), day_);
}

std::shared_ptr<AdhkarProgressController> makeAdhkarProgressController(Ref& ref) {
    return std::make_shared<AdhkarProgressController>(readPrefs(ref));
}

void AdhkarProgressController::checkDay() {
    const QString today = dayKey(now());
    // Any difference counts as a new day, so a clock set back a day empties the counts too. The
    // stored text is left as it is; its old date makes it read as empty until the next save
    // replaces it.
    if (today == day_) return;
    day_ = today;
    // With nothing counted there is no visible change, so watchers are not told.
    if (state_ == AdhkarProgress()) return;
    state_ = {};
    // Told after the read that found the new day, so a watcher never rebuilds inside its own read.
    QMetaObject::invokeMethod(this, &AdhkarProgressController::changed, Qt::QueuedConnection);
}

const AdhkarProgress& AdhkarProgressController::state() {
    checkDay();
    return state_;
}

int AdhkarProgressController::countOf(AdhkarTime time, int order) {
    return state().of(time).value(order, 0);
}

QFuture<int> AdhkarProgressController::tap(AdhkarTime time, const AdhkarItem& item) {
    // countOf also checks the day, so the insert below lands in today's counts. For an item with
    // count 3, three taps return 1, 2 and 3; a fourth returns 3 again without a signal or a save.
    const int current = countOf(time, item.order);
    if (current >= item.count) return QtFuture::makeReadyFuture(current);
    state_.of(time).insert(item.order, current + 1);
    Q_EMIT changed();
    // The new count is captured by value, so later taps made before the save finishes do not alter
    // this result.
    return save().then([next = current + 1] { return next; });
}

QFuture<void> AdhkarProgressController::reset(AdhkarTime time) {
    // Without this check a reset just after midnight would save the other time's old counts again
    // under yesterday's date.
    checkDay();
    state_.of(time).clear();
    Q_EMIT changed();
    return save();
}

QFuture<void> AdhkarProgressController::save() {
    return prefs_.setString(kAdhkarProgressKey, writeAdhkarProgress(state_, day_));
}

}  // namespace norvex::adhkar
