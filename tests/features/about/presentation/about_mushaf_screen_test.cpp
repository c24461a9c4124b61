/*
 * Opens the about screen in a window over a provider container with replaced inputs, and checks
 * its cards, its labels, its scrolling and its reaction to a changed input. AboutHarness holds
 * what the tests share: its constructor prepares the overrides, and open() builds the screen
 * through the registry and waits for its inputs, so a test can read the cards straight away. Later
 * changes reach the screen through the event loop, which is why the tests spin until a condition
 * holds instead of checking at once.
 */
#include "features/about/presentation/about_mushaf_screen.h"

#include "core/async/future_utils.h"
#include "core/prefs/preference_store.h"
#include "core/router/screen_registry.h"
#include "core/settings/settings_test_support.h"
#include "core/ui/kit/expandable_card.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/look_theme_scope.h"
#include "features/audio/data/reciter_providers.h"
#include "features/audio/presentation/widgets/reciter_avatar.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/tasmee/services/tasmee_model_download.h"
#include "support/await_future.h"

#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::spinUntil;

// A catalogue that names muezzins, as the adhan recordings' own subsystem will.
class NamedMuezzins : public AdhanDownloads {
public:
    // One entry is enough for the about-adhan card to appear.
    QList<Muezzin> muezzins() const override {
        return {{QStringLiteral("m1"), QStringLiteral("المؤذن الأول"), QStringLiteral("First muezzin")}};
    }
};

// Title and address are built from the key, so a test can pick out the address label of one
// particular row. The version stays unset.
SourceRow rowOf(qint64 id, const QString& key, std::optional<QString> notice = std::nullopt) {
    SourceRow row;
    row.id = id;
    row.key = key;
    row.title = QStringLiteral("Title of ") + key;
    row.publisher = QStringLiteral("Publisher");
    row.license = QStringLiteral("MIT");
    row.url = QStringLiteral("https://example.org/") + key;
    row.notice = std::move(notice);
    return row;
}

// The flags choose which inputs exist: withModel adds an installed recitation model, complete =
// false leaves out the pack root, the source rows and the adhan catalogue, and extraRows lengthens
// the list.
struct AboutHarness {
    explicit AboutHarness(qint64 reviewCount = 0, bool withModel = false, bool complete = true, int extraRows = 0)
        : reviewNotes(std::make_shared<qint64>(reviewCount)) {
        // One shipped photo: the credit of reciter 3.
        QDir(assets.path()).mkpath(QStringLiteral("assets/reciters"));
        // Opening for writing creates the file and nothing is written to it; an empty file in the
        // right place is enough for the about-photos card.
        QFile photo(QDir(assets.path()).filePath(reciterAvatarAsset(3)));
        EXPECT_TRUE(photo.open(QIODevice::WriteOnly));
        photo.close();
        std::optional<ModelManifest> model;
        if (withModel) {
            model = ModelManifest{};
            model->id = recitationModelId;
            model->version = QStringLiteral("2026.1");
            model->license = QStringLiteral("CC-BY-4.0");
            model->attribution = QStringLiteral("Model attribution <i>as given</i>");
        }
        QList<SourceRow> rows{
            rowOf(1, QStringLiteral("quran-meta")),
            rowOf(2, QStringLiteral("local-source"), QStringLiteral("Notice with <b>markup</b> kept as text."))};
        // Ids 1 and 2 are taken by the fixed rows, so the extra ones start at 3: i = 0 gives id 3
        // with key row-0.
        for (int i = 0; i < extraRows; ++i) rows.append(rowOf(3 + i, QStringLiteral("row-%1").arg(i)));
        // The review count is a factory that reads the shared number each time it runs, so a test
        // can change the number and invalidate the provider. A fixed value would come back
        // unchanged.
        std::vector<ProviderOverride> overrides{
            overrideValue(sharedPreferencesProvider, prefs),
            overrideValue(themeRegistryProvider, testing::standardRegistry()),
            overrideFactory(reviewNoteCountProvider, [notes = reviewNotes](Ref&) { return readyFuture(*notes); }),
            overrideValue(recitersProvider, readyFuture(QList<ReciterRow>{})),
            overrideValue(installedRecitationModelProvider, readyFuture(model)),
            overrideFactory(appAdhkarProvider,
                            [](Ref&) {
                                return std::make_shared<AppAdhkar>(readyFuture(BuiltInAdhkar{
                                    {},
                                    {{QStringLiteral("monajat-data"), QStringLiteral("https://example.org/monajat"),
                                      QStringLiteral("4.1-2"), QStringLiteral("GPL-2.0-or-later")}}}));
                            }),
            overrideValue(reciterPhotoAssetsProvider, std::make_shared<const AssetBundle>(assets.path()))};
        // Without these the source rows (no content database) and the adhan catalogue (no pack
        // root) cannot be had.
        if (complete) {
            overrides.push_back(overrideValue(packRootProvider, assets.path()));
            overrides.push_back(overrideValue(sourcesProvider, readyFuture(rows)));
            overrides.push_back(
                overrideFactory(adhanDownloadsProvider, [](Ref&) { return std::make_shared<NamedMuezzins>(); }));
        }
        container = std::make_unique<ProviderContainer>(std::move(overrides));
    }

    // The harness keeps ownership of the window, and the window owns the screen through its
    // layout, so the returned pointer is good only while the harness lives.
    AboutMushafScreen* open(bool arabic, QSize size = {800, 1000}) {
        // Registered before the build below, which finds the screen by the name in the route
        // match.
        registerAboutMushafScreen();
        window = test::kitWindow({.arabic = arabic, .size = size});
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        RouteMatch match;
        match.screen = QStringLiteral("AboutMushafScreen");
        auto* screen = qobject_cast<AboutMushafScreen*>(ScreenRegistry::build(match, *container));
        EXPECT_NE(screen, nullptr);
        column->addWidget(new LookTheme(screen));
        window->show();
        // Waits for the review count as well as for settled(), so a test that finds no review note
        // right after open() knows the count was 0 and not merely pending.
        EXPECT_TRUE(spinUntil([screen] { return screen->settled() && screen->inputs().reviewCount; }));
        return screen;
    }

    // Saved where NORVEX_SCREENSHOT_DIR points, for a look at it.
    void keep(const QString& name) {
        // Without the variable nothing is grabbed or written, so ordinary runs leave no files
        // behind.
        const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    QTemporaryDir assets;
    // What the review count reads each time it is made.
    std::shared_ptr<qint64> reviewNotes;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    std::unique_ptr<ProviderContainer> container;
    // Declared after the container and therefore destroyed before it, so the screen never outlives
    // the providers it was built on.
    std::unique_ptr<QWidget> window;
};

QStringList cardIds(const AboutMushafScreen* screen) {
    QStringList ids;
    for (const ExpandableCard* c : screen->cards()) ids.append(c->objectName());
    return ids;
}

TEST(AboutMushafScreen, ListsEveryCardFoldedInOrderFromItsInputs) {
    // Each language gets a harness of its own, so no card state carries over from one pass to the
    // next.
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic);
        AboutHarness h(/*reviewCount=*/0, /*withModel=*/true);
        AboutMushafScreen* screen = h.open(arabic);
        // Source rows come first in the order given, then the installed model, then the about
        // cards.
        EXPECT_EQ(cardIds(screen),
                  (QStringList{QStringLiteral("source-quran-meta"), QStringLiteral("source-local-source"),
                               QStringLiteral("source-recitation-model"), QStringLiteral("about-photos"),
                               QStringLiteral("about-adhkar"), QStringLiteral("about-adhan"),
                               QStringLiteral("about-digits")}));
        for (const ExpandableCard* c : screen->cards()) EXPECT_FALSE(c->isExpanded()) << c->objectName().toStdString();
        // No open review note, no note card.
        EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("about-review")), nullptr);
        h.keep(arabic ? QStringLiteral("about-ar") : QStringLiteral("about-en"));
    }
}

TEST(AboutMushafScreen, AnInputThatCannotBeHadLeavesOnlyItsSectionEmpty) {
    // Three inputs are missing here. The two source cards and about-adhan go, while photos, adhkar
    // and digits stay, and the screen still settles, which open() relies on.
    AboutHarness h(/*reviewCount=*/0, /*withModel=*/false, /*complete=*/false);
    AboutMushafScreen* screen = h.open(/*arabic=*/false);
    EXPECT_FALSE(screen->inputs().sources);
    EXPECT_EQ(cardIds(screen), (QStringList{QStringLiteral("about-photos"), QStringLiteral("about-adhkar"),
                                            QStringLiteral("about-digits")}));
}

TEST(AboutMushafScreen, FollowsAnInputThatChangesAndKeepsOpenedCardsOpen) {
    AboutHarness h;
    AboutMushafScreen* screen = h.open(/*arabic=*/false);
    EXPECT_FALSE(screen->view().review);
    // Opened before the change, so that the check further down shows the state survived the
    // update.
    screen->card(QStringLiteral("about-adhkar"))->setExpanded(true);
    *h.reviewNotes = 1;
    // Writing the number alone tells nobody; invalidating makes the factory run again and read 1.
    h.container->invalidate(reviewNoteCountProvider);
    // Must be an ASSERT, because the next check dereferences the optional note.
    ASSERT_TRUE(spinUntil([screen] { return screen->settled() && screen->view().review; }));
    EXPECT_TRUE(screen->view().review->startsWith(u"1 place where"));
    EXPECT_NE(screen->findChild<QWidget*>(QStringLiteral("about-review")), nullptr);
    EXPECT_TRUE(screen->card(QStringLiteral("about-adhkar"))->isExpanded());
    // The untouched card is still folded, so the update did not simply open everything.
    EXPECT_FALSE(screen->card(QStringLiteral("about-digits"))->isExpanded());
}

TEST(AboutMushafScreen, DataTextsArePlainAndAddressesAndNoticesSelectable) {
    AboutHarness h(/*reviewCount=*/2);
    AboutMushafScreen* screen = h.open(/*arabic=*/true);
    ASSERT_NE(screen->findChild<QWidget*>(QStringLiteral("about-review")), nullptr);
    ExpandableCard* card = screen->card(QStringLiteral("source-local-source"));
    ASSERT_NE(card, nullptr);
    card->setExpanded(true);
    const KitLabel* notice = nullptr;
    const KitLabel* address = nullptr;
    for (const KitLabel* l : card->body()->findChildren<KitLabel*>()) {
        // As rich text the markup in the notice would be interpreted and its tags would vanish
        // from view. Every label in the body is held to plain text, not just the notice.
        EXPECT_EQ(l->textFormat(), Qt::PlainText);
        if (l->text().startsWith(u"Notice")) notice = l;
        if (l->text() == u"https://example.org/local-source") address = l;
    }
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(notice->text(), QStringLiteral("Notice with <b>markup</b> kept as text."));
    EXPECT_TRUE(notice->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(address->textInteractionFlags() & Qt::TextSelectableByMouse);
    // Written in English: left to right inside the Arabic page.
    EXPECT_EQ(notice->layoutDirection(), Qt::LeftToRight);
    // The opening takes time: the test waits for openness to reach 1.0, then separately for the
    // card to grow more than 40 pixels beyond its header.
    EXPECT_TRUE(spinUntil([card] { return card->openness() == 1.0; }));
    // The page makes room for the opened body.
    EXPECT_TRUE(spinUntil([card] { return card->height() > card->header()->height() + 40; }));
    h.keep(QStringLiteral("about-ar-open"));
}

TEST(AboutMushafScreen, ALongListScrollsToItsLastCardAndNoFurther) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic);
        // Thirty extra rows plus the two fixed ones give 32 source cards, more than the window of
        // height 1000 can show.
        AboutHarness h(/*reviewCount=*/0, /*withModel=*/false, /*complete=*/true, /*extraRows=*/30);
        AboutMushafScreen* screen = h.open(arabic);
        const ExpandableCard* last = screen->card(QStringLiteral("about-digits"));
        ASSERT_NE(last, nullptr);
        QScrollArea* area = nullptr;
        // Climbs from the card through its parents and stops at the nearest scroll area, so the
        // test needs no name for it.
        for (QWidget* w = last->parentWidget(); w && !area; w = w->parentWidget()) area = qobject_cast<QScrollArea*>(w);
        ASSERT_NE(area, nullptr);
        // The room below the last card is the list's own margin, not what a narrower pass asked for.
        EXPECT_TRUE(spinUntil([area, last] { return area->widget()->height() - last->geometry().bottom() <= 32; }))
            << area->widget()->height() << " " << last->geometry().bottom();
        // A maximum above 0 proves the list really is longer than its viewport; in a short list
        // the last card would be no test of scrolling.
        EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    }
}

}  // namespace
}  // namespace norvex
