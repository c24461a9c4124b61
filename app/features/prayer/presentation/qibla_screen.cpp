/*
 * Builds the qibla page from the place in the prayer settings: a prompt and a button without one,
 * or else the map, the figures and the note. A chosen city is written to the settings, the
 * listener there asks for a rebuild, and build reads the place again, so the picker's result does
 * not touch the widgets directly. The content is made anew by each build except the map, which
 * keepViews must move out before the old content is deleted.
 */
#include "features/prayer/presentation/qibla_screen.h"

#include "core/async/when_finished.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "features/prayer/data/qibla_places_repository.h"
#include "features/prayer/domain/prayer_settings.h"
#include "features/prayer/domain/qibla.h"
#include "features/prayer/presentation/prayer_enable.h"
#include "features/prayer/presentation/qibla_map.h"
#include "features/prayer/presentation/qibla_page_parts.h"
#include "features/prayer/presentation/qibla_texts.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QVBoxLayout>

namespace norvex {

namespace texts = qibla_texts;

// The subscriptions are held in members, so they last as long as the page. The listener ignores
// the place it is handed, because build reads the current one.
QiblaScreen::QiblaScreen(ProviderContainer& container, QWidget* parent) : RoutedPage(container, parent) {
    // Only the place matters here: other settings leave the page as it is.
    place_ = container.listenSelected(
        prayerSettingsProvider, [](PrayerSettingsController& s) { return s.state().place; }, this,
        std::function<void(const std::optional<PrayerPlace>&)>(
            [this](const std::optional<PrayerPlace>&) { requestRebuild(); }));
    // The places card needs the live list; the places are not offered on this desktop.
    if (container.read(qiblaPlacesSupportedProvider)) places_ = container.listen(qiblaPlacesProvider, this, [] {});
}

QiblaMap* QiblaScreen::map() const {
    return map_;
}

void QiblaScreen::keepViews() {
    // The map outlives the content it sat in.
    if (map_) {
        // Hidden until build gives it a place again, or it could lie over a page it has no
        // position in.
        map_->hide();
        // Under the page itself the map is no longer deleted with the old body.
        map_->setParent(this);
    }
}

// Both branches fill a new body and share its margins, the final stretch and the titled frame.
QWidget* QiblaScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const std::optional<PrayerPlace> place = container_.read(prayerSettingsProvider).state().place;
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(14);
    if (!place) {
        // Without a place the map is not kept. Deleting null does nothing, and the QPointer clears
        // itself, so the next build with a place creates a new map.
        delete map_;
        auto* prompt = new KitLabel(
            l10n.pick(texts::prompt),
            [](const Theme&) {
                TextStyle s;
                s.size = 16;
                s.height = 1.6;
                return s;
            },
            body);
        prompt->setObjectName(QStringLiteral("qibla-prompt"));
        prompt->setWordWrap(true);
        column->addWidget(prompt);
        auto* choose = new KitButton(ButtonKind::filled, l10n.pick(texts::chooseCity), body);
        choose->setObjectName(QStringLiteral("qibla-choose-city"));
        choose->setMinimumHeight(48);
        choose->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(choose, &QAbstractButton::clicked, this, [this] { chooseCity(); });
        column->addWidget(choose);
    } else {
        const QString name = place->nameFor(l10n.isArabicLocale());
        // The style function keeps a pointer to the body, which is the label's parent and so
        // outlives it.
        auto* from = new KitLabel(
            l10n.pick(texts::fromPrefix) + name,
            [body](const Theme&) {
                TextStyle s;
                s.size = 13;
                s.colour = lookOf(body).muted;
                return s;
            },
            body);
        from->setObjectName(QStringLiteral("qibla-from"));
        from->setWordWrap(true);
        column->addWidget(from);
        // Created without a parent; addWidget below puts it under the body. A map kept from an
        // earlier build is used again, and the tile service is not read again for it.
        if (!map_) map_ = new QiblaMap(container_.read(qiblaTileServiceProvider));
        // Called for a kept map too: this is what moves it to the new place and gives it the name
        // in the current language.
        map_->setPlace({place->latitude, place->longitude, name});
        column->addWidget(map_);
        // keepViews hid the map explicitly, and Qt keeps such a widget hidden when its parent is
        // shown, so it has to be shown by name.
        map_->show();
        // Both figures are computed from the same coordinates the map was given, and the row is
        // new in each build, so it needs no way to update them.
        column->addWidget(
            new QiblaFiguresRow(qiblaDegreesText(l10n, qiblaBearing(place->latitude, place->longitude)),
                                qiblaDistanceText(l10n, qiblaDistanceKm(place->latitude, place->longitude)), body));
        column->addWidget(new QiblaDesktopNote(l10n.pick(texts::desktopNote), body));
    }
    // Takes the spare height, so the content stays at the top of a tall window.
    column->addStretch(1);
    return titledPage(this, l10n.pick(texts::title), body, {.scaffold = {.maxWidth = kQiblaPageMaxWidth}});
}

void QiblaScreen::chooseCity() {
    // A second click while the picker is open does nothing.
    if (choosing_) return;
    choosing_ = true;
    whenFinished(pickPrayerCity(this, container_), this, [this](QFuture<std::optional<PrayerPlace>> done) {
        // Cleared before the result is looked at, so the button works again after a cancelled or
        // failed picker too.
        choosing_ = false;
        std::optional<PrayerPlace> chosen;
        try {
            // A future without a result leaves no city chosen, while result throws the picker's
            // exception again for the handler below.
            if (done.resultCount() > 0) chosen = done.result();
        } catch (const std::exception& e) {
            qWarning().noquote()
                << QStringLiteral("QiblaScreen: the city picker failed (%1)").arg(QString::fromUtf8(e.what()));
        }
        // Leaving the picker without a city keeps the prompt.
        if (!chosen) return;
        const PrayerPlace place = *chosen;
        // The new place shows at once: the state changes before the write lands.
        (void)container_.read(prayerSettingsProvider).update([place](const PrayerSettings& s) {
            // Starts from the settings handed in, not from a copy taken when the picker opened, so
            // other settings changed meanwhile are kept.
            return s.copyWith({.place = place});
        });
    });
}

void registerQiblaScreen() {
    // Makes a second call harmless. The factory below creates the page without a parent, so the
    // code that calls it must take ownership.
    if (ScreenRegistry::has(QStringLiteral("QiblaScreen"))) return;
    ScreenRegistry::add(QStringLiteral("QiblaScreen"),
                        [](const RouteMatch&, ProviderContainer& c) { return new QiblaScreen(c); });
}

}  // namespace norvex
