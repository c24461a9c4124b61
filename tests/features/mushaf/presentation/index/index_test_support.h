#pragma once

// A container for the index and download screens: in-memory preferences with the first run
// done, the stock theme registry, a content database (a small fixture or the built one), a
// chosen edition and, for riwaya cases, riwaya data made in code.

#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "core/ui/kit/kit_test_support.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/packs/pack_providers.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/db/real_content.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace norvex::test {

inline void settleIndex(int ms = 0) {
    QElapsedTimer t;
    t.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (t.elapsed() < ms);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

inline bool spinFor(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

struct IndexHarness {
    struct Options {
        MushafEdition edition = MushafEdition::madina1441;
        std::shared_ptr<ContentDatabase> content{};  // the built database when none
        std::optional<RiwayaDataPtr> riwaya{};
    };
    IndexHarness() : IndexHarness(Options{}) {}
    explicit IndexHarness(Options o)
        : content(o.content ? o.content : norvex::testing::openBuiltContentDatabase()), container(overridesFor(o)) {
        (void)container.read(settingsProvider).completeOnboarding();
        router()->go(QStringLiteral("/"));
    }
    std::vector<ProviderOverride> overridesFor(const Options& o) {
        std::vector<ProviderOverride> all{overrideValue(sharedPreferencesProvider, prefs),
                                          overrideValue(themeRegistryProvider, norvex::testing::standardRegistry()),
                                          overrideValue(packRootProvider, root.path()),
                                          overrideValue(editionProvider, o.edition),
                                          overrideValue(contentDatabaseProvider, content)};
        if (o.riwaya) all.push_back(overrideValue(riwayaDataProvider, QtFuture::makeReadyFuture(*o.riwaya)));
        return all;
    }
    std::shared_ptr<AppRouter> router() { return container.read(appRouterProvider); }

    QTemporaryDir root;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    std::shared_ptr<ContentDatabase> content;
    ProviderContainer container;
};

// A shown window holding `child` filling it.
inline std::unique_ptr<QWidget> screenWindow(QWidget* child, KitWindowOptions o = {}) {
    if (o.size == QSize(800, 600)) o.size = QSize(1000, 800);
    auto w = kitWindow(o);
    auto* layout = new QVBoxLayout(w.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    w->show();
    settleIndex();
    return w;
}

// Saved where NORVEX_SCREENSHOT_DIR points, for a look at them.
inline void keepPicture(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    settleIndex();
    QDir().mkpath(dir);
    w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

}  // namespace norvex::test
