/*
 * Drives the downloads section in a real window against a test server and pack folders on disk. A
 * typical test installs packs through the harness, bumps it so that the installs are noticed,
 * opens a window in library or plain mode, presses buttons by object name and then compares the
 * widgets with the provider state, the download records or the files. Work that finishes later is
 * awaited with spinUntil, while settle follows the direct input. Stalled responses hold downloads
 * in progress where a test needs to look at them.
 */
#include "features/tafsir/presentation/tafsir_downloads_section.h"

#include "core/ui/kit/alert_dialog.h"
#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/kit/text_field.h"
#include "core/ui/ui_test_support.h"
#include "features/books/data/book_pack_providers.h"
#include "features/downloads/presentation/download_row.h"
#include "features/tafsir/data/tafsir_pack_providers.h"
#include "support/logged_lines.h"
#include "tafsir_downloads_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <unistd.h>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace tafsir_test;
using testing::awaitFuture;
using testing::spinUntil;

// Replaces the search text through key events, as a user would, so the field's own editing path
// runs. An empty text just clears the field.
void retype(SectionWindow& w, const QString& text) {
    QLineEdit* edit = w.section->searchField()->lineEdit();
    // Without the selection, Backspace would remove one character and the new text would join the
    // old.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    if (!text.isEmpty()) QTest::keyClicks(edit, text);
    settle();
}

// A missing button is a fatal failure, but ASSERT_TRUE returns from this helper alone: the calling
// test goes on with its next line.
void press(QAbstractButton* button) {
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

// Walks one window through searches and then chips for each language. The order matters: the
// search is cleared before a chip is pressed, so the counts after that come from the chip alone.
TEST(TafsirDownloadsSection, LibraryModeSearchesFiltersAndSaysNoResults) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        TafsirDownloadsHarness h({.language = arabic ? u"ar"_s : u"en"_s});
        h.install(kEarly);
        h.bump();
        SectionWindow w(h, true, arabic);
        ASSERT_TRUE(w.find<KitTextField>(u"tafsir-library-search"_s));
        ASSERT_TRUE(w.find<QScrollArea>(u"tafsir-library-scroll"_s));
        EXPECT_EQ(w.section->objectName(), u"tafsir-downloads-section"_s);
        EXPECT_EQ(w.visible().size(), 11);
        // Both headers of the library: 2nd century, then the 8th shared by 741 and 745, then the 13th.
        for (const char* key : {"tafsir-century-2", "tafsir-century-8", "tafsir-century-13"})
            EXPECT_TRUE(w.find<KitLabel>(QString::fromLatin1(key))) << key;
        // Centuries are rounded up from the year: 741 and 745 both give 8, where a plain division
        // by 100 would give 7.
        EXPECT_EQ(w.find<KitLabel>(u"tafsir-century-8"_s)->text(), arabic ? u"القرن ٨ الهجري"_s : u"Century 8 AH"_s);
        for (const char* group : {"tafsir", "sciences", "translations"})
            EXPECT_TRUE(w.find<KitButton>(u"downloads-all-"_s + QLatin1String(group))) << group;
        // Every row has exactly one action; only the installed library row has a switch.
        for (const TafsirDownloadItem& item : w.section->visibleRows()) {
            // Buttons are counted by their name prefix, so that another button in the row, such as
            // a switch, doesn't count as an action.
            DownloadRow* r = w.row(item.id);
            ASSERT_TRUE(r) << item.id.toStdString();
            int actions = 0;
            for (QAbstractButton* b : r->findChildren<QAbstractButton*>())
                if (b->objectName().startsWith(u"download-action-"_s)) ++actions;
            EXPECT_EQ(actions, 1) << item.id.toStdString();
            EXPECT_EQ(r->findChild<KitSwitch*>() != nullptr, item.id == kEarly) << item.id.toStdString();
        }
        EXPECT_EQ(w.row(kEarly)->subtitle(),
                  arabic ? u"Author two (ت ١٥٠هـ)\u2028على الجهاز · ٤٢ ميجا · القرآن كاملًا"_s
                         : u"Author two (d. 150 AH)\u2028On device · 42 MB · The whole Quran"_s);
        // This pack has no author, so its subtitle is the status line alone, without a line
        // separator.
        EXPECT_EQ(w.row(kEnglishTafsirPackId)->subtitle(), arabic ? u"متاح · ٢٫٢ ميجا"_s : u"Available · 2.2 MB"_s);

        retype(w, u"   "_s);
        EXPECT_EQ(w.visible().size(), 11);
        // The pointer is kept to compare identity later: filtering has to reuse the widget, not
        // build an equal one.
        DownloadRow* later = w.row(kLater);
        retype(w, u"Author five"_s);  // the author alone matches
        EXPECT_EQ(w.visible(), QStringList{kLater});
        EXPECT_EQ(w.row(kLater), later);  // an unchanged row stays the widget it was
        // A row that is filtered out still exists and is merely hidden, so its lookup works and
        // its visibility is what gets checked. isVisibleTo asks about the row relative to its
        // window, whether or not the window itself is on screen.
        EXPECT_FALSE(w.row(kEarly)->isVisibleTo(w.window.get()));
        // A single dated row has no century header.
        EXPECT_FALSE(w.shown<KitLabel>(u"tafsir-century-8"_s));
        retype(w, u"nothing like it"_s);
        EXPECT_TRUE(w.visible().isEmpty());
        KitLabel* none = w.shown<KitLabel>(u"tafsir-library-no-results"_s);
        ASSERT_TRUE(none);
        EXPECT_EQ(none->text(), arabic ? u"لا نتائج"_s : u"No results"_s);
        // Clearing the search has to bring the rows back and hide the message again.
        retype(w, QString());
        EXPECT_TRUE(w.row(kEarly)->isVisibleTo(w.window.get()));
        EXPECT_FALSE(w.shown<KitLabel>(u"tafsir-library-no-results"_s));
        press(w.find<ChoiceChip>(u"tafsir-library-filter-onDevice"_s));
        EXPECT_EQ(w.section->filter(), TafsirLibraryFilter::onDevice);
        EXPECT_EQ(w.visible(), QStringList{kEarly});
        EXPECT_EQ(w.find<ChoiceChip>(u"tafsir-library-filter-onDevice"_s)->text(),
                  arabic ? u"على الجهاز"_s : u"On device"_s);
        press(w.find<ChoiceChip>(u"tafsir-library-filter-available"_s));
        // Eleven rows less the installed one leave ten.
        EXPECT_EQ(w.visible().size(), 10);
        EXPECT_FALSE(w.visible().contains(kEarly));
    }
}

TEST(TafsirDownloadsSection, PlainModeFollowsItsTestAndNeverSaysNoResults) {
    TafsirDownloadsHarness h;
    // A test that refuses every row leaves the list empty, yet the message belongs to the library
    // search and stays away, as do the search field and the chips.
    SectionWindow none(h, false, false, [](const TafsirDownloadItem&) { return false; });
    EXPECT_TRUE(none.visible().isEmpty());
    EXPECT_FALSE(none.shown<KitLabel>(u"tafsir-library-no-results"_s));
    EXPECT_FALSE(none.find<KitTextField>(u"tafsir-library-search"_s));
    EXPECT_FALSE(none.find<ChoiceChip>(u"tafsir-library-filter-all"_s));
    SectionWindow sciences(h, false, false,
                           [](const TafsirDownloadItem& i) { return i.group == TafsirDownloadGroup::sciences; });
    EXPECT_EQ(sciences.visible(), (QStringList{kAsbab, kMunasabat, kWujuh}));
    // With find instead of shown, this checks that the button of a group without rows isn't there
    // at all, not even hidden.
    EXPECT_FALSE(sciences.find<KitButton>(u"downloads-all-tafsir"_s));
    EXPECT_TRUE(sciences.find<KitButton>(u"downloads-all-sciences"_s));
}

TEST(TafsirDownloadsSection, DownloadAllStartsOneRowAtOnceAndAsksForMore) {
    TafsirDownloadsHarness h;
    // The three responses stop after 10 bytes, so the downloads stay unfinished and their records
    // and phases can be examined without a race. The third sciences pack is installed instead,
    // which leaves two pending rows in that group.
    for (const QString& id : {kAsbab, kMunasabat, kEnglishTafsirPackId}) h.server.setStallAfter(bookPath(id), 10);
    h.install(kWujuh);
    h.bump();
    // A record here is the proof that a download was really started, apart from what the rows
    // show.
    BackgroundDownloads& downloads = h.container->read(backgroundDownloadsProvider);

    // A single pending row in its group starts at once.
    SectionWindow english(h, false, false,
                          [](const TafsirDownloadItem& i) { return i.group == TafsirDownloadGroup::translations; });
    press(english.find<KitButton>(u"downloads-all-translations"_s));
    EXPECT_FALSE(english.dialog(u"confirm-download-all"_s));
    ASSERT_TRUE(spinUntil([&] { return downloads.records().contains(kEnglishTafsirPackId); }));

    // Two idle rows and an installed one: the question names the two and their total.
    SectionWindow w(h, false, false,
                    [](const TafsirDownloadItem& i) { return i.group == TafsirDownloadGroup::sciences; });
    press(w.find<KitButton>(u"downloads-all-sciences"_s));
    AlertDialog* asked = w.dialog(u"confirm-download-all"_s);
    ASSERT_TRUE(asked);
    EXPECT_TRUE(asked->findChild<QLabel*>() != nullptr);
    QStringList texts;
    // The labels are collected as texts, so the test doesn't depend on which label holds the title
    // and which the message.
    for (QLabel* label : asked->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains(u"Download 2 books?"_s)) << texts.join(u" | "_s).toStdString();
    EXPECT_TRUE(
        texts.contains(u"Total size: 19 MB. It downloads in the background, and you can stop it at any time."_s))
        << texts.join(u" | "_s).toStdString();
    // Dismissed: nothing starts.
    QTest::keyClick(asked, Qt::Key_Escape);
    settle();
    ASSERT_TRUE(spinUntil([&] { return !w.dialog(u"confirm-download-all"_s); }));
    settle();
    // Both the records and the phase are checked, since a dismissed question must leave neither a
    // task nor a row that looks busy.
    EXPECT_FALSE(downloads.records().contains(kAsbab));
    EXPECT_FALSE(downloads.records().contains(kMunasabat));
    EXPECT_EQ(h.item(kAsbab)->progress.phase, PackPhase::idle);

    press(w.find<KitButton>(u"downloads-all-sciences"_s));
    // The first dialog was dismissed, so its pointer is replaced before anything is pressed.
    asked = w.dialog(u"confirm-download-all"_s);
    ASSERT_TRUE(asked);
    w.keep(u"tafsir-downloads-all-dialog-en"_s);
    press(asked->findChild<KitButton*>(u"confirm-download-all-download"_s));
    ASSERT_TRUE(
        spinUntil([&] { return downloads.records().contains(kAsbab) && downloads.records().contains(kMunasabat); }));
    // The phase is still downloading because of the stalls set at the start; the pack that was
    // already installed has to stay as it was.
    EXPECT_EQ(h.item(kAsbab)->progress.phase, PackPhase::downloading);
    EXPECT_EQ(h.item(kMunasabat)->progress.phase, PackPhase::downloading);
    EXPECT_EQ(h.item(kWujuh)->progress.phase, PackPhase::installed);
    // Nothing of the group is pending now: its "Download all" is gone.
    ASSERT_TRUE(spinUntil([&] { return !w.shown<KitButton>(u"downloads-all-sciences"_s); }));
}

// Runs one pack to the end and cancels another midway. The stall is set for the second pack's path
// after the first has finished, so the first download is not held up.
TEST(TafsirDownloadsSection, ADownloadRunsToInstalledAndACancelShowsItIdle) {
    TafsirDownloadsHarness h;
    SectionWindow w(h, true);
    press(w.action(kEarly, u"download"_s));
    ASSERT_TRUE(spinUntil([&] { return h.item(kEarly)->progress.phase == PackPhase::installed; }));
    // The provider can report the pack as installed before the row has its new button, so the
    // button is awaited separately.
    ASSERT_TRUE(spinUntil([&] { return w.action(kEarly, u"delete"_s) != nullptr; }));
    EXPECT_EQ(w.action(kEarly, u"delete"_s)->toolTip(), u"Delete Library pack two"_s);

    h.server.setChunking(1024, 5);
    // Held after 2048 bytes, the transfer is still running when the cancel button is pressed,
    // however fast the machine is.
    h.server.setStallAfter(libraryPath(kLater), 2048);
    press(w.action(kLater, u"download"_s));
    ASSERT_TRUE(spinUntil([&] { return w.action(kLater, u"close"_s) != nullptr; }));
    EXPECT_EQ(w.action(kLater, u"close"_s)->toolTip(), u"Cancel downloading Library pack five"_s);
    EXPECT_TRUE(w.row(kLater)->barShown());
    press(w.action(kLater, u"close"_s));
    // Idle at once, without waiting for the downloader to report the cancelled task.
    EXPECT_EQ(h.item(kLater)->progress, PackProgress::idle());
    ASSERT_TRUE(spinUntil([&] { return w.action(kLater, u"download"_s) != nullptr; }));
    // The cancelled task must be gone from the records as well, not just from the row.
    EXPECT_FALSE(h.container->read(backgroundDownloadsProvider).records().contains(kLater));
    EXPECT_FALSE(w.row(kLater)->barShown());
    // The response held for the cancelled pack is let go before the harness is torn down.
    h.server.releaseStalls();
}

TEST(TafsirDownloadsSection, AFailedDownloadShowsWhyAndOffersARetry) {
    // The shipped mirror publishes no digest for the English pack: its file is refused as damaged.
    TafsirDownloadsHarness h({.englishDigest = false});
    SectionWindow w(h, false);
    press(w.action(kEnglishTafsirPackId, u"download"_s));
    // The refresh button marks the failed state: it stands where the download button was and keeps
    // that button's tooltip.
    ASSERT_TRUE(spinUntil([&] { return w.action(kEnglishTafsirPackId, u"refresh"_s) != nullptr; }));
    EXPECT_EQ(w.row(kEnglishTafsirPackId)->subtitle(),
              u"Download failed: The download is damaged. Please try again."_s);
    EXPECT_EQ(w.action(kEnglishTafsirPackId, u"refresh"_s)->toolTip(), u"Download "_s + englishTafsirSpecs()[0].title);
    // A failed row counts as pending, so its group keeps the Download all button.
    EXPECT_TRUE(w.find<KitButton>(u"downloads-all-translations"_s));
}

// Takes deletion through three answers: declined, confirmed, and confirmed after the folder has
// already gone. The packs are opened first, because closing them can be observed only on a pack
// that was open.
TEST(TafsirDownloadsSection, DeleteAsksThenClosesTheOpenPackAndRemovesItsFolder) {
    TafsirDownloadsHarness h;
    h.install(kEarly);
    h.install(kLater);
    h.bump();
    const QList<InstalledTafsirPack> opened = awaitFuture(h.container->read(installedTafsirPacksProvider));
    ASSERT_EQ(opened.size(), 2);
    // Holding the shared pointer keeps the pack object alive after the provider drops it, so it
    // can still be asked for an entry once the deletion is done.
    const std::shared_ptr<TafsirTextPack> early = opened[0].pack;
    SectionWindow w(h, true);
    const QString folder = QDir(h.packsDir).filePath(kEarly);

    // Dismissed: the pack stays.
    press(w.action(kEarly, u"delete"_s));
    AlertDialog* asked = w.dialog(u"confirm-delete-download"_s);
    ASSERT_TRUE(asked);
    QStringList texts;
    for (QLabel* label : asked->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains(u"Delete \u201CLibrary pack two\u201D?"_s)) << texts.join(u" | "_s).toStdString();
    press(asked->findChild<KitButton*>(u"confirm-delete-cancel"_s));
    settle();
    // The marker file, and not just the folder, is what has to survive a declined question.
    EXPECT_TRUE(QFileInfo::exists(folder + u"/.installed"_s));

    // Confirmed: closed, unmarked, removed, and the rows rebuilt.
    int bumps = 0;
    // Connected after the harness bump, so the count starts at zero and covers the deletions
    // alone.
    QObject::connect(&h.container->read(packInstallsProvider), &PackInstalls::changed, [&] { ++bumps; });
    press(w.action(kEarly, u"delete"_s));
    press(w.dialog(u"confirm-delete-download"_s)->findChild<KitButton*>(u"confirm-delete-delete"_s));
    // The files go first and the row follows, so the two are awaited in turn.
    ASSERT_TRUE(spinUntil([&] { return !QFileInfo::exists(folder); }));
    ASSERT_TRUE(spinUntil([&] { return w.action(kEarly, u"download"_s) != nullptr; }));
    EXPECT_EQ(bumps, 1);
    // The pack object still exists through the pointer taken above, so the StateError shows that
    // it was closed and not merely released.
    EXPECT_THROW(awaitFuture(early->entry(1, 1)), StateError);
    EXPECT_FALSE(w.find<SnackBar>(u"tafsir-delete-incomplete"_s));
    EXPECT_EQ(awaitFuture(h.container->read(installedTafsirPacksProvider)).size(), 1);

    // A folder gone between the question and the answer: only the counter moves.
    const QString later = QDir(h.packsDir).filePath(kLater);
    press(w.action(kLater, u"delete"_s));
    // The folder is removed while the question is open, so the confirmed deletion finds nothing on
    // disk. That counts as done: the installs are announced a second time, no warning appears and
    // the row turns idle.
    ASSERT_TRUE(QDir(later).removeRecursively());
    press(w.dialog(u"confirm-delete-download"_s)->findChild<KitButton*>(u"confirm-delete-delete"_s));
    ASSERT_TRUE(spinUntil([&] { return bumps == 2; }));
    settle();
    EXPECT_FALSE(w.find<SnackBar>(u"tafsir-delete-incomplete"_s));
    EXPECT_EQ(h.item(kLater)->progress.phase, PackPhase::idle);
}

TEST(TafsirDownloadsSection, DeletingABookPackClosesTheOpenBookPacksBeforeItsFolderGoes) {
    TafsirDownloadsHarness h;
    // Both packs get real book contents, because this test opens them and reads entries.
    h.install(kBookTafsir, testing::bookPack(testing::BookPackRows{}).bytes());
    h.install(kAsbab, testing::bookPack(testing::BookPackRows{}).bytes());
    h.bump();
    const QList<std::shared_ptr<BookPack>> before = awaitFuture(h.container->read(installedBookPacksProvider));
    ASSERT_EQ(before.size(), 2);
    // The subscription lives to the end of the test, so the provider has a listener while the
    // deletion runs, as it would with a reader open.
    Subscription watching = h.container->listen(installedBookPacksProvider, nullptr, [] {});
    SectionWindow w(h, false);
    press(w.action(kBookTafsir, u"delete"_s));
    press(w.dialog(u"confirm-delete-download"_s)->findChild<KitButton*>(u"confirm-delete-delete"_s));
    ASSERT_TRUE(spinUntil([&] { return !QFileInfo::exists(QDir(h.packsDir).filePath(kBookTafsir)); }));
    // The list holds the deleted book and the one that stays, and both old objects must refuse to
    // read: the deletion closes the open books together.
    for (const std::shared_ptr<BookPack>& pack : before)
        EXPECT_THROW(awaitFuture(pack->entriesFor({.surah = 1, .ayah = 1, .kind = u"tafsir"_s})), StateError);
    // The other book is open again, in a copy of its own.
    const QList<std::shared_ptr<BookPack>> after = awaitFuture(h.container->read(installedBookPacksProvider));
    ASSERT_EQ(after.size(), 1);
    EXPECT_NO_THROW(awaitFuture(after[0]->entriesFor({.surah = 1, .ayah = 1, .kind = u"tafsir"_s})));
}

// Makes `file` impossible to remove for the test's user; false where this machine cannot.
bool pin(const QString& file, bool on) {
    // For an ordinary user, removing a file needs write permission on its directory, so that
    // permission is taken from the parent or given back.
    if (::geteuid() != 0)
        return QFile::setPermissions(
            QFileInfo(file).absolutePath(),
            on ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Root passes over permission bits, so the immutable attribute is used instead. Where chattr
    // is absent or the file system refuses it, the result isn't 0 and the caller learns that
    // pinning failed.
    return QProcess::execute(u"chattr"_s, {on ? u"+i"_s : u"-i"_s, file}) == 0;
}

TEST(TafsirDownloadsSection, APackThatCannotBeFullyRemovedIsNoLongerInstalledAndSaysSo) {
    TafsirDownloadsHarness h;
    h.install(kEarly);
    const QString folder = QDir(h.packsDir).filePath(kEarly);
    // The stuck file lies one level down, so for an ordinary user the pin locks "kept" and leaves
    // the pack folder writable. The marker beside it can then still be removed, which is the
    // half-finished deletion this test needs.
    QDir().mkpath(folder + u"/kept"_s);
    QFile stuck(folder + u"/kept/stuck"_s);
    ASSERT_TRUE(stuck.open(QIODevice::WriteOnly));
    stuck.close();
    if (!pin(stuck.fileName(), true)) GTEST_SKIP() << "no way to pin a file here";
    h.bump();
    SectionWindow w(h, false);
    int bumps = 0;
    QObject::connect(&h.container->read(packInstallsProvider), &PackInstalls::changed, [&] { ++bumps; });
    press(w.action(kEarly, u"delete"_s));
    press(w.dialog(u"confirm-delete-download"_s)->findChild<KitButton*>(u"confirm-delete-delete"_s));
    // The outcome is stored and the file unpinned before the assertion, since a failing
    // ASSERT_TRUE returns at once and would leave a file behind that can't be removed.
    const bool told = spinUntil([&] { return w.find<SnackBar>(u"tafsir-delete-incomplete"_s) != nullptr; });
    pin(stuck.fileName(), false);
    ASSERT_TRUE(told);
    EXPECT_EQ(w.find<SnackBar>(u"tafsir-delete-incomplete"_s)->message(), u"The pack could not be fully removed"_s);
    EXPECT_EQ(bumps, 1);
    // The marker is gone although the stuck file kept the folder in place, so the pack counts as
    // not installed and its row is idle.
    EXPECT_FALSE(QFileInfo::exists(folder + u"/.installed"_s));
    EXPECT_EQ(h.item(kEarly)->progress.phase, PackPhase::idle);
}

TEST(TafsirDownloadsSection, TheSwitchHidesAndShowsAnInstalledPackInTheCommentaryList) {
    TafsirDownloadsHarness h;
    h.install(kEarly);
    h.bump();
    SectionWindow w(h, true);
    // The switch is looked up anew at each use, because the row may be rebuilt after a change and
    // an old pointer could dangle.
    const auto toggle = [&] { return w.find<KitSwitch>(u"tafsir-item-switch-"_s + kEarly); };
    // The stored list names hidden packs, so a checked switch means that the pack is absent from
    // it. A setting that was not yet written reads as an empty list.
    const auto stored = [&] { return h.prefs->getStringList(u"settings.hiddenBookTafsirs"_s).value_or(QStringList()); };
    ASSERT_TRUE(toggle());
    EXPECT_TRUE(toggle()->isChecked());
    press(toggle());
    ASSERT_TRUE(spinUntil([&] { return stored().contains(u"pack:"_s + kEarly); }));
    ASSERT_TRUE(spinUntil([&] { return toggle() && !toggle()->isChecked(); }));
    // The live settings are checked beside the stored ones, so a change that reached just one of
    // them is noticed.
    EXPECT_TRUE(h.container->read(settingsProvider).state().hiddenBookTafsirs.contains(u"pack:"_s + kEarly));
    press(toggle());
    ASSERT_TRUE(spinUntil([&] { return !stored().contains(u"pack:"_s + kEarly); }));
    ASSERT_TRUE(spinUntil([&] { return toggle() && toggle()->isChecked(); }));
}

// The provider is overridden with a single row that no download stands behind, so pressing its
// button is bound to fail. The failure must end as a log line, with the list still standing.
TEST(TafsirDownloadsSection, AFailureFiredFromTheListIsLoggedNotThrown) {
    testing::LoggedLines log;
    TafsirDownloadsHarness h(
        {.more = {overrideValue(tafsirDownloadItemsProvider, QList<TafsirDownloadItem>{TafsirDownloadItem{
                                                                 .id = u"stray"_s, .title = u"Stray pack"_s}})}});
    SectionWindow w(h, false);
    press(w.action(u"stray"_s, u"download"_s));
    bool logged = false;
    // Matching the start of the line fixes the action, the pack id and the reason, and leaves the
    // rest of the text open.
    for (const QString& line : log.taken())
        logged = logged || line.startsWith(u"Tafsir downloads: download failed (The pack stray has no download"_s);
    EXPECT_TRUE(logged) << log.taken().join(u"\n"_s).toStdString();
    EXPECT_TRUE(w.row(u"stray"_s));
}

}  // namespace
}  // namespace norvex
