#pragma once

// What start-up needs of the recitation player's services: the audio engine, timing updates
// and word-timing packs (which so far only remember their folders and what they are told), the
// recitation downloads' notification title and warming the current reciter's audio host.

#include "core/providers/provider_container.h"
#include "features/audio/domain/timing_providers.h"

#include <QFuture>
#include <QHash>
#include <QString>

#include <memory>

namespace norvex {

// Makes the audio engine ready: run once the Qt application exists, before any player is made.
void initialiseAudioEngine();

// Newer verse timings downloaded after release. Until the player arrives it answers nothing,
// like the built-in default, and only remembers its folder and what start-up tells it.
class TimingUpdates final : public TimingOverrides {
public:
    explicit TimingUpdates(QString folder) : folder_(std::move(folder)) {}
    const QString& folder() const { return folder_; }
    void setReciterFolders(QHash<qint64, QString> folders) { reciterFolders_ = std::move(folders); }
    void setVersions(QHash<QString, qint64> versions) { versions_ = std::move(versions); }
    const QHash<qint64, QString>& reciterFolders() const { return reciterFolders_; }
    const QHash<QString, qint64>& versions() const { return versions_; }
    QFuture<std::optional<TimingPack>> packFor(qint64, qint64) const override {
        return QtFuture::makeReadyFuture(std::optional<TimingPack>());
    }
    // Fetches newer timing packs when due.
    QFuture<void> check() { return QtFuture::makeReadyFuture(); }

private:
    QString folder_;
    QHash<qint64, QString> reciterFolders_;
    QHash<QString, qint64> versions_;
};

// The word-timing pack files in their folder. Until the player arrives it has no pack and
// fetches none.
class WordTimingPackFiles final : public WordTimingPacks {
public:
    explicit WordTimingPackFiles(QString folder) : folder_(std::move(folder)) {}
    const QString& folder() const { return folder_; }
    // The reciters that have a word-timing pack, in order.
    static QList<qint64> reciterIds() { return {1, 2, 3, 4, 10, 11, 12, 13, 14}; }
    bool publishes(qint64 reciterId) const override { return reciterIds().contains(reciterId); }
    bool has(qint64) const override { return false; }
    QFuture<std::optional<TimingPack>> load(qint64) const override {
        return QtFuture::makeReadyFuture(std::optional<TimingPack>());
    }
    QFuture<bool> ensure(qint64) const override { return QtFuture::makeReadyFuture(false); }

private:
    QString folder_;
};

// The recitation downloads' handler: its notification title, set by start-up.
struct BackgroundRecitations {
    static QString title;
};
inline const Provider<BackgroundRecitations> backgroundRecitationsProvider{
    "backgroundRecitationsProvider", [](Ref&) { return BackgroundRecitations{}; }};

// Races the audio servers of the current reciter's source host (`AudioHosts::warm`), once the
// current reciter is known; does nothing without one. Never fails: errors are logged and
// swallowed, and the program goes on with the default order.
QFuture<void> warmReciterHost(ProviderContainer& container);

}  // namespace norvex
