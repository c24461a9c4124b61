/*
 * Checks how the download of a whole recitation follows one reciter, using a recording service in
 * place of the real downloader and a temporary folder for the audio files. start() queues the
 * surahs and reports running at once; later signals from the service or the file store lead to a
 * fresh reading of records and files in a following turn of the event loop. The tests therefore
 * change records or files, announce it, call turn() and only then look at the state.
 */
#include "features/onboarding/services/full_mushaf_audio.h"

#include "features/audio/data/audio_files.h"
#include "support/await_future.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "recording_recitation_service.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::RecordingRecitationService;

// The folder URL has to end in a slash, because the URL builder in SetUp() appends the file name
// straight to it.
ReciterRow fullMushafReciter(qint64 id) {
    ReciterRow reciter;
    reciter.id = id;
    reciter.nameAr = QStringLiteral("قارئ %1").arg(id);
    reciter.nameEn = QStringLiteral("Reciter %1").arg(id);
    reciter.folderUrl = QStringLiteral("http://127.0.0.1:9/audio/%1/").arg(id);
    return reciter;
}

// Tests that need a service in another mode replace both the service and the download, since a
// download keeps using the service it was built with.
class FullMushafAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // One URL for each surah, with the number unpadded: surah 1 is fetched as 1.mp3, while the
        // files counted on the device are named like 001.mp3.
        download = std::make_unique<FullMushafAudioDownload>(service, files, [](const ReciterRow& r, qint64 surah) {
            return QList<QUrl>{QUrl(r.folderUrl + QStringLiteral("%1.mp3").arg(surah))};
        });
    }

    // Puts files into the reciter's audio folder (names as given).
    void putFiles(qint64 reciterId, const QStringList& names) {
        const QDir folder(files.folderOf(reciterId));
        ASSERT_TRUE(QDir().mkpath(folder.path()));
        for (const QString& name : names) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
    }
    // Several passes, because handling one event can post another, such as a reading that is put
    // off until the signals are over.
    static void turn() {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the download goes before the service handle and
    // the file store it was given, and the folder is removed last.
    QTemporaryDir root;
    AudioFiles files{root.path()};
    std::shared_ptr<RecordingRecitationService> service = std::make_shared<RecordingRecitationService>();
    std::unique_ptr<FullMushafAudioDownload> download;
};

// Enqueued, running, paused and waiting to retry count as live; failed and not found do not. A
// finished failure must not end the search, whether it comes before or after the live task.
TEST_F(FullMushafAudioTest, RunningIsTheFirstLiveTaskOfTheFollowedReciter) {
    struct Case {
        const char* name;
        // Pairs of surah number and status; a surah that is not listed has no record.
        QList<std::pair<qint64, TaskStatus>> records;  // of reciter 7
        bool running;
    };
    const QList<Case> cases{
        {"no record", {}, false},
        {"failed only", {{1, TaskStatus::failed}}, false},
        {"not found only", {{1, TaskStatus::notFound}}, false},
        {"failed, then not found", {{113, TaskStatus::failed}, {114, TaskStatus::notFound}}, false},
        {"failed before a running one", {{1, TaskStatus::failed}, {2, TaskStatus::running}}, true},
        {"not found before the last surah queued", {{1, TaskStatus::notFound}, {114, TaskStatus::enqueued}}, true},
        {"running before a failed one", {{5, TaskStatus::running}, {6, TaskStatus::failed}}, true},
        {"paused", {{40, TaskStatus::paused}}, true},
        {"waiting to retry after failures", {{1, TaskStatus::failed}, {9, TaskStatus::waitingToRetry}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service = std::make_shared<RecordingRecitationService>();
        download = std::make_unique<FullMushafAudioDownload>(service, files,
                                                             [](const ReciterRow&, qint64) { return QList<QUrl>{}; });
        download->start(fullMushafReciter(7), QStringLiteral("Reciter 7 – Murattal"));
        // Another reciter's live task is not this download's.
        service->setRecord(8, 1, TaskStatus::running);
        for (const auto& [surah, status] : c.records) service->setRecord(7, surah, status);
        // Lets the end of the queuing begun by start() be handled first, so that the explicit
        // refresh below is the last reading before the checks.
        turn();
        download->refresh();
        ASSERT_TRUE(download->state());
        EXPECT_EQ(download->state()->reciterId, 7);
        EXPECT_EQ(download->state()->running, c.running);
    }
}

// Of the five names in the folder of reciter 7 only 001.mp3 and 002.mp3 count: the others are a
// partial file, a number above 114 and a text file. The file of reciter 8 lies in another folder.
TEST_F(FullMushafAudioTest, CountsOnlyTheSurahFilesOfTheFollowedReciter) {
    putFiles(7, {QStringLiteral("001.mp3"), QStringLiteral("002.mp3"), QStringLiteral("003.mp3.part"),
                 QStringLiteral("115.mp3"), QStringLiteral("notes.txt")});
    putFiles(8, {QStringLiteral("004.mp3")});
    download->start(fullMushafReciter(7), QStringLiteral("t"));
    ASSERT_TRUE(download->state());
    // Running is already true here although the service holds no record and no event has been
    // handled: start() reports it ahead of the first reading.
    EXPECT_EQ(*download->state(), (FullMushafAudio{.reciterId = 7, .downloadedSurahs = 2, .running = true}));

    // A finished surah: the store tells of it, and the count follows.
    putFiles(7, {QStringLiteral("003.mp3"), QStringLiteral("114.mp3")});
    files.notifyChanged();
    turn();
    // 001, 002, 003 and 114 make four. The partial file of surah 3 still lies beside the finished
    // one and must not add to the count.
    EXPECT_EQ(download->state()->downloadedSurahs, 4);
    EXPECT_FALSE(download->state()->running);  // the recording service holds no task
}

TEST_F(FullMushafAudioTest, ChangesOfOneTurnReadTheFilesAndRecordsOnce) {
    download->start(fullMushafReciter(7), QStringLiteral("t"));
    // Finishes the reading caused by start(), so that the spy and the lookup counter set up below
    // see only the burst.
    turn();
    QSignalSpy changed(download.get(), &FullMushafAudioDownload::changed);
    service->lookups = 0;
    // The downloader reports a burst of task changes, and the store a finished file, at once.
    putFiles(7, {QStringLiteral("001.mp3")});
    // Twenty announcements and two file signals make 22 reasons to read, which have to end in a
    // single reading.
    for (int i = 0; i < 20; ++i) service->announce();
    files.notifyChanged();
    files.notifyChanged();
    EXPECT_EQ(service->lookups, 0);  // nothing is read inside the signals
    turn();
    // With no live record each surah from 1 to 114 is looked up once; a second pass would make it
    // 228.
    EXPECT_EQ(service->lookups, 114);  // one pass over the surahs, no live record found
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(download->state()->downloadedSurahs, 1);

    // The next turn's signal reads again.
    service->setRecord(7, 3, TaskStatus::running);
    // Shows that the merging of signals ends with the turn: a signal that comes after a reading
    // must be able to request another.
    service->announce();
    turn();
    EXPECT_TRUE(download->state()->running);
}

TEST_F(FullMushafAudioTest, ADisposedDownloadIgnoresLateSignalsAndALateEndOfQueuing) {
    // In this mode the queuing stays open until the test finishes it through `pending`, which
    // allows it to end after dispose().
    service->queuing = RecordingRecitationService::Queuing::hangs;
    download->start(fullMushafReciter(7), QStringLiteral("t"));
    const FullMushafAudio before = *download->state();
    download->dispose();
    QSignalSpy changed(download.get(), &FullMushafAudioDownload::changed);
    service->lookups = 0;

    // The new file would raise the count from 0 to 1 if anything were still read, so the unchanged
    // state at the end is a real check.
    putFiles(7, {QStringLiteral("001.mp3")});
    files.notifyChanged();
    service->announce();
    service->pending->finish();
    turn();
    download->refresh();
    download->start(fullMushafReciter(8), QStringLiteral("t"));
    turn();
    EXPECT_EQ(service->lookups, 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(*download->state(), before);
    // The one entry is from the first start(); the start for reciter 8 after dispose() must not
    // reach the service.
    EXPECT_EQ(service->queued.size(), 1);
}

TEST_F(FullMushafAudioTest, QueuingThatEndsAfterTheDownloadIsGoneChangesNothing) {
    service->queuing = RecordingRecitationService::Queuing::hangs;
    download->start(fullMushafReciter(7), QStringLiteral("t"));
    // Here the object itself is destroyed while its queuing is still open. The service lives on
    // through the test's own pointer, so its late end and its signal arrive with no download left
    // to receive them.
    download.reset();
    service->lookups = 0;
    service->pending->finish();
    service->announce();
    turn();
    EXPECT_EQ(service->lookups, 0);
}

TEST_F(FullMushafAudioTest, AFailedQueuingIsSwallowedAndTheStateReadAgain) {
    using Queuing = RecordingRecitationService::Queuing;
    // Covers both ways for queuing to go wrong: one reported by the service and one thrown out of
    // the call itself. Neither may escape from start().
    for (const Queuing queuing : {Queuing::fails, Queuing::throws}) {
        SCOPED_TRACE(int(queuing));
        service = std::make_shared<RecordingRecitationService>();
        service->queuing = queuing;
        download = std::make_unique<FullMushafAudioDownload>(service, files,
                                                             [](const ReciterRow&, qint64) { return QList<QUrl>{}; });
        putFiles(7, {QStringLiteral("001.mp3")});
        EXPECT_NO_THROW(download->start(fullMushafReciter(7), QStringLiteral("t")));
        // The failure is noticed only in a later turn, so even a queuing that threw shows as
        // running until then.
        EXPECT_TRUE(download->state()->running);
        turn();
        // Nothing was queued, so nothing runs; the file on the device still counts.
        EXPECT_EQ(*download->state(), (FullMushafAudio{.reciterId = 7, .downloadedSurahs = 1, .running = false}));
        // A later press tries again.
        service->queuing = Queuing::succeeds;
        download->start(fullMushafReciter(7), QStringLiteral("t"));
        // The service records a call that fails but not one that throws. With the second press
        // that makes 1 + 1 = 2 entries in the first case and 0 + 1 = 1 in the other.
        EXPECT_EQ(service->queued.size(), queuing == Queuing::fails ? 2 : 1);
    }
}

TEST_F(FullMushafAudioTest, ASecondPressForTheRunningReciterQueuesNothingAndAnotherReciterStarts) {
    const ReciterRow a = fullMushafReciter(7);
    const ReciterRow b = fullMushafReciter(8);
    download->start(a, QStringLiteral("Reciter 7 – Murattal"));
    service->setRecord(7, 1, TaskStatus::running);
    turn();
    ASSERT_EQ(service->queued.size(), 1);
    EXPECT_EQ(service->queued[0].title, QStringLiteral("Reciter 7 – Murattal"));
    // One press makes one entry that holds the URLs of the whole recitation, with index 0 for
    // surah 1 and index 113 for surah 114.
    ASSERT_EQ(service->queued[0].urls.size(), 114);
    EXPECT_EQ(service->queued[0].urls[0], QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:9/audio/7/1.mp3"))});
    EXPECT_EQ(service->queued[0].urls[113], QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:9/audio/7/114.mp3"))});

    download->start(a, QStringLiteral("Reciter 7 – Murattal"));
    // The state still says running for this reciter, so the press is dropped before it reaches the
    // service.
    EXPECT_EQ(service->queued.size(), 1);

    // Once A's tasks have all failed, pressing for A queues it again.
    service->setRecord(7, 1, TaskStatus::failed);
    service->announce();
    turn();
    EXPECT_FALSE(download->state()->running);
    download->start(a, QStringLiteral("Reciter 7 – Murattal"));
    EXPECT_EQ(service->queued.size(), 2);
    // Makes reciter 7 live again, so that the start of reciter 8 below shows that a running
    // download blocks only its own reciter.
    service->setRecord(7, 1, TaskStatus::running);

    // B goes ahead while A's tasks run, and becomes the followed reciter.
    download->start(b, QStringLiteral("Reciter 8 – Murattal"));
    ASSERT_EQ(service->queued.size(), 3);
    EXPECT_EQ(service->queued[2].reciterId, 8);
    EXPECT_EQ(service->queued[2].title, QStringLiteral("Reciter 8 – Murattal"));
    turn();
    EXPECT_EQ(download->followedReciter(), 8);
    EXPECT_EQ(download->state()->reciterId, 8);
    EXPECT_FALSE(download->state()->running);  // A's running task is not B's
}

}  // namespace
}  // namespace norvex
