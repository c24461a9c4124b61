#pragma once

// The city picker: a full-window page over the current screen that gives the chosen place, or
// none when the user goes back. "Find my location" asks the prayer bridge for one approximate
// position; this desktop has no source of positions, so it always ends with a message and the
// page stays.

#include "core/providers/provider_container.h"
#include "core/ui/kit/modal_route.h"
#include "features/prayer/domain/prayer_settings.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace norvex {

class AppCityList;
class CityPickerResults;
class KitButton;
class KitTextField;
class ProgressRing;

// The place for the position the prayer bridge gives, or none.
using PlaceLocator = std::function<QFuture<std::optional<PrayerPlace>>()>;

// Asks the prayer bridge for an approximate position. It has none on this desktop, so the answer
// is none, given after the current event so that the page shows that it tried.
QFuture<std::optional<PrayerPlace>> locatePlace();

inline const Provider<PlaceLocator> placeLocatorProvider{"placeLocatorProvider",
                                                         [](Ref&) { return PlaceLocator(&locatePlace); }};

// The page's content: top bar, "Find my location", the note, the search field and the results.
class CityPickerScreen : public QWidget {
    Q_OBJECT
public:
    explicit CityPickerScreen(ProviderContainer& container, QWidget* parent = nullptr);

    const QString& query() const { return query_; }
    bool locating() const { return locating_; }
    KitButton* locateButton() const { return locate_; }
    KitTextField* searchField() const { return search_; }
    CityPickerResults* results() const { return results_; }

Q_SIGNALS:
    // A row or a found location: the page closes with this place.
    void chosen(const PrayerPlace& place);
    void backRequested();

private:
    void locate();
    void setLocating(bool on);
    void refresh();

    ProviderContainer& container_;
    KitButton* locate_ = nullptr;
    ProgressRing* ring_ = nullptr;
    KitTextField* search_ = nullptr;
    CityPickerResults* results_ = nullptr;
    Subscription cities_;
    QString query_;
    bool locating_ = false;
};

// The route that holds the page over the whole window, dressed by the look.
class CityPickerRoute : public ModalRoute {
    Q_OBJECT
public:
    CityPickerRoute(QWidget* context, ProviderContainer& container);
    CityPickerScreen* screen() const { return screen_; }

protected:
    QRect panelGeometry(QSize size) const override { return QRect(QPoint(), size); }
    QColor barrierColour() const override { return Qt::transparent; }

private:
    CityPickerScreen* screen_;
};

// Opens the picker over the window of `context`; gives the chosen place, or none when the page
// is left without one. `opened`, when given, receives the route.
QFuture<std::optional<PrayerPlace>> openCityPicker(QWidget* context, ProviderContainer& container,
                                                   CityPickerRoute** opened = nullptr);

// Registers the opener "cityPicker" of the screen renderer.
void registerCityPickerOpener();

}  // namespace norvex
