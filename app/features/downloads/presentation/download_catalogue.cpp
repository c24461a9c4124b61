/*
 * Turns the state of the download services into lists of items, one per section, and keeps a
 * widget showing them up to date. catalogItemsOf runs one add function per source, each inside
 * gather, so a source that throws is logged and the others still give their items. CatalogBuilder
 * subscribes to the sources in follow(); a change only requests a rebuild, and build() later reads
 * everything anew, replaces the view and puts the focus back. Items are snapshots, but their row
 * functions keep a pointer to the container or a reference to the localizations, so both must
 * outlive them.
 */
#include "features/downloads/presentation/download_catalogue.h"

#include "core/async/when_finished.h"
#include "core/downloads/background_downloads.h"
#include "core/downloads/download_actions.h"
#include "features/audio/data/audio_providers.h"
#include "features/audio/data/reciter_providers.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/audio/services/background_recitations.h"
#include "features/downloads/presentation/background_downloads_list.h"
#include "features/downloads/presentation/catalogue_rows.h"
#include "features/downloads/presentation/download_row.h"
#include "features/downloads/presentation/downloads_texts.h"
#include "features/downloads/presentation/pack_row.h"
#include "features/mushaf/packs/edition_title.h"
#include "features/mushaf/packs/pack_download_notifiers.h"
#include "features/prayer/services/adhan_downloads.h"
#include "features/search/services/semantic_download_controller.h"
#include "features/tafsir/data/tafsir_download_items.h"
#include "features/tasmee/services/model_download.h"
#include "features/tasmee/services/tasmee_model_download.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

// The editions in catalogue order: the order of the enum.
constexpr auto kCatalogueEditions = allValues<MushafEdition>();

// Verifying and installing count as downloading, so a pack whose bytes have all arrived still
// shows as busy and stays out of pendingItems until its phase moves on.
bool busy(PackPhase phase) {
    return phase == PackPhase::downloading || phase == PackPhase::verifying || phase == PackPhase::installing;
}

// The fields every pack item shares: installed, size, downloading and progress.
CatalogItem packItem(DownloadsSection section, QString id, QString title, const PackProgress& progress,
                     qint64 sizeWhenUnknown) {
    CatalogItem item{.section = section, .id = std::move(id), .title = std::move(title)};
    item.installed = progress.phase == PackPhase::installed;
    // The total the service reports wins over the declared size, which serves only when there is
    // no total.
    if (item.installed) item.sizeBytes = progress.total >= 1 ? progress.total : sizeWhenUnknown;
    item.downloading = busy(progress.phase);
    // 50 of 200 bytes gives 0.25. A total below 1 leaves the progress empty, which also avoids a
    // division by zero, and the clamp holds a count above the total at 1.
    if (progress.total >= 1) item.progress = std::clamp(double(progress.bytes) / double(progress.total), 0.0, 1.0);
    return item;
}

// A finished future's value, or none while it runs or when it failed.
template <typename T>
std::optional<T> valueOf(const QFuture<T>& future) {
    // result() would block the interface until a running future ends, hence the test first. Qt
    // also marks a future that holds an exception as cancelled, so a failed one leaves here too.
    if (!future.isFinished() || future.isCanceled()) return std::nullopt;
    try {
        return future.result();
    } catch (...) {
        return std::nullopt;
    }
}

// Reads one source; a source that cannot be read (not provided here, or failing) gives nothing.
template <typename F>
void gather(const char* source, F&& read) {
    // The add functions append straight to the section's list, so items added before a throw stay
    // in it.
    try {
        read();
    } catch (...) {
        logDownloadFailure(QStringLiteral("reading ") + QLatin1String(source), std::current_exception());
    }
}

void addEditions(ProviderContainer& c, const AppLocalizations& l10n, QList<CatalogItem>& items) {
    ProviderContainer* container = &c;
    for (MushafEdition edition : kCatalogueEditions) {
        const PagePackSpec spec = pagePackSpecOf(edition);
        // Item and row are made from this one snapshot, so they agree with each other; a later
        // change reaches them only through a rebuild.
        const PackProgress progress = c.read(editionDownloadProvider(edition))->state();
        CatalogItem item =
            packItem(DownloadsSection::mushaf, toName(edition), editionTitle(l10n, edition), progress, spec.size);
        // The rows ask for the edition's notifier when pressed: a notifier replaced since (the
        // installed editions changed) must not be kept alive by a row.
        const auto call = [container, edition](const char* action, QFuture<void> (EditionDownloadState::*op)()) {
            return [container, edition, action, op] {
                fireDownloadAction(QString::fromLatin1(action), [&] {
                    // The local pointer keeps the notifier alive for the length of the call, even
                    // if the provider replaces it meanwhile.
                    std::shared_ptr<EditionDownload> download = container->read(editionDownloadProvider(edition));
                    return ((*download).*op)();
                });
            };
        };
        const PackRowSpec row{.title = item.title,
                              .progress = progress,
                              .declaredSize = spec.size,
                              .start = call("start", &EditionDownloadState::start),
                              .pause = call("pause", &EditionDownloadState::pause),
                              .icon = QStringLiteral("auto_stories"),
                              .key = QStringLiteral("downloads-edition-") + item.id};
        // The row's data is copied into the closure, so each call makes a new, independent widget;
        // only the localizations are held by reference.
        item.row = [row, &l10n] { return new DownloadRow(packRowSpecOf(row, l10n)); };
        items.append(item);
    }
}

void addReciters(ProviderContainer& c, const AppLocalizations& l10n, ReciterFilesCache* cache,
                 QList<CatalogItem>& items) {
    const std::optional<QList<ReciterRow>> reciters = valueOf(c.read(recitersProvider));
    if (!reciters) return;  // still loading: no recitation items yet
    // Grouped once here, so each reciter below costs a look-up rather than a pass over all
    // records.
    const QMap<qint64, QList<TaskRecord>> running =
        recitationRecordsByReciter(c.read(backgroundDownloadsProvider).records());
    const AudioFiles& files = c.read(audioFilesProvider);
    ProviderContainer* container = &c;
    ReciterFilesCache readNow;
    // Without a cache from the caller an empty local one serves this call alone, so both cases
    // share the code below.
    ReciterFilesCache& filesOnDevice = cache ? *cache : readNow;
    for (const ReciterRow& reciter : *reciters) {
        // Valid until the next look-up, which is the next reciter's.
        const ReciterFilesCache::Entry& onDevice = filesOnDevice.of(files, reciter.id);
        const QSet<qint64>& surahs = onDevice.surahs;
        const QList<TaskRecord> records = running.value(reciter.id);
        CatalogItem item{.section = DownloadsSection::recitations,
                         .id = QString::number(reciter.id),
                         .title = reciterTitle(l10n, reciter),
                         .subtitle = reciter.nameAr + u' ' + reciter.nameEn};
        // One surah on the device is enough to count as installed. A reciter with 3 surahs and a
        // running record is therefore installed and downloading at once.
        item.installed = !surahs.isEmpty();
        const qint64 bytes = onDevice.bytes;
        if (item.installed) item.sizeBytes = bytes;
        item.downloading = !records.isEmpty();
        item.progress = meanTaskProgress(records);
        // While the reciter downloads, the running downloads list shows it.
        if (!item.downloading) {
            const int count = int(surahs.size());
            item.row = [container, reciter, count, bytes, &l10n] {
                return reciterIdleRow(*container, reciter, count, bytes, l10n);
            };
        }
        items.append(item);
    }
    // Stable, so the reciters keep their order within both groups: idle A, downloading B, idle C,
    // downloading D become B, D, A, C.
    std::stable_sort(items.begin(), items.end(),
                     [](const CatalogItem& a, const CatalogItem& b) { return a.downloading && !b.downloading; });
}

void addTafsir(ProviderContainer& c, QList<CatalogItem>& items) {
    for (const TafsirDownloadItem& pack : c.read(tafsirDownloadItemsProvider)) {
        CatalogItem item = packItem(DownloadsSection::tafsir, pack.id, pack.title, pack.progress, pack.size);
        item.subtitle = pack.author.value_or(QString());
        // Replaces the size packItem may have taken from the progress total: an installed pack
        // shows its declared size here.
        if (item.installed) item.sizeBytes = pack.size;
        // The row function stays empty for these packs; calling it without a test would throw
        // std::bad_function_call.
        items.append(item);
    }
}

void addAdhan(ProviderContainer& c, const AppLocalizations& l10n, QList<CatalogItem>& items) {
    AdhanDownloads& adhan = c.read(adhanDownloadsProvider);
    const bool arabic = l10n.isArabicLocale();
    ProviderContainer* container = &c;
    // Shared by the muezzins and the salawat recording, which differ in their title, in having a
    // subtitle to search and in the preview flag handed to the row.
    const auto add = [&](const Muezzin& muezzin, const QString& title, const QString& subtitle, bool preview) {
        const AdhanState state = adhan.stateOf(muezzin.id);
        CatalogItem item{.section = DownloadsSection::adhan, .id = muezzin.id, .title = title, .subtitle = subtitle};
        item.installed = state.phase == AdhanPhase::installed;
        if (item.installed) item.sizeBytes = state.installedBytes;
        // A paused download is not busy, though its bar stays.
        item.downloading = state.phase == AdhanPhase::downloading;
        item.progress = state.progress;
        // Muezzin, title and state are captured by value, as the references this lambda was given
        // are gone when the row is made.
        item.row = [container, muezzin, title, preview, state, &l10n] {
            return adhanRow(*container, muezzin, title, preview, state, l10n);
        };
        items.append(item);
    };
    for (const Muezzin& muezzin : adhan.muezzins())
        add(muezzin, muezzin.name(arabic), muezzin.nameAr + u' ' + muezzin.nameEn, true);
    if (const std::optional<Muezzin> salawat = adhan.salawat())
        add(*salawat, l10n.pick(downloads_texts::salawatPrefix) + salawat->name(arabic), QString(), false);
}

void addSpeechModel(ProviderContainer& c, const AppLocalizations& l10n, QList<CatalogItem>& items) {
    const std::optional<TasmeeModelInfo> info = valueOf(c.read(tasmeeModelInfoProvider));
    const std::optional<ModelManifest> active = c.read(backgroundModelDownloadProvider)->active();
    CatalogItem item{.section = DownloadsSection::resources,
                     .id = QStringLiteral("tasmee-model"),
                     .title = l10n.pick(downloads_texts::tasmeeModel)};
    // While the model info is loading or when it failed, valueOf gives none and the model counts
    // as not installed; rebuildWhenDone asks for a new build once a running load ends.
    item.installed = info && info->first.has_value();
    if (item.installed) item.sizeBytes = info->second;
    item.downloading = active.has_value();
    if (item.downloading) {
        QList<TaskRecord> records;
        // Recitation records are in the same map, and the group test keeps them out of the model's
        // mean.
        for (const TaskRecord& record : c.read(backgroundDownloadsProvider).records())
            if (record.task.group == BackgroundModelDownload::kGroup) records.append(record);
        item.progress = meanTaskProgress(records);
    }
    ProviderContainer* container = &c;
    // Copied out so that the row's closure need not hold the item that is going to hold the
    // closure.
    const bool installed = item.installed;
    const qint64 size = item.sizeBytes;
    if (item.downloading) {
        // Only the model's entry of the running downloads list.
        item.row = [container] { return new BackgroundDownloadsList(*container, true, false); };
    } else {
        item.row = [container, installed, size, &l10n] {
            return speechModelIdleRow(*container, installed, size, l10n);
        };
    }
    items.append(item);
}

void addSemantic(ProviderContainer& c, const AppLocalizations& l10n, QList<CatalogItem>& items) {
    SemanticDownloadController& semantic = c.read(semanticDownloadProvider);
    const PackProgress progress = semantic.state();
    const qint64 declared = semantic.spec().size;
    CatalogItem item = packItem(DownloadsSection::resources, QStringLiteral("semantic"),
                                l10n.pick(semantic_download_texts::title), progress, declared);
    ProviderContainer* container = &c;
    // Uses the same kind of row as the editions, but passes an empty pause action where they give
    // one.
    const PackRowSpec row{.title = item.title,
                          .progress = progress,
                          .declaredSize = declared,
                          .start =
                              [container] {
                                  fireDownloadAction(QStringLiteral("start"),
                                                     [&] { return container->read(semanticDownloadProvider).start(); });
                              },
                          .pause = {},
                          .icon = QStringLiteral("manage_search"),
                          .key = QStringLiteral("downloads-semantic")};
    item.row = [row, &l10n] { return new DownloadRow(packRowSpecOf(row, l10n)); };
    items.append(item);
}

}  // namespace

QList<DownloadsSection> downloadsSections() {
    return {DownloadsSection::mushaf, DownloadsSection::recitations, DownloadsSection::tafsir, DownloadsSection::adhan,
            DownloadsSection::resources};
}

std::optional<double> meanTaskProgress(const QList<TaskRecord>& records) {
    double sum = 0;
    int count = 0;
    for (const TaskRecord& record : records) {
        // NaN needs its own test because NaN < 0 is false, and one such value would spoil the
        // whole sum. Records at 0.5, -1 and 1.2 give (0.5 + 1.0) / 2 = 0.75.
        if (std::isnan(record.progress) || record.progress < 0) continue;
        sum += std::min(record.progress, 1.0);
        ++count;
    }
    if (count == 0) return std::nullopt;
    return sum / count;
}

QMap<qint64, QList<TaskRecord>> recitationRecordsByReciter(const QMap<QString, TaskRecord>& records) {
    QMap<qint64, QList<TaskRecord>> byReciter;
    for (const TaskRecord& record : records) {
        // The map also holds records of other groups, such as the speech model's, so the group is
        // tested before the metadata is read.
        if (record.task.group != BackgroundRecitations::kGroup) continue;
        if (const std::optional<RecitationTaskMeta> meta = recitationTaskMeta(record.task))
            byReciter[meta->reciterId].append(record);
    }
    return byReciter;
}

qint64 reciterBytesOnDevice(const AudioFiles& files, qint64 reciterId, const QSet<qint64>& surahs) {
    qint64 bytes = 0;
    for (qint64 surah : surahs) {
        const QFileInfo file(files.fileFor(reciterId, surah));
        // A surah that is listed but has no regular file at its path adds 0 instead of ending the
        // sum.
        if (file.isFile()) bytes += std::max<qint64>(file.size(), 0);
    }
    return bytes;
}

const ReciterFilesCache::Entry& ReciterFilesCache::of(const AudioFiles& files, qint64 reciterId) {
    // Both the address and the counter are compared, since another AudioFiles could stand at the
    // same count. A difference in either drops the entries of all reciters, not only of the one
    // asked for.
    if (files_ != &files || changes_ != files.changes()) {
        files_ = &files;
        changes_ = files.changes();
        entries_.clear();
    }
    // An entry is filled the first time its reciter is asked for; asked again at the same count,
    // it comes from the hash without a look at the files. The surahs are read first because the
    // bytes are summed over them.
    auto found = entries_.find(reciterId);
    if (found == entries_.end()) {
        Entry entry{files.downloadedSurahs(reciterId), 0};
        entry.bytes = reciterBytesOnDevice(files, reciterId, entry.surahs);
        found = entries_.insert(reciterId, entry);
    }
    // Refers into the hash: a later insertion or clear may move or remove the entry, so a caller
    // must copy what it wants to keep.
    return *found;
}

CatalogSections catalogItemsOf(ProviderContainer& container, QWidget* context, ReciterFilesCache* cache) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    CatalogSections sections;
    // Gives a section whose sources add nothing an empty list instead of no entry.
    for (DownloadsSection section : downloadsSections()) sections.insert(section, {});
    gather("editions", [&] { addEditions(container, l10n, sections[DownloadsSection::mushaf]); });
    gather("reciters", [&] { addReciters(container, l10n, cache, sections[DownloadsSection::recitations]); });
    gather("tafsir packs", [&] { addTafsir(container, sections[DownloadsSection::tafsir]); });
    gather("adhan", [&] { addAdhan(container, l10n, sections[DownloadsSection::adhan]); });
    gather("speech model", [&] { addSpeechModel(container, l10n, sections[DownloadsSection::resources]); });
    gather("meaning search", [&] { addSemantic(container, l10n, sections[DownloadsSection::resources]); });
    return sections;
}

CatalogBuilder::CatalogBuilder(ProviderContainer& container, Builder builder, QWidget* parent)
    : QWidget(parent), container_(container), builder_(std::move(builder)) {
    setObjectName(QStringLiteral("download-catalogue"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    // Subscribing comes before the first build, and the direct rebuild() spends a request made
    // meanwhile, so the view is not built twice. The layout must already exist, as build() adds
    // the view to it.
    follow();
    rebuild();
}

template <typename T>
void CatalogBuilder::rebuildWhenDone(const QFuture<T>& future) {
    // A finished future needs no request of its own: the build that follows, in the constructor or
    // asked for by the listener, reads its value.
    if (!future.isFinished()) whenFinished(future, this, [this](const QFuture<T>&) { rebuilds_.request(); });
}

void CatalogBuilder::follow() {
    const auto listen = [this](const char* source, const auto& provider) {
        // Each subscription has its own gather, so a provider that cannot be listened to does not
        // keep the later ones from being followed.
        gather(source,
               [&] { subscriptions_.push_back(container_.listen(provider, this, [this] { rebuilds_.request(); })); });
    };
    listen("records", backgroundDownloadsProvider);
    listen("audio files", audioFilesProvider);
    listen("adhan", adhanDownloadsProvider);
    listen("meaning search", semanticDownloadProvider);
    listen("tafsir packs", tafsirDownloadItemsProvider);
    listen("speech model download", tasmeeModelDownloadProvider);
    // This provider's value is a future, so two moments matter: the future being replaced and the
    // future finishing. The listener asks for a build at once to show the state in between, and
    // the future present now is followed below.
    gather("reciters", [&] {
        subscriptions_.push_back(container_.listen(recitersProvider, this, [this] {
            rebuildWhenDone(container_.read(recitersProvider));
            rebuilds_.request();
        }));
        rebuildWhenDone(container_.read(recitersProvider));
    });
    gather("speech model", [&] {
        subscriptions_.push_back(container_.listen(tasmeeModelInfoProvider, this, [this] {
            rebuildWhenDone(container_.read(tasmeeModelInfoProvider));
            rebuilds_.request();
        }));
        rebuildWhenDone(container_.read(tasmeeModelInfoProvider));
    });
    // Editions are watched on two levels: this subscription tells when a notifier is replaced,
    // while followEditions() listens to the changes of the notifier itself.
    for (MushafEdition edition : kCatalogueEditions)
        gather("editions", [&] {
            // A new notifier replaces the member when the installed editions change.
            subscriptions_.push_back(container_.listen(editionDownloadProvider(edition), this, [this] {
                followEditions();
                rebuilds_.request();
            }));
        });
    followEditions();
}

void CatalogBuilder::followEditions() {
    // The old connections go first; otherwise a notifier that was not replaced would be connected
    // once more with each call and ask for the same rebuild repeatedly.
    for (const QMetaObject::Connection& connection : editionConnections_) disconnect(connection);
    editionConnections_.clear();
    gather("editions", [&] {
        for (MushafEdition edition : kCatalogueEditions) {
            // The shared pointer is dropped at the end of each round. A connection does not keep
            // its sender alive, so a replaced notifier can be destroyed.
            std::shared_ptr<EditionDownload> download = container_.read(editionDownloadProvider(edition));
            editionConnections_.append(
                connect(download.get(), &EditionDownloadState::changed, this, [this] { rebuilds_.request(); }));
        }
    });
}

void CatalogBuilder::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The titles are picked in the current language while the items are built, so a change of
    // language needs new items and not just a repaint. Requested rather than run, so that no child
    // is deleted while the event is still being delivered.
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LayoutDirectionChange) rebuilds_.request();
}

namespace {

// The row holding the focus, and the focused control's name, when the focus is inside `view`.
std::pair<QString, QString> focusedRowIn(const QWidget* view) {
    // Names are returned rather than pointers, since build() deletes these widgets before
    // refocus() runs. On the first build there is no view and the pair is empty.
    QWidget* focused = QApplication::focusWidget();
    if (!view || !focused || !view->isAncestorOf(focused)) return {};
    for (QWidget* w = focused; w && w != view; w = w->parentWidget())
        if (qobject_cast<DownloadRow*>(w)) return {w->objectName(), focused->objectName()};
    return {};
}

// Gives the focus back to the row of that key: to the control of the same name, or else to the
// row's first control that takes the focus (its action changed).
void refocus(const QWidget* view, const std::pair<QString, QString>& focus) {
    if (!view || focus.first.isEmpty()) return;
    // setSpec() makes a row's key its object name, so the row is found again as long as its item
    // gets the same key in each build.
    auto* row = view->findChild<DownloadRow*>(focus.first);
    if (!row) return;
    // downloadActionButton names a button after its icon: when the icon has changed, the old name
    // finds nothing and the loop below picks another control. A control without a name takes the
    // same way.
    QWidget* target = focus.second.isEmpty() ? nullptr : row->findChild<QWidget*>(focus.second);
    if (!target || !target->isEnabled())
        for (QWidget* child : row->findChildren<QWidget*>())
            if (child->isEnabled() && (child->focusPolicy() & Qt::TabFocus)) {
                target = child;
                break;
            }
    if (target) target->setFocus(Qt::OtherFocusReason);
}

}  // namespace

// The order matters: the focus is read while the old view still exists, the old view goes before
// the new one is made, so rows of both do not stand under the same names, and the focus returns
// last. The delete is immediate, which is why sources ask through rebuilds_.request() instead of
// calling this from within a row's click.
void CatalogBuilder::build() {
    sections_ = catalogItemsOf(container_, this, &files_);
    const std::pair<QString, QString> focus = focusedRowIn(view_);
    delete view_;
    // An empty builder or a null result leaves the widget without a view, while sections() is
    // still current.
    view_ = builder_ ? builder_(this, sections_) : nullptr;
    if (view_) layout_->addWidget(view_);
    refocus(view_, focus);
}

}  // namespace norvex
