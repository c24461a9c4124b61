// The page-turn mode of norvex_page_view: two real bundled pages (42 and 43), or with --spread
// the two spreads 42-43 and 44-45 (the first page of each on the right), in the stand-in pager,
// each item dressed in a PageTurnEffect of the style, brought to rest on the item the turn
// starts from (so the pictures are taken as in the reader), then moved to the fractional
// position of the turn and written to a PNG. Prints
//   turn: <style> progress: <t> program: <cpu|none>
//   turn: <style> progress: <t> spread: 1 program: <cpu|none>     (with --spread)

#include "turn_view.h"

#include "core/quran/verse_key.h"  // before the provider container

#include "core/assets/asset_bundle.h"
#include "core/db/content/content_database.h"
#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/pager/stand_in_pager.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"
#include "features/mushaf/presentation/widgets/page/page_ground.h"
#include "features/mushaf/presentation/widgets/page_turn/page_curl_programs.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_effect.h"
#include "view_helpers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

using namespace norvex;
using namespace page_view;

int runTurnView(const QStringList& args) {
    const std::optional<PageTurn> turn = tryFromName<PageTurn>(valueOf(args, QStringLiteral("--turn")));
    bool okProgress = false;
    const double progress = valueOf(args, QStringLiteral("--progress")).toDouble(&okProgress);
    const bool back = args.contains(QStringLiteral("--back"));
    const bool ltr = args.contains(QStringLiteral("--ltr"));
    const bool spread = args.contains(QStringLiteral("--spread"));
    const QString out = valueOf(args, QStringLiteral("--out"));
    const QString defaultSize = spread ? QStringLiteral("1280x900") : QStringLiteral("640x900");
    const QStringList wh = valueOf(args, QStringLiteral("--size"), defaultSize).split(QLatin1Char('x'));
    const QSize size = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
    const std::optional<ThemeModeId> mode =
        tryFromName<ThemeModeId>(valueOf(args, QStringLiteral("--mode"), QStringLiteral("light")));
    if (!turn || !okProgress || progress < 0 || progress > 1 || out.isEmpty() || size.isEmpty() || !mode) {
        std::fprintf(stderr,
                     "usage: norvex_page_view --turn normal|curl|bend|fold|fade --progress T (0..1) [--back] [--ltr]\n"
                     "       [--spread] [--size WxH] [--mode M] [--db FILE] --out file.png\n");
        return 2;
    }
    const QString db = valueOf(args, QStringLiteral("--db"), QStringLiteral(NORVEX_BUILT_CONTENT_DB));
    if (!QFileInfo::exists(db)) {
        std::fprintf(stderr, "no content database %s\n", qPrintable(db));
        return 1;
    }

    const AssetBundle assets = AssetBundle::forApplication();
    static const FontRegistration fonts = registerBundledFonts(assets);
    const ThemeRegistry registry = loadThemeRegistrySync(assets);
    const NorvexStyle& style = registry.byId(registry.defaultId());
    const ModeTokens& tokens = style.modes[*mode];
    QTemporaryDir packRoot;  // no packs: the bundled Hafs pages
    ProviderContainer container({overrideValue(themeRegistryProvider, registry),
                                 overrideValue(contentDatabaseProvider, ContentDatabase::forFile(db)),
                                 overrideValue(editionProvider, MushafEdition::madina1441),
                                 overrideValue(packRootProvider, packRoot.path())});

    constexpr int kFirstPage = 42;
    QList<QPointer<MushafPage>> pages;
    const auto pageView = [&](int number) -> QWidget* {
        auto* ground = new PageGround(tokens.paper);
        PageInteraction interaction;
        interaction.onPageTap = [] {};
        auto* page = new MushafPage(container, number, interaction);
        pages << page;
        ground->setChild(page);
        return ground;
    };
    const int pagesPerItem = spread ? 2 : 1;
    StandInPager pager(
        2,
        [&](int index, PagerPosition* position) -> QWidget* {
            const int first = kFirstPage + index * pagesPerItem;
            QWidget* item = spread ? StandInPager::facingPages(pageView(first), pageView(first + 1)) : pageView(first);
            return new PageTurnEffect(position, index, *turn, item, StandInPager::of(position)->spreadTest());
        },
        nullptr, [spread](int) { return spread; });
    pager.setLayoutDirection(ltr ? Qt::LeftToRight : Qt::RightToLeft);
    pager.setLocale(QLocale(ltr ? QLocale::English : QLocale::Arabic));
    ThemeScope::install(&pager, appTheme(false, InterfaceStyle::handasi, *mode, style, UiFont::plex));
    pager.resize(size);
    pager.show();
    const double rest = back ? 1.0 : 0.0;
    pager.setPage(rest);
    const auto ready = [&] {
        for (const auto& page : pages)
            if (!page || !page->isLoaded() || !page->isBaked()) return false;
        return true;
    };
    settle(ready, 60000);
    // Pictures taken while the pages loaded show no text: come to rest on the other page and then
    // back, as a reader who turned here, so each page is pictured once drawn.
    const auto restOn = [&](double index) {
        pager.setPage(index);
        const auto pictured = [&] {
            const auto* item = qobject_cast<PageTurnEffect*>(pager.itemAt(int(index)));
            return !item || *turn == PageTurn::normal || !item->picture().isNull();
        };
        settle(pictured, 5000);
    };
    restOn(1.0 - rest);
    restOn(rest);
    settle([] { return false; }, 100);
    pager.setPage(back ? 1.0 - progress : progress);
    settle([] { return false; }, 50);
    const QPixmap shot = pager.grab();
    if (!shot.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    const PageCurlPrograms& programs = PageCurlPrograms::instance();
    if (spread)
        std::printf("turn: %s progress: %g spread: 1 program: %s\n", qPrintable(toName(*turn)), progress,
                    programs.spread() ? "cpu" : "none");
    else
        std::printf("turn: %s progress: %g program: %s\n", qPrintable(toName(*turn)), progress,
                    programs.single() ? "cpu" : "none");
    return ready() ? 0 : 1;
}
