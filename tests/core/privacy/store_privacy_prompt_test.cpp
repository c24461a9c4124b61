/*
 * Checks when the store privacy dialog is due, that repeated requests give a single dialog, and
 * what its accept, read and exit buttons do. A test normally calls make to build a container of
 * fakes and a visible screen, asks through maybeShowStorePrivacyPrompt, and then calls settle,
 * because the dialog opens only from a later event. Whether a request is pending is known to the
 * whole process and not to one screen, so each test must end with none left.
 */
#include "core/privacy/store_privacy_prompt.h"

#include "core/platform/platform_plugins.h"
#include "core/prefs/preference_store.h"
#include "core/settings/settings_controller.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QUrl>

#include "../platform/fake_window_manager.h"
#include "support/await_future.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

// Keeps the addresses and opens nothing. It reports success, so the caller sees a launch that
// worked.
class RecordingLauncher final : public UrlLauncher {
public:
    QList<QUrl> urls;
    bool launch(const QUrl& url) override {
        urls << url;
        return true;
    }
};

class StorePrivacyPromptTest : public ::testing::Test {
protected:
    // The preferences outlive a call of make, so an acceptance recorded with one screen still
    // counts for the next until a test removes the key.
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    std::shared_ptr<test::FakeWindowManager> window = std::make_shared<test::FakeWindowManager>();
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> screen;

    // "wanted" takes the place of the platform's own answer, so the dialog can be tested where it
    // would not appear. The language is set on the screen, before anything is asked.
    void make(bool wanted, QLocale::Language language = QLocale::English) {
        PlatformPlugins plugins;
        plugins.windowManager = window;
        plugins.urlLauncher = launcher;
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(sharedPreferencesProvider, prefs), overrideValue(storePrivacyPromptProvider, wanted),
            overrideValue(platformPluginsProvider, plugins.completed())});
        screen = std::make_unique<QWidget>();
        screen->setLocale(QLocale(language));
        screen->resize(900, 700);
        screen->show();
    }
    // The screen goes first and the events run after it, so a request still waiting finds its
    // screen gone and ends. A pending request left behind would carry over into the next test.
    void TearDown() override {
        screen.reset();
        settle();
        ASSERT_FALSE(storePrivacyPromptPending());
    }
    static void settle() {
        // Takes several rounds, since handling one event can post another, as when a dialog is
        // closed and then deleted.
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    // Counts only visible dialogs: a closed one remains a child of the screen until the event loop
    // deletes it.
    QList<QWidget*> dialogs() const {
        QList<QWidget*> out;
        for (QWidget* w : screen->findChildren<QWidget*>(QStringLiteral("storePrivacyDialog")))
            if (w->isVisible()) out << w;
        return out;
    }
    // A button of the dialog showing (a closed one waits for the event loop to be deleted).
    QAbstractButton* button(const char* key) const {
        const QList<QWidget*> shown = dialogs();
        return shown.isEmpty() ? nullptr : shown.first()->findChild<QAbstractButton*>(QString::fromLatin1(key));
    }
};

TEST_F(StorePrivacyPromptTest, NeededOnlyWhenTheBuildAsksAndNobodyAcceptedYet) {
    const struct {
        bool wanted;
        std::optional<bool> accepted;
        bool needed;
    } cases[] = {{false, std::nullopt, false},
                 {false, true, false},
                 {true, std::nullopt, true},
                 {true, false, true},
                 {true, true, false}};
    for (const auto& c : cases) {
        PreferenceStore store;
        // With no value the key stays unset, which is a different case from a stored false. Both
        // mean that nobody has accepted.
        if (c.accepted) (void)store.setBool(kStorePromptAcceptedKey, *c.accepted);
        EXPECT_EQ(storePromptNeeded(store, c.wanted), c.needed) << c.wanted;
    }
}

TEST_F(StorePrivacyPromptTest, ThisPlatformSchedulesNothingWhateverWasAccepted) {
    for (const std::optional<bool> accepted : {std::optional<bool>(), std::optional<bool>(false)}) {
        if (accepted) (void)prefs->setBool(kStorePromptAcceptedKey, *accepted);
        // Leaves the prompt provider without an override, so the platform's own answer is read.
        ProviderContainer plain({overrideValue(sharedPreferencesProvider, prefs)});
        EXPECT_FALSE(plain.read(storePrivacyPromptProvider));
        // Needed for its screen only; the request below goes through the plain container.
        make(false);
        maybeShowStorePrivacyPrompt(screen.get(), plain);
        EXPECT_FALSE(storePrivacyPromptPending());
        settle();
        EXPECT_TRUE(dialogs().isEmpty());
    }
}

TEST_F(StorePrivacyPromptTest, SeveralBuildsBeforeTheFirstFrameScheduleOneDialog) {
    make(true);
    for (int i = 0; i < 3; ++i) maybeShowStorePrivacyPrompt(screen.get(), *container);
    EXPECT_TRUE(storePrivacyPromptPending());
    EXPECT_TRUE(dialogs().isEmpty());  // only after the frame
    settle();
    ASSERT_EQ(dialogs().size(), 1);
    maybeShowStorePrivacyPrompt(screen.get(), *container);  // showing: still one
    settle();
    EXPECT_EQ(dialogs().size(), 1);
    // Neither the back action nor a tap outside closes it.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(dialogs().first(), &escape);
    settle();
    EXPECT_EQ(dialogs().size(), 1);
    // Closes the dialog through its own button before TearDown destroys the screen.
    button("storePrivacyAccept")->click();
}

TEST_F(StorePrivacyPromptTest, AScreenGoneBeforeTheFrameShowsNoneAndMayAskAgain) {
    make(true);
    auto* home = new QWidget(screen.get());
    maybeShowStorePrivacyPrompt(home, *container);
    // Deletes the widget between the request and the frame that would have served it. The request
    // must then drop its pending mark, or the next one would be taken for a repeat and ignored.
    delete home;
    settle();
    EXPECT_TRUE(dialogs().isEmpty());
    EXPECT_FALSE(storePrivacyPromptPending());
    maybeShowStorePrivacyPrompt(screen.get(), *container);
    settle();
    EXPECT_EQ(dialogs().size(), 1);
    button("storePrivacyAccept")->click();
}

TEST_F(StorePrivacyPromptTest, ReadOpensThePolicyPageOfTheLanguageAndKeepsTheDialog) {
    const struct {
        QLocale::Language language;
        QString path;
    } cases[] = {{QLocale::Arabic, QStringLiteral("/privacy")}, {QLocale::English, QStringLiteral("/privacy/en")}};
    for (const auto& c : cases) {
        // The round before left an address in the launcher and an acceptance in the preferences.
        // With the acceptance in place no dialog would open in the second round.
        launcher->urls.clear();
        (void)prefs->remove(kStorePromptAcceptedKey);
        make(true, c.language);
        maybeShowStorePrivacyPrompt(screen.get(), *container);
        settle();
        ASSERT_NE(button("storePrivacyRead"), nullptr);
        button("storePrivacyRead")->click();
        ASSERT_EQ(launcher->urls.size(), 1);
        EXPECT_EQ(launcher->urls[0].scheme(), QStringLiteral("https"));
        EXPECT_EQ(launcher->urls[0].path(), c.path);
        EXPECT_EQ(dialogs().size(), 1);
        button("storePrivacyAccept")->click();
        settle();
        // Drops the screen before the next make replaces the container it was used with.
        screen.reset();
    }
    // Regional and legacy codes count as their language.
    EXPECT_TRUE(privacyPolicyUrl(QStringLiteral("ar_EG")).endsWith(QStringLiteral("/privacy")));
    // "iw" is the old code for Hebrew, which gets the English page.
    EXPECT_TRUE(privacyPolicyUrl(QStringLiteral("iw")).endsWith(QStringLiteral("/privacy/en")));
    EXPECT_TRUE(privacyPolicyUrl(QStringLiteral("en")).endsWith(QStringLiteral("/privacy/en")));
}

TEST_F(StorePrivacyPromptTest, OkRecordsTheAcceptanceAndExitLeavesThroughTheWindow) {
    make(true);
    maybeShowStorePrivacyPrompt(screen.get(), *container);
    settle();
    ASSERT_NE(button("storePrivacyAccept"), nullptr);
    EXPECT_TRUE(button("storePrivacyAccept")->hasFocus());
    button("storePrivacyAccept")->click();
    settle();
    EXPECT_TRUE(dialogs().isEmpty());
    EXPECT_EQ(prefs->getBool(kStorePromptAcceptedKey), true);
    EXPECT_FALSE(storePrivacyPromptNeeded(*container));
    // Accepting must leave the window alone.
    EXPECT_TRUE(window->calls.isEmpty());

    // A user who leaves is asked again at the next start.
    (void)prefs->remove(kStorePromptAcceptedKey);
    maybeShowStorePrivacyPrompt(screen.get(), *container);
    settle();
    button("storePrivacyExit")->click();
    settle();
    EXPECT_TRUE(dialogs().isEmpty());
    EXPECT_FALSE(prefs->containsKey(kStorePromptAcceptedKey));
    // The order matters: the guard against closing is lifted before the window is destroyed.
    EXPECT_EQ(window->calls, QStringList({QStringLiteral("preventClose:off"), QStringLiteral("destroy")}));
}

}  // namespace
}  // namespace norvex
