#pragma once

// What the tests of screens that ask for a city share: a city list of chosen places in place of
// the shipped one, and the city pickers still open over a window.

#include "core/async/future_utils.h"
#include "core/providers/provider_container.h"
#include "features/prayer/data/cities.h"
#include "features/prayer/presentation/city_picker_screen.h"

#include <QWidget>

namespace norvex::testing {

inline ProviderOverride cityListOf(QList<PrayerPlace> places, QHash<QString, QString> countries) {
    return overrideFactory(cityListProvider, [places = std::move(places), countries = std::move(countries)](Ref&) {
        return std::make_shared<AppCityList>(readyFuture(CityList(places, countries)));
    });
}

inline QList<CityPickerRoute*> openCityPickers(const QWidget& window) {
    QList<CityPickerRoute*> open;
    for (CityPickerRoute* r : window.findChildren<CityPickerRoute*>())
        if (!r->isClosed()) open.append(r);
    return open;
}

}  // namespace norvex::testing
