#pragma once

// Today's progress through the remembrances: how many times each item has been said, per time of
// day, kept in the preferences under "adhkar.progress.v1" for the current day only. The
// controller is the one writer; the day is checked on every read and tap, so counts made before
// midnight never show, nor are saved, as the next day's.

#include "core/prefs/preference_store.h"
#include "core/providers/provider_container.h"
#include "core/router/route_enums.h"
#include "features/adhkar/data/adhkar_data.h"

#include <QDateTime>
#include <QFuture>
#include <QMap>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace norvex::adhkar {

inline const QString kAdhkarProgressKey = QStringLiteral("adhkar.progress.v1");

// Item order → times said today. An item that is not there counts 0.
using AdhkarCounts = QMap<int, int>;
// Both times are always present.
struct AdhkarProgress {
    AdhkarCounts morning{};
    AdhkarCounts evening{};
    const AdhkarCounts& of(AdhkarTime time) const { return time == AdhkarTime::morning ? morning : evening; }
    AdhkarCounts& of(AdhkarTime time) { return time == AdhkarTime::morning ? morning : evening; }
    bool operator==(const AdhkarProgress&) const = default;
};

// The stored text read for `today` (a day key): empty progress when there is none, when it was
// written on another day, or when anything in it is not as written (bad JSON, a key that is not
// a decimal integer, a count that is not a number or beyond 32 bits).
AdhkarProgress readAdhkarProgress(const std::optional<QString>& text, const QString& today);
// {"date": today, "morning": {"<order>": count, …}, "evening": {…}}, compact.
QString writeAdhkarProgress(const AdhkarProgress& progress, const QString& today);

class AdhkarProgressController : public QObject {
    Q_OBJECT
public:
    explicit AdhkarProgressController(PreferenceStore& prefs);

    // The clock the day is taken from; tests put their own in (and put the old one back).
    static std::function<QDateTime()> now;

    // Today's counts (after midnight, empty ones: the old day's are dropped at that read).
    const AdhkarProgress& state();
    int countOf(AdhkarTime time, int order);

    // The item's new count. A complete item changes nothing and writes nothing; otherwise the
    // count grows by one at once and the future finishes once the store has saved it.
    QFuture<int> tap(AdhkarTime time, const AdhkarItem& item);
    // Empties the counts of `time` only, then saves.
    QFuture<void> reset(AdhkarTime time);

Q_SIGNALS:
    void changed();

private:
    // Starts a new, empty day when the clock has passed midnight since the last read.
    void checkDay();
    QFuture<void> save();

    PreferenceStore& prefs_;
    QString day_;
    AdhkarProgress state_;
};

// Over the shared preference store.
std::shared_ptr<AdhkarProgressController> makeAdhkarProgressController(Ref& ref);

inline const NotifierProvider<AdhkarProgressController> adhkarProgressProvider{
    "adhkarProgressProvider", [](Ref& ref) { return makeAdhkarProgressController(ref); }};

}  // namespace norvex::adhkar
