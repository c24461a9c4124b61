/*
 * Turns stored rows and the built-in JSON document into Dhikr values, and derives the 99 variant
 * from a parsed list. parseAdhkar() walks the document from the top, handing each item to
 * readItem() and each stage to readStage(). Each level extends the "where" path, so an error names
 * the exact place, such as ".items[3].stages[1]". A bad value throws, which abandons the whole
 * result.
 */
#include "features/tasbih/domain/dhikr.h"

#include "core/assets/asset_bundle.h"
#include "core/async/future_utils.h"
#include "core/errors/errors.h"
#include "core/json/json.h"

#include <cmath>
#include <limits>

namespace norvex {

std::optional<QList<int>> Dhikr::stageCounts() const {
    if (stages.isEmpty()) return std::nullopt;
    QList<int> counts;
    counts.reserve(stages.size());
    for (const DhikrStage& stage : stages) counts.append(stage.count);
    return counts;
}

// Undoes the prefix that fromRow() puts on: "user:abc" gives "abc". The mine flag decides, not the
// id's text, so both must be set together.
std::optional<QString> Dhikr::rowUuid() const {
    if (!mine) return std::nullopt;
    return id.mid(kUserDhikrPrefix.size());
}

Dhikr Dhikr::fromRow(const TasbihDhikrRow& row) {
    Dhikr dhikr;
    dhikr.id = kUserDhikrPrefix + row.uuid;
    dhikr.text = row.body;
    dhikr.reference = row.reference;
    // A target beyond 32 bits cannot be a round length anybody counts to; it reads as none.
    if (row.target && *row.target >= std::numeric_limits<int>::min() && *row.target <= std::numeric_limits<int>::max())
        dhikr.count = static_cast<int>(*row.target);
    dhikr.mine = true;
    return dhikr;
}

namespace {

// A JSON number truncated toward zero; a value outside 32 bits (or not finite) fails, so no
// later arithmetic or slice works on a wrapped value.
int truncatedInt(const Json& object, const char* key, const QString& where) {
    const double value = requireNumber(object, key, where);
    const double truncated = std::trunc(value);
    // The range is checked before the cast because converting an out-of-range double to int is
    // undefined behaviour. 33.9 reads as 33.
    if (!std::isfinite(truncated) || truncated < std::numeric_limits<int>::min() ||
        truncated > std::numeric_limits<int>::max())
        throw FormatError(QStringLiteral("%1: %2 is beyond 32 bits").arg(where, QString::fromLatin1(key)));
    return static_cast<int>(truncated);
}

const Json& requireDhikrArray(const Json& object, const char* key, const QString& where) {
    const Json& value = requireMember(object, key, where);
    requireType(value, Json::value_t::array, where + QLatin1Char('.') + QString::fromLatin1(key));
    return value;
}

// A member written as null counts the same as one left out, so optional members may take either
// form.
bool isAbsent(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null();
}

// An id may be a string or another JSON value. A string is taken without its quotes, which dump()
// would keep; the number 7 becomes "7", and so "app:7" in the dhikr.
QString idText(const Json& id) {
    if (id.is_string()) return jsonString(id);
    return QString::fromStdString(id.dump());
}

// textLength must be in UTF-16 code units, as QString::size() gives it, since the offsets later
// slice the QString. An empty slice (start equal to end) is accepted, and end may equal the text's
// length.
DhikrStage readStage(const Json& element, const QString& where, qsizetype textLength) {
    requireType(element, Json::value_t::object, where);
    DhikrStage stage{truncatedInt(element, "start", where), truncatedInt(element, "end", where),
                     truncatedInt(element, "count", where)};
    if (stage.start < 0 || stage.start > stage.end || stage.end > textLength)
        throw FormatError(QStringLiteral("%1: the stage %2..%3 lies outside its text of %4")
                              .arg(where)
                              .arg(stage.start)
                              .arg(stage.end)
                              .arg(textLength));
    return stage;
}

Dhikr readItem(const Json& item, const QString& where) {
    requireType(item, Json::value_t::object, where);
    Dhikr dhikr;
    const auto id = item.find("id");
    if (id == item.end()) throw TypeError(QStringLiteral("%1: id is missing").arg(where));
    dhikr.id = kBuiltInDhikrPrefix + idText(*id);
    // The text has to be read before the stages, whose bounds are checked against its size.
    dhikr.text = requireString(item, "text", where);
    if (!isAbsent(item, "reference")) dhikr.reference = requireString(item, "reference", where);
    if (!isAbsent(item, "count")) dhikr.count = truncatedInt(item, "count", where);
    if (!isAbsent(item, "stages")) {
        const Json& stages = requireDhikrArray(item, "stages", where);
        for (std::size_t i = 0; i < stages.size(); ++i)
            dhikr.stages.append(readStage(stages[i], where + QStringLiteral(".stages[%1]").arg(i), dhikr.text.size()));
    }
    return dhikr;
}

}  // namespace

BuiltInAdhkar parseAdhkar(const QByteArray& utf8, const QString& source) {
    const Json document = parseJson(utf8, source);
    requireType(document, Json::value_t::object, source);
    BuiltInAdhkar result;
    const Json& sources = requireDhikrArray(document, "sources", source);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const QString where = source + QStringLiteral(".sources[%1]").arg(i);
        const Json& element = sources[i];
        requireType(element, Json::value_t::object, where);
        result.sources.append(DhikrSource{requireString(element, "id", where), requireString(element, "url", where),
                                          requireString(element, "commit", where),
                                          requireString(element, "license", where)});
    }
    const Json& items = requireDhikrArray(document, "items", source);
    for (std::size_t i = 0; i < items.size(); ++i)
        result.adhkar.append(readItem(items[i], source + QStringLiteral(".items[%1]").arg(i)));
    return result;
}

// The list order matters, as the first match wins. A dhikr without stages has no counts and so
// never equals the wanted list. The variant of "app:7" gets the id "app:7.99" and stays a built-in
// one, because its mine flag keeps the default false.
std::optional<std::pair<Dhikr, Dhikr>> afterPrayerTasbih(const QList<Dhikr>& adhkar) {
    static const QList<int> wanted{33, 33, 33, 1};
    for (const Dhikr& base : adhkar) {
        if (base.mine || base.stageCounts() != wanted) continue;
        Dhikr variant;
        variant.id = base.id + kVariant99Suffix;
        // Index 2 exists because the match above guarantees four stages. The text is cut only at
        // its end, so the kept stages need no shift of their offsets.
        variant.text = base.text.left(base.stages.at(2).end);
        variant.reference = base.reference;
        // The sum of the three stages kept, 33 + 33 + 33.
        variant.count = 99;
        variant.stages = base.stages.mid(0, 3);
        return std::make_pair(base, variant);
    }
    return std::nullopt;
}

QFuture<BuiltInAdhkar> loadAppAdhkar() {
    return runAsync(nullptr, [] { return parseAdhkar(AssetBundle::forApplication().load(kAdhkarAssetKey)); });
}

}  // namespace norvex
