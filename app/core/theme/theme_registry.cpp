#include "core/theme/theme_registry.h"

#include "core/async/future_utils.h"
#include "core/errors/errors.h"
#include "core/json/json.h"

#include <algorithm>

namespace norvex {

namespace {

const QString kIndexKey = QStringLiteral("assets/themes/index.json");

QString styleKey(const QString& id) {
    return QStringLiteral("assets/themes/") + id + QStringLiteral(".json");
}

Json loadObject(const AssetBundle& bundle, const QString& key) {
    // The bundle's own failure ("Unable to load asset: <key>") and parseJson's already name the file.
    const Json document = parseJson(bundle.loadString(key).toUtf8(), key);
    if (!document.is_object()) throw TypeError(QStringLiteral("%1: the top level must be a JSON object").arg(key));
    return document;
}

// The style reader's colour errors carry only the colour text; the registry adds the file so a
// failed start-up says which document to fix.
QString naming(const QString& key, const QString& message) {
    return message.contains(key) ? message : key + QStringLiteral(": ") + message;
}

NorvexStyle readStyle(const Json& document, const QString& key) {
    try {
        return NorvexStyle::fromJson(document, key);
    } catch (const TypeError& e) {
        throw TypeError(naming(key, e.message()));
    } catch (const FormatError& e) {
        throw FormatError(naming(key, e.message()));
    }
}

}  // namespace

QStringList ThemeRegistry::ids() const {
    QStringList result;
    result.reserve(styles_.size());
    for (const NorvexStyle& style : styles_) result.append(style.id);
    return result;
}

bool ThemeRegistry::hasStyle(const QString& id) const {
    return std::any_of(styles_.cbegin(), styles_.cend(), [&id](const NorvexStyle& s) { return s.id == id; });
}

const NorvexStyle& ThemeRegistry::byId(const QString& id) const {
    for (const QString& wanted : {id, defaultId_})
        for (const NorvexStyle& style : styles_)
            if (style.id == wanted) return style;
    throw StateError(QStringLiteral("No element"));
}

ThemeRegistry loadThemeRegistrySync(const AssetBundle& bundle) {
    const Json index = loadObject(bundle, kIndexKey);

    const auto styles = index.find("styles");
    if (styles == index.end() || styles->is_null())
        throw TypeError(QStringLiteral("%1: required member \"styles\" is missing").arg(kIndexKey));
    if (!styles->is_array()) throw TypeError(QStringLiteral("%1: member \"styles\" must be an array").arg(kIndexKey));

    QList<NorvexStyle> loaded;
    loaded.reserve(qsizetype(styles->size()));
    for (std::size_t i = 0; i < styles->size(); ++i) {
        const Json& entry = (*styles)[i];
        if (!entry.is_string())
            throw TypeError(QStringLiteral("%1: entry %2 of \"styles\" must be a string").arg(kIndexKey).arg(i));
        const QString key = styleKey(jsonString(entry));
        loaded.append(readStyle(loadObject(bundle, key), key));
    }

    QString defaultId = requireString(index, "default", kIndexKey);
    return ThemeRegistry(std::move(defaultId), std::move(loaded));
}

QFuture<ThemeRegistry> loadThemeRegistry(const AssetBundle& bundle) {
    // The documents are a few kilobytes read once before the first screen; like the bundle's own
    // asynchronous loader, the future is settled before it is returned.
    try {
        return readyFuture(loadThemeRegistrySync(bundle));
    } catch (...) {
        return failedFuture<ThemeRegistry>(std::current_exception());
    }
}

}  // namespace norvex
