/*
 * Checks how download records become rows at three levels. First come the plain functions that
 * turn one model's or one reciter's records into a subtitle, a fraction and an action. Then comes
 * the grouping of a task-id map into one model entry and one entry per reciter. Last comes the
 * widget itself, fed by a harness whose records and stored files it follows. The small builders at
 * the top make the records for the first two levels; the widget tests report progress and status
 * through the harness instead.
 */
#include "features/downloads/presentation/background_downloads_list.h"

#include "core/ui/kit/kit_button.h"
#include "features/downloads/presentation/download_row.h"
#include "features/downloads/presentation/downloads_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using DownloadsHarness = testing::TestDownloads;
using testing::fixtureModel;
using testing::fixtureReciter;

// Leaves the failure empty whatever the status is. A failed record made here therefore has no
// kind, which is how the tests reach the general "could not be completed" wording; failedWith is
// for a failure with a stated kind.
TaskRecord recordOf(const DownloadTask& task, TaskStatus status, double progress) {
    return TaskRecord{
        .task = task, .status = status, .progress = progress, .expectedFileSize = -1, .failure = std::nullopt};
}

// A record that failed the way the downloader records it: the log's text and the kind.
TaskRecord failedWith(const DownloadTask& task, DownloadFailureKind kind) {
    // The failure text names a host on purpose. The expected subtitles below hold wording chosen
    // by the kind and no host name, so raw log text leaking into a row would break them.
    TaskRecord record = recordOf(task, TaskStatus::failed, 0);
    record.failure = DownloadFailure{u"Host mirror.example not found"_s, -1, kind};
    return record;
}

const ReciterRow kSeven = fixtureReciter(7, u"القارئ السابع"_s, u"Reciter Seven"_s);
const ReciterRow kNine = fixtureReciter(9, u"القارئ التاسع"_s, u"Reciter Nine"_s);

// The display name joined here, dash included, is what the run view shows as its title, so the
// title check in the fraction test depends on this exact string.
DownloadTask recitationTask(const ReciterRow& reciter, qint64 surah) {
    return BackgroundRecitations::taskFor(reciter.nameEn + u" – Murattal"_s, reciter.id, 0, surah,
                                          {reciter.folderUrl + QString::number(surah) + u".mp3"_s});
}

TEST(BackgroundDownloadsListModel, FilesWithoutARecordCountAsArrived) {
    const ModelManifest model = fixtureModel({30'000'000, 20'000'000});
    // There is a record for the second file and none for the first. The first then counts whole:
    // 30,000,000 + 0.5 × 20,000,000 = 40,000,000 bytes, and 40 of 50 MB gives the fraction 0.8.
    const QList<TaskRecord> second{recordOf(DownloadsHarness::modelTask(model, 1), TaskStatus::running, 0.5)};
    const ModelRowView v = modelRowViewOf(model, second, false);
    EXPECT_EQ(v.doneBytes, 40'000'000);
    EXPECT_EQ(v.subtitle, u"40.0 of 50.0 MB"_s);
    ASSERT_TRUE(v.fraction);
    EXPECT_NEAR(*v.fraction, 0.8, 1e-9);
    EXPECT_EQ(v.action, RunningAction::pause);
    // The last argument selects Arabic. Digits and the decimal sign change along with the words,
    // so the expected text is written out in full for each language.
    EXPECT_EQ(modelRowViewOf(model, second, true).subtitle, u"٤٠٫٠ من ٥٠٫٠ ميجا"_s);
}

TEST(BackgroundDownloadsListModel, StatesAndCodes) {
    const ModelManifest model = fixtureModel({30'000'000, 20'000'000});
    const DownloadTask first = DownloadsHarness::modelTask(model, 0);
    const DownloadTask second = DownloadsHarness::modelTask(model, 1);
    // Expected result for one set of records. The rows together fix a ranking: a failed or
    // notFound record gives retry even beside a paused or running one, a running record beside a
    // paused one gives pause, and resume appears when both records are paused.
    struct Case {
        const char* what;
        QList<TaskRecord> records;
        qint64 done;
        RunningAction action;
        QString subtitle;
    };
    // The files are 30 MB and 20 MB. A progress of -2.0 is a code and adds 0, so with the second
    // file at 1.0 the sum is 20,000,000. A paused first file at 0.5 still brings its 15,000,000.
    // Where a record failed, the subtitle gives the reason in place of the byte counts.
    const Case cases[] = {
        {"a negative status code counts as nothing for its file",
         {recordOf(first, TaskStatus::running, -2.0), recordOf(second, TaskStatus::running, 1.0)},
         20'000'000,
         RunningAction::pause,
         u"20.0 of 50.0 MB"_s},
        {"every record paused",
         {recordOf(first, TaskStatus::paused, 0.5), recordOf(second, TaskStatus::paused, 0)},
         15'000'000,
         RunningAction::resume,
         u"15.0 of 50.0 MB"_s},
        {"one paused, one running",
         {recordOf(first, TaskStatus::paused, 0.5), recordOf(second, TaskStatus::running, 0)},
         15'000'000,
         RunningAction::pause,
         u"15.0 of 50.0 MB"_s},
        {"a failed record before a paused one",
         {recordOf(first, TaskStatus::notFound, 0), recordOf(second, TaskStatus::paused, 0)},
         0,
         RunningAction::retry,
         u"Download failed: The file is not on the download server."_s},
        {"a failure says why: a full disk",
         {failedWith(first, DownloadFailureKind::diskFull), recordOf(second, TaskStatus::running, 0)},
         0,
         RunningAction::retry,
         u"Download failed: There is not enough free space on the disk to install the pack. Free up some space "
         u"and try again."_s},
        {"a failure says why: no connection, naming no host",
         {failedWith(first, DownloadFailureKind::connection), recordOf(second, TaskStatus::running, 0)},
         0,
         RunningAction::retry,
         u"Download failed: No connection to the download server. Check the network and try again."_s},
        {"a failure stored without its kind",
         {recordOf(first, TaskStatus::failed, 0), recordOf(second, TaskStatus::running, 0)},
         0,
         RunningAction::retry,
         u"Download failed: The download could not be completed. Please try again."_s},
    };
    for (const Case& c : cases) {
        // Names the case in the output of a failing check, since the rows share the same three
        // checks.
        SCOPED_TRACE(c.what);
        const ModelRowView v = modelRowViewOf(model, c.records, false);
        EXPECT_EQ(v.doneBytes, c.done);
        EXPECT_EQ(v.action, c.action);
        EXPECT_EQ(v.subtitle, c.subtitle);
    }
    // A model of zero bytes in total has no share to work out, so the fraction is absent rather
    // than the result of a division by zero.
    EXPECT_FALSE(modelRowViewOf(fixtureModel({0}), {}, false).fraction.has_value());
}

TEST(BackgroundDownloadsListReciter, FractionCountsFilesAndRunningTasks) {
    // The two running tasks add their halves to the 57 files on the device: 57 + 0.5 + 0.5 = 58 of
    // 114. The enqueued task adds nothing although its record says 0.9.
    const QList<TaskRecord> running{recordOf(recitationTask(kSeven, 58), TaskStatus::running, 0.5),
                                    recordOf(recitationTask(kSeven, 59), TaskStatus::running, 0.5),
                                    recordOf(recitationTask(kSeven, 60), TaskStatus::enqueued, 0.9)};
    const ReciterRunView v = reciterRunViewOf(running, 57, false, false);
    ASSERT_TRUE(v.fraction);
    EXPECT_NEAR(*v.fraction, 58.0 / 114.0, 1e-9);
    // The text counts whole files, so it says 57 while the bar already stands at 58 of 114.
    EXPECT_EQ(v.subtitle, u"On this device: 57 / 114"_s);
    EXPECT_EQ(v.title, u"Reciter Seven – Murattal"_s);
    EXPECT_EQ(reciterRunViewOf(running, 57, false, true).subtitle, u"محملة على الجهاز: ٥٧ / ١١٤"_s);
    EXPECT_EQ(v.action, RunningAction::pause);

    const QList<TaskRecord> failedAndPaused{recordOf(recitationTask(kSeven, 1), TaskStatus::failed, 0.2),
                                            recordOf(recitationTask(kSeven, 2), TaskStatus::paused, 0.4)};
    // The failed record wins: the action is retry although the third argument is true, the value
    // that gives resume for the lone paused record further down.
    const ReciterRunView failed = reciterRunViewOf(failedAndPaused, 0, true, false);
    EXPECT_EQ(failed.action, RunningAction::retry);
    EXPECT_EQ(failed.subtitle, u"Download failed: The download could not be completed. Please try again."_s);
    EXPECT_EQ(reciterRunViewOf(failedAndPaused, 0, true, true).subtitle,
              u"تعذّر التحميل: تعذّر إكمال التنزيل. يُرجى المحاولة مرة أخرى."_s);
    const QList<TaskRecord> offline{failedWith(recitationTask(kSeven, 1), DownloadFailureKind::connection)};
    EXPECT_EQ(reciterRunViewOf(offline, 0, false, true).subtitle,
              u"تعذّر التحميل: لا اتصال بخادم التنزيل. تحقّق من الشبكة ثم حاول مرة أخرى."_s);
    EXPECT_EQ(reciterRunViewOf({recordOf(recitationTask(kSeven, 2), TaskStatus::paused, 0.4)}, 0, true, false).action,
              RunningAction::resume);
    // More on the device than a recitation has stays at the end of the bar.
    EXPECT_EQ(reciterRunViewOf(running, 114, false, false).fraction, 1.0);
}

TEST(BackgroundDownloadsListRows, GroupsInMapOrderAndFollowsTheFlags) {
    const ModelManifest model = fixtureModel({10, 20});
    QMap<QString, TaskRecord> records;
    // Keyed by task id as the downloader's map is, so a second record with the same id would
    // replace the first. The tests below rely on each id being different.
    const auto put = [&records](const TaskRecord& r) { records.insert(r.task.taskId, r); };
    put(recordOf(recitationTask(kNine, 3), TaskStatus::running, 0.1));
    put(recordOf(recitationTask(kSeven, 5), TaskStatus::running, 0.1));
    put(recordOf(recitationTask(kNine, 4), TaskStatus::running, 0.1));
    put(recordOf(DownloadsHarness::modelTask(model, 0), TaskStatus::running, 0.3));
    // Neither the id nor the metadata of this task gives a numeric reciter: "r" holds a word. Its
    // own id keeps it a separate entry in the map, and it must not add a third reciter group
    // below.
    DownloadTask unreadable = recitationTask(kSeven, 6);
    unreadable.taskId = u"rec-x"_s;
    unreadable.metaData = u"{\"r\": \"seven\"}"_s;
    put(recordOf(unreadable, TaskStatus::running, 0.1));

    const RunningRows all = runningRowsOf(records, true, true, model);
    ASSERT_TRUE(all.model);
    EXPECT_EQ(all.modelRecords.size(), 1);
    // Map order is task-id order: "rec-7-5" before "rec-9-3".
    ASSERT_EQ(all.reciters.size(), 2);
    // Reciter 9 was put in first, yet 7 leads, because the order comes from the sorted map and not
    // from insertion.
    EXPECT_EQ(all.reciters[0].first, 7);
    EXPECT_EQ(all.reciters[1].first, 9);
    // Surahs 3 and 4 of reciter 9 went in with a record of reciter 7 between them and still end up
    // in one group.
    EXPECT_EQ(all.reciters[1].second.size(), 2);

    const RunningRows modelOnly = runningRowsOf(records, true, false, model);
    EXPECT_TRUE(modelOnly.model);
    EXPECT_TRUE(modelOnly.reciters.isEmpty());
    // Without a manifest there is no model row even though a model record is present and the flag
    // asks for it. The next check is the reverse: manifest present, flag off.
    EXPECT_FALSE(runningRowsOf(records, true, true, std::nullopt).model);
    EXPECT_FALSE(runningRowsOf(records, false, true, model).model);
}

// Rows are identified by object name, in display order, so one comparison checks both which rows
// exist and how they are sorted.
QStringList keysOf(const BackgroundDownloadsList& list) {
    QStringList keys;
    for (const DownloadRow* row : list.rows()) keys << row->objectName();
    return keys;
}

TEST(BackgroundDownloadsListScreen, FollowsTheRecordsAndTheFiles) {
    DownloadsHarness h;
    const ModelManifest model = fixtureModel({30'000'000, 20'000'000});
    for (const bool arabic : {false, true}) {
        for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::black}) {
            auto* list = new BackgroundDownloadsList(*h.container, true, true);
            auto window = test::screenWindow(list, {.arabic = arabic, .mode = mode, .size = {640, 420}});
            // The harness outlives the loop, so the first round alone starts empty and fills it.
            // The other three rounds build a list over records that already exist. Together they
            // cover a list that gains rows while it is shown and one that finds them when it is
            // made.
            if (!arabic && mode == ThemeModeId::light) {
                EXPECT_TRUE(list->rows().isEmpty());
                EXPECT_FALSE(list->isVisible());  // no rows, no space
                h.progress(DownloadsHarness::modelTask(model, 1), 0.5);
                h.progress(h.recitationTask(kSeven, 1), 0.5);
                h.progress(h.recitationTask(kSeven, 2), 0.5);
                h.status(h.recitationTask(kNine, 1), TaskStatus::failed);
                h.storeSurahs(kSeven.id, 57);
            }
            test::settleIndex();
            EXPECT_TRUE(list->isVisible());
            EXPECT_EQ(keysOf(*list),
                      QStringList({u"downloads-tasmee-model"_s, u"downloads-reciter-7"_s, u"downloads-reciter-9"_s}));
            const QList<DownloadRow*> rows = list->rows();
            EXPECT_EQ(rows[0]->title(), arabic ? u"نموذج التسميع"_s : u"Tasmee model"_s);
            // An absent fraction becomes -1 and fails the comparison, where dereferencing an empty
            // optional would be undefined. The 0.8 comes from a 30 MB file with no record, counted
            // whole, plus half of 20 MB.
            EXPECT_NEAR(rows[0]->fraction().value_or(-1), 0.8, 1e-9);
            EXPECT_NEAR(rows[1]->fraction().value_or(-1), 58.0 / 114.0, 1e-9);
            EXPECT_EQ(rows[1]->subtitle(), arabic ? u"محملة على الجهاز: ٥٧ / ١١٤"_s : u"On this device: 57 / 114"_s);
            EXPECT_EQ(rows[2]->subtitle(), arabic ? u"تعذّر التحميل: تعذّر إكمال التنزيل. يُرجى المحاولة مرة أخرى."_s
                                                  : u"Download failed: The download could not be completed. Please "
                                                    u"try again."_s);
            // A row's first icon button is its state action, retry for this failed download, and
            // its last is Cancel. The steps after the loop use that order.
            EXPECT_EQ(rows[2]->findChildren<KitIconButton*>().first()->accessibleName(),
                      arabic ? u"إعادة المحاولة"_s : u"Try again"_s);
            // Language and theme are part of the name, so the four rounds keep four separate
            // pictures.
            test::keepPicture(*window,
                              u"background-downloads-list-%1-%2"_s.arg(arabic ? u"ar"_s : u"en"_s, toName(mode)));
        }
    }

    // Cancel goes to the recitation downloads; the row leaves with its records.
    auto* list = new BackgroundDownloadsList(*h.container, true, true);
    auto window = test::screenWindow(list);
    // The third row belongs to reciter 9, whose one record is the failed one. Cancelling it leaves
    // that reciter without records, so the row has nothing to stand for.
    KitIconButton* cancel = list->rows()[2]->findChildren<KitIconButton*>().last();
    EXPECT_EQ(cancel->accessibleName(), u"Cancel"_s);
    cancel->click();
    test::settleIndex();
    EXPECT_EQ(keysOf(*list), QStringList({u"downloads-tasmee-model"_s, u"downloads-reciter-7"_s}));

    // The recitations section's list shows no model; the model item's list no reciters.
    BackgroundDownloadsList recitationsOnly(*h.container, false, true);
    // The rows can be read straight after construction, with no window and no settling in between.
    EXPECT_EQ(keysOf(recitationsOnly), QStringList({u"downloads-reciter-7"_s}));
    BackgroundDownloadsList modelOnly(*h.container, true, false);
    EXPECT_EQ(keysOf(modelOnly), QStringList({u"downloads-tasmee-model"_s}));
}

}  // namespace
}  // namespace norvex

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(BackgroundDownloadsListScreen, AReciterAllPausedOffersResumeAndOneRunningOffersPause) {
    testing::TestDownloads h;
    const ReciterRow seven = testing::fixtureReciter(7, u"القارئ السابع"_s, u"Reciter Seven"_s);
    const DownloadTask first = h.recitationTask(seven, 1);
    const DownloadTask second = h.recitationTask(seven, 2);
    // Progress is reported before the pause so that each paused record has a figure to keep: 0.4 +
    // 0.2 = 0.6 of one file, out of 114.
    h.progress(first, 0.4);
    h.status(first, TaskStatus::paused);
    h.progress(second, 0.2);
    h.status(second, TaskStatus::paused);
    auto* list = new BackgroundDownloadsList(*h.container, false, true);
    auto window = test::screenWindow(list);
    // Looks the button up at each call, so the second check sees the row as it is after the update
    // and not an earlier button.
    const auto stateAction = [&] { return list->rows().first()->findChildren<KitIconButton*>().first()->toolTip(); };
    ASSERT_EQ(list->rows().size(), 1);
    EXPECT_EQ(stateAction(), u"Resume download"_s);
    // Paused records count towards the bar.
    EXPECT_NEAR(list->rows().first()->fraction().value_or(-1), 0.6 / 114, 1e-9);
    // A progress report for a paused task makes it count as running again. The first task is still
    // paused, and one running task is enough for the row to offer Pause.
    h.progress(second, 0.3);
    test::settleIndex();
    EXPECT_EQ(stateAction(), u"Pause"_s);
}

}  // namespace
}  // namespace norvex
