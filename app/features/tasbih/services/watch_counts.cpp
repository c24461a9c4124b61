#include "features/tasbih/services/watch_counts.h"

#include "core/async/when_finished.h"
#include "features/tasbih/platform/tasbih_platform.h"
#include "features/tasbih/services/tasbih_controller.h"

#include <QGuiApplication>
#include <QTimer>

namespace norvex {

const Provider<WatchCountIntake> watchCountsProvider{"watchCountsProvider",
                                                     [](Ref& ref) { return std::make_shared<WatchCountIntake>(ref); }};

WatchCountIntake::WatchCountIntake(Ref& ref) : ref_(ref) {
    try {
        TasbihPlatform* platform = ref_.read(tasbihPlatformProvider).get();
        connect(platform, &TasbihPlatform::pendingAdded, this, [this] { absorb(); });
    } catch (const std::exception&) {
        // Without a platform there is nothing to take in from outside.
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) absorb();
        });
    QTimer::singleShot(0, this, [this] { absorb(true); });
}

void WatchCountIntake::absorb(bool always) {
    try {
        TasbihController& controller = ref_.container().read(tasbihCounterProvider);
        whenFinished(controller.absorbPending(), this, [this, always](QFuture<int> done) {
            try {
                if (done.result() <= 0 && !always) return;
                TasbihController& counter = ref_.container().read(tasbihCounterProvider);
                whenFinished(counter.publishToday(), this, [](QFuture<void> published) {
                    try {
                        published.waitForFinished();
                    } catch (const std::exception&) {
                    }
                });
            } catch (const std::exception&) {
                // A failed intake or publish is tried again at the next signal.
            }
        });
    } catch (const std::exception&) {
        // The counter cannot be built (no user database in this container): nothing to take in.
    }
}

}  // namespace norvex
