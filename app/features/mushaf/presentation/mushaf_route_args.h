#pragma once

// What the route "/mushaf" gives the reading screen, read from the router's arguments. The
// location is outside input (application links reach it): whole numbers that do not read as
// whole numbers are absent, and a verse that names no verse counts as absent (checked against
// the surah list once it is loaded, see `namesVerse`).

#include "core/quran/verse_key.h"
#include "core/router/route_enums.h"
#include "core/router/route_table.h"
#include "features/hifz/domain/hifz_unit.h"
#include "features/hifz/domain/memorize_scope.h"

#include <QString>

#include <functional>
#include <optional>

namespace norvex {

struct MushafRouteArgs {
    std::optional<int> page;
    std::optional<QString> nonce;  // "v"
    std::optional<int> surah;      // "s"
    std::optional<int> ayah;       // "a"
    std::optional<QString> hifz;
    std::optional<QString> from;
    std::optional<QString> to;
    bool listen = false;
    bool memorize = false;
    EntryPoint entry = EntryPoint::other;

    static MushafRouteArgs of(const RouteMatch& match);

    // The verse of "s" and "a" when both are given (not yet checked against the surah list).
    std::optional<VerseKey> verse() const;
    // A recitation test: "hifz" names a unit kind and "from" is present.
    bool testing() const;
    // The memorising scope of "from" and "to"; the empty scope when either is none or names no
    // verse (`ayahCount` gives a surah's number of verses, none when unknown).
    MemorizeScope memorizeScope(const std::function<std::optional<qint64>(qint64 surah)>& ayahCount) const;

    bool operator==(const MushafRouteArgs&) const = default;
};

// Whether the verse names a verse: surah 1 to 114 and ayah 1 to the surah's count
// (`ayahCount`, the surah's number of verses; none while the surah list is not loaded, when only
// the ranges that hold for every surah are checked).
bool namesVerse(const VerseKey& verse, std::optional<qint64> ayahCount);

}  // namespace norvex
