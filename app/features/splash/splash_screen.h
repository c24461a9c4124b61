#pragma once

// The first screen of every start: the animated title picture (at most once a day after the
// first run), then "/". Leaving it after the first run tells links and notifications waiting
// at start that the router may be used.

#include "core/async/clock.h"
#include "core/providers/provider_container.h"
#include "features/splash/splash_rules.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class QGraphicsOpacityEffect;

namespace norvex {

class NorvexWordmark;

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    SplashScreen(ProviderContainer& container, qint64 durationMs = kSplashDurationMs,
                 Clock& clock = SystemClock::instance(), QWidget* parent = nullptr);
    ~SplashScreen() override;

    bool decided() const { return decided_; }
    bool shown() const { return shown_; }
    bool left() const { return left_; }
    double progress() const { return progress_; }

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void decide();
    void startOrFinishAnimation();
    void leave();
    void layoutParts();
    QColor wordmarkColour() const;

    ProviderContainer& container_;
    Clock& clock_;
    std::unique_ptr<Timer> leaveTimer_;
    QVariantAnimation animation_;
    double progress_ = 0;
    bool decided_ = false;
    bool shown_ = false;
    bool left_ = false;
    bool firstRun_ = false;
    Subscription launchTarget_;
    NorvexWordmark* wordmark_ = nullptr;
    QWidget* caption_ = nullptr;
    QGraphicsOpacityEffect* captionOpacity_ = nullptr;
};

}  // namespace norvex
