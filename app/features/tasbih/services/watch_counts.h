#pragma once

// The intake of dhikr counts made outside the program (a paired watch or a home widget): on the
// host's signal, whenever the window becomes active again, and once right after start, it asks
// the counter to take them in and then publishes today's figures (which also sets today's total
// from the store at start-up). The root view keeps it alive for the whole run.

#include "core/providers/provider_container.h"

#include <QObject>

namespace norvex {

class WatchCountIntake : public QObject {
    Q_OBJECT
public:
    explicit WatchCountIntake(Ref& ref);

    void absorb(bool always = false);

private:
    Ref& ref_;
};

extern const Provider<WatchCountIntake> watchCountsProvider;

}  // namespace norvex
