/*
 * Connects the settings list to the controllers behind it. Actions from the list come in as
 * callbacks and become settings writes, dialogs or calls to the downloads and the player. The way
 * back is separate: a change in the settings, the downloads or the player calls refresh, which
 * hands the list a newly gathered set of inputs. Results of dialogs and flows arrive later through
 * thenOn, bound to this page.
 */
#include "features/prayer/presentation/prayer_settings_screen.h"

#include "core/async/then_on.h"
#include "core/router/router_providers.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/snack_bar.h"
#include "features/prayer/domain/prayer_window.h"
#include "features/prayer/presentation/prayer_alert_sheet.h"
#include "features/prayer/presentation/prayer_enable.h"
#include "features/prayer/presentation/prayer_texts.h"
#include "features/prayer/presentation/settings/prayer_adhan_test.h"
#include "features/prayer/presentation/settings/prayer_method_dialog.h"
#include "features/prayer/presentation/settings/prayer_settings_list.h"
#include "features/prayer/presentation/settings/prayer_settings_write.h"
#include "features/prayer/services/adhan_downloads.h"
#include "features/prayer/services/prayer_providers.h"
#include "features/prayer/services/prayer_runtime.h"
#include "l10n/app_localizations.h"

namespace norvex {

namespace screen_texts = prayer_texts;
using namespace Qt::Literals::StringLiterals;

PrayerSettingsScreen::PrayerSettingsScreen(ProviderContainer& container, QWidget* parent)
    : RoutedPage(container, parent),
      downloads_(container.read(adhanDownloadsProvider)),
      native_(container.read(prayerNativeProvider)) {
    // The three sources are watched from construction, before build has made the list, which is
    // why refresh checks list_ first. The subscription is kept as a member so that it lasts as
    // long as the page.
    settings_ = container.listen(prayerSettingsProvider, this, [this] { refresh(); });
    connect(&downloads_, &AdhanDownloads::changed, this, [this] { refresh(); });
    connect(&native_, &PrayerNative::changed, this, [this] { refresh(); });
}

PrayerSettingsScreen::~PrayerSettingsScreen() = default;

QWidget* PrayerSettingsScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // A child of the page from the start, so the rows take the window's language and look.
    list_ = new PrayerSettingsList(
        {.alerts = [this](bool on) { switchAlerts(on); },
         .place = [this] { choosePlace(); },
         .method = [this] { chooseMethod(); },
         .store = [this](const PrayerSettings::Change& change) { store(change); },
         .muezzin = [this] { (void)container_.read(appRouterProvider)->push(u"/prayer/library"_s); },
         .preview = [this] { preview(); },
         .stop = [this] { native_.stop(); },
         .dua = [this](bool on) { switchDua(on); },
         .test = [this] { startTest(); },
         .openPrayer = [this](PrayerKind kind) { (void)openPrayerAlertSheet(this, container_, kind); }},
        &downloads_, this);
    list_->setObjectName(u"prayer-settings-list"_s);
    // Filled at once, because the sources report only later changes and the list would otherwise
    // open without the current state.
    list_->setInputs(inputs());
    return titledPage(this, l10n.pick(screen_texts::settingsTitle), list_, {.scaffold = {.maxWidth = 760}});
}

// Gathers a full snapshot from the settings, the catalog, the downloads and the player, so the
// list never has to merge partial updates.
PrayerSettingsInputs PrayerSettingsScreen::inputs() const {
    const PrayerSettings& s = container_.read(prayerSettingsProvider).state();
    const AdhanCatalog& catalog = AdhanCatalog::current();
    PrayerSettingsInputs in{
        .settings = s, .general = catalog.muezzinById(s.muezzin), .dua = catalog.dua, .playing = native_.playing()};
    // The stored muezzin may not be in the catalog; general is then empty and counts as not
    // installed.
    in.generalInstalled = in.general && downloads_.stateOf(in.general->id).phase == AdhanPhase::installed;
    return in;
}

void PrayerSettingsScreen::refresh() {
    if (list_) list_->setInputs(inputs());
}

// The single path by which this page writes a setting. The change is applied to the settings
// handed to the update callable, so fields it does not name keep their values. It is captured by
// value because callers pass temporaries.
void PrayerSettingsScreen::store(const PrayerSettings::Change& change) {
    followPrayerSettingsWrite(this, container_.read(prayerSettingsProvider).update([change](const PrayerSettings& s) {
        return s.copyWith(change);
    }));
}

// Off is a plain write. On goes through the enabling flow, which may ask for a city and for
// permission before it stores anything.
void PrayerSettingsScreen::switchAlerts(bool on) {
    if (!on) {
        store({.enabled = false});
        return;
    }
    // The flow may end without turning them on (no city chosen): the switch shows what it left.
    (void)(enablePrayerAlerts(this, container_) | thenOn(this, [this] {
               // Needed even when the flow stored nothing, as no settings change would then bring
               // the switch back to the stored value.
               if (list_) list_->setInputs(inputs(), true);
           }));
}

void PrayerSettingsScreen::choosePlace() {
    (void)(pickPrayerCity(this, container_) | thenOn(this, [this](const std::optional<PrayerPlace>& place) {
               // Leaving the picker without a choice keeps the place already stored.
               if (place) store({.place = *place});
           }));
}

void PrayerSettingsScreen::chooseMethod() {
    const PrayerSettings& s = container_.read(prayerSettingsProvider).state();
    // Without a place there is no country, and defaultCalcMethod is asked with none.
    const std::optional<QString> country = s.place ? std::optional<QString>(s.place->countryCode) : std::nullopt;
    (void)(showPrayerMethodDialog(this, s.method, defaultCalcMethod(country)) |
           thenOn(this, [this](const std::optional<MethodChoice>& choice) {
               // There are two levels of absence here. No choice at all means the dialog was left,
               // and nothing is written. A choice without a method means the automatic one, which
               // is stored by clearing the method through its own flag.
               if (!choice) return;
               if (choice->method)
                   store({.method = *choice->method});
               else
                   store({.clearMethod = true});
           }));
}

void PrayerSettingsScreen::preview() {
    PrayerRuntime* runtime = PrayerRuntime::instance();
    // There may be no runtime in this process; the press then does nothing.
    if (!runtime) return;
    (void)(runtime->playAdhan(PrayerKind::maghrib, false, true) | thenOn(this, [this](bool playing) {
               // The message appears only when playback did not start. When it did, the player's
               // own change signal updates the list.
               if (playing) return;
               showSnackBar(this, {.message = AppLocalizations::of(*this).pick(screen_texts::noRecordingYet),
                                   .key = u"prayer-no-recording"_s});
           }));
}

void PrayerSettingsScreen::switchDua(bool on) {
    store({.duaAfter = on});
    // The setting is stored whether or not the recording is there; switching on also starts the
    // download if it is missing. Switching off leaves an installed recording in place.
    if (on && downloads_.stateOf(AdhanCatalog::kDuaPack).phase != AdhanPhase::installed)
        (void)downloads_.download(AdhanCatalog::kDuaPack, AppLocalizations::of(*this).pick(screen_texts::duaAfter));
}

void PrayerSettingsScreen::startTest() {
    // Works on a copy: clearing the prayers' own settings makes the test use the general ones,
    // while the stored settings stay as they are.
    PrayerSettings general = container_.read(prayerSettingsProvider).state();
    general.custom.clear();
    startPrayerAdhanTest(container_, general, std::nullopt, this);
}

void registerPrayerSettingsScreen() {
    // Makes a repeated call harmless, so the screen is registered once.
    if (ScreenRegistry::has(QStringLiteral("PrayerSettingsScreen"))) return;
    ScreenRegistry::add(QStringLiteral("PrayerSettingsScreen"),
                        [](const RouteMatch&, ProviderContainer& c) { return new PrayerSettingsScreen(c); });
}

}  // namespace norvex
