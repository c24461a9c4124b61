/*
 * Turns the JSON catalogue document into lists of pack texts and holds the one catalogue in force.
 * Parsing is all or nothing: the first bad member throws, and builtIn turns that into an empty
 * catalogue with a warning. Ids and places are checked against the compiled-in tables of the
 * library and the books. Lookups return pointers into the catalogue's own lists, so replacing the
 * catalogue in force invalidates pointers taken from it.
 */
#include "features/tafsir/data/text_pack_catalogue.h"

#include "core/assets/asset_bundle.h"
#include "core/errors/errors.h"
#include "core/json/json.h"
#include "features/books/data/book_pack_catalogue.h"
#include "features/tafsir/data/tafsir_pack_catalogue.h"

#include <QLoggingCategory>
#include <QRegularExpression>

namespace norvex {

namespace {

Q_LOGGING_CATEGORY(lcTextPacks, "norvex.textpacks")

TextPackCatalogue& textPackInForce() {
    // Loaded on first use, not at program start. A first call to setCurrent also loads the shipped
    // document before overwriting it.
    static TextPackCatalogue catalogue = TextPackCatalogue::builtIn();
    return catalogue;
}

// Returns a reference into the given object, which must outlive it.
const Json& requireTextArray(const Json& object, const char* key, const QString& where) {
    const Json& value = requireMember(object, key, where);
    requireType(value, Json::value_t::array, where + QLatin1Char('.') + QLatin1String(key));
    return value;
}

// Only absence gives an empty result; a member that is present must be a string.
std::optional<QString> optionalTextMember(const Json& object, const char* key, const QString& where) {
    if (!object.contains(key)) return std::nullopt;
    return requireString(object, key, where);
}

// A book id becomes a folder name: only the form the catalogue's ids have is accepted.
bool isBookId(const QString& id, const char* kindWord) {
    static const QRegularExpression words(QStringLiteral("^[a-z]+(-[a-z]+)*$"));
    const QString prefix = QStringLiteral("test-") + QLatin1String(kindWord) + QLatin1Char('-');
    // For the kind word "asbab", "test-asbab-one-two" passes on its rest "one-two"; "test-asbab-"
    // fails because the rest is empty, and "test-asbab-a--b" because of the doubled hyphen.
    return id.startsWith(prefix) && words.match(id.mid(prefix.size())).hasMatch();
}

}  // namespace

TextPackCatalogue TextPackCatalogue::parse(const QByteArray& json) {
    const QString document = kAssetKey;
    const Json root = parseJson(json, document);
    requireType(root, Json::value_t::object, document);
    TextPackCatalogue catalogue;
    const Json& library = requireTextArray(root, "library", document);
    for (size_t i = 0; i < library.size(); ++i) {
        // The index in the path lets an error point at the exact record, such as ".library[3].id".
        const QString where = document + QStringLiteral(".library[%1]").arg(i);
        const Json& item = library[i];
        requireType(item, Json::value_t::object, where);
        LibraryPackText text{.id = requireString(item, "id", where),
                             .title = requireString(item, "title", where),
                             .author = optionalTextMember(item, "author", where)};
        if (!isLibraryPackId(text.id)) throw FormatError(where + QStringLiteral(".id: not a library pack: ") + text.id);
        catalogue.library.append(std::move(text));
    }
    const Json& books = requireTextArray(root, "books", document);
    for (size_t i = 0; i < books.size(); ++i) {
        const QString where = document + QStringLiteral(".books[%1]").arg(i);
        const Json& item = books[i];
        requireType(item, Json::value_t::object, where);
        const qint64 entry = requireInteger(item, "entry", where);
        // The range is tested on the 64-bit value, before the narrowing to int and before the
        // entry is used as an index.
        if (entry < 1 || entry > bookPackFacts().size())
            throw FormatError(where + QStringLiteral(".entry: no such catalogue place"));
        BookPackText text{.entry = static_cast<int>(entry),
                          .id = requireString(item, "id", where),
                          .title = requireString(item, "title", where)};
        // Entries count from 1 and the table from 0, so entry 8 reads index 7.
        if (!isBookId(text.id, bookPackFacts()[text.entry - 1].kindWord))
            throw FormatError(where + QStringLiteral(".id: not a book pack id of its place: ") + text.id);
        catalogue.books.append(std::move(text));
    }
    return catalogue;
}

TextPackCatalogue TextPackCatalogue::builtIn() {
    try {
        return parse(AssetBundle::forApplication().load(kAssetKey));
    } catch (const std::exception& e) {
        // One bad record therefore hides all library packs, not just its own.
        qCWarning(lcTextPacks) << "no text pack catalogue:" << e.what();
        return {};
    }
}

const TextPackCatalogue& TextPackCatalogue::current() {
    return textPackInForce();
}

void TextPackCatalogue::setCurrent(TextPackCatalogue catalogue) {
    textPackInForce() = std::move(catalogue);
}

// A linear search; if an id occurs twice, which parse accepts, the first record wins.
const LibraryPackText* TextPackCatalogue::libraryText(const QString& id) const {
    for (const LibraryPackText& text : library)
        if (text.id == id) return &text;
    return nullptr;
}

const BookPackText* TextPackCatalogue::bookText(int entry) const {
    for (const BookPackText& text : books)
        if (text.entry == entry) return &text;
    return nullptr;
}

ScopedTextPackCatalogue::ScopedTextPackCatalogue(TextPackCatalogue catalogue)
    : previous_(TextPackCatalogue::current()) {
    TextPackCatalogue::setCurrent(std::move(catalogue));
}

ScopedTextPackCatalogue::~ScopedTextPackCatalogue() {
    // Nested scopes must end in reverse order, or an inner catalogue would be put back.
    TextPackCatalogue::setCurrent(std::move(previous_));
}

}  // namespace norvex
