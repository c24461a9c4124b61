#pragma once

// "My prayers" at "/prayer/tracker": one day's marks of the five prayers (today when the page
// opens, never a later day), "I prayed them all" once isha has begun, the summary of the seven
// days ending today, and the missed-prayer counts. With "mark" naming a prayer, that prayer's
// sheet for today opens after the first frame, and again when a later navigation to the open
// page names one. The page keeps nothing of its own.

#include "core/async/clock.h"
#include "core/providers/provider_container.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/routed_page.h"
#include "features/prayer/data/prayer_log_repository.h"

#include <QDate>
#include <QPointer>

#include <memory>
#include <optional>

class QLabel;

namespace norvex {

class KitButton;
class KitIconButton;
class PrayerDayCard;
class PrayerQadaCard;
class PrayerWeekCard;

class PrayerTrackerScreen : public RoutedPage, public RoutedScreen {
    Q_OBJECT
public:
    PrayerTrackerScreen(ProviderContainer& container, const RouteMatch& match, QWidget* parent = nullptr);

    // The kind a route's "mark" names, if any.
    static std::optional<PrayerKind> markOf(const RouteMatch& match);
    void setMatch(const RouteMatch& match) override;

    const QDate& today() const { return today_; }
    const QDate& day() const { return day_; }
    int refreshCount() const { return refresh_; }
    // "week-" + the refresh count + "-" + today's key: a new one reads the summary again.
    QString weekIdentity() const;
    // Shows another day; a day after today shows today.
    void showDay(const QDate& day);

    QLabel* dayLine() const { return dayLine_; }
    KitIconButton* previousButton() const { return previous_; }
    KitIconButton* nextButton() const { return next_; }
    PrayerDayCard* dayCard() const { return dayCard_; }
    KitButton* markAllButton() const { return markAll_; }
    QLabel* markAllNote() const { return markAllNote_; }
    PrayerWeekCard* weekCard() const { return weekCard_; }
    PrayerQadaCard* qadaCard() const { return qadaCard_; }

protected:
    QWidget* build() override;

private:
    void watchDay();
    void showMarks();
    void showMarkAll();
    void waitForIsha();
    void loadWeek();
    void raiseRefresh();
    void openSheet(PrayerKind kind);
    // The sheet the route asked for: on today, with no current mark, once the current event is over.
    void openMarkSheet(PrayerKind kind);
    void markAll();
    void adjustQada(PrayerKind kind, qint64 delta);
    void tellFailure(const char* step, const std::exception& e);
    QDateTime now() const;

    QString location_;  // of the match in force
    std::optional<PrayerKind> markKind_;
    bool markOpened_ = false;
    QDate today_;
    QDate day_;
    int refresh_ = 0;
    bool available_ = true;  // the container has a user database

    std::shared_ptr<DayMarksLive> dayMarks_;
    Subscription daySubscription_;
    QMetaObject::Connection dayConnection_;
    Subscription qada_;
    Subscription settings_;
    // Fires when today's isha begins while the page is open, so the button turns on by itself.
    std::unique_ptr<Timer> ishaTimer_;
    QString weekLoaded_;
    std::optional<WeekSummary> week_;

    QLabel* dayLine_ = nullptr;
    KitIconButton* previous_ = nullptr;
    KitIconButton* next_ = nullptr;
    PrayerDayCard* dayCard_ = nullptr;
    KitButton* markAll_ = nullptr;
    QLabel* markAllNote_ = nullptr;
    PrayerWeekCard* weekCard_ = nullptr;
    PrayerQadaCard* qadaCard_ = nullptr;
};

void registerPrayerTrackerScreen();

}  // namespace norvex
