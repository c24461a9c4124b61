#pragma once

// The styles the program ships, read once at start-up from "assets/themes/index.json" and one
// document per style. Immutable; held by themeRegistryProvider.

#include "core/assets/asset_bundle.h"
#include "core/providers/provider_container.h"
#include "core/theme/norvex_style.h"

#include <QFuture>
#include <QList>
#include <QString>

namespace norvex {

class ThemeRegistry {
public:
    ThemeRegistry() = default;
    ThemeRegistry(QString defaultId, QList<NorvexStyle> styles)
        : defaultId_(std::move(defaultId)), styles_(std::move(styles)) {}

    const QString& defaultId() const { return defaultId_; }
    const QList<NorvexStyle>& styles() const { return styles_; }
    QStringList ids() const;
    bool hasStyle(const QString& id) const;

    // The first style with this id, else the first with the default id; StateError
    // "No element" when neither exists.
    const NorvexStyle& byId(const QString& id) const;

private:
    QString defaultId_;
    QList<NorvexStyle> styles_;
};

// Loads the registry; any failure (missing document, bad JSON, wrong types, a style the style
// reader rejects) fails the whole load with an error naming the file. No partial registry.
// The asynchronous form is settled when it returns (the documents are small and read once).
ThemeRegistry loadThemeRegistrySync(const AssetBundle& bundle);
QFuture<ThemeRegistry> loadThemeRegistry(const AssetBundle& bundle);

inline const Provider<ThemeRegistry> themeRegistryProvider{"themeRegistryProvider"};

}  // namespace norvex
