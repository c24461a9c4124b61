#pragma once

// The prayer settings: one immutable record, its place and per-prayer alert choices, their JSON
// form under "prayer.settings.v1", and the one owner of the record, PrayerSettingsController.
//
// Reading never fails: an empty, unreadable or ill-typed text gives the defaults. Numbers read
// from the text are outside input: a non-finite number, or one beyond the 32-bit range, counts as
// no number at all.

#include "core/json/json_fwd.h"
#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"
#include "core/util/enum_names.h"
#include "l10n/app_localizations.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimeZone>

#include <functional>
#include <optional>

namespace norvex {

enum class AsrRule { shafii, hanafi };
constexpr auto enumNames(AsrRule) {
    return std::to_array<EnumName<AsrRule>>({{AsrRule::shafii, "shafii"}, {AsrRule::hanafi, "hanafi"}});
}

enum class CalcMethod {
    egyptian,
    ummAlQura,
    muslimWorldLeague,
    karachi,
    northAmerica,
    dubai,
    kuwait,
    qatar,
    singapore,
    turkey,
    moonsighting
};
constexpr auto enumNames(CalcMethod) {
    return std::to_array<EnumName<CalcMethod>>({{CalcMethod::egyptian, "egyptian"},
                                                {CalcMethod::ummAlQura, "ummAlQura"},
                                                {CalcMethod::muslimWorldLeague, "muslimWorldLeague"},
                                                {CalcMethod::karachi, "karachi"},
                                                {CalcMethod::northAmerica, "northAmerica"},
                                                {CalcMethod::dubai, "dubai"},
                                                {CalcMethod::kuwait, "kuwait"},
                                                {CalcMethod::qatar, "qatar"},
                                                {CalcMethod::singapore, "singapore"},
                                                {CalcMethod::turkey, "turkey"},
                                                {CalcMethod::moonsighting, "moonsighting"}});
}

enum class AlertSound { silent, tone, adhan };
constexpr auto enumNames(AlertSound) {
    return std::to_array<EnumName<AlertSound>>(
        {{AlertSound::silent, "silent"}, {AlertSound::tone, "tone"}, {AlertSound::adhan, "adhan"}});
}

enum class AdhanLength { full, short_ };
constexpr auto enumNames(AdhanLength) {
    return std::to_array<EnumName<AdhanLength>>({{AdhanLength::full, "full"}, {AdhanLength::short_, "short"}});
}

enum class InUseAdhan { notify, short_, full };
constexpr auto enumNames(InUseAdhan) {
    return std::to_array<EnumName<InUseAdhan>>(
        {{InUseAdhan::notify, "notify"}, {InUseAdhan::short_, "short"}, {InUseAdhan::full, "full"}});
}

enum class PrayedHow { onTime, late, jamaah };
constexpr auto enumNames(PrayedHow) {
    return std::to_array<EnumName<PrayedHow>>(
        {{PrayedHow::onTime, "onTime"}, {PrayedHow::late, "late"}, {PrayedHow::jamaah, "jamaah"}});
}

// The key of the settings text in the preference store.
inline const QString kPrayerSettingsKey = QStringLiteral("prayer.settings.v1");

// The id of the first muezzin of the adhan catalogue in force, the default general muezzin; empty
// while the catalogue names no muezzin.
QString defaultMuezzinId();

QString calcMethodLabel(const AppLocalizations& l10n, CalcMethod method);
QString asrRuleLabel(const AppLocalizations& l10n, AsrRule rule);

struct PrayerPlace {
    QString name{};
    QString nameAr{};
    QString countryCode{};
    double latitude = 0.0;
    double longitude = 0.0;
    QString timeZone{};

    // The Arabic name is a label only; it does not make another place.
    bool operator==(const PrayerPlace& other) const {
        return name == other.name && countryCode == other.countryCode && latitude == other.latitude &&
               longitude == other.longitude && timeZone == other.timeZone;
    }

    QString nameFor(bool arabic) const { return arabic && !nameAr.isEmpty() ? nameAr : name; }

    // The zone named by `timeZone`; UTC when the database does not know the name. Never fails.
    QTimeZone location() const;
    // The calendar date the instant has in the place's zone.
    QDate localDate(const QDateTime& instant) const;

    static std::optional<PrayerPlace> fromJson(const Json& value);
    Json toJson() const;
};

struct PrayerAdhan {
    AlertSound sound = AlertSound::adhan;
    std::optional<QString> muezzin{};
    std::optional<AdhanLength> length{};
    std::optional<double> volume{};  // 0..1

    bool operator==(const PrayerAdhan&) const = default;

    // `muezzin`, `length` and `volume` are given as functions so that "none" can be set.
    struct Change {
        std::optional<AlertSound> sound{};
        std::function<std::optional<QString>()> muezzin{};
        std::function<std::optional<AdhanLength>()> length{};
        std::function<std::optional<double>()> volume{};
    };
    PrayerAdhan copyWith(const Change& change) const;

    static std::optional<PrayerAdhan> fromJson(const Json& value);
    Json toJson() const;
};

using PrayerMinutes = QMap<PrayerKind, int>;
using PrayerAdhanMap = QMap<PrayerKind, PrayerAdhan>;

struct PrayerSettings {
    bool enabled = false;
    std::optional<PrayerPlace> place{};
    std::optional<CalcMethod> method{};  // none: automatic by the place's country
    AsrRule asr = AsrRule::shafii;
    PrayerMinutes offsets{};
    PrayerAdhanMap custom{};
    PrayerMinutes reminders{};
    bool shuruqAlert = false;
    bool duhaAlert = false;
    bool suhoorAlert = true;
    int suhoorMinutes = 10;
    bool iftarAlert = true;
    int iftarMinutes = 15;
    int hijriOffset = 0;
    bool occasionReminders = false;
    QString muezzin = defaultMuezzinId();
    AdhanLength length = AdhanLength::full;
    InUseAdhan inUse = InUseAdhan::notify;
    bool duaAfter = false;
    double adhanVolume = 0.7;
    bool desktopAsked = false;
    bool tray = false;
    bool login = false;

    bool operator==(const PrayerSettings&) const = default;

    // Any field left unset is copied. `clearMethod` makes the method automatic whatever
    // `method` says; `hijriOffset` is clamped to -2..2 and `adhanVolume` to 0..1.
    struct Change {
        std::optional<bool> enabled{};
        std::optional<PrayerPlace> place{};
        std::optional<CalcMethod> method{};
        bool clearMethod = false;
        std::optional<AsrRule> asr{};
        std::optional<PrayerMinutes> offsets{};
        std::optional<PrayerAdhanMap> custom{};
        std::optional<PrayerMinutes> reminders{};
        std::optional<bool> shuruqAlert{};
        std::optional<bool> duhaAlert{};
        std::optional<bool> suhoorAlert{};
        std::optional<int> suhoorMinutes{};
        std::optional<bool> iftarAlert{};
        std::optional<int> iftarMinutes{};
        std::optional<int> hijriOffset{};
        std::optional<bool> occasionReminders{};
        std::optional<QString> muezzin{};
        std::optional<AdhanLength> length{};
        std::optional<InUseAdhan> inUse{};
        std::optional<bool> duaAfter{};
        std::optional<double> adhanVolume{};
        std::optional<bool> desktopAsked{};
    };
    PrayerSettings copyWith(const Change& change) const;

    CalcMethod effectiveMethod() const;
    int offsetFor(PrayerKind kind) const { return offsets.value(kind, 0); }

    static PrayerSettings decode(const std::optional<QString>& text);
    // The 23 keys in their fixed order.
    Json toJson() const;
    QString encode() const;
};

// The one owner of the prayer settings. Each operation replaces the state at once (every watcher
// sees it) and then writes the whole text; writes are issued in call order. A failed write is not
// caught: the new state stays and the returned future fails.
class PrayerSettingsController : public QObject {
    Q_OBJECT
public:
    explicit PrayerSettingsController(Ref& ref);

    const PrayerSettings& state() const { return state_; }

    QFuture<void> update(const std::function<PrayerSettings(const PrayerSettings&)>& change);
    QFuture<void> setOffset(PrayerKind kind, int minutes);
    QFuture<void> setReminder(PrayerKind kind, int minutes);
    QFuture<void> setCustom(PrayerKind kind, const std::optional<PrayerAdhan>& adhan);
    QFuture<void> setSound(PrayerKind kind, AlertSound sound);
    // The five prayers take `kind`'s own alert choice and reminder minutes.
    QFuture<void> applyToAllPrayers(PrayerKind kind);

Q_SIGNALS:
    void changed();

private:
    Ref& ref_;
    PrayerSettings state_;
};

inline const NotifierProvider<PrayerSettingsController> prayerSettingsProvider{
    "prayerSettingsProvider", [](Ref& ref) { return std::make_shared<PrayerSettingsController>(ref); }};

// The texts of the language chosen in the settings record, resolved as the interface resolves
// it. For services without a screen to take texts from.
const AppLocalizations& localizationsFor(Ref& ref);
const AppLocalizations& localizationsFor(ProviderContainer& container);

}  // namespace norvex
