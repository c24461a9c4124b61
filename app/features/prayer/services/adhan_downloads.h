#pragma once

// The adhan recordings per muezzin: the muezzin catalogue, each muezzin's download state and
// the operations the downloads centre calls. The recordings' own subsystem fills this in; until
// then the catalogue names no muezzin (no names are invented here), so nothing is offered, every
// state is idle and a download answers no. Callers depend only on this interface.

#include "core/providers/provider_container.h"
#include "features/mushaf/packs/pack_providers.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace norvex {

struct Muezzin {
    QString id{};
    QString nameAr{};
    QString nameEn{};
    // The name in the interface language.
    const QString& name(bool arabic) const { return arabic ? nameAr : nameEn; }
    bool operator==(const Muezzin&) const = default;
};

enum class AdhanPhase { idle, downloading, paused, failed, installed };

struct AdhanState {
    AdhanPhase phase = AdhanPhase::idle;
    double progress = 0;  // 0..1
    qint64 installedBytes = 0;
    bool operator==(const AdhanState&) const = default;
};

class AdhanDownloads : public QObject {
    Q_OBJECT
public:
    static inline const QString kSalawatId = QStringLiteral("salawat");

    // `root`: the folder under which each muezzin's recordings lie in a folder of its id.
    explicit AdhanDownloads(QString root = {});
    ~AdhanDownloads() override;

    // The muezzins in the catalogue's fixed order, without the extras recording.
    virtual QList<Muezzin> muezzins() const;
    // The extras recording ("salawat") with the name of its reciter, when the catalogue has it.
    virtual std::optional<Muezzin> salawat() const;

    virtual AdhanState stateOf(const QString& id) const;
    // Yes when the files were queued; `label` is the notifications' title.
    virtual QFuture<bool> download(const QString& id, const QString& label = {}, bool quiet = false);
    virtual QFuture<void> pause(const QString& id);
    virtual QFuture<void> resume(const QString& id);
    // Cancels the id's tasks and deletes its files ("delete" of the recordings).
    virtual QFuture<void> remove(const QString& id);
    // The file `name` in the id's folder; empty for an id or name that is not a plain file name.
    virtual QString fileFor(const QString& id, const QString& name) const;

Q_SIGNALS:
    // Any state changed.
    void changed();

private:
    QString root_;
};

inline const NotifierProvider<AdhanDownloads> adhanDownloadsProvider{
    "adhanDownloadsProvider",
    [](Ref& ref) { return std::make_shared<AdhanDownloads>(ref.watch(packRootProvider) + QStringLiteral("/adhan")); }};

}  // namespace norvex
