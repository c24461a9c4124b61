#pragma once

// The router of the container, the signal that it may be used from outside (links and
// notifications wait for it), and the flag that such a request is about to navigate.

#include "core/providers/provider_container.h"
#include "core/router/app_router.h"
#include "core/router/navigation_observers.h"
#include "core/settings/settings_controller.h"

#include <QFuture>
#include <QObject>
#include <QPromise>

namespace norvex {

// A one-shot completion: pending until complete(); completing twice is harmless.
class RouterReady : public QObject {
    Q_OBJECT
public:
    RouterReady() { promise_.start(); }
    ~RouterReady() override {
        if (!completed_) promise_.finish();
    }
    bool isCompleted() const { return completed_; }
    void complete() {
        if (completed_) return;
        completed_ = true;
        promise_.finish();
        Q_EMIT changed();
    }
    QFuture<void> future() { return promise_.future(); }

Q_SIGNALS:
    void changed();

private:
    QPromise<void> promise_;
    bool completed_ = false;
};

class LaunchTarget : public QObject {
    Q_OBJECT
public:
    bool state() const { return state_; }
    void set(bool value) {
        if (value == state_) return;
        state_ = value;
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    bool state_ = false;
};

inline const NotifierProvider<RouterReady> appRouterReadyProvider{"appRouterReadyProvider",
                                                                  [](Ref&) { return std::make_shared<RouterReady>(); }};

inline const NotifierProvider<LaunchTarget> launchTargetProvider{"launchTargetProvider",
                                                                 [](Ref&) { return std::make_shared<LaunchTarget>(); }};

inline const Provider<std::shared_ptr<KeyboardDismissObserver>> keyboardDismissObserverProvider{
    "keyboardDismissObserverProvider", [](Ref&) { return std::make_shared<KeyboardDismissObserver>(); }};

inline const Provider<std::shared_ptr<AppRouter>> appRouterProvider{
    "appRouterProvider", [](Ref& ref) {
        QList<std::shared_ptr<NavigatorObserver>> observers{ref.read(keyboardDismissObserverProvider), coverObserver()};
        return std::make_shared<AppRouter>([&ref] { return ref.read(settingsProvider).state().onboardingDone; },
                                           observers);
    }};

}  // namespace norvex
