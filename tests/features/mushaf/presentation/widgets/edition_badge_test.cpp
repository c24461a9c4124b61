/*
 * Checks how the download button and the edition badge follow the installed packs. PacksHarness
 * gives a test an empty pack root and a container of its own; its install method marks a pack as
 * present, after which the existing widgets must show the new state. Most texts are checked in
 * English and Arabic, where numbers use Arabic-Indic digits.
 */
#include "features/mushaf/presentation/widgets/edition_badge.h"

#include "core/router/router_providers.h"
#include "core/settings/settings_test_support.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/number_formatter.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/packs/page_pack_spec.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// A pack root in a temporary folder; packs are installed by writing their marker and bumping
// the installs counter, as the installer does.
struct PacksHarness {
    PacksHarness()
        : container({overrideValue(sharedPreferencesProvider, std::make_shared<PreferenceStore>()),
                     overrideValue(themeRegistryProvider, norvex::testing::standardRegistry()),
                     overrideValue(packRootProvider, root.path())}) {}
    void install(MushafEdition edition) {
        const QString folder = QDir(container.read(packsDirProvider)).filePath(pagePackSpecOf(edition).id);
        QDir().mkpath(folder);
        QFile marker(QDir(folder).filePath(".installed"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.close();
        // The marker must be on disk before the bump, because the widgets look again when the
        // counter moves and would otherwise still find the pack missing.
        container.read(packInstallsProvider).bump();
        // Delivers queued events, so the widgets are up to date when install returns.
        QApplication::processEvents();
    }
    // Declared before the container, since members are built in this order and the container's
    // overrides use the path of root.
    QTemporaryDir root;
    ProviderContainer container;
};

TEST(DownloadAllButton, WholeMegabytes) {
    // A megabyte is 1,000,000 bytes here and halves round up: 2,500,000 gives 3, one byte less
    // gives 2.
    const std::pair<qint64, qint64> cases[] = {{214988080, 215}, {2'800'000, 3}, {2'500'000, 3},
                                               {2'499'999, 2},   {499'999, 0},   {0, 0}};
    for (const auto& [bytes, mb] : cases) EXPECT_EQ(wholeMegabytes(bytes), mb) << bytes;
    // The argument lists what is installed; the rest comes back in a fixed order that the
    // comparison includes.
    EXPECT_EQ(missingEditions({MushafEdition::madina1441, MushafEdition::warsh}),
              (QList<MushafEdition>{MushafEdition::madina1405, MushafEdition::shamarly, MushafEdition::qalun,
                                    MushafEdition::douri, MushafEdition::shubah}));
}

TEST(DownloadAllButton, SumsTheMissingPacksAndVanishesWhenAllAreInstalled) {
    for (const bool arabic : {false, true}) {
        PacksHarness h;
        // Declared after the harness, so the window and its children are destroyed first, while
        // the container they were given still exists.
        auto window = test::kitWindow({.arabic = arabic});
        auto* column = new QVBoxLayout(window.get());
        auto* button = new DownloadAllButton(h.container, window.get());
        column->addWidget(button);
        window->show();
        qint64 bytes = 0;
        // The bytes are added up and rounded once; rounding each pack first could give another
        // total.
        for (const MushafEdition e : missingEditions({MushafEdition::madina1441})) bytes += pagePackSpecOf(e).size;
        const QString mb = NumberFormatter(arabic)(wholeMegabytes(bytes));
        ASSERT_NE(button->button(), nullptr);
        EXPECT_EQ(button->button()->text(),
                  arabic ? QStringLiteral("مركز التحميلات (") + mb + QStringLiteral(" ميجا متاحة)")
                         : QStringLiteral("Downloads Center (") + mb + QStringLiteral(" MB available)"));
        if (arabic) {
            EXPECT_TRUE(mb.startsWith(QChar(0x0665)));  // 582 in Arabic-Indic digits
        }
        for (const MushafEdition e : missingEditions({MushafEdition::madina1441})) {
            // The last edition in the list: the others are installed by now, so the label shows
            // its size alone.
            if (e == MushafEdition::shubah) {
                ASSERT_NE(button->button(), nullptr);
                EXPECT_TRUE(button->button()->text().contains(
                    NumberFormatter(arabic)(wholeMegabytes(pagePackSpecOf(MushafEdition::shubah).size))));
            }
            h.install(e);
        }
        // With nothing missing the inner button is gone, and the zero size hint asks the layout
        // for no room.
        EXPECT_EQ(button->button(), nullptr);
        EXPECT_EQ(button->sizeHint(), QSize(0, 0));
        EXPECT_FALSE(button->isVisible());
    }
}

TEST(DownloadAllButton, ATapOpensTheDownloadsCentre) {
    PacksHarness h;
    auto window = test::kitWindow();
    auto* button = new DownloadAllButton(h.container, window.get());
    window->show();
    (void)h.container.read(settingsProvider).completeOnboarding();
    std::shared_ptr<AppRouter> router = h.container.read(appRouterProvider);
    // Starts from another location, so that the click accounts for the change.
    router->go(QStringLiteral("/"));
    button->button()->click();
    QApplication::processEvents();
    EXPECT_EQ(router->location(), QStringLiteral("/downloads"));
}

TEST(EditionBadge, FollowsTheInstallsCounter) {
    for (const bool arabic : {false, true}) {
        PacksHarness h;
        auto window = test::kitWindow({.arabic = arabic});
        auto* badge = new EditionBadge(h.container, MushafEdition::shamarly, window.get());
        auto* shipped = new EditionBadge(h.container, MushafEdition::madina1441, window.get());
        window->show();
        EXPECT_FALSE(badge->installed());
        EXPECT_EQ(badge->text(),
                  arabic ? QStringLiteral("غير محمّل • ٢١٥ ميجا") : QStringLiteral("Not downloaded · 215 MB"));
        // No marker was written for this edition, yet it counts as installed from the start.
        EXPECT_TRUE(shipped->installed());
        EXPECT_EQ(shipped->text(), arabic ? QStringLiteral("على الجهاز") : QStringLiteral("On this device"));
        h.install(MushafEdition::shamarly);
        EXPECT_TRUE(badge->installed());
        EXPECT_EQ(badge->text(), shipped->text());
    }
}

}  // namespace
}  // namespace norvex
