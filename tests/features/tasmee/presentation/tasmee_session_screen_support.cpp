/*
 * Builds a session screen over fixture data and drives it from tests. The constructor replaces the
 * app's providers with local ones in a container, `open` creates the screen from that container
 * and waits until its session has left the loading phase, and `recite` and `drainOut` then act on
 * the scripted rig. The rig's clock moves when a test advances it, so waits that depend on it cost
 * no real time. `open` has to come before anything that uses the window or the screen.
 */
#include "features/tasmee/presentation/tasmee_session_screen_support.h"

#include "core/router/router_providers.h"
#include "core/settings/settings_test_support.h"
#include "core/theme/theme_registry.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/look_theme_scope.h"
#include "core/ui/kit/modal_route.h"
#include "core/ui/kit/overlay_layer.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/tasmee/services/model_update.h"
#include "features/tasmee/services/tasmee_backend.h"
#include "features/tasmee/services/tasmee_settings.h"
#include "features/tasmee/tasmee_test_content.h"
#include "features/tasmee/tasmee_test_verses.h"

#include <QVBoxLayout>

#include "support/await_future.h"

namespace norvex::testing {

SessionScreenHarness::SessionScreenHarness(Options o) : options(o) {
    // The content covers verses 1:1–7 and 2:1–10, so the ranges that tests open must stay within
    // them.
    content = TasmeeContent::make(dir, {{1, 1, 7}, {2, 1, 10}}, {}, o.wordBoxes);
    user = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir.path()));
    prefs->setBool(tasmee_keys::firstUseSeen, o.firstUseSeen);
    if (!o.withModel) rig.model.reset();
    // The services maker keeps this raw pointer. It stays valid because `rig` is declared before
    // `container` and so outlives it.
    SessionRig* r = &rig;
    std::shared_ptr<PreferenceStore> p = prefs;
    container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        overrideValue(sharedPreferencesProvider, prefs), overrideValue(userDatabaseProvider, user),
        overrideValue(contentDatabaseProvider, content), overrideValue(themeRegistryProvider, standardRegistry()),
        overrideValue(featureFlagsProvider, FeatureFlags({{featureKey(Feature::tasmeeHint), o.hints}})),
        overrideValue(editionProvider, o.edition), overrideValue(appRouterProvider, router),
        overrideValue(
            tasmeeBackendProvider,
            TasmeeBackend{nullptr, dir.filePath(QStringLiteral("models")), {}, defaultMirrorHosts(), nullptr}),
        overrideValue(tasmeeSessionServicesProvider,
                      o.services ? o.services : TasmeeServicesMaker([r](ProviderContainer&) { return r->services(); })),
        overrideFactory(tasmeeModelAutoUpdaterProvider, [p](Ref&) {
            return std::make_shared<ModelAutoUpdater>(*p, BackgroundWifiFetcher(nullptr), ModelAutoUpdater::Services{});
        })});
}

SessionScreenHarness::~SessionScreenHarness() {
    // The screen goes first, while the container it was built from still exists; work left in the
    // queue then runs before the rig is destroyed.
    window.reset();
    SessionRig::settle();
}

TasmeeSessionScreen* SessionScreenHarness::open(const VerseRange& range, TasmeeMode mode) {
    window = test::kitWindow({.arabic = options.arabic, .size = {options.width, 820}});
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    TasmeeSessionRequest request;
    request.range = range;
    request.words = tasmeeWords(range);
    request.mode = mode;
    screen = new TasmeeSessionScreen(request, *container);
    QObject::connect(screen, &TasmeeSessionScreen::leaving, [this] { ++leaving; });
    column->addWidget(new LookTheme(screen));
    window->show();
    // These are EXPECT checks, so a wait that times out is reported but the screen is still
    // returned. The session's phase is asked for after the screen is built.
    EXPECT_TRUE(spinUntil([this] { return screen->isBuilt(); }));
    EXPECT_TRUE(spinUntil([this] { return session().phase() != TasmeePhase::loading; }));
    SessionRig::settle();
    return screen;
}

void SessionScreenHarness::recite(qint64 surah, qint64 ayah) {
    QStringList words;
    for (const ExpectedWord& w : tasmeeWords(VerseRange{surah, ayah, surah, ayah})) words << w.text;
    rig.speak(words.join(u' '));
}

void SessionScreenHarness::drainOut() {
    SessionRig::settle();
    // Settling before each advance lets pending work set its next wait on the clock. Advancing
    // first could pass a wait that has not begun. The total is the first wait plus `kDrainRounds`
    // times the round length.
    rig.clock.advance(TasmeeSessionController::kDrainFirstWaitMs);
    for (int i = 0; i < TasmeeSessionController::kDrainRounds; ++i) {
        SessionRig::settle();
        rig.clock.advance(TasmeeSessionController::kDrainRoundMs);
    }
    SessionRig::settle();
}

QList<QWidget*> SessionScreenHarness::sheets() const {
    QList<QWidget*> out;
    for (QWidget* entry : OverlayLayer::of(window.get())->entries())
        if (auto* route = qobject_cast<ModalRoute*>(entry); route && !route->isClosed()) out << entry;
    return out;
}

}  // namespace norvex::testing
