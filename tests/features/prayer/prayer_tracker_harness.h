#pragma once

// "My prayers" and its sheet over the prayer log world, in a kit window of either language.
// Times are given in UTC so that the machine's own zone does not matter where a place is set.

#include "core/router/route_table.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/snack_bar.h"
#include "features/prayer/domain/prayer_window.h"
#include "features/prayer/prayer_log_support.h"
#include "features/prayer/presentation/prayer_mark_row.h"
#include "features/prayer/presentation/prayer_tracker_screen.h"

#include <QApplication>
#include <QLabel>

#include <memory>

namespace norvex::testing {

inline PrayerPlace makkah() {
    return PrayerPlace{.name = QStringLiteral("Makkah"),
                       .nameAr = QStringLiteral("مكة"),
                       .countryCode = QStringLiteral("SA"),
                       .latitude = 21.4225,
                       .longitude = 39.8262,
                       .timeZone = QStringLiteral("Asia/Riyadh")};
}

class TrackerHarness {
public:
    explicit TrackerHarness(bool arabic, QDateTime start = QDateTime(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC),
                            std::optional<PrayerPlace> place = makkah())
        : world(start) {
        registerPrayerTrackerScreen();
        awaitFuture(world.container().read(prayerSettingsProvider).update([place](const PrayerSettings& s) {
            PrayerSettings next = s;
            next.place = place;
            return next;
        }));
        window = test::kitWindow({.arabic = arabic, .size = {720, 1400}});
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    ~TrackerHarness() {
        window.reset();  // sheets go before the container they read
        QCoreApplication::processEvents();
    }

    // Opens the page of `location` and waits until the day's marks are shown.
    PrayerTrackerScreen* open(const QString& location = QStringLiteral("/prayer/tracker")) {
        const std::optional<QList<RouteMatch>> matches = matchRoute(Location::parse(location));
        if (!matches) return nullptr;
        auto* screen = qobject_cast<PrayerTrackerScreen*>(ScreenRegistry::build(matches->last(), world.container()));
        if (!screen) return nullptr;
        screen->setParent(window.get());
        screen->resize(window->size());
        screen->show();
        settleMarks(screen);
        return screen;
    }
    void settleMarks(PrayerTrackerScreen* screen) {
        spinUntil([screen] {
            auto* row = screen->findChild<PrayerMarkRow*>(QStringLiteral("tracker-row-isha"));
            return row && !row->spec().trailingText.isEmpty();
        });
        spinFor(20);
    }
    // The open sheet, or none.
    BottomSheet* sheet() {
        for (BottomSheet* s : window->findChildren<BottomSheet*>(QStringLiteral("prayed-sheet")))
            if (!s->isClosed()) return s;
        return nullptr;
    }
    PrayerMarkRow* sheetRow(const QString& key) {
        BottomSheet* s = sheet();
        return s ? s->findChild<PrayerMarkRow*>(QStringLiteral("prayed-") + key) : nullptr;
    }
    QString sheetHeading() {
        BottomSheet* s = sheet();
        const QLabel* heading = s ? s->findChild<QLabel*>(QStringLiteral("prayed-heading")) : nullptr;
        return heading ? heading->text() : QString();
    }
    SnackBar* snackBar(const QString& key) { return window->findChild<SnackBar*>(key); }
    // The instant of today's isha at the place.
    QDateTime isha(const QDate& day) {
        return computePrayerDay(makkah(), day,
                                world.container().read(prayerSettingsProvider).state())[PrayerKind::isha];
    }

    PrayerLogWorld world;
    std::unique_ptr<QWidget> window;
};

}  // namespace norvex::testing
