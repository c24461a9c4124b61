#pragma once

// The destinations of the side rail: their labels, icons, the location each opens and how
// (replacing the location, or on top of the current screen), and which item a router location
// selects.

#include "core/util/enum_names.h"
#include "l10n/bilingual_text.h"

#include <QList>
#include <QString>

#include <optional>

namespace norvex {

enum class RailItem {
    home,
    mushaf,
    contents,
    tafsir,
    search,
    listen,
    tasmee,
    khatma,
    hifz,
    tasbih,
    prayerTimes,
    qibla,
    tracker,
    adhkar,
    settings
};
constexpr auto enumNames(RailItem) {
    return std::to_array<EnumName<RailItem>>({{RailItem::home, "home"},
                                              {RailItem::mushaf, "mushaf"},
                                              {RailItem::contents, "contents"},
                                              {RailItem::tafsir, "tafsir"},
                                              {RailItem::search, "search"},
                                              {RailItem::listen, "listen"},
                                              {RailItem::tasmee, "tasmee"},
                                              {RailItem::khatma, "khatma"},
                                              {RailItem::hifz, "hifz"},
                                              {RailItem::tasbih, "tasbih"},
                                              {RailItem::prayerTimes, "prayerTimes"},
                                              {RailItem::qibla, "qibla"},
                                              {RailItem::tracker, "tracker"},
                                              {RailItem::adhkar, "adhkar"},
                                              {RailItem::settings, "settings"}});
}

// "RailItem.<name>".
QString railItemText(RailItem item);

enum class RailNavigation { go, push, tafsir, tasmeeSetup };

struct RailEntry {
    RailItem item;
    BilingualText label;
    const char* icon;  // icon name, see kit_icon.h
    RailNavigation navigation;
    const char* location;  // for go and push
};

const RailEntry& railEntry(RailItem item);

struct RailGroup {
    std::optional<BilingualText> heading;
    QList<RailItem> items;
};

// Home, the four headed groups, settings.
const QList<RailGroup>& railGroups();

// The item a location selects: exactly "/" is home; otherwise the first prefix of the rail's
// ordered list that begins the location; none for every other location.
std::optional<RailItem> railItemOf(const QString& location);

// The commentary location of a reading position (1 for a missing surah or verse).
QString tafsirLocation(std::optional<int> surah, std::optional<int> verse);

}  // namespace norvex
