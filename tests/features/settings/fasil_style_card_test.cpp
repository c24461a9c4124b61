/*
 * Drives the bookmark look card as a user would and checks three things against each other: the
 * choices it offers, the settings record it writes, and the preview it draws. Settings changes go
 * through the container's SettingsController, and the card rebuilds itself from that record once
 * events are processed. Tests therefore call settle() after a change and then look the child
 * widgets up again. Labels, segments and previews are found by type or object name inside the
 * card.
 */
#include "features/settings/presentation/fasil_style_card.h"

#include "core/settings/settings_controller.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/segmented_choice.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_page_layer.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_preview.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLocale>

#include "../../core/settings/settings_test_support.h"
#include "../../core/ui/ui_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

class FasilStyleCardTest : public ::testing::Test {
protected:
    // The locale and the night theme go on the parent window before a card exists, so the card
    // finds both around it when it is built. The expected English labels and the dark preview
    // depend on this.
    void SetUp() override {
        window.setLocale(QLocale(QLocale::English));
        ThemeScope::install(
            &window, appTheme(false, InterfaceStyle::handasi, ThemeModeId::night, test::sampleStyle(), UiFont::plex));
    }
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    ProviderContainer container{{overrideValue(sharedPreferencesProvider, prefs),
                                 overrideValue(themeRegistryProvider, norvex::testing::standardRegistry())}};
    SettingsController& settings() { return container.read(settingsProvider); }
    // Cards are created as children of this window, which deletes them. It is declared after the
    // container, so it is destroyed first and no card outlives the container it was given.
    QWidget window;

    // Runs several passes of the event loop, because handling one event can post another that only
    // a later pass delivers.
    static void settle() {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    static QStringList texts(const QWidget& card) {
        QStringList all;
        for (const KitLabel* label : card.findChildren<KitLabel*>()) all << label->text();
        return all;
    }
    // Gives one list of labels per segmented choice, in child order. Comparing the result checks
    // which groups exist, their order and their exact segments in a single step.
    static QList<QStringList> segmentGroups(const QWidget& card) {
        QList<QStringList> groups;
        for (const SegmentedChoice* choice : card.findChildren<SegmentedChoice*>()) {
            QStringList labels;
            for (const QAbstractButton* s : choice->segments()) labels << s->text();
            groups << labels;
        }
        return groups;
    }
    // Returns an empty string when no segment is checked, which matches none of the expected
    // labels.
    static QString checked(const SegmentedChoice& choice) {
        for (const QAbstractButton* s : choice.segments())
            if (s->isChecked()) return s->text();
        return {};
    }
};

// Labels in segment order. The tests click by position in these lists: index 1 of the styles is
// "Fabric ribbon", index 2 of the cloths is "Velvet".
const QStringList kStyles{QStringLiteral("Tinted verse"), QStringLiteral("Fabric ribbon"), QStringLiteral("Card tab")};
const QStringList kCloths{QStringLiteral("Silk"), QStringLiteral("Linen"), QStringLiteral("Velvet")};
const QStringList kPlaces{QStringLiteral("Top edge"), QStringLiteral("Side edge")};

TEST_F(FasilStyleCardTest, WithoutAStoredStyleItShowsTheTintAloneWithItsPreview) {
    auto* card = new FasilStyleCard(container, &window);
    // A single group means the cloth and place choices are absent altogether, since hidden widgets
    // would still be found as children.
    EXPECT_EQ(segmentGroups(*card), (QList<QStringList>{kStyles}));
    EXPECT_EQ(checked(*card->findChild<SegmentedChoice*>()), QStringLiteral("Tinted verse"));
    const QStringList shown = texts(*card);
    EXPECT_TRUE(shown.contains(QStringLiteral("Bookmark look")));
    EXPECT_TRUE(shown.contains(QStringLiteral("How your named bookmarks show on the page")));
    EXPECT_TRUE(shown.contains(QStringLiteral("The verse takes the bookmark's colour; the lightest look")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Cloth")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Position on the page")));
    EXPECT_TRUE(card->findChildren<KitSwitch*>().isEmpty());

    // The preview's object name ends in the style it shows, so finding it by name also proves
    // which style was drawn.
    auto* preview = card->findChild<FasilPreview*>(QStringLiteral("fasil-preview-tint"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->size(), QSize(180, 170));
    QWidget* box = preview->parentWidget();
    EXPECT_EQ(box->accessibleName(), QStringLiteral("Preview"));
    // The window is shown and events are run before the look is read, so the preview has had the
    // chance to pick up the theme.
    window.show();
    settle();
    EXPECT_TRUE(preview->look().dark);  // read from the night theme around the card
}

TEST_F(FasilStyleCardTest, TabShowsThePlaceOnlyRibbonShowsClothTasselAndPlace) {
    (void)settings().setFasilStyle(FasilStyle::tab);
    // The same card is kept while the style changes from tab to ribbon, so what follows checks a
    // rebuild in place and not a fresh card.
    auto& tab = *new FasilStyleCard(container, &window);
    EXPECT_EQ(segmentGroups(tab), (QList<QStringList>{kStyles, kPlaces}));
    EXPECT_TRUE(tab.findChildren<KitSwitch*>().isEmpty());
    EXPECT_NE(tab.findChild<FasilPreview*>(QStringLiteral("fasil-preview-tab")), nullptr);

    (void)settings().setFasilStyle(FasilStyle::ribbon);
    settle();
    EXPECT_EQ(segmentGroups(tab), (QList<QStringList>{kStyles, kCloths, kPlaces}));
    ASSERT_EQ(tab.findChildren<KitSwitch*>().size(), 1);
    EXPECT_TRUE(tab.findChildren<KitSwitch*>().front()->isChecked());  // tassel on by default
    EXPECT_TRUE(texts(tab).contains(QStringLiteral("Tassel at the ribbon's end")));
    EXPECT_TRUE(texts(tab).contains(QStringLiteral("A ribbon hangs over the page, as in a printed mushaf")));
    // The old preview must be gone and not just covered, or a lookup by type could return the
    // wrong one.
    EXPECT_EQ(tab.findChild<FasilPreview*>(QStringLiteral("fasil-preview-tab")), nullptr);
    EXPECT_NE(tab.findChild<FasilPreview*>(QStringLiteral("fasil-preview-ribbon")), nullptr);
}

TEST_F(FasilStyleCardTest, EveryChoiceCallsItsSetterAndTheCardRedraws) {
    auto* card = new FasilStyleCard(container, &window);
    card->findChild<SegmentedChoice*>()->segments()[1]->click();  // Fabric ribbon
    settle();
    EXPECT_EQ(settings().state().fasilStyle, FasilStyle::ribbon);
    // The groups are looked up again after each choice, since a redraw may replace the widgets and
    // leave earlier pointers dangling. With the ribbon chosen the order is style, cloth, place.
    QList<SegmentedChoice*> groups = card->findChildren<SegmentedChoice*>();
    ASSERT_EQ(groups.size(), 3);
    groups[1]->segments()[2]->click();  // Velvet
    settle();
    EXPECT_EQ(settings().state().fasilMaterial, FasilMaterial::velvet);
    card->findChildren<SegmentedChoice*>()[2]->segments()[1]->click();  // Side edge
    settle();
    EXPECT_EQ(settings().state().fasilPlace, FasilPlace::side);
    // The tassel starts on, so one click turns it off.
    card->findChild<KitSwitch*>()->click();
    settle();
    EXPECT_FALSE(settings().state().fasilTassel);
    groups = card->findChildren<SegmentedChoice*>();
    EXPECT_EQ(checked(*groups[1]), QStringLiteral("Velvet"));
    EXPECT_EQ(checked(*groups[2]), QStringLiteral("Side edge"));
    // The preview is checked apart from the settings: a card that stored the choices but drew
    // stale ones would fail here.
    const FasilPreview* preview = card->findChild<FasilPreview*>(QStringLiteral("fasil-preview-ribbon"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->look().material, FasilMaterial::velvet);
    EXPECT_EQ(preview->look().place, FasilPlace::side);
    EXPECT_FALSE(preview->look().tassel);
    EXPECT_EQ(preview->layer()->placements().size(), 1);
}

TEST_F(FasilStyleCardTest, SpeaksArabic) {
    // Replaces the English locale from SetUp before the card is built, so its texts are chosen in
    // Arabic from the start.
    window.setLocale(QLocale(QLocale::Arabic));
    (void)settings().setFasilStyle(FasilStyle::ribbon);
    auto* card = new FasilStyleCard(container, &window);
    EXPECT_TRUE(texts(*card).contains(QStringLiteral("شكل الفاصلة")));
    EXPECT_EQ(segmentGroups(*card).front(),
              (QStringList{QStringLiteral("صفحة ملوّنة"), QStringLiteral("شريطة قماش"), QStringLiteral("لسان مقوّى")}));
    EXPECT_EQ(card->findChild<FasilPreview*>()->parentWidget()->accessibleName(), QStringLiteral("معاينة"));
    EXPECT_EQ(card->findChild<FasilPreview*>()->sampleMark().name, QStringLiteral("مراجعة"));
}

}  // namespace
}  // namespace norvex
