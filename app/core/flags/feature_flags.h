#pragma once

// Features switched on or off per build by the asset "assets/config/feature_flags.json".

#include "core/assets/asset_bundle.h"
#include "core/providers/provider_container.h"
#include "core/util/enum_names.h"

#include <QFuture>
#include <QHash>
#include <QString>

namespace norvex {

enum class Feature {
    munasabat,
    wujuhNazair,
    asbabNuzul,
    tafsirAudio,
    translationAudio,
    englishTafsir,
    groupKhatma,
    tasmeeHint
};

constexpr auto enumNames(Feature) {
    return std::to_array<EnumName<Feature>>({{Feature::munasabat, "munasabat"},
                                             {Feature::wujuhNazair, "wujuhNazair"},
                                             {Feature::asbabNuzul, "asbabNuzul"},
                                             {Feature::tafsirAudio, "tafsirAudio"},
                                             {Feature::translationAudio, "translationAudio"},
                                             {Feature::englishTafsir, "englishTafsir"},
                                             {Feature::groupKhatma, "groupKhatma"},
                                             {Feature::tasmeeHint, "tasmeeHint"}});
}

// The document key of a feature: its own key text where it has one, else its name.
QString featureKey(Feature feature);

class FeatureFlags {
public:
    FeatureFlags() = default;
    explicit FeatureFlags(QHash<QString, bool> values) : values_(std::move(values)) {}

    bool isOn(Feature feature) const { return values_.value(featureKey(feature), false); }
    const QHash<QString, bool>& values() const { return values_; }

private:
    QHash<QString, bool> values_;
};

// Reads the flag document: it must be a JSON object; members that are not booleans are
// dropped. A missing asset, bad JSON or another top level fails with an error naming the file.
FeatureFlags loadFeatureFlagsSync(const AssetBundle& bundle);
QFuture<FeatureFlags> loadFeatureFlags(const AssetBundle& bundle);

inline const Provider<FeatureFlags> featureFlagsProvider{"featureFlagsProvider"};

}  // namespace norvex
