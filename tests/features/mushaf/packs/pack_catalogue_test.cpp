/*
 * Checks how packs are described and how the reader's choice becomes the edition in use. The
 * setting feeds chosenEditionProvider, and editionProvider follows it only while that edition is
 * installed, otherwise giving madina1441, which ships with the program. Installed packs are known
 * by marker files, but the answer is remembered, so a change on disk shows only after
 * packInstallsProvider is bumped. The remaining tests look at plain data: the spec of each
 * edition, the lookup by id across catalogues, the folders of an installer and the titles in both
 * languages.
 */
#include "features/mushaf/packs/edition_title.h"
#include "features/mushaf/packs/pack_mirror.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/packs/pack_test_support.h"
#include "features/mushaf/packs/page_pack_spec.h"
#include "l10n/app_localizations.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using Editions = QList<MushafEdition>;

class PackCatalogueTest : public testing::PackRootFixture {};

TEST_F(PackCatalogueTest, ChosenEditionIsUsedOnlyOnceItsPackIsInstalled) {
    chooseEdition(MushafEdition::warsh);
    EXPECT_EQ(container->read(chosenEditionProvider), MushafEdition::warsh);
    EXPECT_EQ(container->read(editionProvider), MushafEdition::madina1441);
    // The installer follows the edition in use, not the chosen one, so it points at a pack whose
    // pages are there.
    EXPECT_EQ(container->read(pageInstallerProvider).spec.id, QStringLiteral("pages-hafs-1441-v1"));

    markInstalled(MushafEdition::warsh);
    // Nothing but the counter tells the providers that the disk changed.
    EXPECT_EQ(container->read(editionProvider), MushafEdition::madina1441);
    container->read(packInstallsProvider).bump();
    EXPECT_EQ(container->read(installedEditionsProvider), (Editions{MushafEdition::madina1441, MushafEdition::warsh}));
    EXPECT_EQ(container->read(editionProvider), MushafEdition::warsh);
    EXPECT_EQ(container->read(pageInstallerProvider), (PagePackInstaller{packsDir, PagePackSpec::warsh()}));
}

TEST_F(PackCatalogueTest, ShippedEditionIsInstalledWithoutAnyFolder) {
    // With no packs folder at all, the answer cannot come from a marker: the shipped edition
    // counts as installed by itself.
    EXPECT_FALSE(QDir(packsDir).exists());
    EXPECT_EQ(container->read(installedEditionsProvider), Editions{MushafEdition::madina1441});
    EXPECT_TRUE((PagePackInstaller{packsDir, pagePackSpecOf(MushafEdition::madina1441)}).isInstalled());
}

TEST_F(PackCatalogueTest, FolderWithoutMarkerIsNotInstalledAndRemovedMarkerCountsAfterBump) {
    const PagePackInstaller shamarly{packsDir, pagePackSpecOf(MushafEdition::shamarly)};
    // An empty pack folder is made without its marker. The marker decides, so the chosen edition
    // is still not used.
    ASSERT_TRUE(QDir().mkpath(shamarly.directory()));
    chooseEdition(MushafEdition::shamarly);
    EXPECT_EQ(container->read(editionProvider), MushafEdition::madina1441);

    markInstalled(MushafEdition::shamarly);
    container->read(packInstallsProvider).bump();
    EXPECT_EQ(container->read(editionProvider), MushafEdition::shamarly);

    // The folder stays and only the marker goes. The edition remains in use until the bump makes
    // the providers look again; then madina1441 returns, while the reader's choice is kept.
    ASSERT_TRUE(QFile::remove(shamarly.markerFile()));
    EXPECT_EQ(container->read(editionProvider), MushafEdition::shamarly);
    container->read(packInstallsProvider).bump();
    EXPECT_EQ(container->read(installedEditionsProvider), Editions{MushafEdition::madina1441});
    EXPECT_EQ(container->read(editionProvider), MushafEdition::madina1441);
    EXPECT_EQ(container->read(chosenEditionProvider), MushafEdition::shamarly);
}

TEST_F(PackCatalogueTest, ChosenEditionFollowsOnlyTheEditionSetting) {
    int told = 0;
    // Counts notifications, not reads. The other settings are changed through the same provider,
    // so a count of 0 shows that a change which leaves the edition alone is not passed on to
    // listeners.
    Subscription subscription = container->listen(chosenEditionProvider, nullptr, [&told] { ++told; });
    waitFor(container->read(settingsProvider).setKeepScreenOn(true));
    waitFor(container->read(settingsProvider).setTwoPageSpread(true));
    EXPECT_EQ(told, 0);
    chooseEdition(MushafEdition::qalun);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(container->read(chosenEditionProvider), MushafEdition::qalun);
}

TEST_F(PackCatalogueTest, BumpGivesTheValueBefore) {
    PackInstalls& installs = container->read(packInstallsProvider);
    // Works like a postfix increment: starting from 0, the two calls return 0 and 1, and the state
    // ends at 2.
    EXPECT_EQ(installs.bump(), 0);
    EXPECT_EQ(installs.bump(), 1);
    EXPECT_EQ(installs.state(), 2);
}

TEST(PackCatalogueProvidersTest, PackRootWithoutOverrideFailsNamingIt) {
    ProviderContainer container;
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and could not share one list.
    for (auto read : {+[](ProviderContainer& c) { c.read(packsDirProvider); },
                      +[](ProviderContainer& c) { c.read(installedEditionsProvider); }}) {
        try {
            read(container);
            ADD_FAILURE() << "expected a failure";
        } catch (const NotImplementedError& error) {
            // Both reads fail with the name of the root provider, although neither asks for it
            // directly, so the message points at the override to add.
            EXPECT_EQ(error.message(), QStringLiteral("packRootProvider not overridden"));
        }
    }
}

TEST(PagePackSpecTest, EveryEditionHasItsPack) {
    struct Row {
        MushafEdition edition;
        const char* id;
        const char* path;
        qint64 size;
        PackFormat format;
        // Counts the addresses after the first one. The next field, shipped, tells whether the
        // spec has an assetPrefix, which is how an edition that comes with the program is marked.
        int fallbacks;
        bool shipped;
    };
    const Row rows[] = {
        {MushafEdition::madina1441, "pages-hafs-1441-v1", "/mirror/packs/pages-hafs-1441-v1.zip", 65649525,
         PackFormat::svgXz, 1, true},
        {MushafEdition::madina1405, "pages-hafs-1405-lumora-1024", "/mirror/packs/pages-hafs-1405-lumora-1024.zip",
         63441877, PackFormat::pngLumora, 1, false},
        {MushafEdition::shamarly, "pages-hafs-shamarly-v1", "/mirror/sources/shamarly/", 214988080,
         PackFormat::pngShamarly, 0, false},
        {MushafEdition::warsh, "pages-warsh-v1", "/mirror/packs/pages-warsh-v1.zip", 78608758, PackFormat::svgXz, 0,
         false},
        {MushafEdition::qalun, "pages-qalun-v1", "/mirror/packs/pages-qalun-v1.zip", 82756503, PackFormat::svgXz, 0,
         false},
        {MushafEdition::douri, "pages-douri-v1", "/mirror/packs/pages-douri-v1.zip", 70224157, PackFormat::svgXz, 0,
         false},
        {MushafEdition::shubah, "pages-shubah-v1", "/mirror/packs/pages-shubah-v1.zip", 72332382, PackFormat::svgXz, 0,
         false},
    };
    // Two ports keep the mirror apart from the image source, so a first address built from the
    // wrong origin fails the check. The specs are only compared, and no request is sent.
    ScopedPackMirror mirror({.origin = QStringLiteral("http://127.0.0.1:4567"),
                             .releasesBase = QStringLiteral("http://127.0.0.1:4567/releases"),
                             .imageSourceOrigin = QStringLiteral("http://127.0.0.1:4568"),
                             .sha256ById = {{QStringLiteral("pages-warsh-v1"), QString(64, u'a')}}});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const PagePackSpec spec = pagePackSpecOf(row.edition);
        EXPECT_EQ(spec.id, QString::fromLatin1(row.id));
        // Only the beginning is compared. The Shamarly path ends in a slash and names a folder of
        // sources instead of a single zip.
        EXPECT_TRUE(spec.url.startsWith(QStringLiteral("http://127.0.0.1:4567") + QString::fromLatin1(row.path)));
        EXPECT_EQ(spec.size, row.size);
        EXPECT_EQ(spec.format, row.format);
        EXPECT_EQ(spec.fallbackUrls.size(), row.fallbacks);
        EXPECT_EQ(spec.assetPrefix.has_value(), row.shipped);
        // The way back: the id alone leads to an equal spec, as is needed when nothing but a
        // task's id is at hand.
        EXPECT_EQ(packSpecById(spec.id), spec);
    }
    EXPECT_EQ(pagePackSpecOf(MushafEdition::madina1441).assetPrefix, QStringLiteral("assets/pages/hafs-1441/"));
    EXPECT_EQ(QUrl(pagePackSpecOf(MushafEdition::madina1405).fallbackUrls.value(0)).path(),
              QStringLiteral("/hafs/madani/zips/images_1024.zip"));
    EXPECT_EQ(PagePackSpec::warsh().sha256, QString(64, u'a'));
    // Compares addresses, not values: repeated calls have to return a reference to the same
    // object, not to a new copy.
    EXPECT_EQ(&PagePackSpec::warsh(), &PagePackSpec::warsh());
}

TEST(PagePackSpecTest, LookupByIdSearchesEditionsThenModelThenBookCatalogues) {
    // The second entry takes the id of Warsh on purpose. Editions are searched before books, so
    // that id still gives the page pack. The returned number is what removes the catalogue again.
    const int books = addBookPackCatalogue([] {
        return QList<BookPackEntry>{
            {QStringLiteral("book-itqan"), QStringLiteral("https://example.org/itqan.db"), QString(64, u'b'), 1234},
            {QStringLiteral("pages-warsh-v1"), QStringLiteral("https://example.org/not-a-page-pack.db"),
             QString(64, u'c'), 1}};
    });
    const std::optional<PagePackSpec> warsh = packSpecById(QStringLiteral("pages-warsh-v1"));
    ASSERT_TRUE(warsh);
    EXPECT_EQ(*warsh, PagePackSpec::warsh());

    const std::optional<PagePackSpec> model = packSpecById(QStringLiteral("semantic-e5-small-v1"));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->format, PackFormat::semantic);
    EXPECT_EQ(model->size, 134489900);
    EXPECT_TRUE(model->url.endsWith(QStringLiteral("/mirror/packs/semantic-e5-small-v1.zip")));

    const std::optional<PagePackSpec> book = packSpecById(QStringLiteral("book-itqan"));
    ASSERT_TRUE(book);
    // Fields that are not set here keep their defaults, so the comparison also shows that the
    // lookup fills in nothing beyond these five.
    PagePackSpec expected;
    expected.id = QStringLiteral("book-itqan");
    expected.url = QStringLiteral("https://example.org/itqan.db");
    expected.sha256 = QString(64, u'b');
    expected.size = 1234;
    expected.format = PackFormat::book;
    EXPECT_EQ(*book, expected);
    EXPECT_FALSE(packSpecById(QStringLiteral("pages-unknown-v9")));
    // The catalogue is not tied to an object of this test, so it is taken out by hand. Afterwards
    // the book's id is unknown again.
    removeBookPackCatalogue(books);
    EXPECT_FALSE(packSpecById(QStringLiteral("book-itqan")));
}

TEST(PagePackSpecTest, InstallerPlacesPackAndMarkerUnderPacksDirectory) {
    const PagePackInstaller installer{QStringLiteral("/data/packs"), PagePackSpec::douri()};
    // Native separators are turned into slashes, so one expected path holds on every platform.
    EXPECT_EQ(QDir::fromNativeSeparators(installer.directory()), QStringLiteral("/data/packs/pages-douri-v1"));
    EXPECT_EQ(QDir::fromNativeSeparators(installer.markerFile()),
              QStringLiteral("/data/packs/pages-douri-v1/.installed"));
    // A missing marker gives false rather than an error, even if the folder itself does not exist.
    EXPECT_FALSE(installer.isInstalled());
}

TEST(EditionTitleTest, TitlesInBothLanguages) {
    const AppLocalizations& english = lookupAppLocalizations(AppLocale::en);
    const AppLocalizations& arabic = lookupAppLocalizations(AppLocale::ar);
    EXPECT_EQ(editionTitle(english, MushafEdition::madina1441), QStringLiteral("Madina Mushaf: new edition"));
    EXPECT_EQ(editionTitle(english, MushafEdition::shamarly), QStringLiteral("Shamarly (Egyptian edition)"));
    EXPECT_EQ(editionTitle(arabic, MushafEdition::madina1405), QStringLiteral("مصحف المدينة: الطبعة القديمة"));
    // These four titles share a pattern, a prefix followed by two names joined by a linking word,
    // so their form is checked rather than their full text. Shamarly is left out because its title
    // has no Madina prefix.
    for (MushafEdition riwaya :
         {MushafEdition::warsh, MushafEdition::qalun, MushafEdition::douri, MushafEdition::shubah}) {
        EXPECT_TRUE(editionTitle(english, riwaya).startsWith(QStringLiteral("Madina Mushaf: ")));
        EXPECT_TRUE(editionTitle(english, riwaya).contains(QStringLiteral(" from ")));
        EXPECT_TRUE(editionTitle(arabic, riwaya).startsWith(QStringLiteral("مصحف المدينة برواية ")));
        EXPECT_TRUE(editionTitle(arabic, riwaya).contains(QStringLiteral(" عن ")));
    }
}

}  // namespace
}  // namespace norvex
