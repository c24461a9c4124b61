#include "features/tasmee/data/model_manifest.h"

#include "core/errors/errors.h"

#include <QRegularExpression>

namespace norvex {

namespace {

constexpr qsizetype kMaxCredits = 20;
// Sizes and their total stay within what a double (the download progress) holds exactly, so
// adding them can never overflow.
constexpr qint64 kMaxModelBytes = qint64(1) << 53;

bool isToken(const QString& text) {
    // Anchored as a whole, so a trailing line break cannot slip past the end anchor.
    static const QRegularExpression token(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-z0-9][a-z0-9._-]{0,63}")));
    return token.match(text).hasMatch();
}

bool isFileName(const QString& name) {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9][A-Za-z0-9._-]{0,127}")));
    return pattern.match(name).hasMatch() && !name.endsWith(QLatin1String(".part")) &&
           name != QLatin1String("installed.json") && name != QLatin1String("installed.json.tmp");
}

bool isSha256(const QString& text) {
    static const QRegularExpression hex(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{64}")));
    return hex.match(text).hasMatch();
}

// The offending value as it appears in a message: a string as its text, a missing value as null.
QString manifestValueText(const Json* value) {
    if (value == nullptr || value->is_null()) return QStringLiteral("null");
    if (value->is_string()) return jsonString(*value);
    return QString::fromUtf8(dumpJson(*value, false));
}

const Json* member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::optional<QString> stringOf(const Json* value) {
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return jsonString(*value);
}

QString token(const Json& object, const char* key, const QString& message) {
    const Json* value = member(object, key);
    const std::optional<QString> text = stringOf(value);
    if (!text || !isToken(*text)) throw FormatError(message + manifestValueText(value));
    return *text;
}

std::optional<QUrl> httpsUrl(const QString& text, bool needsHost) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.scheme() != QLatin1String("https")) return std::nullopt;
    if (needsHost && url.host().isEmpty()) return std::nullopt;
    return url;
}

QString badSize(const QString& fileName) {
    return QStringLiteral("Bad size for ") + fileName;
}

ModelFileSpec readFile(const Json& entry) {
    if (!entry.is_object()) throw FormatError(QStringLiteral("Bad file entry"));
    ModelFileSpec file;
    const std::optional<QString> name = stringOf(member(entry, "name"));
    if (!name || !isFileName(*name))
        throw FormatError(QStringLiteral("Bad model file name: ") + manifestValueText(member(entry, "name")));
    file.name = *name;

    const Json* urlValue = member(entry, "url");
    const std::optional<QString> urlText = stringOf(urlValue);
    const std::optional<QUrl> url = urlText ? httpsUrl(*urlText, true) : std::nullopt;
    if (!url) throw FormatError(QStringLiteral("Not an https URL: ") + manifestValueText(urlValue));
    file.url = *url;

    const std::optional<QString> sha = stringOf(member(entry, "sha256"));
    if (!sha || !isSha256(sha->toLower())) throw FormatError(QStringLiteral("Bad sha256 for ") + file.name);
    file.sha256 = sha->toLower();

    // A number with a fraction part is refused even when it is whole (12.0): nlohmann keeps
    // such a token as a real.
    const Json* bytes = member(entry, "bytes");
    if (bytes == nullptr || !isInteger(*bytes) || bytes->get<qint64>() <= 0 || bytes->get<qint64>() > kMaxModelBytes)
        throw FormatError(badSize(file.name));
    file.bytes = bytes->get<qint64>();
    return file;
}

std::optional<QString> validText(const Json& object, const char* key, qsizetype limit) {
    const std::optional<QString> text = stringOf(member(object, key));
    if (!text) return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty() || trimmed.size() > limit) return std::nullopt;
    return trimmed;
}

int versionOrderSign(int value) {
    return (value > 0) - (value < 0);
}

bool isVersionDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Two runs of digits as numbers of any length.
int compareDigitRuns(QStringView a, QStringView b) {
    while (a.size() > 1 && a.front() == u'0') a = a.sliced(1);
    while (b.size() > 1 && b.front() == u'0') b = b.sliced(1);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return versionOrderSign(a.compare(b));
}

// One part between full stops, as a sequence of runs: a run of digits is its number, any other
// run its text (code-unit order), and a number comes before a text where the two meet.
int compareVersionParts(QStringView a, QStringView b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digits = isVersionDigit(a[i]);
        if (digits != isVersionDigit(b[j])) return digits ? -1 : 1;
        qsizetype iEnd = i;
        while (iEnd < a.size() && isVersionDigit(a[iEnd]) == digits) ++iEnd;
        qsizetype jEnd = j;
        while (jEnd < b.size() && isVersionDigit(b[jEnd]) == digits) ++jEnd;
        const QStringView left = a.sliced(i, iEnd - i);
        const QStringView right = b.sliced(j, jEnd - j);
        const int order =
            digits ? compareDigitRuns(left, right) : versionOrderSign(left.compare(right, Qt::CaseSensitive));
        if (order != 0) return order;
        i = iEnd;
        j = jEnd;
    }
    return int(i < a.size()) - int(j < b.size());
}

}  // namespace

Json ModelFileSpec::toJson() const {
    Json json = Json::object();
    json["name"] = norvex::toJson(name);
    json["url"] = norvex::toJson(url.toString(QUrl::FullyEncoded));
    json["sha256"] = norvex::toJson(sha256);
    json["bytes"] = bytes;
    return json;
}

Json ModelCredit::toJson() const {
    Json json = Json::object();
    json["ar"] = norvex::toJson(ar);
    json["en"] = norvex::toJson(en);
    if (role) json["role"] = norvex::toJson(*role);
    if (url) json["url"] = norvex::toJson(*url);
    return json;
}

// Bounded by fromJson, so the sum cannot overflow.
qint64 ModelManifest::totalBytes() const {
    qint64 total = 0;
    for (const ModelFileSpec& file : files) total += file.bytes;
    return total;
}

ModelManifest ModelManifest::fromJson(const Json& json) {
    if (!json.is_object()) throw FormatError(QStringLiteral("Bad model id: null"));
    ModelManifest manifest;
    manifest.id = token(json, "id", QStringLiteral("Bad model id: "));
    manifest.version = token(json, "version", QStringLiteral("Bad model version: "));

    const std::optional<QString> license = stringOf(member(json, "license"));
    if (!license || license->trimmed().isEmpty())
        throw FormatError(QStringLiteral("A model manifest needs its licence"));
    manifest.license = license->trimmed();

    const Json* engine = member(json, "engine");
    if (engine != nullptr && !engine->is_null())
        manifest.engine = token(json, "engine", QStringLiteral("Bad model engine: "));

    const Json* attribution = member(json, "attribution");
    if (attribution != nullptr && !attribution->is_null()) {
        if (!attribution->is_string()) throw FormatError(QStringLiteral("Bad attribution"));
        manifest.attribution = jsonString(*attribution).trimmed();
    }

    const Json* files = member(json, "files");
    if (files == nullptr || !files->is_array() || files->empty())
        throw FormatError(QStringLiteral("A model manifest needs files"));
    QSet<QString> names;
    bool duplicate = false;
    qint64 total = 0;
    for (const Json& entry : *files) {
        ModelFileSpec file = readFile(entry);
        // The file whose size carries the total past the bound is the one named.
        total += file.bytes;
        if (total > kMaxModelBytes) throw FormatError(badSize(file.name));
        if (names.contains(file.name)) duplicate = true;
        names.insert(file.name);
        manifest.files.append(std::move(file));
    }
    if (duplicate) throw FormatError(QStringLiteral("Duplicate file names"));

    if (const Json* credits = member(json, "credits")) manifest.credits = readModelCredits(*credits);
    return manifest;
}

Json ModelManifest::toJson() const {
    Json json = Json::object();
    json["id"] = norvex::toJson(id);
    json["version"] = norvex::toJson(version);
    json["license"] = norvex::toJson(license);
    json["engine"] = norvex::toJson(engine);
    if (attribution) json["attribution"] = norvex::toJson(*attribution);
    if (!credits.isEmpty()) {
        Json list = Json::array();
        for (const ModelCredit& credit : credits) list.push_back(credit.toJson());
        json["credits"] = std::move(list);
    }
    Json list = Json::array();
    for (const ModelFileSpec& file : files) list.push_back(file.toJson());
    json["files"] = std::move(list);
    return json;
}

QList<ModelCredit> readModelCredits(const Json& value) {
    QList<ModelCredit> credits;
    if (!value.is_array()) return credits;
    const qsizetype count = std::min<qsizetype>(static_cast<qsizetype>(value.size()), kMaxCredits);
    for (qsizetype i = 0; i < count; ++i) {
        const Json& element = value[static_cast<std::size_t>(i)];
        if (!element.is_object()) continue;
        const std::optional<QString> ar = validText(element, "ar", 200);
        const std::optional<QString> en = validText(element, "en", 200);
        if (!ar && !en) continue;
        ModelCredit credit;
        credit.ar = ar.value_or(en.value_or(QString()));
        credit.en = en.value_or(credit.ar);
        credit.role = validText(element, "role", 64);
        if (const std::optional<QString> url = validText(element, "url", 300); url && httpsUrl(*url, false))
            credit.url = url;
        credits.append(std::move(credit));
    }
    return credits;
}

// Parts, and the runs within a part, are compared as sequences (the first difference decides, a
// sequence before a longer one it begins): every pair is then ordered the same way whichever is
// asked first and through whichever third version, so a sort by it is sound. Reading a part as
// one integer only when it wholly is one is not ("9" < "10" < "1a" < "9").
int compareModelVersions(const QString& a, const QString& b) {
    const QList<QStringView> left = QStringView(a).split(u'.');
    const QList<QStringView> right = QStringView(b).split(u'.');
    const qsizetype shared = std::min(left.size(), right.size());
    for (qsizetype i = 0; i < shared; ++i)
        if (const int order = compareVersionParts(left[i], right[i]); order != 0) return order;
    if (left.size() == right.size()) return 0;
    return left.size() < right.size() ? -1 : 1;
}

}  // namespace norvex
