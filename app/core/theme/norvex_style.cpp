/*
 * Turns a parsed style document into a NorvexStyle, and colour texts into colours.
 * NorvexStyle::fromJson walks the document section by section through a StyleReader, which fetches
 * a member, checks its type and throws TypeError with the member's path on the first mismatch.
 * Helpers read the nested mode and art parts, and colour texts go through parseColour, which
 * throws FormatError instead. The style is returned only after the whole walk has succeeded, so a
 * caller gets either a complete style or an exception.
 */
#include "core/theme/norvex_style.h"

#include "core/errors/errors.h"
#include "core/json/json.h"

#include <array>

namespace norvex {

namespace {

// Strict reading of a style document. Members are named by their dotted path from the top of
// the document ("modes.night.ink"), so an author can find the offending member at once.
class StyleReader {
public:
    explicit StyleReader(QString where) : where_(std::move(where)) {}

    static QString join(const QString& parent, const QString& key) {
        return parent.isEmpty() ? key : parent + QLatin1Char('.') + key;
    }

    // A member that must be there and not null.
    const Json& member(const Json& object, const char* key, const QString& parent) const {
        // Absent and null are treated alike, so the typed readers below report a null as missing
        // rather than as a wrong type. The returned reference points into the caller's document
        // and is valid only as long as that document is.
        const auto it = object.find(key);
        if (it == object.end() || it->is_null())
            throw TypeError(QStringLiteral("%1: required member \"%2\" is missing")
                                .arg(where_, join(parent, QString::fromUtf8(key))));
        return *it;
    }

    // The typed readers build on member(): presence first, then type. Since wrongType() does not
    // return, the code after a check can rely on the type.
    const Json& object(const Json& parentObject, const char* key, const QString& parent) const {
        const Json& value = member(parentObject, key, parent);
        if (!value.is_object()) wrongType(join(parent, QString::fromUtf8(key)), "an object", value);
        return value;
    }

    QString string(const Json& parentObject, const char* key, const QString& parent) const {
        const Json& value = member(parentObject, key, parent);
        if (!value.is_string()) wrongType(join(parent, QString::fromUtf8(key)), "a string", value);
        return jsonString(value);
    }

    // A value such as 2.5 fails with "must be an integer, not a real".
    qint64 integer(const Json& parentObject, const char* key, const QString& parent) const {
        const Json& value = member(parentObject, key, parent);
        if (!isInteger(value)) wrongType(join(parent, QString::fromUtf8(key)), "an integer", value);
        return value.get<qint64>();
    }

    // Whole numbers are accepted as well as reals, so 4 reads as 4.0.
    double number(const Json& parentObject, const char* key, const QString& parent) const {
        const Json& value = member(parentObject, key, parent);
        if (!value.is_number()) wrongType(join(parent, QString::fromUtf8(key)), "a number", value);
        return value.get<double>();
    }

    // An object whose every value is a string, copied into a map of its own.
    QMap<QString, QString> stringMap(const Json& parentObject, const char* key, const QString& parent) const {
        const QString path = join(parent, QString::fromUtf8(key));
        // An absent or null map is refused here, but an empty one passes and gives an empty
        // result. No particular key is demanded.
        const Json& value = object(parentObject, key, parent);
        QMap<QString, QString> result;
        for (auto it = value.begin(); it != value.end(); ++it) {
            const QString entry = QString::fromStdString(it.key());
            if (!it->is_string()) wrongType(join(path, entry), "a string", *it);
            result.insert(entry, jsonString(*it));
        }
        return result;
    }

    // An optional map of group class name to colour: absent or null reads as an empty map.
    QMap<QString, QColor> colourMap(const Json& parentObject, const char* key, const QString& parent) const {
        QMap<QString, QColor> result;
        const auto it = parentObject.find(key);
        // Only the map as a whole may be left out: an entry inside it that is null or not a string
        // is still an error.
        if (it == parentObject.end() || it->is_null()) return result;
        const QString path = join(parent, QString::fromUtf8(key));
        if (!it->is_object()) wrongType(path, "an object", *it);
        for (auto entry = it->begin(); entry != it->end(); ++entry) {
            const QString name = QString::fromStdString(entry.key());
            if (!entry->is_string()) wrongType(join(path, name), "a colour string", *entry);
            result.insert(name, parseColour(jsonString(*entry)));
        }
        return result;
    }

    [[noreturn]] void wrongType(const QString& path, const char* kind, const Json& got) const {
        throw TypeError(QStringLiteral("%1: member \"%2\" must be %3, not %4")
                            .arg(where_, path, QString::fromLatin1(kind), typeName(got)));
    }

    const QString& where() const { return where_; }

private:
    // type_name() calls integers and reals alike "number", which would hide the difference in a
    // message about an integer/real mismatch, so the two are told apart first.
    static QString typeName(const Json& value) {
        if (value.is_number_integer()) return QStringLiteral("an integer");
        if (value.is_number_float()) return QStringLiteral("a real");
        return QString::fromLatin1(value.type_name());
    }

    // Heads the reader's error messages, so they say which document failed.
    QString where_;
};

// Both mode loops walk this list, so a document must describe every theme mode under "modes" and,
// when it has art, under "art.modes" too.
constexpr auto kModes = allValues<ThemeModeId>();

// A table pairs each document key with the field it fills and one loop reads them all, so every
// colour in it is required. A field added to ModeTokens needs a row here and a larger array size;
// otherwise it keeps an invalid QColor.
ModeTokens readModeTokens(const StyleReader& r, const Json& mode, const QString& path) {
    // The seventeen colours, in the order the document lists them.
    const std::array<std::pair<const char*, QColor ModeTokens::*>, 17> colours{{
        {"bg", &ModeTokens::bg},
        {"paper", &ModeTokens::paper},
        {"ink", &ModeTokens::ink},
        {"muted", &ModeTokens::muted},
        {"border", &ModeTokens::border},
        {"frame", &ModeTokens::frame},
        {"marker", &ModeTokens::marker},
        {"goldText", &ModeTokens::goldText},
        {"headBg", &ModeTokens::headBg},
        {"headFg", &ModeTokens::headFg},
        {"accent", &ModeTokens::accent},
        {"accentFg", &ModeTokens::accentFg},
        {"player", &ModeTokens::player},
        {"playerFg", &ModeTokens::playerFg},
        {"highlight", &ModeTokens::highlight},
        {"control", &ModeTokens::control},
        {"onControl", &ModeTokens::onControl},
    }};
    ModeTokens tokens;
    for (const auto& [key, field] : colours) tokens.*field = parseColour(r.string(mode, key, path));

    // Only a list of exactly two strings is a tint; any other shape means "no tint", not an error.
    const auto tint = mode.find("artTint");
    // The array and size tests come first so that elements 0 and 1 exist when they are read. Two
    // strings that are not colours do not count as "no tint": parseColour throws for them.
    if (tint != mode.end() && tint->is_array() && tint->size() == 2 && (*tint)[0].is_string() && (*tint)[1].is_string())
        tokens.artTint = std::pair{parseColour(jsonString((*tint)[0])), parseColour(jsonString((*tint)[1]))};
    return tokens;
}

ThemeArt readArt(const StyleReader& r, const Json& art) {
    const QString path = QStringLiteral("art");
    ThemeArt result;

    const Json& frame = r.object(art, "frame", path);
    const QString framePath = QStringLiteral("art.frame");
    const auto whole = frame.find("whole");
    // A whole drawing wins: tile names given beside it are not read and stay unset. Without it all
    // three tiles are required, so loaded art has one form or the other.
    if (whole != frame.end() && !whole->is_null()) {
        result.frame.whole = r.string(frame, "whole", framePath);
    } else {
        result.frame.corner = r.string(frame, "corner", framePath);
        result.frame.edgeH = r.string(frame, "edgeH", framePath);
        result.frame.edgeV = r.string(frame, "edgeV", framePath);
    }
    result.band = r.number(frame, "band", framePath);

    const Json& modes = r.object(art, "modes", path);
    result.header = r.string(art, "header", path);
    result.marker = r.string(art, "marker", path);

    const QString modesPath = QStringLiteral("art.modes");
    for (ThemeModeId mode : kModes) {
        const std::string key = toName(mode).toStdString();
        const QString modePath = StyleReader::join(modesPath, toName(mode));
        // Each mode needs an object here, even an empty one. The three maps inside it may be
        // absent, which leaves that piece with an empty map.
        const Json& colours = r.object(modes, key.c_str(), modesPath);
        ArtColours& out = result.modes[mode];
        out.frame = r.colourMap(colours, "frame", modePath);
        out.header = r.colourMap(colours, "header", modePath);
        out.marker = r.colourMap(colours, "marker", modePath);
    }
    return result;
}

}  // namespace

// Checks run in the order written and the first failure ends the load, so a document with several
// faults reports just one of them.
NorvexStyle NorvexStyle::fromJson(const Json& document, const QString& where) {
    const StyleReader r(where);
    if (!document.is_object()) throw TypeError(QStringLiteral("%1: a style document must be a JSON object").arg(where));
    // With an empty parent, join() gives the bare key, so a top-level member is reported as "id"
    // and not ".id".
    const QString top;

    const Json& modes = r.object(document, "modes", top);

    NorvexStyle style;
    style.id = r.string(document, "id", top);
    style.version = r.integer(document, "version", top);
    style.name = r.stringMap(document, "name", top);
    style.description = r.stringMap(document, "description", top);

    // Fonts, frame measures and ornaments are checked for presence and type; most are not kept.
    const Json& fonts = r.object(document, "fonts", top);
    // Calls whose result is dropped are made for their exception: without them a document lacking
    // the member would load.
    r.string(fonts, "surahHeader", QStringLiteral("fonts"));

    const Json& frame = r.object(document, "frame", top);
    const QString framePath = QStringLiteral("frame");
    r.number(frame, "outerWidth", framePath);
    style.frame.outerStyle = r.string(frame, "outerStyle", framePath);
    r.number(frame, "innerWidth", framePath);
    r.number(frame, "gap", framePath);
    r.number(frame, "radius", framePath);
    r.number(frame, "innerRadius", framePath);
    r.string(frame, "corner", framePath);

    const Json& ornaments = r.object(document, "ornaments", top);
    const QString ornamentsPath = QStringLiteral("ornaments");
    r.string(ornaments, "surahHeader", ornamentsPath);
    r.string(ornaments, "ayahMarker", ornamentsPath);
    r.string(ornaments, "density", ornamentsPath);

    const Json& radii = r.object(document, "radii", top);
    const QString radiiPath = QStringLiteral("radii");
    style.radii.card = r.number(radii, "card", radiiPath);
    r.number(radii, "sheet", radiiPath);
    r.number(radii, "chip", radiiPath);
    r.number(radii, "surahHeader", radiiPath);

    const QString modesPath = QStringLiteral("modes");
    for (ThemeModeId mode : kModes) {
        const std::string key = toName(mode).toStdString();
        const Json& tokens = r.object(modes, key.c_str(), modesPath);
        style.modes[mode] = readModeTokens(r, tokens, StyleReader::join(modesPath, toName(mode)));
    }

    const auto art = document.find("art");
    // Absent and null both leave the art unset; any other value that is not an object is an error.
    if (art != document.end() && !art->is_null()) {
        if (!art->is_object()) r.wrongType(QStringLiteral("art"), "an object or null", *art);
        style.art = readArt(r, *art);
    }

    const auto opening = document.find("opening");
    // Same rule as for art: left out or null gives no value, while a number or a list is refused
    // rather than ignored.
    if (opening != document.end() && !opening->is_null()) {
        if (!opening->is_string()) r.wrongType(QStringLiteral("opening"), "a string or null", *opening);
        style.opening = jsonString(*opening);
    }
    return style;
}

// The fallback depends on the key, not on the text: an entry that is present but empty is returned
// as it is. With neither the language nor "ar" in the map, the result is an empty string.
QString NorvexStyle::displayName(const QString& languageCode) const {
    return name.value(languageCode, name.value(QStringLiteral("ar")));
}

QString NorvexStyle::displayDescription(const QString& languageCode) const {
    return description.value(languageCode, description.value(QStringLiteral("ar")));
}

// Brings both lengths to eight digits in Qt's alpha-first order, then folds them into one 32-bit
// value. "#112233" becomes FF112233, which is opaque; "#11223380" has its last pair moved to the
// front and becomes 80112233.
QColor parseColour(const QString& text) {
    // The message quotes the text as it was passed in, which is why the edits below work on a
    // copy.
    const auto invalid = [&text] { return FormatError(QStringLiteral("Invalid colour: ") + text); };

    QString digits = text;
    const qsizetype hash = digits.indexOf(QLatin1Char('#'));
    if (hash >= 0) digits.remove(hash, 1);
    if (digits.size() == 6)
        digits.prepend(QLatin1String("FF"));
    else if (digits.size() == 8)
        digits = digits.right(2) + digits.left(6);  // RRGGBBAA -> AARRGGBB
    else
        throw invalid();

    // Every character must be a hexadecimal digit: no sign, no spaces, no "0x".
    QRgb argb = 0;
    for (const QChar c : std::as_const(digits)) {
        const char16_t u = c.unicode();
        unsigned digit = 0;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else
            throw invalid();
        // Each digit shifts in four bits, so F followed by F gives 0xFF. The length check above
        // guarantees eight digits, which fill the 32 bits exactly.
        argb = (argb << 4) | digit;
    }
    // fromRgba keeps the alpha byte; constructing a QColor directly from the QRgb would ignore it.
    return QColor::fromRgba(argb);
}

}  // namespace norvex
