#pragma once

// Today's total over all adhkar, kept in "tasbih.today" as "<day key>:<number>". A value of
// another day reads as 0; it is not reset at midnight by itself, only at the next set.

#include "core/async/clock.h"
#include "core/prefs/preference_store.h"
#include "core/providers/provider_container.h"

#include <QObject>

namespace norvex {

inline const QString kTasbihTodayKey = QStringLiteral("tasbih.today");

class TasbihToday : public QObject {
    Q_OBJECT
public:
    TasbihToday(PreferenceStore& prefs, const Clock& clock);

    qint64 state() const { return count_; }
    void set(qint64 value);
    void add(qint64 n);
    // The stored total of today, 0 when the key holds another day or no number.
    qint64 stored() const;

Q_SIGNALS:
    void changed();

private:
    PreferenceStore& prefs_;
    const Clock& clock_;
    qint64 count_ = 0;
};

extern const NotifierProvider<TasbihToday> tasbihTodayProvider;

}  // namespace norvex
