#pragma once

// The dhikr counter's settings: one immutable record, kept field by field in the preference
// store under "settings.tasbih.<field>", and its only writer.

#include "core/prefs/preference_store.h"
#include "core/providers/provider_container.h"
#include "core/util/enum_names.h"

#include <QFuture>
#include <QObject>

#include <array>
#include <functional>
#include <optional>

namespace norvex {

enum class TasbihStyle { misbaha, button, lcd, screen };
constexpr auto enumNames(TasbihStyle) {
    return std::to_array<EnumName<TasbihStyle>>({{TasbihStyle::misbaha, "misbaha"},
                                                 {TasbihStyle::button, "button"},
                                                 {TasbihStyle::lcd, "lcd"},
                                                 {TasbihStyle::screen, "screen"}});
}

enum class MisbahaRender { suggested, real };
constexpr auto enumNames(MisbahaRender) {
    return std::to_array<EnumName<MisbahaRender>>(
        {{MisbahaRender::suggested, "suggested"}, {MisbahaRender::real, "real"}});
}

// The position in this list is the material's index.
enum class BeadMaterial { amber, wood, pearl, rosewood, turquoise, yusr };
constexpr auto enumNames(BeadMaterial) {
    return std::to_array<EnumName<BeadMaterial>>({{BeadMaterial::amber, "amber"},
                                                  {BeadMaterial::wood, "wood"},
                                                  {BeadMaterial::pearl, "pearl"},
                                                  {BeadMaterial::rosewood, "rosewood"},
                                                  {BeadMaterial::turquoise, "turquoise"},
                                                  {BeadMaterial::yusr, "yusr"}});
}

inline constexpr qint64 kDefaultTasbihTarget = 33;

struct TasbihSettings {
    TasbihStyle style = TasbihStyle::misbaha;
    std::optional<MisbahaRender> render;
    BeadMaterial material = BeadMaterial::amber;
    bool haptics = true;
    bool sound = false;
    bool keepScreenOn = true;
    bool volumeKeys = false;
    std::optional<QString> dhikr;
    // None, or at least 1.
    std::optional<qint64> target = kDefaultTasbihTarget;
    bool operator==(const TasbihSettings&) const = default;

    // Every absent argument keeps its field. The target comes through a producer so that it can
    // be set to none.
    struct Changes {
        std::optional<TasbihStyle> style = {};
        std::optional<MisbahaRender> render = {};
        std::optional<BeadMaterial> material = {};
        std::optional<bool> haptics = {};
        std::optional<bool> sound = {};
        std::optional<bool> keepScreenOn = {};
        std::optional<bool> volumeKeys = {};
        std::optional<QString> dhikr = {};
        std::function<std::optional<qint64>()> target = {};
    };
    TasbihSettings copyWith(const Changes& changes) const;

    // The record as the store holds it; what is missing or unreadable takes its default.
    static TasbihSettings read(const PreferenceStore& prefs);
};

namespace tasbih_keys {
inline const QString style = QStringLiteral("settings.tasbih.style");
inline const QString render = QStringLiteral("settings.tasbih.render");
inline const QString material = QStringLiteral("settings.tasbih.material");
inline const QString haptics = QStringLiteral("settings.tasbih.haptics");
inline const QString sound = QStringLiteral("settings.tasbih.sound");
inline const QString keepScreenOn = QStringLiteral("settings.tasbih.keepScreenOn");
inline const QString volumeKeys = QStringLiteral("settings.tasbih.volumeKeys");
inline const QString dhikr = QStringLiteral("settings.tasbih.dhikr");
inline const QString target = QStringLiteral("settings.tasbih.target");
}  // namespace tasbih_keys

class TasbihSettingsController : public QObject {
    Q_OBJECT
public:
    explicit TasbihSettingsController(Ref& ref);

    const TasbihSettings& state() const { return state_; }

    // Each replaces the record first (watchers see it at once), then completes with the write.
    QFuture<void> setStyle(TasbihStyle style);
    QFuture<void> setRender(MisbahaRender render);
    QFuture<void> setMaterial(BeadMaterial material);
    QFuture<void> setHaptics(bool on);
    QFuture<void> setSound(bool on);
    QFuture<void> setKeepScreenOn(bool on);
    QFuture<void> setVolumeKeys(bool on);
    QFuture<void> setDhikr(const QString& id);
    // None is stored as 0.
    QFuture<void> setTarget(std::optional<qint64> target);

Q_SIGNALS:
    void changed();

private:
    void replace(const TasbihSettings::Changes& changes);
    Ref& ref_;
    TasbihSettings state_;
};

inline const NotifierProvider<TasbihSettingsController> tasbihSettingsProvider{
    "tasbihSettingsProvider", [](Ref& ref) { return std::make_shared<TasbihSettingsController>(ref); }};

}  // namespace norvex
