/*
 * Checks the frame that surrounds a step: its back button or spacer, step marks, buttons, shortcut
 * box and the store prompt shown over it. Some tests reach a frame by route through the harness,
 * which brings in the real step and its neighbours. Others build one from fields with
 * frameWithOnboardingFrame, to set labels, callbacks and the enabled state freely. Frames are
 * fetched again after each move, because going to another step replaces the page.
 */
#include "features/onboarding/presentation/onboarding_frame.h"

#include "core/platform/desktop_shortcut.h"
#include "core/privacy/store_privacy_prompt.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QDir>

#include "onboarding_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::OnboardingHarness;
using testing::OnboardingOptions;

// A frame made directly from fields, inside the root view (its theme and language).
OnboardingFrame* frameWithOnboardingFrame(OnboardingHarness& h, OnboardingFrameFields fields) {
    // Made a child of the root so that Qt deletes it, and the frame under it, together with the
    // root; callers must not delete what they get back.
    auto* screen = new QWidget(h.root);
    screen->resize(800, 700);
    auto* frame = new OnboardingFrame(*h.container, std::move(fields), screen);
    frame->resize(800, 700);
    screen->show();
    // Lets pending layout and show events run, so that callers read final sizes.
    OnboardingHarness::settle();
    return frame;
}

TEST(OnboardingFrame, TheFirstStepKeepsABackSpaceSoTheMarksDoNotMove) {
    for (const LanguageSetting language : {LanguageSetting::en, LanguageSetting::ar}) {
        OnboardingHarness h({.language = language});
        h.go(QStringLiteral("/onboarding/language"));
        OnboardingFrame* first = h.frame();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->backButton(), nullptr);
        ASSERT_NE(first->backSpace(), nullptr);
        EXPECT_EQ(first->backSpace()->width(), 48);
        // Mapped into the frame's own coordinates, so rectangles from two different frames can be
        // compared. It is a copy, taken before the next go replaces this frame.
        const QRect marksOnFirst(first->stepMarks()->mapTo(first, QPoint(0, 0)), first->stepMarks()->size());

        h.go(QStringLiteral("/onboarding/style"));
        OnboardingFrame* second = h.frame();
        ASSERT_NE(second, nullptr);
        ASSERT_NE(second->backButton(), nullptr);
        EXPECT_EQ(second->backSpace(), nullptr);
        EXPECT_EQ(second->backButton()->width(), 48);
        const QRect marksOnSecond(second->stepMarks()->mapTo(second, QPoint(0, 0)), second->stepMarks()->size());
        // Position and size must both match. The 48 wide spacer takes the exact place of the 48
        // wide back button, also in Arabic, where the row is mirrored.
        EXPECT_EQ(marksOnFirst, marksOnSecond) << toName(language).toStdString();
    }
}

TEST(OnboardingFrame, StepsAreAnnouncedWithTheDigitsOfTheLanguage) {
    // The index counts from 0 and the text from 1, so index 2 is announced as step 3. Arabic uses
    // its own digits as well as its own words.
    const struct {
        AppLocale locale;
        int index;
        const char16_t* expected;
    } cases[] = {
        {AppLocale::en, 2, u"Step 3 of 8"},
        {AppLocale::ar, 2, u"الخطوة ٣ من ٨"},
        {AppLocale::en, 0, u"Step 1 of 8"},
        {AppLocale::ar, 7, u"الخطوة ٨ من ٨"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepAnnouncement(lookupAppLocalizations(c.locale), c.index), QString::fromUtf16(c.expected));

    OnboardingHarness h({.language = LanguageSetting::ar});
    // The page step has index 2, so the marks must carry the same text as the second row above.
    h.go(QStringLiteral("/onboarding/page"));
    ASSERT_NE(h.frame(), nullptr);
    EXPECT_EQ(h.frame()->stepMarks()->accessibleName(), QStringLiteral("الخطوة ٣ من ٨"));
}

TEST(OnboardingFrame, ThePrimaryButtonSaysStartReadingOnlyOnTheLastStep) {
    // A label given by the step wins everywhere, even on the last step. Without one, tasmee says
    // that reading starts and the other steps say Continue.
    const struct {
        LanguageSetting language;
        OnboardingStep step;
        std::optional<QString> nextLabel;
        QString expected;
    } cases[] = {
        {LanguageSetting::en, OnboardingStep::tasmee, std::nullopt, QStringLiteral("Start reading")},
        {LanguageSetting::ar, OnboardingStep::tasmee, std::nullopt, QStringLiteral("ابدأ القراءة")},
        {LanguageSetting::en, OnboardingStep::page, std::nullopt, QStringLiteral("Continue")},
        {LanguageSetting::ar, OnboardingStep::language, std::nullopt, QStringLiteral("متابعة")},
        {LanguageSetting::en, OnboardingStep::reciter, QStringLiteral("Download"), QStringLiteral("Download")},
        {LanguageSetting::en, OnboardingStep::tasmee, QStringLiteral("Download"), QStringLiteral("Download")},
    };
    for (const auto& c : cases) {
        // The language is set when the harness is made, so each case needs its own.
        OnboardingHarness h({.language = c.language});
        OnboardingFrame* frame = frameWithOnboardingFrame(
            h, {.step = c.step, .title = QStringLiteral("t"), .body = new QWidget, .nextLabel = c.nextLabel});
        EXPECT_EQ(frame->primaryButton()->text(), c.expected);
        EXPECT_GE(frame->primaryButton()->height(), 52);
        EXPECT_EQ(frame->primaryButton()->objectName(), QStringLiteral("onboarding-next"));
        EXPECT_EQ(frame->skipAllButton()->objectName(), QStringLiteral("onboarding-skip-all"));
    }
}

TEST(OnboardingFrame, AStepThatHoldsBackDisablesOnlyThePrimaryButton) {
    OnboardingHarness h;
    int nexts = 0, skips = 0;
    OnboardingFrame* frame =
        frameWithOnboardingFrame(h, {.step = OnboardingStep::tasmee,
                                     .title = QStringLiteral("t"),
                                     .body = new QWidget,
                                     .onNext = [&] { ++nexts; },
                                     .nextEnabled = false,
                                     .secondaryAction = OnboardingAction{QStringLiteral("Skip"), [&] { ++skips; },
                                                                         QStringLiteral("onboarding-skip-step")}});
    EXPECT_FALSE(frame->primaryButton()->isEnabled());
    // Qt ignores click() on a disabled button, so onNext must not have run.
    frame->primaryButton()->click();
    EXPECT_EQ(nexts, 0);
    ASSERT_NE(frame->secondaryButton(), nullptr);
    EXPECT_TRUE(frame->secondaryButton()->isEnabled());
    frame->secondaryButton()->click();
    EXPECT_EQ(skips, 1);
    EXPECT_TRUE(frame->skipAllButton()->isEnabled());
    // The way out stays open while the step holds back: this click still finishes the whole first
    // run.
    frame->skipAllButton()->click();
    OnboardingHarness::settle();
    EXPECT_TRUE(h.settings().state().onboardingDone);
}

TEST(OnboardingFrame, TheShortcutOfferIsOnTheLastStepOnlyWhileTheFirstRunOffersIt) {
    for (const bool offered : {false, true}) {
        OnboardingHarness h({.overrides = {overrideValue(desktopShortcutAtFirstRunProvider, offered)}});
        h.go(QStringLiteral("/onboarding/prayer"));
        ASSERT_NE(h.frame(), nullptr);
        // Steps before the last have no box at all, whatever the offer.
        EXPECT_EQ(h.frame()->shortcutBox(), nullptr);
        h.go(QStringLiteral("/onboarding/tasmee"));
        OnboardingFrame* last = h.frame();
        ASSERT_NE(last, nullptr);
        ASSERT_NE(last->shortcutBox(), nullptr);
        // On the last step the box exists in both rounds and the offer decides just whether it is
        // visible, so test visibility here and not for null.
        EXPECT_EQ(last->shortcutBox()->isVisible(), offered);
        if (!offered) continue;
        EXPECT_EQ(last->shortcutBox()->objectName(), QStringLiteral("onboarding-desktop-shortcut"));
        EXPECT_EQ(last->shortcutBox()->text(), QStringLiteral("Add a shortcut to the desktop"));
        EXPECT_TRUE(last->shortcutBox()->isChecked());  // wanted until cleared
        last->shortcutBox()->click();
        // The box and the provider are tied both ways: the click writes false to the provider, and
        // setting the provider to true ticks the box again.
        EXPECT_FALSE(h.container->read(desktopShortcutWantedProvider).state());
        h.container->read(desktopShortcutWantedProvider).set(true);
        EXPECT_TRUE(last->shortcutBox()->isChecked());
    }
}

TEST(OnboardingFrame, MarksShowTheCurrentStepLongAndTheOthersShortInTheirColours) {
    OnboardingHarness h;
    h.go(QStringLiteral("/onboarding/pageTurn"));
    ASSERT_NE(h.frame(), nullptr);
    StepMarks* marks = h.frame()->stepMarks();
    const UiLook look = lookOf(marks);
    const QList<StepMarks::Bar> bars = marks->bars();
    ASSERT_EQ(bars.size(), 8);
    // pageTurn has index 3. Bars 0 to 2 are done and gold, bar 3 is current, 26 long and in the
    // control colour, and bars 4 to 7 are still to come, in the border colour.
    for (int i = 0; i < 8; ++i) {
        EXPECT_DOUBLE_EQ(bars[i].rect.height(), 6);
        EXPECT_DOUBLE_EQ(bars[i].rect.width(), i == 3 ? 26 : 12) << i;
        EXPECT_EQ(bars[i].colour, i == 3 ? look.control : i < 3 ? look.gold : look.border) << i;
    }
    EXPECT_LT(bars[0].rect.left(), bars[1].rect.left());  // English: from the left
    EXPECT_DOUBLE_EQ(bars[1].rect.left() - bars[0].rect.right(), 6);

    // Narrower than the row: the whole row shrinks to fit.
    marks->setFixedWidth(100);
    // At full size the bars take 7 * 12 + 26 = 110 and seven gaps of 6 add 42, which makes 152; a
    // margin of 3 at each end gives 158. At a width of 100 everything is scaled by 100 / 158, so
    // bars 6 high become about 3.8, and the scaled row with its scaled margins fills the 100
    // again.
    const QList<StepMarks::Bar> narrow = marks->bars();
    EXPECT_NEAR(narrow.last().rect.right() + 3 * 100 / marks->naturalWidth() - narrow.first().rect.left() +
                    3 * 100 / marks->naturalWidth(),
                100, 0.01);
    EXPECT_LT(narrow[0].rect.height(), 6);
}

TEST(OnboardingFrame, MarksGrowFromThePreviousStepUnlessMotionIsReduced) {
    for (const bool reduced : {false, true}) {
        // The harness reduces motion unless told otherwise, so the animated round has to switch
        // that off.
        OnboardingHarness h({.reduceMotion = reduced});
        h.go(QStringLiteral("/onboarding/language"));
        // Looked at as soon as the marks are shown, well inside their 220 ms.
        h.router().go(QStringLiteral("/onboarding/style"));
        // Waits just until the marks are visible; waiting longer could let the animation end
        // before it is looked at.
        ASSERT_TRUE(testing::spinUntil([&] { return h.frame() && h.frame()->stepMarks()->isVisible(); }, 2000));
        StepMarks* marks = h.frame()->stepMarks();
        EXPECT_EQ(marks->animating(), !reduced);
        if (!reduced) {
            // Mid-way the new current bar is between the two widths.
            EXPECT_LT(marks->bars()[1].rect.width(), 26);
            ASSERT_TRUE(testing::spinUntil([&] { return !marks->animating(); }, 2000));
        }
        // Both rounds must end alike, animated or not: the style mark at index 1 is long and the
        // language mark it grew from is short again.
        EXPECT_DOUBLE_EQ(marks->bars()[1].rect.width(), 26);
        EXPECT_DOUBLE_EQ(marks->bars()[0].rect.width(), 12);
    }
}

TEST(OnboardingFrame, EveryBuildAsksForTheStorePromptWhichShowsOnceOverTheStep) {
    for (const LanguageSetting language : {LanguageSetting::ar, LanguageSetting::en}) {
        // The prompt is switched on by override here, which the other tests leave out.
        OnboardingHarness h({.language = language, .overrides = {overrideValue(storePrivacyPromptProvider, true)}});
        h.go(QStringLiteral("/onboarding/language"));
        h.go(QStringLiteral("/onboarding/style"));  // a second build while the first prompt is due
        testing::spinFor(300);                      // past the dialog's entrance
        QList<QWidget*> shown;
        // Counts the visible dialogs in the whole window, so a second one opened by the second
        // build would fail the test.
        for (QWidget* w : h.window->findChildren<QWidget*>(QStringLiteral("storePrivacyDialog")))
            if (w->isVisible()) shown << w;
        ASSERT_EQ(shown.size(), 1);
        // Pictures are saved just when the variable names a folder; an ordinary run skips this.
        if (const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR"); !dir.isEmpty())
            h.window->grab().save(QDir(dir).filePath(QStringLiteral("privacy-%1.png").arg(toName(language))));
        auto* ok = shown.first()->findChild<QAbstractButton*>(QStringLiteral("storePrivacyAccept"));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), language == LanguageSetting::en ? QStringLiteral("OK") : QStringLiteral("موافق"));
        ok->click();
        OnboardingHarness::settle();
        // Accepting must both be remembered in the store and end the pending state, or the prompt
        // would be due again.
        EXPECT_EQ(h.prefs->getBool(kStorePromptAcceptedKey), true);
        EXPECT_FALSE(storePrivacyPromptPending());
    }
}

}  // namespace
}  // namespace norvex
