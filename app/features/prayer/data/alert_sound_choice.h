#pragma once

// A prayer's own alert choice as the shared label reads it: the sound, the muezzin's names from
// the adhan catalogue, the length and the volume. Wherever a prayer's choice is shown (its row,
// its sheet, the prayer times page) the label comes from `alertSoundLabel` over this value.

#include "features/prayer/data/adhan_catalog.h"
#include "features/prayer/domain/prayer_settings.h"
#include "l10n/shared_formats.h"

#include <optional>

namespace norvex {

// A muezzin id the catalogue does not know gives no name: the catalogue's lookup would name its
// first muezzin in its place, which is not the prayer's choice.
AlertSoundChoice alertSoundChoiceOf(const PrayerAdhan& adhan, const AdhanCatalog& catalog = AdhanCatalog::current());

// The prayer's own choice, none when it follows the general settings.
std::optional<AlertSoundChoice> alertSoundChoiceFor(const PrayerSettings& settings, PrayerKind kind,
                                                    const AdhanCatalog& catalog = AdhanCatalog::current());

}  // namespace norvex
