#pragma once

// The catalogue of every downloadable item and its state: the page packs of the editions, the
// recitations of every reciter, the commentary and book packs, the adhan recordings, the speech
// model and the meaning-search pack. It owns no download: it reads the services that own them,
// rebuilds its items whenever one of them changes, and gives each item the row that shows and
// steers it. The items go to a builder given by the screen that shows them.

#include "core/downloads/download_task.h"
#include "core/providers/provider_container.h"
#include "core/router/route_enums.h"
#include "features/downloads/presentation/deferred_rebuild.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace norvex {

class AudioFiles;
class NumberFormatter;

// One downloadable item, made afresh on every rebuild.
struct CatalogItem {
    DownloadsSection section = DownloadsSection::mushaf;
    QString id{};
    QString title{};
    QString subtitle{};  // not shown in the rows; searches look into it
    bool installed = false;
    qint64 sizeBytes = 0;  // 0 unless installed
    bool downloading = false;
    std::optional<double> progress{};
    // Makes the item's row; none when another view shows the item.
    std::function<QWidget*()> row{};
};

// Every section, in section order, each with its list (possibly empty).
using CatalogSections = QMap<DownloadsSection, QList<CatalogItem>>;

// The sections in their order.
QList<DownloadsSection> downloadsSections();

// The mean progress of task records: values that are not numbers or are below 0 dropped, the
// rest clamped to 0..1; none when nothing remains.
std::optional<double> meanTaskProgress(const QList<TaskRecord>& records);

// The recitation records of the map by the reciter id of their metadata, records in map order;
// records whose metadata does not read are left out.
QMap<qint64, QList<TaskRecord>> recitationRecordsByReciter(const QMap<QString, TaskRecord>& records);

// The bytes of a reciter's surah files on the device; a file whose length cannot be read adds
// nothing.
qint64 reciterBytesOnDevice(const AudioFiles& files, qint64 reciterId, const QSet<qint64>& surahs);

// What each reciter has on the device (its surahs and the bytes of their files), read again for
// every reciter once the audio files' change counter has moved: every write to the surah store
// moves it.
class ReciterFilesCache {
public:
    struct Entry {
        QSet<qint64> surahs{};
        qint64 bytes = 0;
    };
    const Entry& of(const AudioFiles& files, qint64 reciterId);

private:
    const AudioFiles* files_ = nullptr;
    qint64 changes_ = -1;
    QHash<qint64, Entry> entries_;
};

// Gathers the items of every section from the services in `container`, in the interface
// language of `context`. Each source that cannot be read gives no items (logged). Without a
// cache every reciter's files are read now.
CatalogSections catalogItemsOf(ProviderContainer& container, QWidget* context, ReciterFilesCache* cache = nullptr);

// The catalogue as a view: it follows every source of the items and hands the current items to
// its builder after each change.
class CatalogBuilder : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(QWidget* context, const CatalogSections& sections)>;

    CatalogBuilder(ProviderContainer& container, Builder builder, QWidget* parent = nullptr);

    const CatalogSections& sections() const { return sections_; }
    QWidget* view() const { return view_; }
    // Rebuilds now instead of after the current event.
    void rebuild() { rebuilds_.run(); }

protected:
    void changeEvent(QEvent* e) override;

private:
    void build();
    void follow();
    void followEditions();
    template <typename T>
    void rebuildWhenDone(const QFuture<T>& future);

    ProviderContainer& container_;
    Builder builder_;
    QVBoxLayout* layout_ = nullptr;
    QWidget* view_ = nullptr;
    CatalogSections sections_;
    ReciterFilesCache files_;
    std::vector<Subscription> subscriptions_;
    QList<QMetaObject::Connection> editionConnections_;
    DeferredRebuild rebuilds_{this, [this] { build(); }};
};

}  // namespace norvex
