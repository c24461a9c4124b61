#include "app.h"
#include "app_entry.h"

#include "core/assets/asset_bundle.h"
#include "core/db/content/content_database.h"
#include "core/db/content/content_install.h"
#include "core/db/user/user_database.h"
#include "core/flags/feature_flags.h"
#include "core/prefs/preference_store.h"
#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"
#include "core/ui/fonts/bundled_fonts.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QVBoxLayout>
#include <QWidget>

namespace norvex {

namespace {

// What start-up made; it lives as long as the process (until the application quits).
struct Running {
    std::unique_ptr<ProviderContainer> container;
};

QString preferencesFile() {
    return QDir(applicationSupportDir()).filePath(QStringLiteral("shared_preferences.json"));
}

}  // namespace

void appMain(const HostContext& host) {
    const AssetBundle bundle(host.assetsRoot.isEmpty() ? QCoreApplication::applicationDirPath() : host.assetsRoot);

    // A missing font file only costs its face: text falls back to the next family.
    const FontRegistration fonts = registerBundledFonts(bundle);
    if (!fonts.complete())
        qWarning().noquote() << "Fonts not loaded:"
                             << (fonts.missingAssets + fonts.rejectedAssets).join(QStringLiteral(", "));

    // Each step is awaited before the next; a failure stops start-up before the root view.
    ThemeRegistry registry = loadThemeRegistry(bundle).result();
    FeatureFlags flags = loadFeatureFlags(bundle).result();
    std::shared_ptr<PreferenceStore> preferences = PreferenceStore::openAsync(preferencesFile()).result();
    // Installed or replaced from the asset copy first when its stamp differs from the manifest.
    std::shared_ptr<ContentDatabase> content = openContentDatabase(bundle).result();

    // The user database opens lazily, on its worker, at the first statement.
    auto user = std::make_shared<UserDatabase>(UserDatabase::connectionFor());

    auto running = std::make_shared<Running>();
    running->container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        overrideValue(themeRegistryProvider, std::move(registry)),
        overrideValue(featureFlagsProvider, std::move(flags)),
        overrideValue(sharedPreferencesProvider, preferences),
        overrideValue(contentDatabaseProvider, content),
        overrideValue(userDatabaseProvider, user),
    });
    // Values are disposed while the event loop still exists, newest first.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [running] { running->container.reset(); });

    auto* root = new NorvexApp(*running->container, host.mainWindow);
    auto* layout = new QVBoxLayout(host.mainWindow);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(root);
}

}  // namespace norvex
