/*
 * Turns a JSON document of remembrances into the list for one time of day. The document is parsed
 * and checked item by item, sorted by order and then filtered by type and excluded orders;
 * loadAdhkarList runs these steps as one asynchronous task. The small readers at the top decide
 * how strict each member is: some fall back to a default, others throw and so end the whole read.
 */
#include "features/adhkar/data/adhkar_data.h"

#include "core/async/future_utils.h"
#include "core/errors/errors.h"
#include "core/json/json.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace norvex::adhkar {

// The comparison is exact, so "AR" or "ar_EG" selects the English document.
QString adhkarAssetKey(const QString& languageName) {
    return languageName == QLatin1String("ar") ? QStringLiteral("assets/adhkar/ar.json")
                                               : QStringLiteral("assets/adhkar/en.json");
}

namespace {

// A number of the document as an int, truncated; a value beyond 32 bits fails rather than wraps.
int truncatedInt(const Json& value, const char* key, const QString& where) {
    const double number = value.get<double>();
    // Truncation comes before the range check, so 2147483647.9 is accepted as 2147483647, and -1.5
    // becomes -1.
    const double truncated = std::trunc(number);
    // The finite test is needed for NaN, which compares false with both bounds and would otherwise
    // reach the conversion, where its result is undefined.
    if (!std::isfinite(number) || truncated < double(std::numeric_limits<int>::min()) ||
        truncated > double(std::numeric_limits<int>::max()))
        throw FormatError(QStringLiteral("%1: \"%2\" is beyond 32 bits").arg(where, QLatin1String(key)));
    // Every int is exact as a double, so the checked value converts without loss.
    return int(truncated);
}

// A number member: `fallback` when absent or null, a TypeError for another JSON type.
int numberOr(const Json& object, const char* key, int fallback, const QString& where) {
    const Json* value = memberOf(object, key);
    if (!value || value->is_null()) return fallback;
    if (!value->is_number())
        throw TypeError(QStringLiteral("%1: \"%2\" is not a number").arg(where, QLatin1String(key)));
    return truncatedInt(*value, key, where);
}

// A text member read leniently: anything but a text reads as empty.
QString textOrEmpty(const Json& object, const char* key) {
    const Json* value = memberOf(object, key);
    return value && value->is_string() ? jsonString(*value) : QString();
}

// An optional text member: none when absent or null, a TypeError for another JSON type.
std::optional<QString> optionalText(const Json& object, const char* key, const QString& where) {
    const Json* value = memberOf(object, key);
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_string()) throw TypeError(QStringLiteral("%1: \"%2\" is not a text").arg(where, QLatin1String(key)));
    return jsonString(*value);
}

}  // namespace

QList<AdhkarItem> readAdhkarItems(const QByteArray& utf8, const QString& source) {
    const Json document = parseJson(utf8, source);
    if (!document.is_array()) throw FormatError(QStringLiteral("%1: not a list of remembrances").arg(source));
    QList<AdhkarItem> items;
    items.reserve(qsizetype(document.size()));
    for (std::size_t i = 0; i < document.size(); ++i) {
        const Json& element = document[i];
        // Positions in error messages count from 1, so the first element is "item 1".
        const QString where = QStringLiteral("%1: item %2").arg(source).arg(i + 1);
        if (!element.is_object()) throw FormatError(where + QStringLiteral(" is not an object"));
        // The order has no default, since it sorts the items and is the key their progress is
        // counted under.
        const Json* order = memberOf(element, "order");
        if (!order || !order->is_number()) throw TypeError(where + QStringLiteral(": \"order\" is not a number"));
        AdhkarItem item;
        item.order = truncatedInt(*order, "order", where);
        item.content = textOrEmpty(element, "content");
        // Without a count the item is said once, so a single tap completes it.
        item.count = numberOr(element, "count", 1, where);
        item.countDescription = textOrEmpty(element, "count_description");
        item.fadl = textOrEmpty(element, "fadl");
        item.source = textOrEmpty(element, "source");
        // Without a type the item belongs to both times of day.
        item.type = numberOr(element, "type", 0, where);
        item.translation = optionalText(element, "translation", where);
        item.transliteration = optionalText(element, "transliteration", where);
        items.append(std::move(item));
    }
    // The sort is stable, so items with equal orders keep their sequence in the document.
    std::stable_sort(items.begin(), items.end(),
                     [](const AdhkarItem& a, const AdhkarItem& b) { return a.order < b.order; });
    return items;
}

QList<AdhkarItem> adhkarForTime(const QList<AdhkarItem>& items, AdhkarTime time) {
    // With own = 2 in the evening, types 0 and 2 pass and type 1 is skipped. A type such as 3
    // matches neither time and is not listed in either.
    const int own = time == AdhkarTime::morning ? 1 : 2;
    QList<AdhkarItem> kept;
    for (const AdhkarItem& item : items) {
        if (item.type != 0 && item.type != own) continue;
        if (std::find(std::begin(kExcludedOrders), std::end(kExcludedOrders), item.order) != std::end(kExcludedOrders))
            continue;
        kept.append(item);
    }
    return kept;
}

QFuture<QList<AdhkarItem>> loadAdhkarList(std::shared_ptr<const AssetBundle> assets, const QString& asset,
                                          AdhkarTime time) {
    // Everything is captured by value because the task can run after this function has returned;
    // the shared pointer keeps the assets alive until then.
    return runAsync(nullptr, [assets = std::move(assets), asset, time] {
        return adhkarForTime(readAdhkarItems(assets->load(asset), asset), time);
    });
}

}  // namespace norvex::adhkar
