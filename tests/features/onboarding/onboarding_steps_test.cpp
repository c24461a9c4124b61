/*
 * Walks the first-run steps as screens: the language and style steps with their controls, the
 * later ones that stand in with a title, and the full way from the first step to home. Choices are
 * made by clicking the real controls and then checked in three places: the settings state, the
 * stored value and the rebuilt screen. A settings change rebuilds the step in place, so the tests
 * ask the screen for its controls again after each click. With a screenshot folder set, some tests
 * also save pictures.
 */
#include "core/router/placeholder_screen.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/radio_tile.h"
#include "core/ui/kit/segmented_choice.h"
#include "core/ui/theme.h"
#include "features/onboarding/presentation/onboarding_language_screen.h"
#include "features/onboarding/presentation/onboarding_pending_step.h"
#include "features/onboarding/presentation/onboarding_style_screen.h"

#include <QDir>
#include <QRegularExpression>

#include "onboarding_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::OnboardingHarness;
using testing::OnboardingOptions;

// Saved where NORVEX_SCREENSHOT_DIR points, for a look at them.
void keepOnboardingSteps(OnboardingHarness& h, const QString& name) {
    const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    // Comes after the early return, so runs that save no pictures do not pay for the wait.
    testing::spinFor(350);  // past the page's fade-in
    QDir().mkpath(dir);
    h.root->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Collects the label texts first and then the button texts, at any depth. Visibility is judged
// relative to w, so a child hidden inside it is left out even though w itself need not be on
// screen. Buttons without text are skipped.
QStringList textsOnboardingSteps(QWidget* w) {
    QStringList out;
    for (KitLabel* l : w->findChildren<KitLabel*>())
        if (l->isVisibleTo(w)) out << l->text();
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(w) && !b->text().isEmpty()) out << b->text();
    return out;
}

TEST(OnboardingSteps, TheLanguageStepShowsTheStoredChoiceAndSwitchesEveryTextAtOnce) {
    OnboardingHarness h({.language = LanguageSetting::ar});
    (void)h.settings().setLanguage(LanguageSetting::system);
    h.go(QStringLiteral("/onboarding/language"));
    auto* screen = qobject_cast<OnboardingLanguageScreen*>(h.screen());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->options().size(), 3);
    // The options stand in the order Arabic, English, device language, so the stored system
    // setting ticks the third.
    EXPECT_FALSE(screen->options()[0]->isChecked());
    EXPECT_FALSE(screen->options()[1]->isChecked());
    EXPECT_TRUE(screen->options()[2]->isChecked());
    const QString title = h.frame()->titleLabel()->text();
    EXPECT_EQ(title, QStringLiteral("اختر اللغة\nChoose your language"));
    // What the system setting resolves to depends on the machine, so the Arabic wording is checked
    // just where it came out as Arabic.
    if (h.root->appLocale() == AppLocale::ar) {
        EXPECT_EQ(screen->options()[2]->text(), QStringLiteral("لغة الجهاز"));
        keepOnboardingSteps(h, QStringLiteral("language-ar-system"));
    }

    screen->options()[1]->click();  // English
    OnboardingHarness::settle();
    EXPECT_EQ(h.settings().state().language, LanguageSetting::en);
    EXPECT_EQ(h.prefs->getString(QStringLiteral("settings.language")), QStringLiteral("en"));
    // The pointer must be the same, which proves the change of language did not replace the page.
    // Its options are read anew because their texts were rebuilt.
    ASSERT_EQ(h.screen(), screen);  // the same step, built again in English
    EXPECT_EQ(screen->options()[2]->text(), QStringLiteral("Device language"));
    EXPECT_EQ(screen->options()[0]->text(), QStringLiteral("العربية"));
    EXPECT_TRUE(screen->options()[1]->isChecked());
    EXPECT_EQ(h.frame()->titleLabel()->text(), title);  // the same in both languages
    EXPECT_EQ(h.frame()->skipAllButton()->text(), QStringLiteral("Skip all"));
    EXPECT_EQ(h.frame()->primaryButton()->text(), QStringLiteral("Continue"));
    EXPECT_EQ(h.frame()->stepMarks()->accessibleName(), QStringLiteral("Step 1 of 8"));
    EXPECT_EQ(h.frame()->layoutDirection(), Qt::LeftToRight);
    // No Arabic text is left but the name of the language and the two-language title.
    const QRegularExpression arabicLetter(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
    for (const QString& t : textsOnboardingSteps(h.frame()))
        EXPECT_TRUE(t == QStringLiteral("العربية") || t == title || !t.contains(arabicLetter)) << t.toStdString();
}

TEST(OnboardingSteps, TheModeCardShowsSystemAsLightAndStoresOnlyANewMode) {
    OnboardingHarness h;
    (void)h.settings().setMode(ModeSetting::system);
    h.go(QStringLiteral("/onboarding/style"));
    auto* screen = qobject_cast<OnboardingStyleScreen*>(h.screen());
    ASSERT_NE(screen, nullptr);
    SegmentedChoice* mode = screen->modeChoice();
    ASSERT_NE(mode, nullptr);
    QStringList labels;
    for (QAbstractButton* s : mode->segments()) labels << s->text();
    EXPECT_EQ(labels, QStringList({QStringLiteral("Light"), QStringLiteral("Bright white"), QStringLiteral("Night"),
                                   QStringLiteral("Black")}));
    // The system mode has no segment of its own and is shown as the first one, Light.
    EXPECT_EQ(mode->selected(), 0);
    EXPECT_TRUE(mode->segments()[0]->isChecked());

    // Clicks the segment that is already selected. This must not write light over system, or
    // merely touching the card would end following the system.
    mode->segments()[0]->click();
    OnboardingHarness::settle();
    EXPECT_EQ(h.settings().state().mode, ModeSetting::system);
    EXPECT_EQ(h.prefs->getString(QStringLiteral("settings.mode")), QStringLiteral("system"));

    // Index 2 is Night, a real change, so this one is stored.
    mode->segments()[2]->click();
    OnboardingHarness::settle();
    EXPECT_EQ(h.settings().state().mode, ModeSetting::night);
    EXPECT_EQ(h.prefs->getString(QStringLiteral("settings.mode")), QStringLiteral("night"));
    // Asked for again, because the rebuild after the change may have replaced the control held in
    // mode.
    ASSERT_NE(screen->modeChoice(), nullptr);
    EXPECT_EQ(screen->modeChoice()->selected(), 2);
}

TEST(OnboardingSteps, TheElderlySwitchStoresItsValue) {
    OnboardingHarness h({.language = LanguageSetting::ar});
    h.go(QStringLiteral("/onboarding/style"));
    auto* screen = qobject_cast<OnboardingStyleScreen*>(h.screen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(h.frame()->titleLabel()->text(), QStringLiteral("اختر شكل الواجهة وإضاءتها"));
    ASSERT_NE(h.frame()->subtitleLabel(), nullptr);
    EXPECT_EQ(h.frame()->subtitleLabel()->text(), QStringLiteral("يمكنك تغييره في أي وقت من الإعدادات"));
    ASSERT_NE(screen->elderlySwitch(), nullptr);
    EXPECT_FALSE(screen->elderlySwitch()->isChecked());
    screen->elderlySwitch()->click();
    OnboardingHarness::settle();
    EXPECT_TRUE(h.settings().state().elderlyMode);
    EXPECT_EQ(h.prefs->getBool(QStringLiteral("settings.elderlyMode")), true);
    ASSERT_NE(screen->elderlySwitch(), nullptr);
    EXPECT_TRUE(screen->elderlySwitch()->isChecked());
    // Switching back must store false, so the switch is tested in both directions.
    screen->elderlySwitch()->click();
    OnboardingHarness::settle();
    EXPECT_EQ(h.prefs->getBool(QStringLiteral("settings.elderlyMode")), false);
}

TEST(OnboardingSteps, LaterStepsStandInWithTheirTitlesAndLeadOn) {
    const struct {
        const char* route;
        QString title;
        // No value means the frame has no subtitle label at all, not one with empty text.
        std::optional<QString> subtitle;
    } cases[] = {
        {"page", QStringLiteral("Choose how the mushaf page looks"),
         QStringLiteral("You can change it anytime in Settings")},
        {"pageTurn", QStringLiteral("Choose how the mushaf turns its pages"),
         QStringLiteral("You can change it anytime in Settings")},
        {"prayer", QStringLiteral("Prayer times and the adhan"),
         QStringLiteral("Times are calculated on your device, offline, and you are alerted at each prayer.")},
        {"tasmee", QStringLiteral("Recite and be checked"), std::nullopt},
    };
    // One harness serves all rows, so each step is reached from the one before it.
    OnboardingHarness h;
    for (const auto& c : cases) {
        const QString route = QStringLiteral("/onboarding/") + QLatin1String(c.route);
        h.go(route);
        EXPECT_EQ(h.location(), route);
        // The route must lead to a real step in the onboarding frame, not to the router's general
        // placeholder.
        EXPECT_EQ(h.root->currentPage()->findChild<PlaceholderScreen*>(), nullptr) << c.route;
        ASSERT_NE(qobject_cast<OnboardingPendingStep*>(h.screen()), nullptr) << c.route;
        EXPECT_EQ(h.frame()->titleLabel()->text(), c.title);
        // Turns a missing label into nullopt, so that both kinds of row can be compared in one
        // line without reading through a null pointer.
        EXPECT_EQ(h.frame()->subtitleLabel() ? std::optional(h.frame()->subtitleLabel()->text()) : std::nullopt,
                  c.subtitle);
        EXPECT_TRUE(h.frame()->primaryButton()->isEnabled());
        EXPECT_EQ(h.frame()->secondaryButton(), nullptr);
    }
}

TEST(OnboardingSteps, AFirstRunWalksEveryStepToHomeAndBack) {
    OnboardingHarness h;
    h.go(QStringLiteral("/"));
    ASSERT_EQ(h.location(), QStringLiteral("/onboarding/language"));
    // The list gives both the walk and the numbering: a route's position must equal the value of
    // its OnboardingStep, so a new or moved step has to change here and in the enum together.
    const QStringList order{"language", "style", "page", "pageTurn", "edition", "reciter", "prayer", "tasmee"};
    for (int i = 0; i < order.size(); ++i) {
        ASSERT_EQ(h.location(), QStringLiteral("/onboarding/") + order[i]);
        ASSERT_NE(h.frame(), nullptr);
        EXPECT_EQ(static_cast<int>(h.frame()->step()), i);
        EXPECT_EQ(h.router().stack().size(), 1);  // steps replace each other
        // Once on the way, at pageTurn, goes back to page (index 2) and forward again. This ends
        // on the same step, so the loop goes on with i unchanged.
        if (i == 3) {
            h.frame()->backButton()->click();
            OnboardingHarness::settle();
            ASSERT_EQ(h.location(), QStringLiteral("/onboarding/page"));
            h.frame()->primaryButton()->click();
            OnboardingHarness::settle();
        }
        // The frame is fetched anew here, since the detour above has replaced it.
        EXPECT_EQ(h.frame()->primaryButton()->text(),
                  i == 7 ? QStringLiteral("Start reading") : QStringLiteral("Continue"));
        h.frame()->primaryButton()->click();
        OnboardingHarness::settle();
    }
    // The last click starts the finishing work, which may need longer than one settle, so home is
    // waited for.
    ASSERT_TRUE(testing::spinUntil([&] { return h.location() == QStringLiteral("/"); }, 5000));
    EXPECT_TRUE(h.settings().state().onboardingDone);
}

TEST(OnboardingSteps, PicturesOfTheFirstTwoSteps) {
    for (const LanguageSetting language : {LanguageSetting::ar, LanguageSetting::en})
        for (const QSize size : {QSize(1280, 820), QSize(800, 900)}) {
            // Two languages and two window sizes give four harnesses, each visiting both steps:
            // eight pictures in all.
            OnboardingHarness h({.language = language, .window = size});
            for (const QString& step : {QStringLiteral("language"), QStringLiteral("style")}) {
                h.go(QStringLiteral("/onboarding/") + step);
                ASSERT_NE(h.frame(), nullptr);
                EXPECT_EQ(h.frame()->layoutDirection(),
                          language == LanguageSetting::ar ? Qt::RightToLeft : Qt::LeftToRight);
                // Every text wears the theme in force (its face), not the stock one.
                for (KitLabel* l : h.frame()->findChildren<KitLabel*>())
                    EXPECT_EQ(l->font().family(), ThemeScope::of(l).font(TextStyle{}).family())
                        << l->text().toStdString();
                // The page scaffold without its rail, even where the window is wide enough for one.
                ASSERT_NE(h.frame()->findChild<LookScaffold*>(), nullptr);
                // A window 1280 wide is the case that matters here; the steps must stay without a
                // rail even then.
                EXPECT_EQ(h.frame()->findChild<LookScaffold*>()->rail(), nullptr);
                // Everything fits the column: nothing wider than 560.
                EXPECT_LE(h.frame()->findChild<QWidget*>(QStringLiteral("onboardingColumn"))->width(), 560);
                // The name tells the case, for example language-ar-1280x820.
                keepOnboardingSteps(
                    h, QStringLiteral("%1-%2-%3x%4").arg(step, toName(language)).arg(size.width()).arg(size.height()));
            }
        }
}

}  // namespace
}  // namespace norvex
