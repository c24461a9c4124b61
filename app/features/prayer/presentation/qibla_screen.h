#pragma once

// The qibla page ("/prayer/qibla"): the direction of the Kaaba from the prayer settings' place,
// as a bearing from north, a distance and a line on our own map. Without a place it asks for a
// city. The page is built again only when the place changes; the map stays across those builds,
// and with it whether its tiles have failed.

#include "core/providers/provider_container.h"
#include "core/ui/kit/routed_page.h"

#include <QPointer>

namespace norvex {

class QiblaMap;

inline constexpr double kQiblaPageMaxWidth = 1080;

class QiblaScreen : public RoutedPage {
    Q_OBJECT
public:
    explicit QiblaScreen(ProviderContainer& container, QWidget* parent = nullptr);

    // The map, once the page shows a place.
    QiblaMap* map() const;
    // What "Choose a city" does: the picker, and the chosen place stored.
    void chooseCity();

protected:
    QWidget* build() override;
    void keepViews() override;

private:
    Subscription place_;
    Subscription places_;
    QPointer<QiblaMap> map_;
    bool choosing_ = false;
};

void registerQiblaScreen();

}  // namespace norvex
