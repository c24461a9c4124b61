/*
 * Drives the edition step of onboarding the way a user does and checks what the step shows and
 * stores. The tests open the step by its route through a harness, most of them after putting an
 * edition into the settings, so that the step is built with that choice. A click or key press on a
 * card then has to reach the settings state and come back to the card marks and the note, with
 * settle() or spinUntil() giving the event loop time in between. The pack test instead changes
 * files on disk and tells the app to look again.
 */
#include "features/onboarding/presentation/edition_step.h"

#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "features/mushaf/packs/page_pack_installer.h"
#include "features/mushaf/packs/page_pack_spec.h"
#include "features/mushaf/presentation/widgets/edition_badge.h"
#include "features/onboarding/presentation/onboarding_paragraph.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "onboarding_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::OnboardingHarness;

// The cast gives null when the route shows another screen, so callers assert on the result before
// they use it.
OnboardingEditionScreen* editionStep(OnboardingHarness& h) {
    h.go(QStringLiteral("/onboarding/edition"));
    return qobject_cast<OnboardingEditionScreen*>(h.screen());
}

// Does nothing unless the environment variable names a folder, so an ordinary run neither waits
// for the fade nor writes pictures.
void keepEditionStep(OnboardingHarness& h, const QString& name) {
    const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    testing::spinFor(350);  // past the page's fade-in
    QDir().mkpath(dir);
    h.root->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// The sizes are decimal megabytes rounded to the nearest: 63.44 becomes 63 and 214.99 becomes 215.
// Counting in units of 1,048,576 bytes would give 61 and 205 and fail the comparison.
TEST(OnboardingEdition, TheNoteGivesThePackSizeInWesternDigitsOnlyWhileTheChosenEditionIsMissing) {
    struct Case {
        LanguageSetting language;
        MushafEdition edition;
        // No value means that the note card has to be hidden; its text is not looked at then.
        std::optional<QString> note;
    };
    // 63,441,877 bytes: 63 MB; 214,988,080 bytes: 215 MB.
    const QList<Case> cases{
        {LanguageSetting::en, MushafEdition::madina1405,
         QStringLiteral("This edition's pages download once (about 63 MB), then work offline. Until then you read "
                        "the new Madina edition, which comes with the app.")},
        {LanguageSetting::ar, MushafEdition::madina1405,
         QStringLiteral("صفحات هذا المصحف تُحمّل مرة واحدة (نحو 63 ميجا)، ثم تعمل دون اتصال. وحتى يكتمل التحميل "
                        "تقرأ في مصحف المدينة (الطبعة الحديثة) المدمج في التطبيق.")},
        {LanguageSetting::ar, MushafEdition::shamarly,
         QStringLiteral("صفحات هذا المصحف تُحمّل مرة واحدة (نحو 215 ميجا)، ثم تعمل دون اتصال. وحتى يكتمل التحميل "
                        "تقرأ في مصحف المدينة (الطبعة الحديثة) المدمج في التطبيق.")},
        {LanguageSetting::en, MushafEdition::madina1441, std::nullopt},
        {LanguageSetting::ar, MushafEdition::madina1441, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(toName(c.edition).toLatin1()) + (c.language == LanguageSetting::ar ? " ar" : " en"));
        // A new harness for each case keeps the edition and language of one case out of the next.
        OnboardingHarness h({.language = c.language});
        (void)h.settings().setEdition(c.edition);
        OnboardingEditionScreen* screen = editionStep(h);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->noteCard(), nullptr);
        // The card object exists even when there is nothing to say. isVisibleTo() asks whether it
        // would show if the screen did, so the answer depends on the card having been hidden and
        // not on whether the window itself is on display.
        EXPECT_EQ(screen->noteCard()->isVisibleTo(screen), c.note.has_value());
        if (c.note) {
            EXPECT_EQ(screen->noteText()->plainText(), *c.note);
            keepEditionStep(h, QStringLiteral("edition-note-") + toName(c.edition) +
                                   (c.language == LanguageSetting::ar ? QStringLiteral("-ar") : QStringLiteral("-en")));
        }
    }
}

// Warsh is a value the settings accept although no card offers it. The step must leave all cards
// unmarked instead of falling back to the first one, and the first tap must still work from that
// state.
TEST(OnboardingEdition, AnEditionOutsideTheThreeSelectsNoCardAndATapReplacesIt) {
    for (const LanguageSetting language : {LanguageSetting::en, LanguageSetting::ar}) {
        OnboardingHarness h({.language = language});
        (void)h.settings().setEdition(MushafEdition::warsh);
        OnboardingEditionScreen* screen = editionStep(h);
        ASSERT_NE(screen, nullptr);
        const QList<EditionCard*> cards = screen->cards();
        ASSERT_EQ(cards.size(), 3);
        for (EditionCard* card : cards) EXPECT_FALSE(card->isChecked()) << toName(card->edition()).toStdString();
        // Warsh's pages are not here either: the note is about them.
        EXPECT_TRUE(screen->noteCard()->isVisibleTo(screen));

        QTest::mouseClick(cards[1], Qt::LeftButton);
        OnboardingHarness::settle();
        // Both ends of the change are checked: the state in memory and the name written to the
        // preference store.
        EXPECT_EQ(h.settings().state().edition, MushafEdition::madina1405);
        EXPECT_EQ(h.prefs->getString(QStringLiteral("settings.edition")), QStringLiteral("madina1405"));
        EXPECT_FALSE(cards[0]->isChecked());
        EXPECT_TRUE(cards[1]->isChecked());
        EXPECT_FALSE(cards[2]->isChecked());
        // Back to the built-in edition by the keyboard: the note goes.
        cards[1]->setFocus();
        // Space goes to whichever widget has the focus after Up, not to a card picked by the test,
        // so the arrow key has to move the focus for the step to be usable by keyboard.
        QTest::keyClick(cards[1], Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        OnboardingHarness::settle();
        EXPECT_EQ(h.settings().state().edition, MushafEdition::madina1441);
        EXPECT_TRUE(cards[0]->isChecked());
        EXPECT_FALSE(screen->noteCard()->isVisibleTo(screen));
        // Still one build after two choices. The card pointers taken at the start are used
        // throughout, which relies on the cards not being replaced when the choice changes.
        EXPECT_EQ(screen->builds(), 1);  // the choice is shown in place
    }
}

TEST(OnboardingEdition, TheCardsInOrderWithTheDefaultBadgeOnlyOnTheFirst) {
    struct Case {
        LanguageSetting language;
        QStringList titles;
        QString badge;
        QString firstDescription;
    };
    // The Arabic description writes its year in Arabic-Indic digits, unlike the size in the Arabic
    // download note, which stays in Western ones.
    const QList<Case> cases{
        {LanguageSetting::en,
         {QStringLiteral("Madina Mushaf: new edition"), QStringLiteral("Madina Mushaf: classic edition"),
          QStringLiteral("Shamarly (Egyptian edition)")},
         QStringLiteral("Default"),
         QStringLiteral("The 1441H print of the Sadeem Complex, with verse highlighting during recitation.")},
        {LanguageSetting::ar,
         {QStringLiteral("مصحف المدينة: الطبعة الحديثة"), QStringLiteral("مصحف المدينة: الطبعة القديمة"),
          QStringLiteral("مصحف الشمرلي (الطبعة المصرية)")},
         QStringLiteral("الافتراضية"),
         QStringLiteral("طبعة ١٤٤١هـ من مجمع سديم، مع تظليل الآية أثناء التلاوة.")},
    };
    for (const Case& c : cases) {
        OnboardingHarness h({.language = c.language});
        OnboardingEditionScreen* screen = editionStep(h);
        ASSERT_NE(screen, nullptr);
        const QList<EditionCard*> cards = screen->cards();
        ASSERT_EQ(cards.size(), 3);
        EXPECT_EQ(h.frame()->titleLabel()->text(), c.language == LanguageSetting::en
                                                       ? QStringLiteral("Choose the mushaf edition")
                                                       : QStringLiteral("اختر طبعة المصحف"));
        // Cards are matched by position, so a changed order fails on the titles. Comparing the two
        // editions catches a card that carries the installation badge of another one.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cards[i]->cardText().title, c.titles[i]);
            EXPECT_EQ(cards[i]->installBadge()->edition(), cards[i]->edition());
            // The installation badge has the room it asks for.
            EXPECT_GE(cards[i]->installBadge()->height(), cards[i]->installBadge()->sizeHint().height());
        }
        EXPECT_EQ(cards[0]->cardText().description, c.firstDescription);
        ASSERT_NE(cards[0]->badgeLabel(), nullptr);
        EXPECT_EQ(cards[0]->badgeLabel()->text(), c.badge);
        // A card that is not the default has no badge label at all, rather than an empty or hidden
        // one.
        EXPECT_EQ(cards[1]->badgeLabel(), nullptr);
        EXPECT_EQ(cards[2]->badgeLabel(), nullptr);
        // No edition was set in this test, so the mark on the first card shows the default of the
        // settings themselves.
        EXPECT_TRUE(cards[0]->isChecked());
        EXPECT_EQ(h.frame()->primaryButton()->text(),
                  c.language == LanguageSetting::en ? QStringLiteral("Continue") : QStringLiteral("متابعة"));
        keepEditionStep(h, QStringLiteral("edition-") +
                               (c.language == LanguageSetting::ar ? QStringLiteral("ar") : QStringLiteral("en")));
    }
}

// A downloadable edition is chosen first so that the note is on screen before the packs arrive;
// otherwise its absence at the end would prove nothing.
TEST(OnboardingEdition, OnceEveryPackIsInstalledTheDownloadsButtonAndTheNoteGo) {
    OnboardingHarness h;
    (void)h.settings().setEdition(MushafEdition::shamarly);
    OnboardingEditionScreen* screen = editionStep(h);
    ASSERT_NE(screen, nullptr);
    auto* all = qobject_cast<DownloadAllButton*>(screen->downloadAll());
    ASSERT_NE(all, nullptr);
    EXPECT_NE(all->button(), nullptr);
    EXPECT_TRUE(screen->noteCard()->isVisibleTo(screen));

    const QString packs = QDir(h.dir.filePath(QStringLiteral("packs-root"))).filePath(QStringLiteral("packs"));
    // Goes through all values of the enum, not just the three with cards, because the download
    // button covers every pack. An empty marker file is enough for a pack to count as installed.
    for (const MushafEdition edition : allValues<MushafEdition>()) {
        const QString marker = PagePackInstaller{packs, pagePackSpecOf(edition)}.markerFile();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(marker).absolutePath()));
        QFile file(marker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The markers were written directly to disk, past the installer, so the app has to be told
    // that the installations changed before it looks again.
    h.container->read(packInstallsProvider).bump();
    OnboardingHarness::settle();
    // The outer widget stays alive and only loses its button, which is why the pointer fetched
    // before the installation can still be asked.
    EXPECT_EQ(all->button(), nullptr);
    EXPECT_FALSE(all->isVisibleTo(screen));
    EXPECT_FALSE(screen->noteCard()->isVisibleTo(screen));
    EXPECT_TRUE(screen->cards()[2]->isChecked());
    EXPECT_TRUE(screen->cards()[2]->installBadge()->installed());
}

// A Qt message handler is a plain function pointer and cannot capture anything, so the messages
// are gathered in a variable at namespace scope. The test that uses it clears it first.
QStringList editionWarnings;
void recordEditionWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) editionWarnings << message;
}

// A failed save must not undo the choice: the settings, the card and the note keep following the
// tap, and the failure shows only as a warning in the log.
TEST(OnboardingEdition, AChoiceTheStoreCannotSaveStaysInForceAndIsLogged) {
    QTemporaryDir dir;
    // The store's folder would have to be inside a regular file: every save fails.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    OnboardingHarness h({.prefs = PreferenceStore::open(blocker + QStringLiteral("/prefs.json"))});
    OnboardingEditionScreen* screen = editionStep(h);
    ASSERT_NE(screen, nullptr);
    editionWarnings.clear();
    // Installed only after the step is open, so that the list holds warnings from the tap onwards.
    // No assertion that could leave the test stands between this and the restoring call, so later
    // tests get their own handler back.
    const QtMessageHandler previous = qInstallMessageHandler(recordEditionWarning);
    QTest::mouseClick(screen->cards()[2], Qt::LeftButton);
    // The warning need not have been written by the time the click returns, so the test keeps the
    // event loop going while it waits for it.
    const bool logged = testing::spinUntil([] {
        return std::any_of(editionWarnings.begin(), editionWarnings.end(), [](const QString& w) {
            return w.startsWith(QStringLiteral("onboarding: saving the edition failed ("));
        });
    });
    qInstallMessageHandler(previous);
    EXPECT_TRUE(logged) << editionWarnings.join(u'|').toStdString();
    EXPECT_EQ(h.settings().state().edition, MushafEdition::shamarly);
    EXPECT_TRUE(screen->cards()[2]->isChecked());
    EXPECT_TRUE(screen->noteCard()->isVisibleTo(screen));
}

}  // namespace
}  // namespace norvex
