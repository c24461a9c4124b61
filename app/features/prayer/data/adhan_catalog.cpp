/*
 * Reads the catalogue document into a value, holds one such value in force for the program, and
 * answers from it which packs exist, which files they have and where they lie. Parsing builds a
 * separate catalogue and throws at the first fault, so a bad document never touches the one in
 * force; only setCurrent replaces that. The pack questions all rest on filesOf: a pack is served
 * exactly when its file list is not empty.
 */
#include "features/prayer/data/adhan_catalog.h"

#include "core/assets/asset_bundle.h"
#include "core/json/json.h"

#include <QSet>

namespace norvex {

namespace {

// Created on first use, so it is ready whichever caller comes first. It has no lock, so reads and
// writes must stay on one thread.
AdhanCatalog& catalogInForce() {
    static AdhanCatalog catalog;
    return catalog;
}

QString requireCatalogId(const Json& object, const char* key, const QString& where) {
    const QString id = requireString(object, key, where);
    if (!isAdhanCatalogId(id))
        throw FormatError(where + QStringLiteral(": member \"") + QLatin1String(key) +
                          QStringLiteral("\" must be lower-case ASCII letters and underscores, not \"") + id +
                          QStringLiteral("\""));
    return id;
}

std::optional<AdhanExtra> readExtra(const Json& document, const char* key, const QString& where) {
    // Present, and either null (none) or the record.
    if (!document.contains(key))
        throw TypeError(where + QStringLiteral(": required member \"") + QLatin1String(key) +
                        QStringLiteral("\" is missing"));
    const Json& value = document[key];
    if (value.is_null()) return std::nullopt;
    const QString at = where + QStringLiteral(" ") + QLatin1String(key);
    requireType(value, Json::value_t::object, at);
    // Braced initialisers run left to right, so with several bad members the error names "key"
    // first, then "ar", then "en".
    return AdhanExtra{requireCatalogId(value, "key", at), requireString(value, "ar", at),
                      requireString(value, "en", at)};
}

}  // namespace

// Ids and keys become folder and file names, so digits, dots and slashes are refused: "abc_d"
// passes, "abc1" and "a/b" do not.
bool isAdhanCatalogId(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (!((c >= u'a' && c <= u'z') || c == u'_')) return false;
    return true;
}

AdhanCatalog AdhanCatalog::parse(const QByteArray& utf8, const QString& where) {
    const Json document = parseJson(utf8, where);
    requireType(document, Json::value_t::object, where);
    AdhanCatalog catalog;
    const Json& list = requireMember(document, "muezzins", where);
    requireType(list, Json::value_t::array, where + QStringLiteral(" muezzins"));
    // Seeded with the two extra pack ids, "salawat" and "extras". A muezzin called "extras" would
    // otherwise share the extras' folder, and filesOf would never reach him.
    QSet<QString> seen{kSalawatPack, kDuaPack};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const QString at = where + QStringLiteral(" muezzins[%1]").arg(i);
        const Json& entry = list[i];
        requireType(entry, Json::value_t::object, at);
        Muezzin muezzin{requireCatalogId(entry, "id", at), requireString(entry, "ar", at),
                        requireString(entry, "en", at)};
        // An id names a folder and task ids: two entries, or an entry and an extra pack, must
        // never share one.
        if (seen.contains(muezzin.id))
            throw FormatError(at + QStringLiteral(": the id \"") + muezzin.id + QStringLiteral("\" is already taken"));
        seen.insert(muezzin.id);
        catalog.muezzins.append(std::move(muezzin));
    }
    catalog.salawat = readExtra(document, "salawat", where);
    catalog.dua = readExtra(document, "dua", where);
    return catalog;
}

AdhanCatalog AdhanCatalog::load(const AssetBundle& bundle) {
    return parse(bundle.load(kAdhanCatalogAsset), kAdhanCatalogAsset);
}

// The reference is to the one shared object, so its contents change under the holder at the next
// setCurrent; copy it to keep a catalogue.
const AdhanCatalog& AdhanCatalog::current() {
    return catalogInForce();
}

void AdhanCatalog::setCurrent(AdhanCatalog catalog) {
    catalogInForce() = std::move(catalog);
}

std::optional<Muezzin> AdhanCatalog::muezzinById(const QString& id) const {
    if (muezzins.isEmpty()) return std::nullopt;
    for (const Muezzin& m : muezzins)
        if (m.id == id) return m;
    // The fallback suits callers that need some muezzin. One that needs exactly this id must ask
    // isMuezzin first.
    return muezzins.first();
}

bool AdhanCatalog::isMuezzin(const QString& id) const {
    for (const Muezzin& m : muezzins)
        if (m.id == id) return true;
    return false;
}

QStringList AdhanCatalog::filesOf(const QString& packId) const {
    // The extra packs are settled before the muezzins. With dua key "abc" the dua pack has the one
    // file "dua_abc.m4a"; with no dua in the catalogue the list is empty and the pack counts as
    // not served.
    if (packId == kSalawatPack)
        return salawat ? QStringList{QStringLiteral("salawat_") + salawat->key + QStringLiteral(".m4a")}
                       : QStringList{};
    if (packId == kDuaPack)
        return dua ? QStringList{QStringLiteral("dua_") + dua->key + QStringLiteral(".m4a")} : QStringList{};
    if (!isMuezzin(packId)) return {};
    return {QStringLiteral("full.m4a"), QStringLiteral("short.m4a"), QStringLiteral("photo.jpg")};
}

QString AdhanCatalog::folderOf(const QString& packId) const {
    if (!isPack(packId)) return {};
    // Both extras share one folder, where the "salawat_" and "dua_" prefixes keep their files
    // apart even if the keys are equal.
    return packId == kSalawatPack || packId == kDuaPack ? QStringLiteral("extras") : packId;
}

QStringList AdhanCatalog::packIds() const {
    QStringList ids;
    for (const Muezzin& m : muezzins) ids.append(m.id);
    if (dua) ids.append(kDuaPack);
    if (salawat) ids.append(kSalawatPack);
    return ids;
}

// The previous catalogue is copied before the new one goes in. Nested scopes must end in reverse
// order, or an outer catalogue is restored too early.
ScopedAdhanCatalog::ScopedAdhanCatalog(AdhanCatalog catalog) : previous_(AdhanCatalog::current()) {
    AdhanCatalog::setCurrent(std::move(catalog));
}

ScopedAdhanCatalog::~ScopedAdhanCatalog() {
    AdhanCatalog::setCurrent(std::move(previous_));
}

}  // namespace norvex
