#pragma once

// The drawing texts of one installed vector pack ("NNN.svg.xz": one xz stream of UTF-8 SVG
// per page), with a cache of the last 12 pages stored. A pack that ships with the program is
// read from the asset bundle under its asset prefix, never from its folder.

#include "core/assets/asset_bundle.h"
#include "core/providers/provider_container.h"
#include "features/mushaf/packs/pack_providers.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace norvex {

class PageStore {
public:
    static constexpr int kMaxPages = 12;

    // `assets` defaults to the program's own bundle.
    PageStore(QString directory, std::optional<QString> assetPrefix, std::shared_ptr<const AssetBundle> assets = {});
    PageStore(const PageStore&) = delete;
    PageStore& operator=(const PageStore&) = delete;

    const QString& directory() const { return directory_; }
    // Unique among the stores of this process (never reused, unlike an address): names the
    // store in keys of what was drawn from its pages.
    quint64 serial() const { return serial_; }
    const std::optional<QString>& assetPrefix() const { return assetPrefix_; }

    // The page's SVG text. Reading and decoding run in a worker; a missing or unreadable file,
    // content that is not xz or not UTF-8 fail the future and cache nothing. A page in the
    // cache is given at once. UI thread only.
    QFuture<QString> svg(qint64 page);

    // The file of a page: three digits at least, then ".svg.xz" (7 gives "007.svg.xz").
    static QString fileNameOf(qint64 page);

    // The cached pages, stored first first.
    const QList<qint64>& cachedPages() const { return order_; }

private:
    void store(qint64 page, const QString& text);

    QString directory_;
    std::optional<QString> assetPrefix_;
    quint64 serial_ = 0;
    std::shared_ptr<const AssetBundle> assets_;
    QHash<qint64, QString> texts_;
    QList<qint64> order_;
    // Pending reads continue with this object; they are dropped with the store.
    QObject scope_;
};

// The store of the current edition's pack: a new store (with an empty cache) whenever the
// installer, that is the edition, changes.
inline const Provider<std::shared_ptr<PageStore>> pageStoreProvider{
    "pageStoreProvider", [](Ref& ref) {
        const PagePackInstaller& installer = ref.watch(pageInstallerProvider);
        return std::make_shared<PageStore>(installer.directory(), installer.spec.assetPrefix);
    }};

}  // namespace norvex
