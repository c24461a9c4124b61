/*
 * Translates a stored prayer alert into a choice that carries the muezzin's names instead of his
 * id, looked up in the given catalogue. Whatever is not stored, or no longer known, stays unset in
 * the result.
 */
#include "features/prayer/data/alert_sound_choice.h"

namespace norvex {

AlertSoundChoice alertSoundChoiceOf(const PrayerAdhan& adhan, const AdhanCatalog& catalog) {
    AlertSoundChoice choice;
    switch (adhan.sound) {
        case AlertSound::silent:
            choice.sound = AlertSoundChoice::Sound::silent;
            break;
        case AlertSound::tone:
            choice.sound = AlertSoundChoice::Sound::tone;
            break;
        case AlertSound::adhan:
            choice.sound = AlertSoundChoice::Sound::adhan;
            break;
    }
    // The check is needed because muezzinById gives the first muezzin for an unknown id, which
    // would put a wrong name on the choice.
    if (adhan.muezzin && catalog.isMuezzin(*adhan.muezzin)) {
        if (const std::optional<Muezzin> muezzin = catalog.muezzinById(*adhan.muezzin))
            choice.muezzin = AlertSoundChoice::MuezzinName{.arabic = muezzin->nameAr, .english = muezzin->nameEn};
    }
    if (adhan.length)
        choice.length = *adhan.length == AdhanLength::full ? AlertSoundChoice::Length::full
                                                           : AlertSoundChoice::Length::upToPrayerCall;
    choice.volume = adhan.volume;
    return choice;
}

std::optional<AlertSoundChoice> alertSoundChoiceFor(const PrayerSettings& settings, PrayerKind kind,
                                                    const AdhanCatalog& catalog) {
    // Asked before value(), which would give a default alert for a missing kind and hide that
    // nothing was customised.
    if (!settings.custom.contains(kind)) return std::nullopt;
    return alertSoundChoiceOf(settings.custom.value(kind), catalog);
}

}  // namespace norvex
