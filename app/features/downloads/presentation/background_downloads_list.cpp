/*
 * Turns the downloader's task records into the rows of the running downloads and keeps those rows
 * in step with them. A change of the records, the audio files or the language requests a rebuild;
 * build() then groups the records with runningRowsOf, computes texts, fraction and action with
 * modelRowViewOf and reciterRunViewOf, and matches the resulting specs to the existing widgets by
 * key. The three view functions touch no widget and no provider, so their results depend on their
 * arguments alone. Button presses go straight to the download services.
 */
#include "features/downloads/presentation/background_downloads_list.h"

#include "core/downloads/background_downloads.h"
#include "core/downloads/download_actions.h"
#include "core/downloads/download_failure_texts.h"
#include "core/quran/verse_key.h"
#include "core/ui/kit/download_texts.h"
#include "core/ui/number_formatter.h"
#include "features/audio/data/audio_providers.h"
#include "features/audio/services/background_recitations.h"
#include "features/downloads/presentation/download_row.h"
#include "features/downloads/presentation/downloads_texts.h"
#include "features/tasmee/services/model_download.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

// A record's progress as a share of its file: negative status codes count as nothing.
double clampedProgress(const TaskRecord& record) {
    // NaN is tested first because std::clamp would hand it back unchanged, and it would then spoil
    // every sum it enters. A progress of -1 gives 0 and 1.2 gives 1.
    return std::isnan(record.progress) ? 0.0 : std::clamp(record.progress, 0.0, 1.0);
}

// Failure wins over pause: a row with one failed record offers retry even when the rest is paused.
RunningAction actionOf(bool failed, bool paused) {
    return failed ? RunningAction::retry : paused ? RunningAction::resume : RunningAction::pause;
}

// The state action of a running row, then its cancel action.
QList<QWidget*> runningControls(RunningAction action, const AppLocalizations& l10n, std::function<void()> pause,
                                std::function<void()> resume, std::function<void()> retry,
                                std::function<void()> cancel) {
    // Only the callback that fits the action is moved into a button; the other two are dropped
    // with the call.
    QWidget* first = nullptr;
    switch (action) {
        case RunningAction::retry:
            first = downloadActionButton(QStringLiteral("refresh"), l10n.pick(download_texts::retry), std::move(retry));
            break;
        case RunningAction::resume:
            first = downloadActionButton(QStringLiteral("play_arrow"), l10n.pick(download_texts::resume),
                                         std::move(resume));
            break;
        case RunningAction::pause:
            first = downloadActionButton(QStringLiteral("pause"), l10n.pick(download_texts::pause), std::move(pause));
            break;
    }
    return {first,
            downloadActionButton(QStringLiteral("close"), l10n.pick(downloads_texts::cancel), std::move(cancel))};
}

}  // namespace

bool isFailedRecord(const TaskRecord& record) {
    return record.status == TaskStatus::failed || record.status == TaskStatus::notFound;
}

namespace {

// The subtitle of a row whose records hold a failure: the first failed record's reason.
QString failedRecordsText(const QList<TaskRecord>& records, bool arabic) {
    // The order of the records decides which reason is shown when several failed. Without a
    // failure the text is empty, but both callers ask only after finding one.
    const auto failed = std::find_if(records.begin(), records.end(), isFailedRecord);
    if (failed == records.end()) return QString();
    return downloadFailedText(downloadFailureText(downloadFailureKindOf(failed->status, failed->failure)), arabic);
}

}  // namespace

// Weights each file by its size, so a large file moves the bar more than a small one. With files
// of 30 and 10 bytes, no record for the first and progress 0.5 for the second, done is 30 + 5 =
// 35; against a total of 40 the fraction is 0.875.
ModelRowView modelRowViewOf(const ModelManifest& manifest, const QList<TaskRecord>& records, bool arabic) {
    ModelRowView v;
    double done = 0;
    for (const ModelFileSpec& file : manifest.files) {
        const QString id = BackgroundModelDownload::taskIdOf(manifest, file);
        const auto record =
            std::find_if(records.begin(), records.end(), [&id](const TaskRecord& r) { return r.task.taskId == id; });
        const double f = record == records.end() ? 1.0 : clampedProgress(*record);
        done += double(file.bytes) * f;
    }
    v.doneBytes = qRound64(done);
    v.totalBytes = manifest.totalBytes();
    // A manifest with a total of 0 bytes gets no fraction, which also avoids dividing by zero.
    v.fraction = v.totalBytes >= 1 ? clampedFraction(done / double(v.totalBytes)) : std::nullopt;
    const bool failed = std::any_of(records.begin(), records.end(), isFailedRecord);
    // std::all_of is true for an empty list, so without the isEmpty() test a model with no records
    // would offer resume instead of pause.
    const bool allPaused = !records.isEmpty() && std::all_of(records.begin(), records.end(), [](const TaskRecord& r) {
        return r.status == TaskStatus::paused;
    });
    v.action = actionOf(failed, allPaused);
    v.subtitle = failed ? failedRecordsText(records, arabic) : megabytesOfText(v.doneBytes, v.totalBytes, arabic);
    return v;
}

// Measures the run in surahs, not bytes: files on the device count 1 each and unfinished ones
// count their share. With 10 on the device, one running at 0.5 and one paused at 0.25, the
// fraction is 10.75 / kSurahCount. The subtitle names only the 10 whole ones. An empty record list
// leaves the title empty.
ReciterRunView reciterRunViewOf(const QList<TaskRecord>& records, int onDevice, bool paused, bool arabic) {
    const NumberFormatter numbers(arabic);
    ReciterRunView v;
    if (!records.isEmpty()) v.title = records.first().task.displayName;
    double partial = 0;
    // Records in other states add nothing. A finished file may already be part of onDevice, and
    // adding its progress of 1 would count it twice.
    for (const TaskRecord& record : records)
        if (record.status == TaskStatus::running || record.status == TaskStatus::paused)
            partial += clampedProgress(record);
    v.fraction = clampedFraction((onDevice + partial) / double(kSurahCount));
    const bool failed = std::any_of(records.begin(), records.end(), isFailedRecord);
    v.action = actionOf(failed, paused);
    v.subtitle = failed ? failedRecordsText(records, arabic)
                        : pickText(downloads_texts::onThisDevice, arabic) + QStringLiteral(": ") + numbers(onDevice) +
                              QStringLiteral(" / ") + numbers(kSurahCount);
    return v;
}

// Sorts the records into the model's and each reciter's by their task group; records of other
// groups are ignored. For recitation records of reciters 7, 3 and 7 in map order, the result is 7
// with two records, then 3 with one.
RunningRows runningRowsOf(const QMap<QString, TaskRecord>& records, bool showModel, bool showRecitations,
                          const std::optional<ModelManifest>& activeModel) {
    RunningRows rows;
    // The active manifest alone decides whether there is a model row: it appears even with no
    // records, and records without an active manifest show nothing.
    if (showModel && activeModel) {
        rows.model = activeModel;
        for (const TaskRecord& record : records)
            if (record.task.group == BackgroundModelDownload::kGroup) rows.modelRecords.append(record);
    }
    if (showRecitations) {
        for (const TaskRecord& record : records) {
            if (record.task.group != BackgroundRecitations::kGroup) continue;
            const std::optional<RecitationTaskMeta> meta = recitationTaskMeta(record.task);
            // A task whose metadata gives no reciter cannot be assigned to a row, so it is passed
            // over.
            if (!meta) continue;
            auto group = std::find_if(rows.reciters.begin(), rows.reciters.end(),
                                      [&meta](const auto& entry) { return entry.first == meta->reciterId; });
            // A reciter takes its place at its first record and later records join it there, so
            // the row order follows the keys of the map.
            if (group == rows.reciters.end()) {
                rows.reciters.append({meta->reciterId, {record}});
            } else {
                group->second.append(record);
            }
        }
    }
    return rows;
}

BackgroundDownloadsList::BackgroundDownloadsList(ProviderContainer& container, bool showModel, bool showRecitations,
                                                 QWidget* parent)
    : QWidget(parent), container_(container), showModel_(showModel), showRecitations_(showRecitations) {
    setObjectName(QStringLiteral("background-downloads-list"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(8);
    // A provider that throws is logged and the widget is still constructed, though without the
    // subscriptions that had not been made by then.
    try {
        records_ = container_.listen(backgroundDownloadsProvider, this, [this] { rebuilds_.request(); });
        // The audio files matter only for the surah counts of the reciter rows, so a list without
        // those rows does not listen to them.
        if (showRecitations_) files_ = container_.listen(audioFilesProvider, this, [this] { rebuilds_.request(); });
    } catch (...) {
        logDownloadFailure(QStringLiteral("list"), std::current_exception());
    }
    // The first build runs at once, so rows() and the hidden state are already right when the
    // constructor returns.
    rebuild();
}

QList<DownloadRow*> BackgroundDownloadsList::rows() const {
    return rows_;
}

void BackgroundDownloadsList::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The row texts are picked while building, so they stay in the old language until the next
    // build.
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LayoutDirectionChange) rebuilds_.request();
}

void BackgroundDownloadsList::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const bool arabic = l10n.isArabicLocale();
    QList<DownloadRowSpec> specs;
    // specs lives outside the try block: if something throws after the model row was added, that
    // row is still shown, and the rows whose specs were not reached are removed below.
    try {
        const BackgroundDownloads& downloads = container_.read(backgroundDownloadsProvider);
        std::shared_ptr<BackgroundModelDownload> model;
        std::optional<ModelManifest> active;
        if (showModel_) {
            model = container_.read(backgroundModelDownloadProvider);
            active = model->active();
        }
        const RunningRows running = runningRowsOf(downloads.records(), showModel_, showRecitations_, active);
        if (running.model) {
            const ModelRowView view = modelRowViewOf(*running.model, running.modelRecords, arabic);
            // Makes the press handlers of the model row, one per service method. Each handler
            // holds its own shared pointer, so the service stays alive as long as a button can
            // call it. The action name is kept as a bare pointer and must therefore be a string
            // literal.
            const auto call = [model](const char* action, QFuture<void> (BackgroundModelDownload::*op)()) {
                return [model, action, op] {
                    fireDownloadAction(QString::fromLatin1(action), [&] { return ((*model).*op)(); });
                };
            };
            specs.append({.title = l10n.pick(downloads_texts::tasmeeModel),
                          .subtitle = view.subtitle,
                          .fraction = view.fraction,
                          .trailing = runningControls(view.action, l10n, call("pause", &BackgroundModelDownload::pause),
                                                      call("resume", &BackgroundModelDownload::resume),
                                                      call("retry", &BackgroundModelDownload::retry),
                                                      call("cancel", &BackgroundModelDownload::cancel)),
                          .key = QStringLiteral("downloads-tasmee-model")});
        }
        if (!running.reciters.isEmpty()) {
            // Read only when there is a reciter row to build, so a list without one does not ask
            // for the recitation service.
            std::shared_ptr<BackgroundRecitations> recitations = container_.read(backgroundRecitationsProvider);
            const AudioFiles& files = container_.read(audioFilesProvider);
            for (const auto& [reciterId, records] : running.reciters) {
                const ReciterRunView view = reciterRunViewOf(records, int(files.downloadedSurahs(reciterId).size()),
                                                             recitations->isPaused(reciterId), arabic);
                // The id is copied into the handler because reciterId refers into running, which
                // is gone by the time a button is pressed.
                const auto call = [recitations, id = reciterId](const char* action,
                                                                QFuture<void> (BackgroundRecitations::*op)(qint64)) {
                    return [recitations, id, action, op] {
                        fireDownloadAction(QString::fromLatin1(action), [&] { return ((*recitations).*op)(id); });
                    };
                };
                specs.append(
                    {.title = view.title,
                     .subtitle = view.subtitle,
                     .fraction = view.fraction,
                     .trailing = runningControls(view.action, l10n, call("pause", &BackgroundRecitations::pauseAll),
                                                 call("resume", &BackgroundRecitations::resumeAll),
                                                 call("retry", &BackgroundRecitations::retryFailed),
                                                 call("cancel", &BackgroundRecitations::cancelAll)),
                     .key = QStringLiteral("downloads-reciter-") + QString::number(reciterId)});
            }
        }
    } catch (...) {
        logDownloadFailure(QStringLiteral("list"), std::current_exception());
    }

    // Rows keep their widget while their key stays, so a screen reader hears the changed label.
    QHash<QString, DownloadRow*> previous;
    // Matching works through the object name, so a row has to carry the key of its spec under that
    // name, and keys must be unique within the list.
    for (DownloadRow* row : rows_) previous.insert(row->objectName(), row);
    QList<DownloadRow*> next;
    for (DownloadRowSpec& spec : specs) {
        // take() also removes the entry, and gives null for a key without a widget. What remains
        // in previous after the loop is exactly the rows that no longer have a spec.
        DownloadRow* row = previous.take(spec.key);
        if (row) {
            row->setSpec(std::move(spec));
        } else {
            row = new DownloadRow(std::move(spec), this);
        }
        next.append(row);
    }
    // The rows are destroyed on the spot, not after the current event. That is why changes go
    // through rebuilds_.request(): a rebuild from inside a row's own button handler could delete
    // the widget that is still handling the press.
    for (DownloadRow* gone : previous) delete gone;
    // addWidget() appends, so all rows are taken out first and put back in the order of the specs.
    // If the model row appears while reciter 3 is listed, it would otherwise land below it.
    for (DownloadRow* row : next) column_->removeWidget(row);
    for (DownloadRow* row : next) column_->addWidget(row);
    rows_ = next;
    // With no rows the list takes no space. A list not placed yet is never shown as a window.
    if (rows_.isEmpty()) {
        hide();
    } else if (isHidden() && parentWidget()) {
        show();
    }
}

}  // namespace norvex
