/*
 * Tests the foreground model download, which fetches the files itself and needs no task list.
 * Bytes collect in a ".part" file beside the target, which is resumed by a Range request, checked
 * against the manifest and renamed when it is right; the model is committed after its files. The
 * tests prepare part files or make the local server misbehave, then compare the requests made, the
 * failure text and what is left on disk. The last ones cover the manifest, a full disk, a missing
 * network and the backend that uses this download when it has no background one.
 */
#include "features/tasmee/data/model_downloader.h"

#include "features/tasmee/services/tasmee_backend.h"

#include "features/tasmee/model_mirror.h"
#include "support/await_future.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::failureOf;
using testing::GeneratedModel;
using testing::ModelMirror;
using testing::readFileBytes;
using testing::writeFileBytes;

const QString kManifestPath = "/mirror/recitation-models/nvidia-ar-fastconformer-ctc/manifest.json";

class ModelDownloaderTest : public ::testing::Test {
protected:
    // Starts a run with a new downloader over the same store, so a second call resumes from what
    // is on disk and not from memory. The downloader is kept in a member because the work goes on
    // after this returns. Progress is appended across calls.
    QFuture<InstalledModel> download(const ModelManifest& manifest, std::shared_ptr<ModelDownloadCancel> cancel = {}) {
        downloader = std::make_unique<ModelDownloader>(store, mirror.client());
        if (!cancel) cancel = std::make_shared<ModelDownloadCancel>();
        return downloader->download(manifest, cancel, [this](const ModelDownloadProgress& p) { progress.append(p); });
    }
    QString folder() const { return store.modelDir(model.manifest); }
    QString target(qsizetype index) const { return QDir(folder()).filePath(model.manifest.files[index].name); }
    QString part(qsizetype index) const { return target(index) + ".part"; }
    // Installed means three things at once: each target has the right bytes, no part file is left,
    // and the store knows the model as committed. Files alone would not be enough.
    void expectInstalled() const {
        for (qsizetype i = 0; i < model.contents.size(); ++i) {
            EXPECT_EQ(readFileBytes(target(i)), model.contents[i]) << i;
            EXPECT_FALSE(QFileInfo::exists(part(i))) << i;
        }
        EXPECT_TRUE(awaitFuture(store.installedFor(model.manifest)));
    }

    QTemporaryDir dir;
    ModelStore store = ModelStore::inSupportDir(dir.path());
    ModelMirror mirror;
    // The sizes add up to 8700 bytes, the total in the progress checks. Part 0, with its 3000
    // bytes, is the one that the cancel test interrupts.
    GeneratedModel model = GeneratedModel::make(recitationModelId, "1.0", {3000, 5000, 700});
    std::unique_ptr<ModelDownloader> downloader;
    QList<ModelDownloadProgress> progress;
};

TEST_F(ModelDownloaderTest, DownloadsVerifiesAndCommitsEveryFileWithProgressOfTheWholeModel) {
    mirror.serve(model);
    const InstalledModel installed = awaitFuture(download(model.manifest));
    EXPECT_EQ(installed, (InstalledModel{model.manifest, folder()}));
    expectInstalled();
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), (ModelDownloadProgress{8700, 8700}));
    // Each file adds to what came before it, so the count must not fall back when the next file
    // begins.
    for (qsizetype i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i].received, progress[i - 1].received);

    // Installed now: no request at all.
    mirror.primary.resetRequests();
    EXPECT_EQ(awaitFuture(download(model.manifest)), installed);
    EXPECT_EQ(mirror.primary.totalRequestCount(), 0);
}

TEST_F(ModelDownloaderTest, PartFilesAreMovedResumedOrRefetchedByTheirLength) {
    mirror.serve(model);
    writeFileBytes(part(0), model.contents[0]);                   // complete: moved, no request
    writeFileBytes(part(1), model.contents[1].left(1200));        // partial: resumed
    writeFileBytes(part(2), model.contents[2] + "one too many");  // larger: fetched from zero
    awaitFuture(download(model.manifest));
    expectInstalled();
    EXPECT_EQ(mirror.primary.requestCount(model.pathOf(0)), 0);
    // With 1200 of 5000 bytes held, offsets 0 to 1199 are present, so the request starts at 1200.
    EXPECT_EQ(mirror.primary.lastRequest(model.pathOf(1)).header("range"), "bytes=1200-");
    EXPECT_EQ(mirror.primary.requestCount(model.pathOf(2)), 1);
    // The oversized part holds 700 + 12 bytes. No range could continue it, so the file is asked
    // for whole.
    EXPECT_FALSE(mirror.primary.lastRequest(model.pathOf(2)).hasHeader("range"));
}

TEST_F(ModelDownloaderTest, AServerThatIgnoresTheRangeStartsTheFileOver) {
    mirror.serve(model);
    // The server sends the whole file although a range was asked for. Appending it to the 1000
    // bytes held would give 4000 bytes instead of 3000 and fail the checksum.
    mirror.primary.setIgnoreRange(model.pathOf(0), true);
    writeFileBytes(part(0), QByteArray(1000, 'x'));  // not the file's beginning: truncated away
    awaitFuture(download(model.manifest));
    expectInstalled();
}

TEST_F(ModelDownloaderTest, RefusedOrMisplacedResumesRestartOnceThenFail) {
    struct Case {
        const char* what;
        std::function<void(testing::HttpTestServer&, const QString&)> misbehave;
        // Bytes of the file already in its part before the run. With 0 no part is written, and so
        // the first request carries no Range.
        qint64 held;
        QString failure;  // empty: the file arrives whole on the second request
        int requests;
    };
    // Refuses a single request; the next one is answered normally, which is what lets a restart
    // succeed.
    const auto refuse = [](int status) {
        return [status](testing::HttpTestServer& s, const QString& p) { s.failNext(p, status); };
    };
    // A resume that goes wrong is given up once: the part is dropped and the file requested again
    // without a Range, hence 2 requests. A first request without a Range has nothing to drop, so
    // it fails after 1. With 100 bytes held and a shift of 7, the answer begins at 107 and would
    // leave a gap, so it counts as misplaced.
    const std::vector<Case> cases = {
        {"416 to a resume", refuse(416), 100, {}, 2},
        {"416 without a Range", refuse(416), 0, "HTTP 416 for part0.bin", 1},
        {"404", refuse(404), 0, "HTTP 404 for part0.bin", 1},
        {"206 at another offset",
         [](testing::HttpTestServer& s, const QString& p) { s.setRangeOffsetShift(p, 7); },
         100,
         {},
         2},
        {"206 at another offset twice",
         [](testing::HttpTestServer& s, const QString& p) {
             // Every request gets this answer, the restarted one too, so the second try fails as
             // well and no third follows.
             s.setResponder(p, [](const testing::ReceivedRequest&) {
                 return testing::CannedResponse{
                     206, "xx", "application/octet-stream", {{"Content-Range", "bytes 5-6/9"}}};
             });
         },
         100, "Could not fetch part0.bin", 2},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // A version of its own, 9.0 to 9.4, makes each case a model that no earlier case has
        // installed.
        model = GeneratedModel::make(recitationModelId, QString("9.%1").arg(i), {400});
        mirror.serve(model);
        c.misbehave(mirror.primary, model.pathOf(0));
        if (c.held > 0) writeFileBytes(part(0), model.contents[0].left(c.held));
        EXPECT_EQ(failureOf(download(model.manifest)), c.failure) << c.what;
        EXPECT_EQ(mirror.primary.requestCount(model.pathOf(0)), c.requests) << c.what;
        if (c.failure.isEmpty()) {
            EXPECT_FALSE(mirror.primary.lastRequest(model.pathOf(0)).hasHeader("range")) << c.what;
            EXPECT_EQ(readFileBytes(target(0)), model.contents[0]) << c.what;
        }
    }
}

TEST_F(ModelDownloaderTest, AWrongBodyFailsTheChecksumAndLeavesNoPart) {
    for (const int extra : {1, -1}) {
        // Gives versions 8.2 and 8.0, so each round starts with a model that has no files yet.
        model = GeneratedModel::make(recitationModelId, QString("8.%1").arg(extra + 1), {2000});
        const QByteArray& bytes = model.contents[0];
        // The body is 2001 or 1999 bytes instead of 2000. Both lengths end in the same checksum
        // failure, and the part is removed so that a later run does not resume from wrong bytes.
        mirror.primary.setFile(model.pathOf(0), extra > 0 ? bytes + "!" : bytes.left(bytes.size() - 1));
        EXPECT_EQ(failureOf(download(model.manifest)), "Downloaded file does not match its checksum: part0.bin")
            << extra;
        EXPECT_FALSE(QFileInfo::exists(part(0))) << extra;
        EXPECT_FALSE(QFileInfo::exists(target(0))) << extra;
    }
    // The server still holds the short body of the last round, so the same failure comes again,
    // caught here by its type to compare its full text.
    try {
        awaitFuture(download(model.manifest));
    } catch (const ModelChecksumMismatch& e) {
        EXPECT_EQ(e.toString(), "ModelDownloadException: Downloaded file does not match its checksum: part0.bin");
    }
}

TEST_F(ModelDownloaderTest, ACancelKeepsThePartAndTheNextRunResumesIt) {
    mirror.serve(model);
    mirror.primary.setChunking(500, 20);
    auto cancel = std::make_shared<ModelDownloadCancel>();
    int calls = 0;
    cancel->addListener([&calls] { ++calls; });
    // Built here and not through the helper, whose progress callback only records; this test has
    // to cancel from inside the callback.
    downloader = std::make_unique<ModelDownloader>(store, mirror.client());
    const QFuture<InstalledModel> run = downloader->download(model.manifest, cancel, [&](const ModelDownloadProgress&) {
        cancel->cancel();
        cancel->cancel();  // a second cancel calls nobody again
    });
    EXPECT_EQ(failureOf(run), "Download cancelled");
    EXPECT_EQ(calls, 1);
    const qint64 held = QFileInfo(part(0)).size();
    // The cancel has to fall inside the first file: some bytes written, but fewer than its 3000.
    // Otherwise the next run would have nothing to resume.
    ASSERT_GT(held, 0);
    ASSERT_LT(held, 3000);

    mirror.primary.setChunking(64 * 1024, 0);
    awaitFuture(download(model.manifest));
    // The range starts at the length found on disk; with 500 bytes held it would read
    // "bytes=500-".
    EXPECT_EQ(mirror.primary.requests(model.pathOf(0)).last().header("range"),
              "bytes=" + QByteArray::number(held) + "-");
    expectInstalled();
}

TEST_F(ModelDownloaderTest, TheMirrorAnswersWhenThePrimaryFails) {
    mirror.serve(model, true);
    // Only the second file fails on the primary, and it does so for every request.
    mirror.primary.failNext(model.pathOf(1), 500, -1);
    awaitFuture(download(model.manifest));
    expectInstalled();
    EXPECT_EQ(mirror.mirror.requestCount(model.pathOf(1)), 1);
    // The change of host holds for one file. The first file came from the primary, so the mirror
    // never saw a request for it.
    EXPECT_EQ(mirror.mirror.requestCount(model.pathOf(0)), 0);
}

TEST_F(ModelDownloaderTest, TheManifestIsFetchedCappedAndValidated) {
    const QString url = "https://mirror.norvex.app" + kManifestPath;
    EXPECT_EQ(modelManifestUrl().toString(), url);
    const QByteArray valid = dumpJson(model.manifest.toJson());
    struct Case {
        const char* what;
        int status;
        QByteArray body;
        QString failure;
    };
    // The 404 has a well-formed body, so the status alone must refuse it. The 70,000 blanks come
    // with status 200 and fail for their length, which is why that message names a status of
    // success. An empty failure stands for a manifest that is accepted.
    const std::vector<Case> cases = {
        {"not found", 404, "{}", "HTTP 404 for " + url},
        {"70,000 bytes", 200, QByteArray(70000, ' '), "HTTP 200 for " + url},
        {"an array", 200, "[1]", "The manifest is not a JSON object"},
        {"no files", 200, R"({"id":"a","version":"1","license":"l","files":[]})",
         "Bad manifest: A model manifest needs files"},
        {"valid", 200, valid, {}},
    };
    for (const Case& c : cases) {
        // The case is captured by copy because the responder stays on the server after this pass
        // of the loop.
        mirror.primary.setResponder(kManifestPath, [c](const testing::ReceivedRequest&) {
            return testing::CannedResponse{c.status, c.body, "application/json", {}};
        });
        downloader = std::make_unique<ModelDownloader>(store, mirror.client());
        EXPECT_EQ(failureOf(downloader->fetchManifest()), c.failure) << c.what;
    }
    // The responder of the last case is still in place, so this fetch gets the valid manifest and
    // can compare its content.
    EXPECT_EQ(awaitFuture(downloader->fetchManifest()), model.manifest);
}

// A full disk: the ".part" stands on /dev/full, which refuses every write with ENOSPC (the
// small file waits in the write buffer, so the refusal first shows when it is flushed).
TEST_F(ModelDownloaderTest, AFullDiskFailsAsAFullDisk) {
    mirror.serve(model);
    // The link needs its folder, which the downloader has not made yet at this point.
    ASSERT_TRUE(QDir().mkpath(folder()));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), part(0)));
    try {
        awaitFuture(download(model.manifest));
        ADD_FAILURE() << "installed on a full disk";
    } catch (const ModelDownloadException& e) {
        // The kind is checked apart from the text, since a caller chooses what to show by the
        // kind.
        EXPECT_EQ(e.kind(), DownloadFailureKind::diskFull) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(QStringLiteral(": the disk is full"))) << e.message().toStdString();
    }
    EXPECT_FALSE(awaitFuture(store.installedFor(model.manifest)));
}

TEST_F(ModelDownloaderTest, WithoutANetworkTheTransportFailureIsPassedOn) {
    // No host mapped: the loopback guard refuses the maker's host as an unreachable one.
    downloader = std::make_unique<ModelDownloader>(store);
    try {
        awaitFuture(downloader->fetchManifest());
        ADD_FAILURE() << "fetched without a network";
    } catch (const HttpError& e) {
        // The transport's own error type arrives here, not wrapped in a ModelDownloadException, so
        // callers of fetchManifest() have to expect both.
        EXPECT_EQ(e.kind(), HttpFailureKind::hostNotFound);
    }
}

TEST_F(ModelDownloaderTest, TheBackendWithoutABackgroundDownloadFetchesInTheForegroundAndDropsLegacyModels) {
    mirror.serve(model);
    mirror.primary.setFile(kManifestPath, dumpJson(model.manifest.toJson()));
    writeFileBytes(dir.filePath("recitation_models/tarteel-whisper-base-ar-quran/0.1/model.bin"), "old");
    // The null first member means that there is no background download, so the backend makes a
    // foreground downloader with the client this function supplies.
    const TasmeeBackend backend{nullptr, store.root(), [this] { return mirror.client(); }};
    // The old model's folder is on disk, yet it does not count as an installed model.
    EXPECT_FALSE(awaitFuture(backend.installedModel()));
    EXPECT_FALSE(backend.activeDownload());
    const ModelManifest manifest = awaitFuture(backend.fetchManifest());
    EXPECT_EQ(manifest, model.manifest);
    const InstalledModel installed =
        awaitFuture(backend.download(manifest, std::make_shared<ModelDownloadCancel>(), {}));
    // Asked again, the backend finds the model on disk through the same store root, so the result
    // does not depend on anything kept from the download.
    EXPECT_EQ(awaitFuture(backend.installedModel()), installed);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("recitation_models/tarteel-whisper-base-ar-quran")));
    expectInstalled();
}

}  // namespace
}  // namespace norvex
