#pragma once

// The download state of one catalogue of book or commentary packs, for the screens: a map from
// pack id to its progress, replaced as a whole on every change (an id's entry is replaced, never
// removed). It follows the background pack downloader's progress for the catalogue's ids and
// bumps the pack-install counter when one of them is installed, so that every provider of
// installed packs reads them again.

#include "core/providers/provider_container.h"
#include "features/mushaf/packs/background_packs.h"
#include "features/mushaf/packs/pack_progress.h"

#include <QFuture>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

namespace norvex {

using PackProgressMap = QHash<QString, PackProgress>;

class PackDownloads : public QObject {
    Q_OBJECT
public:
    ~PackDownloads() override;

    const PackProgressMap& state() const { return state_; }

Q_SIGNALS:
    void changed();

protected:
    // Follows the progress of `ids`; with no ids nothing is followed.
    PackDownloads(Ref& ref, QSet<QString> ids);

    // Shows downloading at once (0 bytes of `pack.size`), then hands the pack and its display
    // name to the downloader, which reports installed at once for an installed pack.
    QFuture<void> start(const PagePackSpec& pack, const QString& label);
    void put(const QString& id, const PackProgress& progress);

    Ref& ref_;
    std::shared_ptr<BackgroundPacks> packs_;

private:
    QSet<QString> ids_;
    PackProgressMap state_;
    QMetaObject::Connection following_;
};

}  // namespace norvex
