#pragma once

// The home screen's next-prayer card: the next of the five prayers with its adhan time and a
// countdown, second by second, over a small painted sky of the time of day; or, while no city is
// chosen, a face that asks for one.

#include "core/async/clock.h"
#include "core/providers/provider_container.h"
#include "features/prayer/domain/prayer_settings.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QVariantAnimation;

namespace norvex {

class ProgressLine;
class SkyText;

// The face without a city: one surface that opens the city picker.
class NextPrayerSetupFace : public QAbstractButton {
    Q_OBJECT
public:
    explicit NextPrayerSetupFace(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The countdown over the sky. Its texts are set anew each second; only what changed repaints.
class NextPrayerFace : public QAbstractButton {
    Q_OBJECT
public:
    explicit NextPrayerFace(QWidget* parent = nullptr);

    // The next and previous prayer at `now` at this place.
    void showAt(const PrayerPlace& place, const PrayerSettings& settings, const QDateTime& now);
    PrayerKind kind() const { return kind_; }
    QString countdownText() const;
    bool twinkling() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    void syncTwinkle();

    PrayerKind kind_ = PrayerKind::isha;
    bool kindSet_ = false;
    QWidget* icon_ = nullptr;
    SkyText* line_ = nullptr;
    SkyText* name_ = nullptr;
    SkyText* count_ = nullptr;
    ProgressLine* bar_ = nullptr;
    SkyText* previous_ = nullptr;
    SkyText* next_ = nullptr;
    QVariantAnimation* twinkle_ = nullptr;
    qint64 lastSkyFrameMs_ = 0;
};

class NextPrayerCard : public QWidget {
    Q_OBJECT
public:
    explicit NextPrayerCard(ProviderContainer& container, QWidget* parent = nullptr);
    ~NextPrayerCard() override;

    // The face shown: the countdown or the city question.
    QAbstractButton* face() const { return face_; }
    bool tickerRunning() const;

protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void build();
    void refresh();
    void syncTicker();
    void chooseCity();

    ProviderContainer& container_;
    Clock& clock_;
    Subscription settings_;
    std::optional<PrayerPlace> place_;
    QPointer<QAbstractButton> face_;
    std::unique_ptr<Timer> ticker_;
    bool choosing_ = false;
};

}  // namespace norvex
