#pragma once

// A window and a container for the tajweed views: in-memory preferences, the stock theme
// registry, a chosen edition, and a themed window in a language and mode.

#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_test_support.h"
#include "features/mushaf/packs/pack_providers.h"
#include "fixtures/db/content_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace norvex::test {

// A content database holding only the given sources (the note on the rule data reads them).
inline std::shared_ptr<ContentDatabase> tajweedContent(const QTemporaryDir& dir, const QList<SourceRow>& sources) {
    norvex::testing::ContentFixture fixture(dir.filePath(QStringLiteral("content.db")));
    if (!sources.isEmpty()) fixture.add(sources);
    return fixture.open();
}

struct TajweedHarness {
    explicit TajweedHarness(MushafEdition edition = MushafEdition::madina1441, const QList<SourceRow>& sources = {})
        : content(tajweedContent(dir, sources)),
          container({overrideValue(sharedPreferencesProvider, prefs),
                     overrideValue(themeRegistryProvider, norvex::testing::standardRegistry()),
                     overrideValue(editionProvider, edition), overrideValue(contentDatabaseProvider, content)}) {}

    SettingsController& settings() { return container.read(settingsProvider); }

    QTemporaryDir dir;
    std::shared_ptr<ContentDatabase> content;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    ProviderContainer container;
};

// A shown window holding `child` (when given) in a column.
inline std::unique_ptr<QWidget> tajweedWindow(bool arabic, ThemeModeId mode, QSize size = {520, 1400}) {
    auto w = kitWindow({.arabic = arabic, .mode = mode, .size = size});
    auto* column = new QVBoxLayout(w.get());
    column->setContentsMargins(16, 16, 16, 16);
    return w;
}

inline void settle() {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

// The open sheet of that key, or null (a closed one may linger until it is deleted).
inline BottomSheet* openSheet(QWidget& window, const QString& key) {
    for (BottomSheet* sheet : window.findChildren<BottomSheet*>(key))
        if (!sheet->isClosed()) return sheet;
    return nullptr;
}

// Saved where NORVEX_SCREENSHOT_DIR points, for a look at them.
inline void keep(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    settle();
    QDir().mkpath(dir);
    w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

}  // namespace norvex::test
