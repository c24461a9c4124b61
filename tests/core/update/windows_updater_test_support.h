/*
 * Gives a test a WindowsUpdater wired to a local server and records what it does. A test publishes
 * files through serveFeed or serveRelease, then calls makeUpdater, whose changed signal adds each
 * new state to a list while the launcher notes installer paths instead of running them. The
 * default TLS configuration belongs to the whole process, so the fixture swaps it for its own
 * lifetime and puts it back afterwards.
 */
#pragma once

// The updater against a loopback HTTPS feed: a TLS test server whose certificate only this
// test's client trusts, a temporary update folder, a manual clock and a launcher that records.

#include "core/async/clock.h"
#include "core/errors/errors.h"
#include "core/json/json.h"
#include "core/net/qt_http_client.h"
#include "core/update/windows_updater.h"
#include "support/http_test_server.h"

#include <QCryptographicHash>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace norvex::testing {

class RecordingLauncher final : public InstallerLauncher {
public:
    // The path is recorded before the throw, so a launch that fails still shows up in launched.
    void launchSilent(const QString& installer) override {
        launched.append(installer);
        if (failure) throw NorvexError(*failure);
    }
    QStringList launched;
    std::optional<QString> failure;
};

inline QString sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

class UpdaterFixture : public ::testing::Test {
protected:
    static inline const QString kFeedPath = QStringLiteral("/win/latest.json");
    static inline const QString kInstallerPath = QStringLiteral("/win/norvex-1.0.4.exe");

    UpdaterFixture() : clock(QDateTime(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc())) {
        // Saved first, because the destructor has to hand back exactly what was there before.
        previousTls_ = QSslConfiguration::defaultConfiguration();
        QSslConfiguration::setDefaultConfiguration(HttpTestServer::trustingTlsConfiguration());
    }
    ~UpdaterFixture() override { QSslConfiguration::setDefaultConfiguration(previousTls_); }

    QString folder() const { return dir.filePath(QStringLiteral("norvex-update")); }
    QString installerUrl(const QString& path = kInstallerPath) const { return server.url(path).toString(); }

    // A feed offering `installer` at `path` (its digest and, unless `withSize` is false, its size).
    Json feedFor(const QByteArray& installer, const QString& path = kInstallerPath, bool withSize = true) const {
        Json feed = Json::object();
        feed["version"] = "1.0.4";
        feed["url"] = installerUrl(path).toStdString();
        // The digest is taken from the bytes passed in, not from what the server holds at the
        // path, so a test can serve other bytes to get a mismatch.
        feed["sha256"] = sha256Hex(installer).toStdString();
        feed["build"] = 70;
        if (withSize) feed["size"] = installer.size();
        return feed;
    }
    void serveFeed(const Json& feed) {
        server.setFile(kFeedPath, dumpJson(feed, false), "application/json; charset=utf-8");
    }
    void serveRelease(const QByteArray& installer) {
        serveFeed(feedFor(installer));
        server.setFile(kInstallerPath, installer);
    }

    std::unique_ptr<WindowsUpdater> makeUpdater(const QString& installed = QStringLiteral("1.0.3+67"),
                                                const QString& feedPath = kFeedPath) {
        WindowsUpdaterSetup setup;
        setup.client = std::make_shared<QtHttpClient>();
        setup.hosts = UpdateHosts{QStringLiteral("127.0.0.1"), QString()};
        setup.feedAddress = server.url(feedPath);
        // Captures the version by value, since the callback outlives this call and its reference
        // parameter.
        setup.packageVersion = [installed] { return splitProductVersion(installed); };
        setup.launcher = launcher;
        setup.folder = folder();
        setup.clock = &clock;
        auto updater = std::make_unique<WindowsUpdater>(std::move(setup));
        // With the updater as context object the connection ends with it. The handler writes into
        // the fixture, and setup.clock points there too, so the updater must not outlive the
        // fixture.
        QObject::connect(updater.get(), &WindowsUpdater::changed, updater.get(),
                         [this, u = updater.get()] { states.append(u->state()); });
        return updater;
    }

    HttpTestServer server{TestTransport::tls};
    QTemporaryDir dir;
    ManualClock clock;
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    QList<UpdateState> states;

private:
    QSslConfiguration previousTls_;
};

}  // namespace norvex::testing
