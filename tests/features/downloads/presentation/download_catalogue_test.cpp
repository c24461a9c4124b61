/*
 * Checks the download catalogue: which items each section lists, what their rows say and offer in
 * both languages, and what a press starts. A CatalogBuilder reads its data from the harness's
 * container and hands its sections to allRows, which lays out each row under a findable name.
 * Tests set up files, records or adhan states, let the catalogue settle, then compare both the
 * item data and the built widgets. Items and rows are looked up again after a change because a
 * rebuild replaces them. The size helpers, download-all, the meaning-search controller and the
 * adhan folder paths are also tested directly.
 */
#include "features/downloads/presentation/download_catalogue.h"

#include "core/ui/kit/alert_dialog.h"
#include "core/ui/kit/kit_button.h"
#include "features/downloads/presentation/background_downloads_list.h"
#include "features/downloads/presentation/download_all.h"
#include "features/downloads/presentation/download_row.h"
#include "features/downloads/presentation/downloads_test_support.h"
#include "features/mushaf/packs/page_pack_installer.h"
#include "features/mushaf/packs/page_pack_spec.h"
#include "features/prayer/presentation/adhan_preview.h"
#include "features/search/services/semantic_download_controller.h"
#include "support/logged_lines.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "features/tasmee/services/tasmee_model_download.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using DownloadCatalogueDownloadsHarness = testing::TestDownloads;
using testing::fixtureModel;
using testing::fixtureReciter;
using testing::markInstalled;

const ReciterRow kOne = fixtureReciter(1, u"القارئ الأول"_s, u"Reciter One"_s);
const ReciterRow kTwo = fixtureReciter(2, u"القارئ الثاني"_s, u"Reciter Two"_s);
const ReciterRow kThree = fixtureReciter(3, u"القارئ الثالث"_s, u"Reciter Three"_s);
const Muezzin kFirst{u"m1"_s, u"المؤذن الأول"_s, u"Muezzin One"_s};
const Muezzin kSecond{u"m2"_s, u"المؤذن الثاني"_s, u"Muezzin Two"_s};
const Muezzin kExtras{u"salawat"_s, u"المنشد"_s, u"The Singer"_s};

// Every section's rows, one under the other, each under an object named after its section.
QWidget* allRows(QWidget*, const CatalogSections& sections) {
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    for (const auto& [section, items] : sections.asKeyValueRange()) {
        auto* block = new QWidget;
        block->setObjectName(u"section-"_s + toName(section));
        auto* rows = new QVBoxLayout(block);
        // An item whose download is running has an empty row function, because the background
        // downloads list shows it instead. It must be tested first: calling an empty function
        // would throw.
        for (const CatalogItem& item : items)
            if (item.row) rows->addWidget(item.row());
        column->addWidget(block);
    }
    column->addStretch(1);
    return view;
}

// Points into the catalogue's own list: the map's `[]` gives a copy, freed with the call.
const CatalogItem* itemOf(const CatalogBuilder& catalogue, DownloadsSection section, const QString& id) {
    // Searching in place keeps the result pointing into the catalogue. The pointer lasts until the
    // sections are next made, so callers look the item up again after a rebuild. An unknown
    // section or id gives null.
    const auto list = catalogue.sections().constFind(section);
    if (list == catalogue.sections().cend()) return nullptr;
    for (const CatalogItem& item : *list)
        if (item.id == id) return &item;
    return nullptr;
}

QStringList idsOfDownloadCatalogue(const CatalogBuilder& catalogue, DownloadsSection section) {
    QStringList ids;
    // The copy from the map's `[]` is fine here: the range-for keeps the temporary list alive for
    // the whole loop, and the ids are copied out.
    for (const CatalogItem& item : catalogue.sections()[section]) ids << item.id;
    return ids;
}

// Gives null when no such row is shown, which several tests use to check that a row is absent.
DownloadRow* rowOfDownloadCatalogue(QWidget& window, const QString& key) {
    return window.findChild<DownloadRow*>(key);
}

// Joins the labels in child order, so a single comparison checks which buttons a row has, their
// order and that there are no others.
QString tooltipsOf(const DownloadRow& row) {
    QStringList labels;
    for (const KitIconButton* button : row.findChildren<KitIconButton*>()) labels << button->toolTip();
    return labels.join(u" | "_s);
}

TEST(DownloadCatalogueSizes, FileLengths) {
    QTemporaryDir root;
    AudioFiles files(root.path());
    // Two files of 1,000 and 2,500 bytes, which make the 3,500 expected below.
    for (const auto& [surah, bytes] : {std::pair{1, 1000}, std::pair{2, 2500}}) {
        QDir().mkpath(files.folderOf(4));
        QFile file(files.fileFor(4, surah));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
    }
    // Surah 3's file cannot be read (it is gone); it adds nothing.
    EXPECT_EQ(reciterBytesOnDevice(files, 4, {1, 2, 3}), 3500);

    // The catalogue's cache reads the files again once the store announces a change.
    ReciterFilesCache cache;
    EXPECT_EQ(cache.of(files, 4).bytes, 3500);
    EXPECT_EQ(cache.of(files, 4).surahs, (QSet<qint64>{1, 2}));
    QFile third(files.fileFor(4, 3));
    ASSERT_TRUE(third.open(QIODevice::WriteOnly));
    third.write(QByteArray(500, 'x'));
    // Closing writes the buffered bytes out, so the file has its full length on disk before the
    // change is announced.
    third.close();
    // The cache is told of the new file through this call. It then reads the folder again and
    // finds 3,500 + 500 = 4,000 bytes in three surahs.
    files.notifyChanged();
    EXPECT_EQ(cache.of(files, 4).bytes, 4000);
    EXPECT_EQ(cache.of(files, 4).surahs.size(), 3);
}

TEST(DownloadCatalogueSizes, MeanTaskProgressDropsCodesAndClamps) {
    const auto recordAt = [](double progress) {
        TaskRecord record;
        record.progress = progress;
        return record;
    };
    // No usable record means no value, which a row can tell apart from a download standing at 0.
    // Codes below zero and NaN are dropped before this is decided, so a list holding nothing else
    // also gives no value.
    EXPECT_FALSE(meanTaskProgress({}).has_value());
    EXPECT_FALSE(meanTaskProgress({recordAt(-1), recordAt(std::nan(""))}).has_value());
    // The -2 is left out of both the sum and the count, and 1.75 is cut to 1: (0.25 + 1) / 2 =
    // 0.625. Counting the dropped record as zero would give about 0.417.
    EXPECT_NEAR(*meanTaskProgress({recordAt(-2), recordAt(0.25), recordAt(1.75)}), 0.625, 1e-9);
}

TEST(DownloadCatalogue, WhileTheRecitersLoadTheSectionIsEmpty) {
    // With no list given, the reciters stay loading until the test completes the promise itself
    // further down.
    DownloadCatalogueDownloadsHarness h({.reciters = std::nullopt});
    CatalogBuilder catalogue(*h.container, allRows);
    // The keys of all sections are there while the data loads; a section that is not ready is
    // empty, not missing.
    EXPECT_EQ(catalogue.sections().keys(), downloadsSections());
    EXPECT_TRUE(catalogue.sections()[DownloadsSection::recitations].isEmpty());
    // The result has to be added before finish, as a finished promise takes no more results.
    h.recitersLoading.addResult(QList<ReciterRow>{kOne});
    h.recitersLoading.finish();
    test::settleIndex();
    EXPECT_EQ(idsOfDownloadCatalogue(catalogue, DownloadsSection::recitations), QStringList{u"1"_s});
}

TEST(DownloadCatalogue, PacksReportTheirDeclaredSizeWhenInstalledWithoutATotal) {
    DownloadCatalogueDownloadsHarness h;
    const QString packsDir = h.container->read(packsDirProvider);
    markInstalled(packsDir, pagePackSpecOf(MushafEdition::warsh));
    markInstalled(packsDir, semanticPackSpec());
    // The packs were marked on disk directly and not through a download, so the change is
    // announced by hand before the catalogue is built.
    h.container->read(packInstallsProvider).bump();
    auto* catalogue = new CatalogBuilder(*h.container, allRows);
    auto window = test::screenWindow(catalogue);
    test::settleIndex();

    EXPECT_EQ(idsOfDownloadCatalogue(*catalogue, DownloadsSection::mushaf),
              QStringList(
                  {u"madina1441"_s, u"madina1405"_s, u"shamarly"_s, u"warsh"_s, u"qalun"_s, u"douri"_s, u"shubah"_s}));
    const CatalogItem* warsh = itemOf(*catalogue, DownloadsSection::mushaf, u"warsh"_s);
    ASSERT_TRUE(warsh);
    EXPECT_TRUE(warsh->installed);
    // No download ran in this container, so there is no byte total to read and the size comes from
    // the pack's specification.
    EXPECT_EQ(warsh->sizeBytes, pagePackSpecOf(MushafEdition::warsh).size);
    EXPECT_FALSE(itemOf(*catalogue, DownloadsSection::mushaf, u"qalun"_s)->installed);
    // An edition that is not on the device reports 0 bytes, not the size its download would have.
    EXPECT_EQ(itemOf(*catalogue, DownloadsSection::mushaf, u"qalun"_s)->sizeBytes, 0);

    EXPECT_EQ(idsOfDownloadCatalogue(*catalogue, DownloadsSection::resources),
              QStringList({u"tasmee-model"_s, u"semantic"_s}));
    const CatalogItem* semantic = itemOf(*catalogue, DownloadsSection::resources, u"semantic"_s);
    EXPECT_TRUE(semantic->installed);
    EXPECT_EQ(semantic->sizeBytes, 134'489'900);
    // Sizes are shown in millions of bytes with one decimal: 134,489,900 becomes 134.5 MB.
    EXPECT_EQ(rowOfDownloadCatalogue(*window, u"downloads-semantic"_s)->subtitle(), u"On the device · 134.5 MB"_s);
    EXPECT_EQ(rowOfDownloadCatalogue(*window, u"downloads-edition-warsh"_s)
                  ->findChild<DownloadCheckMark*>()
                  ->accessibleName(),
              u"Download complete"_s);
}

TEST(DownloadCatalogue, AFocusedRowKeepsTheFocusWhenTheCatalogueRebuilds) {
    DownloadCatalogueDownloadsHarness h;
    auto* catalogue = new CatalogBuilder(*h.container, allRows);
    auto window = test::screenWindow(catalogue);
    // Qt reports a focus widget for the active window, so without this step the focus checks would
    // have nothing to find.
    QApplication::setActiveWindow(window.get());
    test::settleIndex();
    const QString key = u"downloads-edition-qalun"_s;
    // A QPointer turns null when its widget is deleted, which is how the test proves below that
    // the row was replaced and not reused.
    QPointer<DownloadRow> before = rowOfDownloadCatalogue(*window, key);
    ASSERT_TRUE(before);
    auto* button = before->findChild<KitIconButton*>();
    ASSERT_TRUE(button);
    button->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), button);

    // The focused button goes away together with its row. The catalogue has to give the focus to
    // the button of the new row with the same key, or a keyboard user would lose their place at
    // each rebuild.
    catalogue->rebuild();
    EXPECT_FALSE(before);  // the row was made again
    DownloadRow* after = rowOfDownloadCatalogue(*window, key);
    ASSERT_TRUE(after);
    EXPECT_EQ(QApplication::focusWidget(), after->findChild<KitIconButton*>());

    // Focus outside any row stays where it is.
    window->setFocus(Qt::OtherFocusReason);
    catalogue->rebuild();
    EXPECT_EQ(QApplication::focusWidget(), window.get());
}

TEST(DownloadCatalogue, RecitersByFilesAndRunningDownloads) {
    DownloadCatalogueDownloadsHarness h({.reciters = QList<ReciterRow>{kOne, kTwo, kThree}});
    // The sizes are chosen for the figures below: 114 × 2,000 = 228,000 bytes is a complete
    // recitation, and 3 × 500,000 = 1.5 MB is a partial one.
    h.storeSurahs(kOne.id, 114, 2000);
    h.storeSurahs(kTwo.id, 3, 500'000);
    h.progress(h.recitationTask(kThree, 1), 0.5);
    h.progress(h.recitationTask(kThree, 2), 0.25);
    for (const bool arabic : {false, true}) {
        for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::black}) {
            auto* catalogue = new CatalogBuilder(*h.container, allRows);
            auto window = test::screenWindow(catalogue, {.arabic = arabic, .mode = mode, .size = {640, 1400}});
            test::settleIndex();
            // The running reciter sorts first and has no row of the catalogue's own.
            EXPECT_EQ(idsOfDownloadCatalogue(*catalogue, DownloadsSection::recitations),
                      QStringList({u"3"_s, u"1"_s, u"2"_s}));
            const CatalogItem* running = itemOf(*catalogue, DownloadsSection::recitations, u"3"_s);
            EXPECT_TRUE(running->downloading);
            EXPECT_FALSE(running->row);
            // The plain mean of the two running tasks, (0.5 + 0.25) / 2. It does not count the 112
            // surahs without a task.
            EXPECT_NEAR(running->progress.value_or(-1), 0.375, 1e-9);
            EXPECT_FALSE(rowOfDownloadCatalogue(*window, u"downloads-reciter-3-idle"_s));

            const CatalogItem* all = itemOf(*catalogue, DownloadsSection::recitations, u"1"_s);
            EXPECT_TRUE(all->installed);
            EXPECT_EQ(all->sizeBytes, 228'000);
            // The subtitle carries both names whatever the interface language is, while the title
            // below follows the language.
            EXPECT_EQ(all->subtitle, u"القارئ الأول Reciter One"_s);
            EXPECT_EQ(all->title, arabic ? u"القارئ الأول • مرتل"_s : u"Reciter One · Murattal"_s);
            DownloadRow* complete = rowOfDownloadCatalogue(*window, u"downloads-reciter-1-idle"_s);
            ASSERT_TRUE(complete);
            EXPECT_TRUE(complete->findChild<DownloadCheckMark*>());
            EXPECT_FALSE(complete->barShown());
            EXPECT_EQ(rowOfDownloadCatalogue(*window, u"downloads-reciter-2-idle"_s)->subtitle(),
                      arabic ? u"على الجهاز: ٣ / ١١٤ · ١٫٥ ميجا"_s : u"On the device: 3 / 114 · 1.5 MB"_s);
            test::keepPicture(*window,
                              u"download-catalogue-recitations-%1-%2"_s.arg(arabic ? u"ar"_s : u"en"_s, toName(mode)));
        }
    }
    // A second harness without stored files, so that the same reciter shows as available and not
    // as partly on the device.
    DownloadCatalogueDownloadsHarness none({.reciters = QList<ReciterRow>{kTwo}});
    auto* catalogue = new CatalogBuilder(*none.container, allRows);
    auto window = test::screenWindow(catalogue);
    DownloadRow* available = rowOfDownloadCatalogue(*window, u"downloads-reciter-2-idle"_s);
    EXPECT_EQ(available->subtitle(), u"Available"_s);
    EXPECT_FALSE(itemOf(*catalogue, DownloadsSection::recitations, u"2"_s)->installed);
    // Its download queues the whole recitation under the dashed title.
    available->findChild<KitIconButton*>()->click();
    test::settleIndex();
    const QList<TaskRecord> queued = none.container->read(backgroundRecitationsProvider)->tasksOf(kTwo.id);
    // One task for each surah, all queued by a single press.
    EXPECT_EQ(queued.size(), 114);
    EXPECT_EQ(queued.first().task.displayName, u"Reciter Two – Murattal"_s);
    test::settleIndex();
    // The reciter is now downloading, so its idle row gives way to the one in the background list.
    EXPECT_FALSE(rowOfDownloadCatalogue(*window, u"downloads-reciter-2-idle"_s));
}

TEST(DownloadCatalogue, AdhanRowsByPhase) {
    DownloadCatalogueDownloadsHarness h;
    h.adhan().catalogue = {kFirst, kSecond};
    h.adhan().extras = kExtras;
    // Each state holds a phase, a progress and the bytes on the device. The three cover a paused,
    // a running and an installed recording in one catalogue.
    h.adhan().states = {{kFirst.id, {AdhanPhase::paused, 0.3, 0}},
                        {kSecond.id, {AdhanPhase::downloading, 0.456, 0}},
                        {kExtras.id, {AdhanPhase::installed, 1, 2'400'000}}};
    for (const bool arabic : {false, true}) {
        for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::black}) {
            auto* catalogue = new CatalogBuilder(*h.container, allRows);
            auto window = test::screenWindow(catalogue, {.arabic = arabic, .mode = mode, .size = {640, 1400}});
            EXPECT_EQ(idsOfDownloadCatalogue(*catalogue, DownloadsSection::adhan),
                      QStringList({u"m1"_s, u"m2"_s, u"salawat"_s}));
            const CatalogItem* paused = itemOf(*catalogue, DownloadsSection::adhan, u"m1"_s);
            // A paused recording does not count as downloading, yet its row keeps the bar at 0.3
            // so that the part already fetched stays visible.
            EXPECT_FALSE(paused->downloading);
            DownloadRow* pausedRow = rowOfDownloadCatalogue(*window, u"downloads-adhan-m1"_s);
            EXPECT_TRUE(pausedRow->barShown());
            EXPECT_NEAR(pausedRow->fraction().value_or(-1), 0.3, 1e-9);
            const QString licence = arabic ? u"تحت رخصة المشاع الإبداعي CC BY-NC-SA 4.0"_s
                                           : u"Under a Creative Commons licence, CC BY-NC-SA 4.0"_s;
            EXPECT_EQ(pausedRow->subtitle(), (arabic ? u"متوقف مؤقتًا · "_s : u"Paused · "_s) + licence);
            EXPECT_EQ(tooltipsOf(*pausedRow), arabic ? u"متابعة التحميل"_s : u"Resume download"_s);
            DownloadRow* downloading = rowOfDownloadCatalogue(*window, u"downloads-adhan-m2"_s);
            // The percentage is rounded to the nearest whole number: 0.456 shows as 46. The
            // licence follows the status in the same subtitle.
            EXPECT_EQ(downloading->subtitle(),
                      (arabic ? u"جاري التحميل… ٤٦٪ · "_s : u"Downloading… 46٪ · "_s) + licence);
            EXPECT_TRUE(itemOf(*catalogue, DownloadsSection::adhan, u"m2"_s)->downloading);
            DownloadRow* extras = rowOfDownloadCatalogue(*window, u"downloads-adhan-salawat"_s);
            EXPECT_EQ(extras->title(),
                      arabic ? u"الصلاة على النبي — المنشد"_s : u"Salawat on the Prophet — The Singer"_s);
            EXPECT_FALSE(extras->barShown());
            // The extras recording has no preview, only its delete.
            EXPECT_EQ(tooltipsOf(*extras),
                      arabic ? u"حذف الصلاة على النبي — المنشد"_s : u"Delete Salawat on the Prophet — The Singer"_s);
            test::keepPicture(*window,
                              u"download-catalogue-adhan-%1-%2"_s.arg(arabic ? u"ar"_s : u"en"_s, toName(mode)));
        }
    }

    // The row's actions reach the adhan downloads; a failed one is logged, never thrown.
    h.adhan().states = {{kFirst.id, {AdhanPhase::idle, 0, 0}}, {kSecond.id, {AdhanPhase::failed, 0, 0}}};
    h.adhan().failing = {kSecond.id};
    // Changing the states alone announces nothing; publish makes the new ones known before the
    // next catalogue is built.
    h.adhan().publish();
    auto* catalogue = new CatalogBuilder(*h.container, allRows);
    auto window = test::screenWindow(catalogue);
    // Takes the text before the first separator, which leaves the licence out of the comparison.
    EXPECT_EQ(rowOfDownloadCatalogue(*window, u"downloads-adhan-m2"_s)->subtitle().section(u" · "_s, 0, 0),
              u"Download failed"_s);
    // Collecting has to begin before the presses, or the line about the failed start would be
    // missed.
    testing::LoggedLines log;
    rowOfDownloadCatalogue(*window, u"downloads-adhan-m1"_s)->findChild<KitIconButton*>()->click();
    rowOfDownloadCatalogue(*window, u"downloads-adhan-m2"_s)->findChild<KitIconButton*>()->click();
    test::settleIndex();
    // Both presses are passed on, with the name in the interface language beside the id. The
    // failing one is recorded as well, since the call is made before its failure is known.
    EXPECT_EQ(h.adhan().calls, QStringList({u"download m1 Muezzin One"_s, u"download m2 Muezzin Two"_s}));
    EXPECT_TRUE(log.taken().contains(u"Downloads: start failed (checksums unavailable)"_s))
        << log.taken().join('\n').toStdString();
}

AlertDialog* deleteDialog(QWidget& window) {
    return window.findChild<AlertDialog*>(u"confirm-delete-download"_s);
}

TEST(DownloadCatalogue, DeletingAskFirstAndADismissalKeepsTheRecording) {
    DownloadCatalogueDownloadsHarness h;
    h.adhan().catalogue = {kFirst};
    h.adhan().states = {{kFirst.id, {AdhanPhase::installed, 1, 3'200'000}}};
    auto* catalogue = new CatalogBuilder(*h.container, allRows);
    auto window = test::screenWindow(catalogue);
    DownloadRow* row = rowOfDownloadCatalogue(*window, u"downloads-adhan-m1"_s);
    EXPECT_EQ(row->subtitle().section(u" · "_s, 0, 0), u"On the device"_s);
    EXPECT_TRUE(row->subtitle().startsWith(u"On the device · 3.2 MB · "_s));
    EXPECT_EQ(tooltipsOf(*row), u"Preview Muezzin One | Delete Muezzin One"_s);

    // Finds the row again for each press and returns the dialog, or null if none opened. The
    // delete button is found by its object name because a preview button stands before it.
    const auto pressDelete = [&] {
        rowOfDownloadCatalogue(*window, u"downloads-adhan-m1"_s)
            ->findChild<KitIconButton*>(u"download-action-delete"_s)
            ->click();
        test::settleIndex();
        return deleteDialog(*window);
    };
    AlertDialog* dialog = pressDelete();
    ASSERT_TRUE(dialog);
    dialog->buttons()[0]->click();  // Cancel
    test::settleIndex(50);
    // A widget closed with deleteLater stays among the window's children until its deferred delete
    // is handled. Forcing that here keeps the search below from finding the dismissed dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(deleteDialog(*window));
    EXPECT_TRUE(h.adhan().calls.isEmpty());

    dialog = pressDelete();
    ASSERT_TRUE(dialog);
    dialog->buttons()[1]->click();  // Delete
    test::settleIndex(50);
    // One call in total: the dismissed dialog left nothing behind that could delete the recording
    // later.
    EXPECT_EQ(h.adhan().calls, QStringList{u"delete m1"_s});
}

TEST(DownloadCatalogue, ASecondPreviewStopsTheFirst) {
    DownloadCatalogueDownloadsHarness h;
    h.adhan().catalogue = {kFirst, kSecond};
    h.adhan().states = {{kFirst.id, {AdhanPhase::installed, 1, 1'000'000}},
                        {kSecond.id, {AdhanPhase::installed, 1, 1'000'000}}};
    // The playing id is shared by the whole process, so it is cleared before the buttons are made
    // and again at the end. Otherwise one test's playing recording could show up in another.
    AdhanPlaying::instance().set(std::nullopt);
    auto* catalogue = new CatalogBuilder(*h.container, allRows);
    auto window = test::screenWindow(catalogue);
    const auto button = [&](const QString& id) {
        // Looked up by id at each use, so the checks read the button that is in the window now.
        return window->findChild<AdhanPlayButton*>(u"downloads-adhan-play-"_s + id);
    };
    button(u"m1"_s)->button()->click();
    test::settleIndex();
    EXPECT_TRUE(button(u"m1"_s)->showsPlaying());
    EXPECT_EQ(button(u"m1"_s)->button()->toolTip(), u"Stop the adhan"_s);
    ASSERT_EQ(h.player().plays.size(), 1);
    EXPECT_EQ(h.player().plays[0].sources, QStringList{u"/adhan/m1/full.m4a"_s});
    EXPECT_EQ(h.player().plays[0].title, u"Preview Muezzin One"_s);
    EXPECT_TRUE(h.player().plays[0].preview);

    button(u"m2"_s)->button()->click();
    test::settleIndex();
    // Exactly one stop: starting the second preview ends the first, and starting the first had
    // nothing to end.
    EXPECT_EQ(h.player().stops, 1);
    EXPECT_FALSE(button(u"m1"_s)->showsPlaying());
    EXPECT_EQ(button(u"m1"_s)->button()->toolTip(), u"Preview Muezzin One"_s);
    EXPECT_TRUE(button(u"m2"_s)->showsPlaying());

    // The player ending by itself turns every button back to play.
    h.player().end();
    test::settleIndex();
    EXPECT_FALSE(button(u"m2"_s)->showsPlaying());
    AdhanPlaying::instance().set(std::nullopt);
}

// A press whose download cannot even start (the manifest cannot be had) leaves its reason in the
// row, with a way to try again, instead of only a line in the log.
TEST(DownloadCatalogue, ASpeechModelPressThatCannotStartSaysWhy) {
    for (const bool arabic : {false, true}) {
        // A new harness for each language, since a failed start is remembered in the container and
        // would already be in the row when the second round began.
        DownloadCatalogueDownloadsHarness h({.interfaceLanguage = arabic ? u"ar"_s : u"en"_s});
        auto* catalogue = new CatalogBuilder(*h.container, allRows);
        auto window = test::screenWindow(catalogue, {.arabic = arabic});
        DownloadRow* row = rowOfDownloadCatalogue(*window, u"downloads-tasmee-model-idle"_s);
        ASSERT_TRUE(row);
        row->findChild<KitIconButton*>(u"download-action-download"_s)->click();
        // The harness's server has no manifest.
        const QString reason = arabic ? u"تعذّر التحميل: الملف غير موجود على خادم التنزيل."_s
                                      : u"Download failed: The file is not on the download server."_s;
        // The manifest request ends later, so the row is polled. It is fetched anew in each pass
        // because a rebuild may have replaced it, and it is checked for null before its subtitle
        // is read.
        ASSERT_TRUE(testing::spinUntil([&] {
            DownloadRow* now = rowOfDownloadCatalogue(*window, u"downloads-tasmee-model-idle"_s);
            return now && now->subtitle() == reason;
        }));
        row = rowOfDownloadCatalogue(*window, u"downloads-tasmee-model-idle"_s);
        // The button offering the download has turned into one for trying again, so the reason
        // comes with a next step.
        EXPECT_TRUE(row->findChild<KitIconButton*>(u"download-action-refresh"_s));
    }
}

TEST(DownloadCatalogue, SpeechModelRowByState) {
    // The manifest lists 10 bytes while the model's info says 86,500,000. The two differ so that
    // the checks show the row using the info's figure.
    DownloadCatalogueDownloadsHarness installed(
        {.modelInfo = TasmeeModelInfo{InstalledModel{fixtureModel({10}), u"/m"_s}, 86'500'000}});
    {
        auto* catalogue = new CatalogBuilder(*installed.container, allRows);
        auto window = test::screenWindow(catalogue);
        DownloadRow* row = rowOfDownloadCatalogue(*window, u"downloads-tasmee-model-idle"_s);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->subtitle(), u"On the device · 86.5 MB"_s);
        EXPECT_TRUE(row->findChild<DownloadCheckMark*>());
        EXPECT_EQ(itemOf(*catalogue, DownloadsSection::resources, u"tasmee-model"_s)->sizeBytes, 86'500'000);
    }
    DownloadCatalogueDownloadsHarness running;
    const ModelManifest model = fixtureModel({30'000'000, 20'000'000});
    // The first file's 0.5 is the one usable figure, so the item's progress is 0.5. A code taken
    // as zero would pull the mean down to 0.25.
    running.progress(DownloadCatalogueDownloadsHarness::modelTask(model, 0), 0.5);
    running.progress(DownloadCatalogueDownloadsHarness::modelTask(model, 1), -1);  // a status code: no progress stored
    auto* catalogue = new CatalogBuilder(*running.container, allRows);
    auto window = test::screenWindow(catalogue);
    const CatalogItem* item = itemOf(*catalogue, DownloadsSection::resources, u"tasmee-model"_s);
    EXPECT_TRUE(item->downloading);
    EXPECT_NEAR(item->progress.value_or(-1), 0.5, 1e-9);
    // While the model downloads, the idle row is gone and the row under the plain name comes from
    // the background list. That list leaves recitations out, as they belong to another section.
    EXPECT_FALSE(rowOfDownloadCatalogue(*window, u"downloads-tasmee-model-idle"_s));
    EXPECT_TRUE(rowOfDownloadCatalogue(*window, u"downloads-tasmee-model"_s));
    const auto* list = window->findChild<BackgroundDownloadsList*>();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->showRecitations());
}

TEST(DownloadCatalogue, DownloadAllIsOfferedForMushafAndToolsAndStartsInOrder) {
    DownloadCatalogueDownloadsHarness h;
    markInstalled(h.container->read(packsDirProvider), pagePackSpecOf(MushafEdition::shamarly));
    h.container->read(packInstallsProvider).bump();
    CatalogBuilder catalogue(*h.container, allRows);
    const CatalogSections& sections = catalogue.sections();
    EXPECT_TRUE(offersDownloadAll(DownloadsSection::mushaf, sections[DownloadsSection::mushaf]));
    EXPECT_TRUE(offersDownloadAll(DownloadsSection::resources, sections[DownloadsSection::resources]));
    // Recitations are not offered even though the other two sections are.
    EXPECT_FALSE(offersDownloadAll(DownloadsSection::recitations, sections[DownloadsSection::recitations]));
    QList<CatalogItem> busy = sections[DownloadsSection::mushaf];
    // Works on a copy, leaving the catalogue as it is. With each item either installed or
    // downloading there is nothing left to start, so the offer goes away.
    for (CatalogItem& item : busy) item.downloading = !item.installed;
    EXPECT_FALSE(offersDownloadAll(DownloadsSection::mushaf, busy));

    // Waiting for the future means the edition tasks have been handed over before the downloader's
    // records are read.
    testing::awaitFuture(
        downloadAll(*h.container, DownloadsSection::mushaf, pendingItems(sections[DownloadsSection::mushaf])));
    QStringList started;
    for (const TaskRecord& record : h.downloader->allRecords()) started << record.task.taskId;
    // Installed editions (the built-in one, shamarly here) are only reported installed.
    QStringList expected;
    for (const CatalogItem& item : sections[DownloadsSection::mushaf])
        if (!item.installed) expected << pagePackSpecOf(fromName(item.id, MushafEdition::madina1441)).id;
    // Seven editions, less the built-in one and shamarly, leaves five.
    EXPECT_EQ(expected.size(), 5);
    EXPECT_EQ(started, expected);
    // Not set to downloading beforehand: the progress follows the downloader.
    test::settleIndex();
    // Position 3 is warsh, one of the five just started.
    EXPECT_TRUE(catalogue.sections()[DownloadsSection::mushaf][3].downloading);

    const QList<CatalogItem> tools = pendingItems(catalogue.sections()[DownloadsSection::resources]);
    ASSERT_EQ(tools.size(), 2);
    testing::awaitFuture(downloadAll(*h.container, DownloadsSection::resources, tools));
    // This record can appear after the future has ended, so it is waited for and not checked at
    // once.
    EXPECT_TRUE(testing::spinUntil([&] { return h.downloader->record(semanticPackSpec().id).has_value(); }));
    // The model's manifest cannot be fetched here: the model's download ends failed, for its row to say why.
    EXPECT_TRUE(testing::spinUntil([&] {
        // The state may still be empty while the attempt is under way, so it is tested before its
        // failed flag is read.
        const auto& state = h.container->read(tasmeeModelDownloadProvider).state();
        return state && state->failed;
    }));
}

}  // namespace
}  // namespace norvex

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(DownloadCatalogueSources, TheMeaningSearchPackShowsDownloadingAtOnceWithItsWholeSize) {
    testing::TestDownloads h;
    SemanticDownloadController& semantic = h.container->read(semanticDownloadProvider);
    EXPECT_EQ(semantic.state().phase, PackPhase::idle);
    int changes = 0;
    // Connected before the start, so a change announced during the call itself is counted.
    QObject::connect(&semantic, &SemanticDownloadController::changed, [&changes] { ++changes; });
    (void)semantic.start();
    // Nothing is awaited between the start and these checks. The phase, the full total and the
    // downloader's record must therefore be in place when start returns, before any answer from a
    // server.
    EXPECT_GE(changes, 1);
    EXPECT_EQ(semantic.state().phase, PackPhase::downloading);
    EXPECT_EQ(semantic.state().total, 134'489'900);
    EXPECT_TRUE(h.downloader->record(semanticPackSpec().id).has_value());
    EXPECT_EQ(h.downloader->record(semanticPackSpec().id)->task.displayName, u"Search-by-meaning pack"_s);
}

TEST(DownloadCatalogueSources, AdhanFilesStayInsideTheirFolder) {
    AdhanDownloads adhan(u"/data/adhan"_s);
    // The path is folder, then recording id, then file name.
    EXPECT_EQ(adhan.fileFor(u"m1"_s, u"full.m4a"_s), u"/data/adhan/m1/full.m4a"_s);
    // The four pairs are an id that climbs out of the folder, a name that does, an empty id and a
    // name with a slash in it. Each gives an empty path, so a caller has to check for that before
    // using the result.
    for (const auto& [id, name] : {std::pair{u"../m1"_s, u"full.m4a"_s}, std::pair{u"m1"_s, u"../../x"_s},
                                   std::pair{u""_s, u"full.m4a"_s}, std::pair{u"m1"_s, u"a/b"_s}})
        EXPECT_TRUE(adhan.fileFor(id, name).isEmpty()) << id.toStdString() << " " << name.toStdString();
    // Until the recordings' catalogue is filled, nothing is offered and a download answers no.
    EXPECT_TRUE(adhan.muezzins().isEmpty());
    EXPECT_FALSE(adhan.salawat().has_value());
    // An id that is not in the catalogue ends in an ordinary false, not an exception.
    EXPECT_FALSE(testing::awaitFuture(adhan.download(u"m1"_s)));
}

}  // namespace
}  // namespace norvex
