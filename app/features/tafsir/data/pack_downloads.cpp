/*
 * Keeps a map of pack progress fed from two sides: start writes the first entry itself, and the
 * downloader's progress signal overwrites it afterwards. Both go through put, which emits changed.
 */
#include "features/tafsir/data/pack_downloads.h"

#include "features/mushaf/packs/pack_providers.h"

namespace norvex {

PackDownloads::PackDownloads(Ref& ref, QSet<QString> ids) : ref_(ref), ids_(std::move(ids)) {
    if (ids_.isEmpty()) return;
    packs_ = ref.read(backgroundPacksProvider);
    following_ = connect(packs_.get(), &BackgroundPacks::progress, this,
                         [this](const QString& packId, const PackProgress& progress) {
                             // The signal also reports packs outside this catalogue; their ids
                             // must not enter the map.
                             if (!ids_.contains(packId)) return;
                             put(packId, progress);
                             // Last: the bump may rebuild what watches the installed packs.
                             if (progress.phase == PackPhase::installed) ref_.read(packInstallsProvider).bump();
                         });
}

PackDownloads::~PackDownloads() {
    disconnect(following_);
}

void PackDownloads::put(const QString& id, const PackProgress& progress) {
    PackProgressMap next = state_;
    next.insert(id, progress);
    state_ = std::move(next);
    Q_EMIT changed();
}

QFuture<void> PackDownloads::start(const PagePackSpec& pack, const QString& label) {
    put(pack.id, PackProgress::downloading(0, pack.size));
    // With an empty id set the constructor returned before reading the downloader, so it is
    // fetched here.
    if (!packs_) packs_ = ref_.read(backgroundPacksProvider);
    return packs_->start(pack, label);
}

}  // namespace norvex
