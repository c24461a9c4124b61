#include "core/flags/feature_flags.h"

#include "core/async/future_utils.h"
#include "core/errors/errors.h"
#include "core/json/json.h"

namespace norvex {

namespace {

const QString kFlagsKey = QStringLiteral("assets/config/feature_flags.json");

// The key text a feature declares for the document; a feature without one is keyed by its name.
const char* keyText(Feature feature) {
    switch (feature) {
        case Feature::munasabat:
            return nullptr;
        case Feature::wujuhNazair:
            return "wujuh_nazair";
        case Feature::asbabNuzul:
            return "asbab_nuzul";
        case Feature::tafsirAudio:
            return "tafsir_audio";
        case Feature::translationAudio:
            return "translation_audio";
        case Feature::englishTafsir:
            return "english_tafsir";
        case Feature::groupKhatma:
            return "group_khatma";
        case Feature::tasmeeHint:
            return "tasmee_hint";
    }
    return nullptr;
}

}  // namespace

QString featureKey(Feature feature) {
    const char* text = keyText(feature);
    return text ? QString::fromLatin1(text) : toName(feature);
}

FeatureFlags loadFeatureFlagsSync(const AssetBundle& bundle) {
    // A missing asset and bad JSON already fail with messages that name the file.
    const Json document = parseJson(bundle.loadString(kFlagsKey).toUtf8(), kFlagsKey);
    if (!document.is_object())
        throw TypeError(QStringLiteral("%1: the top level must be a JSON object").arg(kFlagsKey));

    // Only booleans count; a "true" written as a string, a number or null is dropped, so that
    // feature reads as off. Keys no feature uses are kept and simply never asked for.
    QHash<QString, bool> values;
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it->is_boolean()) values.insert(QString::fromStdString(it.key()), it->get<bool>());
    return FeatureFlags(std::move(values));
}

QFuture<FeatureFlags> loadFeatureFlags(const AssetBundle& bundle) {
    try {
        return readyFuture(loadFeatureFlagsSync(bundle));
    } catch (...) {
        return failedFuture<FeatureFlags>(std::current_exception());
    }
}

}  // namespace norvex
