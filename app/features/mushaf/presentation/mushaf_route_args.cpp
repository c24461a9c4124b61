/*
 * Reads a matched route's loosely typed arguments into optionals and flags, then answers questions
 * about them. Numbers are screened for int range while they are read. Whether a verse exists is
 * settled later with a surah's verse count from the caller, because that list may not be loaded
 * when the route arrives.
 */
#include "features/mushaf/presentation/mushaf_route_args.h"

#include "core/quran/verse_key_text.h"
#include "core/util/enum_names.h"

#include <QStringList>

#include <limits>

namespace norvex {

namespace {
// Read as 64 bits first: 5000000000 converts without error but does not fit an int, and is refused
// instead of wrapped.
std::optional<int> intOf(const QVariant& value) {
    if (!value.isValid()) return std::nullopt;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // Beyond the range of a page or verse number: no page or verse at all.
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
}
std::optional<QString> textOf(const QVariant& value) {
    if (!value.isValid()) return std::nullopt;
    return value.toString();
}
}  // namespace

MushafRouteArgs MushafRouteArgs::of(const RouteMatch& match) {
    MushafRouteArgs a;
    a.page = intOf(match.argument(QStringLiteral("page")));
    a.nonce = textOf(match.argument(QStringLiteral("v")));
    a.surah = intOf(match.argument(QStringLiteral("surah")));
    a.ayah = intOf(match.argument(QStringLiteral("verse")));
    a.hifz = textOf(match.argument(QStringLiteral("hifz")));
    a.from = textOf(match.argument(QStringLiteral("from")));
    a.to = textOf(match.argument(QStringLiteral("to")));
    a.listen = match.argument(QStringLiteral("listen")).toBool();
    a.memorize = match.argument(QStringLiteral("memorize")).toBool();
    a.entry = fromName(match.argument(QStringLiteral("entry")).toString(), EntryPoint::other);
    return a;
}

std::optional<VerseKey> MushafRouteArgs::verse() const {
    if (!surah || !ayah) return std::nullopt;
    return VerseKey{*surah, *ayah};
}

bool MushafRouteArgs::testing() const {
    // `from` has to be present here, not to parse as a verse.
    return hifz && tryFromName<HifzUnitKind>(*hifz).has_value() && from.has_value();
}

MemorizeScope MushafRouteArgs::memorizeScope(
    const std::function<std::optional<qint64>(qint64 surah)>& ayahCount) const {
    const auto first = from ? parseVerseKey(*from) : std::nullopt;
    const auto last = to ? parseVerseKey(*to) : std::nullopt;
    if (!first || !last) return {};
    // One bad end empties the whole scope: 2:300 against a count of 286 gives no scope, even when
    // the other end is good.
    if (!namesVerse(*first, ayahCount(first->surah)) || !namesVerse(*last, ayahCount(last->surah))) return {};
    return {.from = first, .to = last};
}

bool namesVerse(const VerseKey& verse, std::optional<qint64> ayahCount) {
    if (verse.surah < 1 || verse.surah > 114 || verse.ayah < 1) return false;
    // A count of 0 refuses every ayah, since ayah is at least 1 by now.
    return !ayahCount || verse.ayah <= *ayahCount;
}

}  // namespace norvex
