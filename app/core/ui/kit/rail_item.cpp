/*
 * Holds the fixed tables behind the rail: what each item shows and opens, how the items are
 * grouped, and which location prefix selects which item. The tables are function-local statics,
 * built on first use and not changed afterwards, so callers may hold on to the returned references
 * while the program runs.
 */
#include "core/ui/kit/rail_item.h"

#include <array>

namespace norvex {

namespace {

// Rows must stand in the order of the RailItem enum, because railEntry() uses the enum's value as
// the index and does not compare the item field: contents has value 2 and is the third row. A new
// item also needs a larger array size and a place in railGroups().
const std::array<RailEntry, 15>& entries() {
    static const std::array<RailEntry, 15> table{{
        {RailItem::home, {u"الرئيسية", u"Home"}, "home_outlined", RailNavigation::go, "/"},
        {RailItem::mushaf, {u"المصحف", u"Mushaf"}, "menu_book_outlined", RailNavigation::go, "/mushaf?entry=home"},
        {RailItem::contents, {u"الفهرس", u"Index"}, "list_alt", RailNavigation::go, "/mushaf/index"},
        {RailItem::tafsir, {u"التفسير", u"Tafsir"}, "auto_stories_outlined", RailNavigation::tafsir, ""},
        {RailItem::search, {u"البحث", u"Search"}, "search", RailNavigation::go, "/search"},
        {RailItem::listen, {u"الاستماع", u"Listen"}, "headphones_outlined", RailNavigation::push, "/mushaf/audio"},
        {RailItem::tasmee, {u"التسميع", u"Recitation"}, "graphic_eq", RailNavigation::tasmeeSetup, ""},
        {RailItem::khatma, {u"الختمة", u"Khatma"}, "flag_outlined", RailNavigation::push, "/khatma"},
        {RailItem::hifz, {u"الحفظ", u"Memorize"}, "task_alt_outlined", RailNavigation::push, "/hifz"},
        {RailItem::tasbih, {u"المسبحة", u"Tasbih"}, "scatter_plot_outlined", RailNavigation::push, "/tasbih"},
        {RailItem::prayerTimes,
         {u"مواقيت الصلاة", u"Prayer times"},
         "mosque_outlined",
         RailNavigation::push,
         "/prayer"},
        {RailItem::qibla, {u"القبلة", u"Qibla"}, "explore_outlined", RailNavigation::push, "/prayer/qibla"},
        {RailItem::tracker, {u"صلواتي", u"My prayers"}, "fact_check_outlined", RailNavigation::push, "/prayer/tracker"},
        {RailItem::adhkar, {u"الأذكار", u"Adhkar"}, "wb_twilight_outlined", RailNavigation::push, "/adhkar"},
        {RailItem::settings, {u"الإعدادات", u"Settings"}, "tune", RailNavigation::go, "/settings"},
    }};
    return table;
}

}  // namespace

QString railItemText(RailItem item) {
    return QStringLiteral("RailItem.") + toName(item);
}

const RailEntry& railEntry(RailItem item) {
    return entries()[std::size_t(item)];
}

// Rail::rebuild depends on this shape: an added group belongs between the two ends and needs a
// heading. An item listed twice would get two tiles, of which Rail::tile finds the later.
const QList<RailGroup>& railGroups() {
    static const QList<RailGroup> groups{
        {std::nullopt, {RailItem::home}},
        {BilingualText{u"القراءة", u"Reading"},
         {RailItem::mushaf, RailItem::contents, RailItem::tafsir, RailItem::search}},
        {BilingualText{u"الاستماع", u"Listening"}, {RailItem::listen, RailItem::tasmee}},
        {BilingualText{u"الورد والحفظ", u"Wird & memorization"}, {RailItem::khatma, RailItem::hifz, RailItem::tasbih}},
        {BilingualText{u"الصلاة", u"Prayer"},
         {RailItem::prayerTimes, RailItem::qibla, RailItem::tracker, RailItem::adhkar}},
        {std::nullopt, {RailItem::settings}},
    };
    return groups;
}

std::optional<RailItem> railItemOf(const QString& location) {
    // Compared as a whole, since a prefix test for a single slash would match every path below.
    if (location == u"/") return RailItem::home;
    // The first match wins, so /prayer has to stand after /prayer/qibla and /prayer/tracker, which
    // it also begins. A query may follow the prefix: /mushaf/tafsir?s=2&a=5 selects tafsir. The
    // location /mushaf?entry=home matches no row and gives an empty result.
    static const std::array<std::pair<const char*, RailItem>, 13> prefixes{{
        {"/mushaf/index", RailItem::contents},
        {"/mushaf/tafsir", RailItem::tafsir},
        {"/mushaf/audio", RailItem::listen},
        {"/search", RailItem::search},
        {"/tasmee", RailItem::tasmee},
        {"/khatma", RailItem::khatma},
        {"/hifz", RailItem::hifz},
        {"/tasbih", RailItem::tasbih},
        {"/prayer/qibla", RailItem::qibla},
        {"/prayer/tracker", RailItem::tracker},
        {"/prayer", RailItem::prayerTimes},
        {"/adhkar", RailItem::adhkar},
        {"/settings", RailItem::settings},
    }};
    for (const auto& [prefix, item] : prefixes)
        if (location.startsWith(QLatin1String(prefix))) return item;
    return std::nullopt;
}

// The two fallbacks are independent: surah 2 without a verse gives s=2&a=1. Values that are
// present go in without a range check.
QString tafsirLocation(std::optional<int> surah, std::optional<int> verse) {
    return QStringLiteral("/mushaf/tafsir?s=%1&a=%2").arg(surah.value_or(1)).arg(verse.value_or(1));
}

}  // namespace norvex
