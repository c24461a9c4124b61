#pragma once

// Today's total dhikr count ("tasbih.today"), followed. The counter that fills it comes with the
// dhikr counter's core; until then nothing is counted and the count stays 0.

#include "core/providers/provider_container.h"

#include <QObject>

namespace norvex {

class TasbihToday : public QObject {
    Q_OBJECT
public:
    qint64 state() const { return count_; }

Q_SIGNALS:
    void changed();

private:
    qint64 count_ = 0;
};

inline const NotifierProvider<TasbihToday> tasbihTodayProvider{"tasbihTodayProvider",
                                                               [](Ref&) { return std::make_shared<TasbihToday>(); }};

}  // namespace norvex
