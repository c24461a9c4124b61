#pragma once

// The reminders of the remembrances at "/adhkar/settings": a card per time of day with its
// switch and, while on, the time it reminds at; and the note that the salawat reminder is not
// offered on this desktop. The page schedules nothing: the prayer runtime plans the reminders
// again whenever the settings change.

#include "core/providers/provider_container.h"
#include "core/router/route_enums.h"
#include "core/ui/kit/routed_page.h"

#include <QAbstractButton>
#include <QPointer>

namespace norvex {
class KitLabel;
class KitSwitch;
}  // namespace norvex

namespace norvex::adhkar {

// The row that shows a reminder's time and opens the time picker.
class AdhkarTimeRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit AdhkarTimeRow(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
};

// One reminder: its switch and its time row.
class AdhkarReminderCard : public QWidget {
    Q_OBJECT
public:
    AdhkarReminderCard(const QString& title, const QString& keyStem, QWidget* parent = nullptr);
    KitSwitch* toggle() const { return toggle_; }
    AdhkarTimeRow* timeRow() const { return time_; }
    // On or off, and the time shown (minutes after midnight).
    void showState(bool on, int minutes);

Q_SIGNALS:
    void switchedOn();
    void switchedOff();
    void timeTapped();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    KitSwitch* toggle_;
    AdhkarTimeRow* time_;
};

class AdhkarSettingsScreen : public RoutedPage {
    Q_OBJECT
public:
    explicit AdhkarSettingsScreen(ProviderContainer& container, QWidget* parent = nullptr);

    AdhkarReminderCard* card(AdhkarTime time) const { return time == AdhkarTime::morning ? morning_ : evening_; }

Q_SIGNALS:
    // A switch or time change has been handled (granted, refused or stored).
    void settled();

protected:
    QWidget* build() override;

private:
    void showSettings();
    void switchOn(AdhkarTime time);
    void switchOff(AdhkarTime time);
    void pickTime(AdhkarTime time);

    Subscription settings_;
    QPointer<AdhkarReminderCard> morning_;
    QPointer<AdhkarReminderCard> evening_;
};

// Registers the page under "AdhkarSettingsScreen".
void registerAdhkarSettingsScreen();

}  // namespace norvex::adhkar
