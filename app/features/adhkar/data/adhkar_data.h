#pragma once

// The morning and evening remembrances as the shipped document of the interface language holds
// them ("assets/adhkar/ar.json" for Arabic, "assets/adhkar/en.json" for every other language),
// read on the thread pool once per language and time of day and then served from the cache.

#include "core/assets/asset_bundle.h"
#include "core/providers/provider_container.h"
#include "core/router/route_enums.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace norvex::adhkar {

struct AdhkarItem {
    int order = 0;  // also the item's identity in the progress
    QString content{};
    int count = 1;
    QString countDescription{};
    QString fadl{};
    QString source{};
    int type = 0;  // 0 both times, 1 morning, 2 evening
    std::optional<QString> translation{};
    std::optional<QString> transliteration{};
    bool operator==(const AdhkarItem&) const = default;
};

// Items never listed, whatever their type.
inline constexpr int kExcludedOrders[] = {29};

// "assets/adhkar/ar.json" for "ar", "assets/adhkar/en.json" for any other language name.
QString adhkarAssetKey(const QString& languageName);

// The document's items sorted by order. A text that is not a JSON array of objects, an item
// without a numeric "order", a "count" or "type" that is not a number, a "translation" or
// "transliteration" that is not a text, or a number beyond 32 bits fails with a FormatError or
// TypeError naming `source`; no partial list is returned. Numbers are truncated to integers;
// "content", "count_description", "fadl" and "source" of another type read as empty.
QList<AdhkarItem> readAdhkarItems(const QByteArray& utf8, const QString& source);

// The items said at `time` in their order: type 0, or 1 in the morning and 2 in the evening,
// without the excluded orders.
QList<AdhkarItem> adhkarForTime(const QList<AdhkarItem>& items, AdhkarTime time);

// Reads, parses and filters one list on the thread pool.
QFuture<QList<AdhkarItem>> loadAdhkarList(std::shared_ptr<const AssetBundle> assets, const QString& asset,
                                          AdhkarTime time);

// Where the documents are read from: the program's assets unless overridden.
inline const Provider<std::shared_ptr<const AssetBundle>> adhkarAssetsProvider{
    "adhkarAssetsProvider",
    [](Ref&) { return std::make_shared<const AssetBundle>(AssetBundle::forApplication().rootDir()); }};

struct AdhkarListKey {
    QString languageName;
    AdhkarTime time = AdhkarTime::morning;
    bool operator==(const AdhkarListKey&) const = default;
    friend size_t qHash(const AdhkarListKey& key, size_t seed = 0) {
        return qHashMulti(seed, key.languageName, int(key.time));
    }
};

// The list of one language and time; a missing or malformed document fails that list only.
inline const Family<QFuture<QList<AdhkarItem>>, AdhkarListKey> adhkarProvider{
    "adhkarProvider", [](Ref& ref, const AdhkarListKey& key) {
        const std::shared_ptr<const AssetBundle> assets = ref.read(adhkarAssetsProvider);
        const QString asset = adhkarAssetKey(key.languageName);
        const AdhkarTime time = key.time;
        return loadAdhkarList(assets, asset, time);
    }};

}  // namespace norvex::adhkar
