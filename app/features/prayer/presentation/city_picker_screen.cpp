/*
 * Builds the city picker page and the route around it, and brings one place out of them. A clicked
 * result and a located position both leave the page through chosen(), which closes the route with
 * the place; going back closes it with no value, and openCityPicker() turns either ending into the
 * answer of its future. Changes of the search text and of the city list both lead to refresh(),
 * which passes the current pair to the results area.
 */
#include "features/prayer/presentation/city_picker_screen.h"

#include "core/async/future_utils.h"
#include "core/async/when_finished.h"
#include "core/router/screen_openers.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/look_theme_scope.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/kit/text_field.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/prayer/data/cities.h"
#include "features/prayer/presentation/city_picker_results.h"
#include "features/prayer/presentation/city_picker_texts.h"
#include "l10n/app_localizations.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace norvex {

using namespace Qt::Literals::StringLiterals;

QFuture<std::optional<PrayerPlace>> locatePlace() {
    // The prayer bridge answers at once with no position on this desktop; the answer comes after
    // the current event, as a real request's would.
    auto promise = std::make_shared<QPromise<std::optional<PrayerPlace>>>();
    promise->start();
    // The lambda shares ownership of the promise, which has to outlive this function: a QPromise
    // destroyed before it finishes cancels its future, and the caller would get no answer.
    QTimer::singleShot(0, [promise] {
        promise->addResult(std::nullopt);
        promise->finish();
    });
    return promise->future();
}

CityPickerScreen::CityPickerScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(u"CityPickerScreen"_s);
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new LookTopBar({.title = l10n.pick(city_picker_texts::title), .canPop = [] { return true; }}, this);
    connect(top, &LookTopBar::backRequested, this, &CityPickerScreen::backRequested);
    column->addWidget(top);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 0);
    body->setSpacing(12);
    locate_ = new KitButton(ButtonKind::filled, l10n.pick(city_picker_texts::findMyLocation), this);
    locate_->setObjectName(u"prayer-locate"_s);
    locate_->setIconName(u"my_location"_s);
    locate_->setMinimumHeight(52);
    locate_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(locate_, &QAbstractButton::clicked, this, &CityPickerScreen::locate);
    body->addWidget(locate_);
    // The ring is a child of the button but in no layout, so setLocating() places it by hand
    // before showing it.
    ring_ = new ProgressRing(locate_);
    ring_->setValue(-1);
    ring_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ring_->hide();

    auto* note = new KitLabel(l10n.pick(city_picker_texts::locationNote),
                              [](const Theme& t) { return t.text.bodySmall.withSize(13).withColour(tokenMuted(t)); });
    note->setObjectName(u"prayer-locate-note"_s);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    body->addWidget(note);

    search_ = new KitTextField(QString(), this);
    search_->setObjectName(u"prayer-city-search"_s);
    search_->setHint(l10n.pick(city_picker_texts::searchHint));
    search_->setLeadingIcon(u"search"_s);
    // The query is stored before the refresh, which reads it from query_; a later change of the
    // city list then filters by the same text.
    connect(search_, &KitTextField::textChanged, this, [this](const QString& text) {
        query_ = text;
        refresh();
    });
    body->addWidget(search_);

    results_ = new CityPickerResults(this);
    connect(results_, &CityPickerResults::chosen, this, &CityPickerScreen::chosen);
    body->addWidget(results_, 1);
    column->addLayout(body, 1);

    // Comes last because the callback needs the results area to exist. The direct call after it
    // fills the page for the first time, whatever state the list is in.
    cities_ = container_.listen(cityListProvider, this, [this] { refresh(); });
    refresh();
}

void CityPickerScreen::refresh() {
    results_->show(container_.read(cityListProvider), query_);
}

// The flag, the disabled button and the ring change together. The icon is removed while the ring
// shows, since both stand in the same spot.
void CityPickerScreen::setLocating(bool on) {
    locating_ = on;
    locate_->setEnabled(!on);
    locate_->setIconName(on ? QString() : u"my_location"_s);
    if (on) {
        // Where the button's icon stands: the start of the icon and label group, centred.
        const Theme& t = ThemeScope::of(locate_);
        const double size = 18;
        const double label =
            QFontMetricsF(t.font(t.text.labelLarge.withWeight(600))).horizontalAdvance(locate_->text());
        const double group = size + 8 + label;
        const double left = locate_->width() / 2.0 - group / 2;
        // With a button 400 wide and a label of 114, the group is 18 + 8 + 114 = 140 and starts at
        // 130. The ring goes to 130 from left to right, and to 130 + 140 - 18 = 252 from right to
        // left.
        const double x = isRtl(locate_) ? left + group - size : left;
        ring_->setGeometry(int(x), int((locate_->height() - size) / 2), int(size), int(size));
    }
    ring_->setVisible(on);
}

void CityPickerScreen::locate() {
    // One request at a time: a call made while another is running is dropped.
    if (locating_) return;
    setLocating(true);
    const PlaceLocator& locator = container_.read(placeLocatorProvider);
    const QString message = AppLocalizations::of(*this).pick(city_picker_texts::notLocated);
    whenFinished(locator(), this, [this, message](QFuture<std::optional<PrayerPlace>> done) {
        // Done before the answer is looked at, so that the button comes back after a place, an
        // empty answer and a failure alike.
        setLocating(false);
        std::optional<PrayerPlace> place;
        try {
            // result() throws again what the request failed with. The place then stays empty and
            // the code goes on to the same message as for no position.
            place = done.result();
        } catch (const std::exception&) {
            // A failed request is a position that did not come.
        }
        if (place) {
            Q_EMIT chosen(*place);
            return;
        }
        showSnackBar(this, {.message = message, .key = u"prayer-locate-failed"_s});
    });
}

CityPickerRoute::CityPickerRoute(QWidget* context, ProviderContainer& container) : ModalRoute(context) {
    setObjectName(u"city-picker"_s);
    // Made under the route, so that its texts are in the language of the place it opens over.
    screen_ = new CityPickerScreen(container, this);
    auto* scaffold = new LookScaffold(screen_, {.maxWidth = 760, .showRail = false}, &container);
    setPanel(new LookTheme(scaffold, this));
    // The place travels as a QVariant through the route's closed signal, and openCityPicker()
    // unpacks it there.
    connect(screen_, &CityPickerScreen::chosen, this,
            [this](const PrayerPlace& place) { close(QVariant::fromValue(place)); });
    connect(screen_, &CityPickerScreen::backRequested, this, [this] { close(); });
}

QFuture<std::optional<PrayerPlace>> openCityPicker(QWidget* context, ProviderContainer& container,
                                                   CityPickerRoute** opened) {
    auto* route = new CityPickerRoute(context, container);
    auto promise = std::make_shared<QPromise<std::optional<PrayerPlace>>>();
    promise->start();
    // The connection owns the promise along with the lambda, so the promise lives as long as the
    // route. If the route were destroyed without closing, the future would be cancelled.
    QObject::connect(route, &ModalRoute::closed, route, [promise](const QVariant& value) {
        // Closing without a place gives a variant that does not convert, and so an empty answer.
        promise->addResult(value.canConvert<PrayerPlace>() ? std::optional(value.value<PrayerPlace>()) : std::nullopt);
        promise->finish();
    });
    if (opened) *opened = route;
    route->open(route->screen()->searchField()->lineEdit());
    return promise->future();
}

void registerCityPickerOpener() {
    // The static is initialised once, so calling this again registers nothing more.
    static const bool once = [] {
        ScreenOpeners::add(u"cityPicker"_s, [](QWidget* context, ProviderContainer& container, const QString& args) {
            // This opener takes no arguments and refuses any with null. Otherwise it returns the
            // page, not the route, and the chosen place is dropped because the caller gets only
            // the widget.
            if (!args.isEmpty()) return static_cast<QWidget*>(nullptr);
            CityPickerRoute* route = nullptr;
            (void)openCityPicker(context, container, &route);
            return static_cast<QWidget*>(route->screen());
        });
        return true;
    }();
    (void)once;
}

}  // namespace norvex
