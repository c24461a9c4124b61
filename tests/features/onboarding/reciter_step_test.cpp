/*
 * Walks through the onboarding step at /onboarding/reciter by clicking its widgets, then reads
 * back labels, the route, stored preferences and the queued downloads. A ReciterRun swaps in a
 * changeable reciter list and a recording download service, while surah files go through the real
 * audio store, so a test steers the step by editing rows, setting task records or creating files.
 * Calling step() navigates and returns the screen; tests then spin until the card or button they
 * need exists, because the reciters arrive through a future. Clicks are followed by settle() or a
 * spin before their effects are read. The last test calls reciterStepView and riwayaOfReciter
 * directly, with no widgets.
 */
#include "features/onboarding/presentation/reciter_step.h"

#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "features/audio/data/audio_providers.h"
#include "features/audio/data/reciter_providers.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "onboarding_test_support.h"
#include "recording_recitation_service.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::OnboardingHarness;
using testing::RecordingRecitationService;
using namespace Qt::Literals::StringLiterals;

// Made-up reciters on a loopback address that nothing answers.
ReciterRow stepReciter(qint64 id, const QString& nameAr, const QString& nameEn, const QString& riwaya = u"hafs"_s) {
    // The id becomes part of the folder address, so reciter 7 gets a folder ending in reciters/7/.
    // The download test looks for that folder among the queued addresses to tell whose files were
    // asked for.
    ReciterRow reciter;
    reciter.id = id;
    reciter.nameAr = nameAr;
    reciter.nameEn = nameEn;
    reciter.riwaya = riwaya;
    reciter.folderUrl = QStringLiteral("http://127.0.0.1:9/reciters/%1/").arg(id);
    return reciter;
}

// Stands first in the default list and is the reciter the step offers before a choice is made.
// kNine has to be picked by hand.
const ReciterRow kSeven = stepReciter(7, QStringLiteral("القارئ سبعة"), QStringLiteral("Reciter Seven"));
const ReciterRow kNine = stepReciter(9, QStringLiteral("القارئ تسعة"), QStringLiteral("Reciter Nine"));

// A first run whose reading has `rows` (changeable: invalidate recitersProvider after a change),
// with a recording download service and the real audio store in the run's folder.
struct ReciterRun {
    // The list moves into shared storage because the provider's factory must still reach it after
    // the constructor has returned, and a test must be able to change it there.
    explicit ReciterRun(LanguageSetting language, QList<ReciterRow> reciters = {kSeven, kNine})
        : rows(std::make_shared<QList<ReciterRow>>(std::move(reciters))),
          h({.language = language, .overrides = [this] {
                 // The lambda is called on the spot, since the overrides have to be complete when
                 // h is constructed. It reads service and rows, which are initialised by then.
                 std::vector<ProviderOverride> o;
                 // The container gets a pointer to the base class while the struct keeps the
                 // recording type. Both point to one object, so a test can inspect and steer the
                 // service that the step uses.
                 o.push_back(overrideValue(recitationDownloadServiceProvider,
                                           std::shared_ptr<RecitationDownloadService>(service)));
                 // The factory copies the shared pointer, not the list, and reads the list when it
                 // runs. Editing *rows therefore has no effect on a result already handed out
                 // until the provider is invalidated.
                 o.push_back(overrideFactory(recitersProvider,
                                             [rows = rows](Ref&) { return QtFuture::makeReadyFuture(*rows); }));
                 return o;
             }()}) {}

    // Navigates on each call, so a test that returns to the step assigns the result again instead
    // of keeping its earlier pointer. The cast gives null when the screen shown is of another
    // type.
    OnboardingReciterScreen* step() {
        h.go(QStringLiteral("/onboarding/reciter"));
        return qobject_cast<OnboardingReciterScreen*>(h.screen());
    }
    // Creates empty files for surahs 1 to count. Their presence is enough to move the progress
    // line: putSurahs(7, 12) turns 0 of 114 into 12 of 114 with no download having run.
    void putSurahs(qint64 reciterId, int count) {
        AudioFiles& files = h.container->read(audioFilesProvider);
        QDir().mkpath(files.folderOf(reciterId));
        for (int surah = 1; surah <= count; ++surah) {
            QFile file(files.fileFor(reciterId, surah));
            // ASSERT_TRUE is allowed here because the function returns void. A failure leaves
            // putSurahs, not the test that called it.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The files were written directly to disk, so the store is told of them here. Settling
        // afterwards lets the step take up the change before the caller reads its line.
        files.notifyChanged();
        OnboardingHarness::settle();
    }
    // Without NORVEX_SCREENSHOT_DIR this returns at once, so an ordinary run neither waits for the
    // fade nor writes pictures.
    void keep(const QString& name) {
        const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        testing::spinFor(350);  // past the page's fade-in
        QDir().mkpath(dir);
        h.root->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    // The order of these three members matters. They are initialised from top to bottom, and
    // building h reads service and rows. Destruction runs the other way, so h goes while both
    // still exist.
    std::shared_ptr<RecordingRecitationService> service = std::make_shared<RecordingRecitationService>();
    std::shared_ptr<QList<ReciterRow>> rows;
    OnboardingHarness h;
};

// Keeps the pictures of the two languages from overwriting each other.
QString suffixOf(LanguageSetting language) {
    return language == LanguageSetting::ar ? QStringLiteral("-ar") : QStringLiteral("-en");
}

TEST(OnboardingReciter, WithoutAReciterTheCardIsLeftOutAndBothButtonsLeadOn) {
    // The expected texts of one language: the two buttons of the frame and the line shown in the
    // empty list.
    struct Case {
        LanguageSetting language;
        QString next, skip, none;
    };
    const QList<Case> cases{
        {LanguageSetting::en, QStringLiteral("Continue"), QStringLiteral("Skip"),
         QStringLiteral("No reciters are available in this version yet.")},
        {LanguageSetting::ar, QStringLiteral("متابعة"), QStringLiteral("تخطَّ"),
         QStringLiteral("لا يوجد قرّاء في هذا الإصدار بعد.")},
    };
    for (const Case& c : cases) {
        // The bundled content: no reciter rows, and no downloader in this container at all.
        OnboardingHarness h({.language = c.language});
        // One harness serves both buttons of a language, so the second pass begins by going back
        // from the prayer step that the first pass reached.
        for (const char* button : {"onboarding-next", "onboarding-skip-step"}) {
            SCOPED_TRACE(button);
            h.go(QStringLiteral("/onboarding/reciter"));
            auto* screen = qobject_cast<OnboardingReciterScreen*>(h.screen());
            ASSERT_NE(screen, nullptr);
            // The frame is what is waited for, since with no reciters there is no card to wait
            // for.
            ASSERT_TRUE(testing::spinUntil([&] { return h.frame() != nullptr; }));
            EXPECT_EQ(screen->reciterCard(), nullptr);
            EXPECT_EQ(h.frame()->primaryButton()->text(), c.next);
            ASSERT_NE(h.frame()->secondaryButton(), nullptr);
            EXPECT_EQ(h.frame()->secondaryButton()->text(), c.skip);
            EXPECT_EQ(h.frame()->secondaryButton()->objectName(), QStringLiteral("onboarding-skip-step"));

            // The list says there is nobody to choose.
            ASSERT_NE(screen->otherReciterButton(), nullptr);
            QTest::mouseClick(screen->otherReciterButton(), Qt::LeftButton);
            OnboardingHarness::settle();
            ASSERT_NE(screen->reciterList(), nullptr);
            auto* none = screen->reciterList()->findChild<KitLabel*>(QStringLiteral("onboarding-no-reciters"));
            ASSERT_NE(none, nullptr);
            EXPECT_EQ(none->text(), c.none);

            // Looked up by object name so that one loop body can press either button. The list is
            // open by now, and both buttons must still lead on.
            QAbstractButton* press = h.frame()->findChild<QAbstractButton*>(QLatin1String(button));
            ASSERT_NE(press, nullptr);
            QTest::mouseClick(press, Qt::LeftButton);
            OnboardingHarness::settle();
            EXPECT_EQ(h.location(), QStringLiteral("/onboarding/prayer"));
        }
    }
}

TEST(OnboardingReciter, TheDownloadStartsWithTheDashedTitleAndComingBackShowsItsProgressWithoutSkip) {
    struct Case {
        LanguageSetting language;
        // title is what the card shows, with a dot between name and style; queuedTitle is what the
        // download service receives, with a dash. The other texts belong to the button or the
        // card's line.
        QString title, offer, size, queuedTitle, progress0, progress12, next;
    };
    // Arabic expects its own digits as well as its own words: 12 of 114 is written ١٢ من ١١٤.
    const QList<Case> cases{
        {LanguageSetting::en, QStringLiteral("Reciter Seven · Murattal"),
         QStringLiteral("Download the whole mushaf recited by Reciter Seven"),
         QStringLiteral("About 900 MB · carries on in the background"), QStringLiteral("Reciter Seven – Murattal"),
         QStringLiteral("Downloading in the background: 0 of 114"),
         QStringLiteral("Downloading in the background: 12 of 114"), QStringLiteral("Continue")},
        {LanguageSetting::ar, QStringLiteral("القارئ سبعة • مرتل"),
         QStringLiteral("نزّل المصحف كاملًا بصوت الشيخ القارئ سبعة"),
         QStringLiteral("نحو ٩٠٠ ميجا · يكمل في الخلفية وأنت تتابع"), QStringLiteral("القارئ سبعة – مرتل"),
         QStringLiteral("يُنزَّل في الخلفية: ٠ من ١١٤"), QStringLiteral("يُنزَّل في الخلفية: ١٢ من ١١٤"),
         QStringLiteral("متابعة")},
    };
    for (const Case& c : cases) {
        ReciterRun run(c.language);
        OnboardingReciterScreen* screen = run.step();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(testing::spinUntil([&] { return screen->reciterCard() != nullptr; }));
        auto* title = screen->reciterCard()->findChild<KitLabel*>(QStringLiteral("onboarding-reciter-title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), c.title);
        EXPECT_EQ(screen->cardLine()->text(), c.size);
        EXPECT_EQ(run.h.frame()->primaryButton()->text(), c.offer);
        EXPECT_NE(run.h.frame()->secondaryButton(), nullptr);

        // The offer is the primary button itself, so this one click must both queue the download
        // and move on to the prayer step.
        QTest::mouseClick(run.h.frame()->primaryButton(), Qt::LeftButton);
        OnboardingHarness::settle();
        EXPECT_EQ(run.h.location(), QStringLiteral("/onboarding/prayer"));
        ASSERT_EQ(run.service->queued.size(), 1);
        EXPECT_EQ(run.service->queued[0].reciterId, 7);
        EXPECT_EQ(run.service->queued[0].title, c.queuedTitle);
        // The candidate addresses of the audio host selector, surah by surah.
        const AudioHosts& hosts = run.h.container->read(audioHostsProvider);
        // The recording service stores the addresses from index 0, so urls[0] belongs to surah 1
        // and urls[113] to surah 114. Comparing both ends catches a list shifted by one.
        EXPECT_EQ(run.service->queued[0].urls[0], hosts.urlsFor(kSeven, 1));
        EXPECT_EQ(run.service->queued[0].urls[113], hosts.urlsFor(kSeven, 114));
        // The reciter's own folder has to be among the candidates for surah 114, at whatever
        // position the host selector gives it.
        const QList<QUrl>& last = run.service->queued[0].urls[113];
        EXPECT_TRUE(std::any_of(last.begin(), last.end(), [](const QUrl& url) {
            return url.toString().startsWith(u"http://127.0.0.1:9/reciters/7/"_s);
        }));

        // Back on the step: the download is followed, whatever its tasks are doing.
        screen = run.step();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(testing::spinUntil([&] { return screen->cardLine() != nullptr; }));
        EXPECT_TRUE(screen->view().following);
        // No task record has been set and no surah file exists, so the count is 0 while the step
        // already follows the download.
        EXPECT_EQ(screen->cardLine()->text(), c.progress0);
        EXPECT_EQ(run.h.frame()->primaryButton()->text(), c.next);
        // The missing second button tells the two states apart: an offer comes with Skip, a
        // followed download has Continue alone.
        EXPECT_EQ(run.h.frame()->secondaryButton(), nullptr);
        // Taken before the files appear, so that the comparison below covers just the progress
        // update. An equal count means the label was changed without building the step again.
        const int builds = screen->builds();
        run.putSurahs(7, 12);
        EXPECT_EQ(screen->cardLine()->text(), c.progress12);
        EXPECT_EQ(screen->builds(), builds);  // the line follows in place
        run.keep(QStringLiteral("reciter-following") + suffixOf(c.language));

        // "Continue" starts nothing more.
        QTest::mouseClick(run.h.frame()->primaryButton(), Qt::LeftButton);
        OnboardingHarness::settle();
        EXPECT_EQ(run.h.location(), QStringLiteral("/onboarding/prayer"));
        // Still the one entry from the first click, so pressing Continue on a followed download
        // does not queue the mushaf twice.
        EXPECT_EQ(run.service->queued.size(), 1);
    }
}

TEST(OnboardingReciter, AnotherReciterChosenAfterAStartIsOfferedAndStartsWhileTheFirstRuns) {
    for (const LanguageSetting language : {LanguageSetting::en, LanguageSetting::ar}) {
        ReciterRun run(language);
        OnboardingReciterScreen* screen = run.step();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(testing::spinUntil([&] { return screen->reciterCard() != nullptr; }));
        QTest::mouseClick(run.h.frame()->primaryButton(), Qt::LeftButton);
        OnboardingHarness::settle();
        // Gives reciter 7 a running task for surah 1. setRecord changes the stored record without
        // a signal; announce() is what tells listeners, so it has to come second.
        run.service->setRecord(7, 1, TaskStatus::running);
        run.service->announce();

        screen = run.step();
        ASSERT_TRUE(testing::spinUntil([&] { return screen->otherReciterButton() != nullptr; }));
        QTest::mouseClick(screen->otherReciterButton(), Qt::LeftButton);
        OnboardingHarness::settle();
        ASSERT_NE(screen->reciterList(), nullptr);
        const QList<OnboardingRadioRow*> rows = screen->reciterList()->rows();
        ASSERT_EQ(rows.size(), 2);
        // Rows keep the order of the reciter list, so index 0 is reciter 7 and index 1 is reciter
        // 9.
        EXPECT_TRUE(rows[0]->isChecked());
        EXPECT_FALSE(rows[1]->isChecked());
        run.keep(QStringLiteral("reciter-list") + suffixOf(language));

        QTest::mouseClick(rows[1], Qt::LeftButton);
        ASSERT_TRUE(testing::spinUntil([&] { return screen->view().reciter && screen->view().reciter->id == 9; }));
        EXPECT_EQ(run.h.prefs->getInt(QStringLiteral("settings.reciterId")), 9);
        // frame() can be null, so it is tested before its button is asked for. The second button's
        // return is the sign that the step offers a download again.
        ASSERT_TRUE(testing::spinUntil([&] { return run.h.frame() && run.h.frame()->secondaryButton(); }));
        // Reciter 7 is still downloading, but the step now shows reciter 9, for whom nothing has
        // been started.
        EXPECT_FALSE(screen->view().following);
        EXPECT_EQ(run.h.frame()->primaryButton()->text(),
                  language == LanguageSetting::en ? QStringLiteral("Download the whole mushaf recited by Reciter Nine")
                                                  : QStringLiteral("نزّل المصحف كاملًا بصوت الشيخ القارئ تسعة"));
        // The rows are fetched again instead of using the earlier list, whose widgets may have
        // been replaced when the step changed.
        EXPECT_TRUE(screen->reciterList()->rows()[1]->isChecked());  // the list stays open
        run.keep(QStringLiteral("reciter-chosen") + suffixOf(language));

        QTest::mouseClick(run.h.frame()->primaryButton(), Qt::LeftButton);
        OnboardingHarness::settle();
        // The second start is added after the first, so entry 0 remains reciter 7 and entry 1 is
        // the new one.
        ASSERT_EQ(run.service->queued.size(), 2);
        EXPECT_EQ(run.service->queued[1].reciterId, 9);
    }
}

TEST(OnboardingReciter, TheListWritesTheReciterUnderItsRiwayaAndAVanishedOneWritesNothing) {
    // The three reciters cover three ways of storing a choice: hafs uses the plain key, warsh has
    // a key of its own, and hafs-and-more, which matches no riwaya, falls back to the plain key.
    ReciterRun run(LanguageSetting::en, {kSeven, stepReciter(8, u"ثمانية"_s, u"Eight"_s, u"warsh"_s),
                                         stepReciter(11, u"أحد عشر"_s, u"Eleven"_s, u"hafs-and-more"_s)});
    OnboardingReciterScreen* screen = run.step();
    ASSERT_TRUE(testing::spinUntil([&] { return screen->otherReciterButton() != nullptr; }));
    QTest::mouseClick(screen->otherReciterButton(), Qt::LeftButton);
    OnboardingHarness::settle();
    ASSERT_NE(screen->reciterList(), nullptr);
    const QList<OnboardingRadioRow*> rows = screen->reciterList()->rows();
    ASSERT_EQ(rows.size(), 3);

    QTest::mouseClick(rows[1], Qt::LeftButton);  // a Warsh reciter
    OnboardingHarness::settle();
    EXPECT_EQ(run.h.prefs->getInt(QStringLiteral("settings.reciterId.warsh")), 8);
    // A Warsh choice must leave the plain key absent, so it cannot replace the reciter stored for
    // Hafs.
    EXPECT_FALSE(run.h.prefs->containsKey(QStringLiteral("settings.reciterId")));

    ASSERT_NE(screen->reciterList(), nullptr);
    QTest::mouseClick(screen->reciterList()->rows()[2], Qt::LeftButton);  // a text that names no riwaya
    OnboardingHarness::settle();
    EXPECT_EQ(run.h.prefs->getInt(QStringLiteral("settings.reciterId")), 11);

    // Reciter 7 leaves the list while its row is still on screen: choosing it writes nothing.
    OnboardingRadioRow* seven = screen->reciterList()->rows()[0];
    // Nothing settles between the invalidation and the click, so the pressed row is still the old
    // widget although its reciter has left the list.
    run.rows->removeFirst();
    run.h.container->invalidate(recitersProvider);
    QTest::mouseClick(seven, Qt::LeftButton);
    OnboardingHarness::settle();
    // The stored choice remains 11 from the click before, while the list has gone from three rows
    // to two.
    EXPECT_EQ(run.h.prefs->getInt(QStringLiteral("settings.reciterId")), 11);
    EXPECT_EQ(screen->reciterList()->rows().size(), 2);
}

TEST(OnboardingReciter, TheStepFollowsNeitherAnotherReciterNorNothing) {
    const std::optional<ReciterRow> seven = kSeven;
    struct Case {
        const char* name;
        std::optional<ReciterRow> reciter;
        std::optional<FullMushafAudio> audio;
        bool following;
    };
    // Following depends on the ids agreeing, not on the download still running: {7, 114, false} is
    // followed for reciter 7, {9, 3, true} is not. With either side empty there is nothing to
    // follow.
    const QList<Case> cases{
        {"nothing started", seven, std::nullopt, false},
        {"this reciter, running", seven, FullMushafAudio{7, 3, true}, true},
        {"this reciter, ended", seven, FullMushafAudio{7, 114, false}, true},
        {"another reciter", seven, FullMushafAudio{9, 3, true}, false},
        {"no reciter", std::nullopt, FullMushafAudio{7, 3, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reciterStepView(c.reciter, c.audio).following, c.following);
    }
    // The text must match exactly, in lower case. "Warsh" with a capital, an empty text and the
    // unlisted "sousi" all give hafs.
    const QList<std::pair<QString, Riwaya>> riwayat{{u"hafs"_s, Riwaya::hafs},     {u"warsh"_s, Riwaya::warsh},
                                                    {u"qalun"_s, Riwaya::qalun},   {u"douri"_s, Riwaya::douri},
                                                    {u"shubah"_s, Riwaya::shubah}, {u"Warsh"_s, Riwaya::hafs},
                                                    {QString(), Riwaya::hafs},     {u"sousi"_s, Riwaya::hafs}};
    for (const auto& [text, riwaya] : riwayat)
        EXPECT_EQ(riwayaOfReciter(stepReciter(1, u"a"_s, u"a"_s, text)), riwaya) << text.toStdString();
}

}  // namespace
}  // namespace norvex
