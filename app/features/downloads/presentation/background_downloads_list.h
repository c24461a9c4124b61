#pragma once

// The downloads that run in the background, as rows: one for the speech model (first) and one
// per reciter, built from the background downloader's task records on every change of the
// record map and of the audio files. The rows hold no state; their actions go to the services
// that own the downloads and are not awaited.

#include "core/downloads/download_task.h"
#include "core/providers/provider_container.h"
#include "features/downloads/presentation/deferred_rebuild.h"
#include "features/tasmee/data/model_manifest.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

class QVBoxLayout;

namespace norvex {

class DownloadRow;

// A record that counts as failed.
bool isFailedRecord(const TaskRecord& record);

enum class RunningAction { pause, resume, retry };

// What the model row shows.
struct ModelRowView {
    qint64 doneBytes = 0;
    qint64 totalBytes = 0;
    std::optional<double> fraction{};
    QString subtitle{};
    RunningAction action = RunningAction::pause;
    bool operator==(const ModelRowView&) const = default;
};

// `records`: the records of group "tasmee-download". A file without a record counts as arrived.
ModelRowView modelRowViewOf(const ModelManifest& manifest, const QList<TaskRecord>& records, bool arabic);

// What a reciter's running row shows.
struct ReciterRunView {
    QString title{};
    QString subtitle{};
    std::optional<double> fraction{};
    RunningAction action = RunningAction::pause;
    bool operator==(const ReciterRunView&) const = default;
};

// `records`: the reciter's recitation records in map order; `onDevice`: its surahs on the
// device; `paused`: what the recitation downloads say of the reciter.
ReciterRunView reciterRunViewOf(const QList<TaskRecord>& records, int onDevice, bool paused, bool arabic);

// The rows of the list, in order.
struct RunningRows {
    std::optional<ModelManifest> model{};
    QList<TaskRecord> modelRecords{};
    QList<std::pair<qint64, QList<TaskRecord>>> reciters{};  // by first record, records in map order
};

RunningRows runningRowsOf(const QMap<QString, TaskRecord>& records, bool showModel, bool showRecitations,
                          const std::optional<ModelManifest>& activeModel);

class BackgroundDownloadsList : public QWidget {
    Q_OBJECT
public:
    BackgroundDownloadsList(ProviderContainer& container, bool showModel, bool showRecitations,
                            QWidget* parent = nullptr);

    bool showModel() const { return showModel_; }
    bool showRecitations() const { return showRecitations_; }
    // The rows in order (their keys are "downloads-tasmee-model" and "downloads-reciter-<id>").
    QList<DownloadRow*> rows() const;
    // Rebuilds now instead of after the current event.
    void rebuild() { rebuilds_.run(); }

protected:
    void changeEvent(QEvent* e) override;

private:
    void build();

    ProviderContainer& container_;
    bool showModel_;
    bool showRecitations_;
    QVBoxLayout* column_ = nullptr;
    QList<DownloadRow*> rows_;
    Subscription records_;
    Subscription files_;
    DeferredRebuild rebuilds_{this, [this] { build(); }};
};

}  // namespace norvex
