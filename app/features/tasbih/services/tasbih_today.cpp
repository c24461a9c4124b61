/*
 * Keeps a number in memory in step with its stored text: set writes the text under the current
 * day's key and signals when the number differs from the one held.
 */
#include "features/tasbih/services/tasbih_today.h"

#include "core/settings/settings_controller.h"
#include "features/tasbih/data/tasbih_repository.h"
#include "features/tasbih/tasbih_providers.h"

namespace norvex {

const NotifierProvider<TasbihToday> tasbihTodayProvider{
    "tasbihTodayProvider",
    [](Ref& ref) { return std::make_shared<TasbihToday>(readPrefs(ref), *ref.read(tasbihClockProvider)); }};

TasbihToday::TasbihToday(PreferenceStore& prefs, const Clock& clock) : prefs_(prefs), clock_(clock) {
    count_ = stored();
}

qint64 TasbihToday::stored() const {
    const std::optional<QString> text = prefs_.getString(kTasbihTodayKey);
    const QString prefix = localDayKey(clock_.now()) + QLatin1Char(':');
    if (!text || !text->startsWith(prefix)) return 0;
    bool ok = false;
    const qint64 value = text->mid(prefix.size()).toLongLong(&ok);
    return ok ? value : 0;
}

void TasbihToday::set(qint64 value) {
    // Saved even when the number is unchanged, since the stored text may still carry an earlier
    // day's key.
    prefs_.setString(kTasbihTodayKey, localDayKey(clock_.now()) + QLatin1Char(':') + QString::number(value));
    if (value == count_) return;
    count_ = value;
    Q_EMIT changed();
}

// Adds to the stored text rather than count_, so a new day starts from 0: yesterday's 40 plus 1
// gives 1.
void TasbihToday::add(qint64 n) {
    set(stored() + n);
}

}  // namespace norvex
