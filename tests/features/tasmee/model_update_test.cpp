// The model update check, the automatic update over Wi-Fi and the downloader's Wi-Fi condition,
// over a loopback server, an in-memory preference store and a manual clock.

#include "features/tasmee/services/model_update.h"

#include "core/async/future_utils.h"
#include "core/json/json.h"
#include "core/net/qt_http_client.h"
#include "core/platform/platform_services.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/await_future.h"
#include "support/http_test_server.h"
#include "support/test_files.h"

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::spinUntil;

// Builds the manifests both halves of the tests use. Everything but the version, the files and the
// engine is the same in each, so two manifests differ just in what a test names.
ModelManifest manifestOf(const QString& version, const QList<ModelFileSpec>& files = {},
                         const QString& engine = QStringLiteral("sherpa-onnx-nemo-ctc")) {
    ModelManifest m;
    m.id = recitationModelId;
    m.version = version;
    m.license = QStringLiteral("CC-BY-4.0");
    m.engine = engine;
    m.files = files;
    // An empty list is replaced by one entry, so a manifest from here is never without files. The
    // checker tests rely on it, since they compare versions and download nothing.
    if (m.files.isEmpty())
        m.files = {ModelFileSpec{QStringLiteral("tokens.txt"), QUrl(QStringLiteral("https://mirror.example/t")),
                                 QString(64, QLatin1Char('0')), 1}};
    return m;
}

// The rig's clock stands still at this instant. The tests express age by moving the stored check
// time instead of the clock.
const QDateTime kNow(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

// The defaults describe a usable update: 1.9 installed, 1.10 on the server. The pair also fixes
// how versions compare, because as plain text "1.10" would sort before "1.9" and no update would
// be offered.
struct CheckerRig {
    PreferenceStore prefs;
    ManualClock clock{kNow};
    int fetches = 0;
    std::optional<InstalledModel> installed = InstalledModel{manifestOf("1.9"), QString()};
    std::optional<ModelManifest> remote = manifestOf("1.10");

    // Makes a new checker on each call, so whatever a second call remembers from the first must
    // have gone through `prefs`.
    std::optional<ModelManifest> check() {
        auto checker = ModelUpdateChecker::make(
            prefs, [this] { return readyFuture(installed); },
            [this] {
                ++fetches;
                // An empty `remote` plays the failed request. The count goes up before this, so a
                // failed fetch is counted too.
                return remote ? readyFuture(*remote) : failedFuture<ModelManifest>(StateError("offline"));
            },
            clock);
        return awaitFuture(checker->check());
    }
    // Writes the two keys a fetch leaves behind. A negative `agoMs` puts the check in the future:
    // with -1 hour the stored time is 13:00 while the clock says 12:00.
    void cache(const ModelManifest& m, qint64 agoMs) {
        (void)prefs.setString(tasmee_model_keys::latest, QString::fromUtf8(dumpJson(m.toJson(), false)));
        (void)prefs.setInt(tasmee_model_keys::checkedAt, kNow.toMSecsSinceEpoch() - agoMs);
    }
};

TEST(ModelUpdateCheck, FetchesOnceADayAndOffersOnlyANewerUsableVersion) {
    constexpr qint64 hour = 3600 * 1000;
    struct Case {
        const char* name;
        std::function<void(CheckerRig&)> arrange;
        int fetches;
        std::optional<QString> offered;
    };
    // The cached manifest says 2.0 and the server says 1.10, so the offered version shows which of
    // the two was used, and the fetch count shows whether a request was made for it.
    const QList<Case> cases{
        {"23 hours: the cached one, no request", [](CheckerRig& t) { t.cache(manifestOf("2.0"), 23 * hour); }, 0,
         "2.0"},
        {"24 hours: fetched first", [](CheckerRig& t) { t.cache(manifestOf("2.0"), 24 * hour); }, 1, "1.10"},
        {"the clock set back", [](CheckerRig& t) { t.cache(manifestOf("2.0"), -hour); }, 1, "1.10"},
        {"a check time of another type",
         [](CheckerRig& t) {
             // A cache one hour old would be used as it is, so the fetch expected here can come
             // only from the check time being text instead of a number.
             t.cache(manifestOf("2.0"), hour);
             (void)t.prefs.setString(tasmee_model_keys::checkedAt, "yesterday");
         },
         1, "1.10"},
        {"a cached manifest that no longer reads",
         [](CheckerRig& t) {
             // The check time stays fresh, so the expected result is no offer and no request, even
             // though the stored manifest is of no use.
             t.cache(manifestOf("2.0"), hour);
             (void)t.prefs.setString(tasmee_model_keys::latest, R"({"id":"x"})");
         },
         0, std::nullopt},
        {"a failed fetch keeps the cache",
         [](CheckerRig& t) {
             // At 25 hours a fetch is due. It fails, and the stored 2.0 is offered instead of the
             // failure reaching the caller.
             t.cache(manifestOf("2.0"), 25 * hour);
             t.remote.reset();
         },
         1, "2.0"},
        {"the same version", [](CheckerRig& t) { t.remote = manifestOf("1.9"); }, 1, std::nullopt},
        {"another engine", [](CheckerRig& t) { t.remote = manifestOf("3.0", {}, "sherpa-onnx-paraformer"); }, 1,
         std::nullopt},
        {"nothing installed", [](CheckerRig& t) { t.installed.reset(); }, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        CheckerRig t;
        c.arrange(t);
        const std::optional<ModelManifest> offered = t.check();
        EXPECT_EQ(t.fetches, c.fetches) << c.name;
        EXPECT_EQ(offered ? std::optional(offered->version) : std::nullopt, c.offered) << c.name;
    }
}

TEST(ModelUpdateCheck, AFetchStoresTheManifestAndItsTime) {
    CheckerRig t;
    ASSERT_EQ(t.check()->version, "1.10");
    EXPECT_EQ(t.prefs.getInt(tasmee_model_keys::checkedAt), kNow.toMSecsSinceEpoch());
    // The clock has not moved, so this answer comes from the stored manifest and the count below
    // stays at one.
    EXPECT_EQ(t.check()->version, "1.10");
    EXPECT_EQ(t.fetches, 1);
}

// A network whose medium the test sets.
struct FakeConnectivity final : Connectivity {
    // Setting these fields notifies nobody. A test that changes the medium during a transfer has
    // to emit `changed` itself.
    Medium now = Medium::cellular;
    bool meter = false;
    State state() const override { return State::online; }
    Medium medium() const override { return now; }
    bool metered() const override { return meter; }
};

TEST(ConnectivityTest, WiFiOnlyTransfersNeedWiFiOrEthernetUnmetered) {
    using M = Connectivity::Medium;
    // The columns are medium, metered and allowed. An unknown medium counts as allowed, and a
    // metered link is refused even on Wi-Fi. The rule comes from the base class, as the fake does
    // not override it.
    const std::tuple<M, bool, bool> cases[] = {{M::wifi, false, true},       {M::ethernet, false, true},
                                               {M::unknown, false, true},    {M::cellular, false, false},
                                               {M::bluetooth, false, false}, {M::wifi, true, false}};
    for (const auto& [medium, metered, allows] : cases) {
        FakeConnectivity net;
        net.now = medium;
        net.meter = metered;
        EXPECT_EQ(net.allowsWiFiOnly(), allows) << int(medium) << metered;
    }
}

struct AutoUpdateTest : ::testing::Test {
    QTemporaryDir dir;
    testing::HttpTestServer server;
    QtHttpClient client;
    std::shared_ptr<FileDownloader> downloader;
    PreferenceStore prefs;
    FakeConnectivity net;
    // Reads the path of `dir`, so `dir` has to stay declared above it.
    ModelStore store{QDir(dir.path()).filePath("recitation_models")};
    QByteArray body = QByteArray("tokens of the newer model\n").repeated(40);
    std::optional<ModelManifest> available;
    bool autoOn = true;
    int asked = 0;
    int installs = 0;
    std::unique_ptr<ModelAutoUpdater> updater;

    void SetUp() override {
        // The fake starts on cellular, where the downloader would hold the tasks back.
        net.now = Connectivity::Medium::wifi;
        DownloaderOptions options;
        options.retryDelayMs = 10;
        downloader = std::make_shared<FileDownloader>(client, dir.path(), dir.filePath("tasks.json"),
                                                      SystemClock::instance(), options);
        // The condition is a callback that reads `net` when asked, and the signal connected below
        // tells the downloader when to look again. Both are in place before `start()`.
        downloader->setWiFiAllowed([this] { return net.allowsWiFiOnly(); });
        QObject::connect(&net, &Connectivity::changed, downloader.get(), &FileDownloader::networkChanged);
        downloader->start();
        server.setFile("/m/tokens.txt", body);
        available = newer();
        ModelAutoUpdater::Services services;
        services.openStore = [this] { return store; };
        services.availableUpdate = [this] {
            ++asked;
            return readyFuture(available);
        };
        services.autoUpdateOn = [this] { return autoOn; };
        services.afterInstall = [this] { ++installs; };
        updater = std::make_unique<ModelAutoUpdater>(prefs, BackgroundWifiFetcher(downloader), services);
    }
    // Without an argument the digest is that of `body`, so the download verifies. A test passes
    // another digest to make the same bytes fail.
    ModelManifest newer(const QByteArray& sha = {}) const {
        const QString digest =
            sha.isEmpty() ? QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex())
                          : QString::fromLatin1(sha);
        return manifestOf("2.0", {ModelFileSpec{"tokens.txt", server.url("/m/tokens.txt"), digest, body.size()}});
    }
    QString versionDir() const { return store.modelDir(newer()); }
    // The files alone do not make an installed model. The tests take `installed.json` beside them
    // as the sign of the commit.
    bool committed() const { return QFile::exists(versionDir() + "/installed.json"); }
};

TEST_F(AutoUpdateTest, OffFetchesNothing) {
    autoOn = false;
    EXPECT_EQ(awaitFuture(updater->run()), std::nullopt);
    // The switch is read before the update is looked up, so not even the check runs.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(server.totalRequestCount(), 0);
}

TEST_F(AutoUpdateTest, StagedFilesWaitForTheLastHolderAndTheNoticeIsGivenOnce) {
    // Two session screens open while the files arrive.
    QFuture<std::optional<QString>> run = updater->run();
    // Both holds are taken before `awaitFuture` lets the run finish, so the run finds the model in
    // use when its files are ready.
    updater->hold();
    updater->hold();
    // The run ends without a version because nothing was installed. The files already have their
    // final names, but the update stays pending.
    EXPECT_EQ(awaitFuture(run), std::nullopt);
    ASSERT_TRUE(updater->pending());
    EXPECT_TRUE(QFile::exists(versionDir() + "/tokens.txt"));
    EXPECT_FALSE(committed());
    // Holds are counted: after two of them the first release leaves one holder, and the commit
    // comes with the second.
    awaitFuture(updater->release());
    EXPECT_FALSE(committed());
    awaitFuture(updater->release());
    EXPECT_TRUE(committed());
    EXPECT_EQ(installs, 1);
    EXPECT_EQ(updater->takeNotice(), "2.0");
    EXPECT_EQ(updater->takeNotice(), std::nullopt);
    EXPECT_EQ(downloader->record(ModelAutoUpdater::taskIdOf(newer(), newer().files[0]))->task.group, "tasmee-model");
}

TEST_F(AutoUpdateTest, ACompleteWifiFileFromAnEarlierRunIsMovedWithoutATask) {
    QDir().mkpath(versionDir());
    // The `.wifi` suffix is the staging name. A file there whose digest matches is taken as
    // finished and renamed, so neither a request nor a task record appears.
    testing::writeFileBytes(versionDir() + "/tokens.txt.wifi", body);
    EXPECT_EQ(awaitFuture(updater->run()), "2.0");
    EXPECT_EQ(server.totalRequestCount(), 0);
    EXPECT_TRUE(downloader->allRecords().isEmpty());
    EXPECT_EQ(testing::readFileBytes(versionDir() + "/tokens.txt"), body);
    EXPECT_FALSE(QFile::exists(versionDir() + "/tokens.txt.wifi"));
    EXPECT_TRUE(committed());
}

TEST_F(AutoUpdateTest, AWrongDigestLeavesNoStagingFileAndNoCommit) {
    // Has the length of a SHA-256 digest in hex but does not match `body`, so the transfer
    // succeeds and the verification fails. The single request below shows that a mismatch is not
    // retried within the run.
    available = newer(QByteArray(64, 'a'));
    EXPECT_EQ(awaitFuture(updater->run()), std::nullopt);
    EXPECT_EQ(server.requestCount("/m/tokens.txt"), 1);
    EXPECT_FALSE(QFile::exists(versionDir() + "/tokens.txt.wifi"));
    EXPECT_FALSE(QFile::exists(versionDir() + "/tokens.txt"));
    EXPECT_FALSE(committed());
    EXPECT_FALSE(updater->running());
}

TEST_F(AutoUpdateTest, ACellularLinkKeepsTheTaskEnqueuedUntilWiFiComes) {
    net.now = Connectivity::Medium::cellular;
    QFuture<std::optional<QString>> run = updater->run();
    const QString id = ModelAutoUpdater::taskIdOf(newer(), newer().files[0]);
    // The task is enqueued some time after `run()` returns, so the record has to be waited for
    // before it is read.
    ASSERT_TRUE(spinUntil([&] { return downloader->record(id).has_value(); }));
    // Much longer than the 10 ms retry delay, which gives a transfer that ignored the condition
    // time to reach the server.
    testing::spinFor(300);
    EXPECT_EQ(downloader->record(id)->status, TaskStatus::enqueued);
    EXPECT_TRUE(downloader->record(id)->task.requiresWiFi);
    EXPECT_EQ(server.totalRequestCount(), 0);
    net.now = Connectivity::Medium::wifi;
    // Reaches `networkChanged` through the connection made in `SetUp`, and the waiting task then
    // runs to its end.
    Q_EMIT net.changed();
    EXPECT_EQ(awaitFuture(run), "2.0");
    EXPECT_EQ(downloader->record(id)->status, TaskStatus::complete);
}

TEST(DownloadTaskJson, TheWiFiConditionIsKeptAndAMissingKeyReadsFalse) {
    DownloadTask task;
    task.taskId = "t";
    task.requiresWiFi = true;
    EXPECT_TRUE(taskFromJson(taskToJson(task), "test").requiresWiFi);
    Json old = taskToJson(task);
    // Stands for a task stored without this key, which must still load, with no Wi-Fi condition.
    old.erase("requiresWiFi");
    EXPECT_FALSE(taskFromJson(old, "test").requiresWiFi);
}

}  // namespace
}  // namespace norvex
