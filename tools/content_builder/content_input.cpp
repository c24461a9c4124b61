/*
 * Turns the intermediate JSON document into typed structures and checks that its sources agree.
 * Parsing looks at shape alone: the readers pass along a path such as "input.json.verses[3].meta",
 * so that an error names the exact member. validateContentInput then compares counts, order and
 * positions across surahs, verses and translations. The two are separate calls: a parsed input has
 * not been validated until buildContentDatabase, or another caller, runs the second.
 */
#include "content_builder/content_input.h"

#include <QFile>

namespace norvex::content_builder {

namespace {

// The two overloads build error paths: "input.json" with "surahs" gives "input.json.surahs", and
// with index 2 "input.json.surahs[2]".
QString at(const QString& where, const char* key) {
    return where + QLatin1Char('.') + QString::fromUtf8(key);
}

QString at(const QString& where, qsizetype index) {
    return QStringLiteral("%1[%2]").arg(where).arg(index);
}

// Returns a reference, not a copy, so the document must stay alive while the caller walks the
// array.
const Json& requireArray(const Json& object, const char* key, const QString& where) {
    const Json& value = requireMember(object, key, where);
    requireType(value, Json::value_t::array, at(where, key));
    return value;
}

// Takes true or false alone; a number or the text "true" is a type error.
bool requireBool(const Json& object, const char* key, const QString& where) {
    const Json& value = requireMember(object, key, where);
    requireType(value, Json::value_t::boolean, at(where, key));
    return value.get<bool>();
}

// A member that may be absent or null; otherwise it must be a string.
std::optional<QString> optionalString(const Json& object, const char* key, const QString& where) {
    const auto it = object.find(key);
    // Absent and null become the same nullopt, while an empty string stays a value of its own.
    if (it == object.end() || it->is_null()) return std::nullopt;
    requireType(*it, Json::value_t::string, at(where, key));
    return jsonString(*it);
}

// Name, version, resolved and the file list must be there. The licence fields, homepage and author
// may be missing and are passed on as nullopt.
InputPackage readPackage(const Json& j, const QString& where) {
    InputPackage p;
    p.name = requireString(j, "name", where);
    p.version = requireString(j, "version", where);
    p.resolved = requireString(j, "resolved", where);
    p.license = optionalString(j, "license", where);
    p.licenseFile = optionalString(j, "licenseFile", where);
    p.licenseFileTitle = optionalString(j, "licenseFileTitle", where);
    p.homepage = optionalString(j, "homepage", where);
    p.author = optionalString(j, "author", where);
    const Json& files = requireArray(j, "files", where);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString w = at(at(where, "files"), qsizetype(i));
        p.files.append({requireString(files[i], "path", w), requireString(files[i], "sha256", w)});
    }
    return p;
}

// Keeps both packages' verse counts side by side, totalVerses and metaAyahCount. They are compared
// later, in validateContentInput.
InputSurah readSurah(const Json& j, const QString& where) {
    InputSurah s;
    s.id = requireInteger(j, "id", where);
    s.nameAr = requireString(j, "nameAr", where);
    s.transliteration = requireString(j, "transliteration", where);
    s.meaningEn = optionalString(j, "meaningEn", where);
    s.type = requireString(j, "type", where);
    s.totalVerses = requireInteger(j, "totalVerses", where);
    const QString m = at(where, "meta");
    const Json& meta = requireObject(j, "meta", where);
    s.metaFirstAyahId = requireInteger(meta, "firstAyahId", m);
    s.metaAyahCount = requireInteger(meta, "ayahCount", m);
    s.revelationOrder = requireInteger(meta, "revelationOrder", m);
    s.metaMeccan = requireBool(meta, "meccan", m);
    return s;
}

InputVerse readVerse(const Json& j, const QString& where) {
    InputVerse v;
    v.id = requireInteger(j, "id", where);
    v.surah = requireInteger(j, "surah", where);
    v.number = requireInteger(j, "number", where);
    v.text = requireString(j, "text", where);
    const auto it = j.find("meta");
    // A verse without divisions still parses, with `meta` left empty, and is refused later by
    // validateContentInput. A `meta` of another type fails right here.
    if (it != j.end() && !it->is_null()) {
        const QString m = at(where, "meta");
        requireType(*it, Json::value_t::object, m);
        // The values are matched to the members by position. Swapping two of the integers would
        // still compile, so this order must follow the declaration of InputVerseMeta.
        v.meta = InputVerseMeta{requireInteger(*it, "surah", m),  requireInteger(*it, "ayah", m),
                                requireInteger(*it, "juz", m),    requireInteger(*it, "hizbQuarter", m),
                                requireInteger(*it, "manzil", m), requireInteger(*it, "page", m),
                                requireBool(*it, "sajda", m)};
    }
    return v;
}

InputTranslation readTranslation(const Json& j, const QString& where) {
    InputTranslation t;
    t.code = requireString(j, "code", where);
    t.file = requireString(j, "file", where);
    const Json& names = requireArray(j, "surahNames", where);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Array elements have no key for requireString to look up, so the type is checked by hand
        // with the index in the path.
        requireType(names[i], Json::value_t::string, at(at(where, "surahNames"), qsizetype(i)));
        t.surahNames.append(jsonString(names[i]));
    }
    const Json& verses = requireArray(j, "verses", where);
    t.verses.reserve(qsizetype(verses.size()));
    for (std::size_t i = 0; i < verses.size(); ++i) {
        const QString w = at(at(where, "verses"), qsizetype(i));
        t.verses.append({requireInteger(verses[i], "surah", w), requireInteger(verses[i], "ayah", w),
                         requireString(verses[i], "text", w)});
    }
    return t;
}

// Used for contradictions between values that are well formed on their own; wrong JSON types are
// reported by the require functions instead.
[[noreturn]] void disagree(const QString& message) {
    throw FormatError(QStringLiteral("content input: ") + message);
}

// The lower bound is 1 and the upper one comes from the document's own counts. With 30 juzs, a
// verse in juz 31 gives "verse 2:5 has juz 31, outside 1..30".
void checkRange(qint64 value, qint64 max, const char* what, const InputVerse& v) {
    if (value < 1 || value > max)
        disagree(QStringLiteral("verse %1 has %2 %3, outside 1..%4")
                     .arg(verseName(v.surah, v.number), QString::fromLatin1(what))
                     .arg(value)
                     .arg(max));
}

}  // namespace

QString verseName(qint64 surah, qint64 ayah) {
    return QStringLiteral("%1:%2").arg(surah).arg(ayah);
}

// The path must match exactly. A missing digest is an error and not an empty string, so a caller
// cannot carry on without one.
QString InputPackage::sha256Of(const QString& path) const {
    for (const InputFile& f : files)
        if (f.path == path) return f.sha256;
    throw FormatError(QStringLiteral("content input: package %1 has no digest of %2").arg(name, path));
}

// The reference points into `packages`, so it holds as long as this input lives and the list is
// not changed.
const InputPackage& ContentInput::package(const QString& name) const {
    for (const InputPackage& p : packages)
        if (p.name == name) return p;
    throw FormatError(QStringLiteral("content input: package %1 is missing").arg(name));
}

ContentInput parseContentInput(const Json& document, const QString& source) {
    if (!document.is_object()) throw TypeError(source + QStringLiteral(": expected an object"));
    const QString format = requireString(document, "format", source);
    // Checked before the other members are read, so a document of another format is refused by
    // name and not for some member it lacks.
    if (format != QLatin1String(kInputFormat))
        throw FormatError(
            QStringLiteral("%1: format \"%2\" is not \"%3\"").arg(source, format, QString::fromLatin1(kInputFormat)));
    ContentInput input;
    const Json& packages = requireArray(document, "packages", source);
    for (std::size_t i = 0; i < packages.size(); ++i)
        input.packages.append(readPackage(packages[i], at(at(source, "packages"), qsizetype(i))));

    const QString h = at(source, "hafsMeta");
    const Json& hafs = requireObject(document, "hafsMeta", source);
    // Filled by position like the verse divisions. validateContentInput uses most of these counts
    // as expected sizes or upper bounds.
    input.hafs = HafsCounts{requireInteger(hafs, "numAyahs", h),      requireInteger(hafs, "numSurahs", h),
                            requireInteger(hafs, "numPages", h),      requireInteger(hafs, "numJuzs", h),
                            requireInteger(hafs, "numRubAlHizbs", h), requireInteger(hafs, "numManzils", h),
                            requireInteger(hafs, "numSajdas", h)};

    const Json& surahs = requireArray(document, "surahs", source);
    for (std::size_t i = 0; i < surahs.size(); ++i)
        input.surahs.append(readSurah(surahs[i], at(at(source, "surahs"), qsizetype(i))));
    const Json& verses = requireArray(document, "verses", source);
    input.verses.reserve(qsizetype(verses.size()));
    for (std::size_t i = 0; i < verses.size(); ++i)
        input.verses.append(readVerse(verses[i], at(at(source, "verses"), qsizetype(i))));
    const Json& translations = requireArray(document, "translations", source);
    for (std::size_t i = 0; i < translations.size(); ++i)
        input.translations.append(readTranslation(translations[i], at(at(source, "translations"), qsizetype(i))));
    return input;
}

ContentInput readContentInput(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FormatError(QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString()));
    // The path also serves as the source name, so error paths begin with the file.
    return parseContentInput(parseJson(file.readAll(), path), path);
}

// Stops at the first contradiction. The order of the checks matters: the surahs and verses are
// proved consistent first, and the translations are then measured against them.
void validateContentInput(const ContentInput& input) {
    const HafsCounts& h = input.hafs;
    if (input.surahs.size() != h.surahs)
        disagree(QStringLiteral("%1 surahs, but quran-meta counts %2").arg(input.surahs.size()).arg(h.surahs));
    if (input.verses.size() != h.ayahs)
        disagree(QStringLiteral("%1 verses, but quran-meta counts %2").arg(input.verses.size()).arg(h.ayahs));

    // Starting from 0 forces the first id to be at least 1. Ids must rise but may leave gaps: with
    // three surahs counted, 1, 2 and 114 would pass this test.
    qint64 previousSurah = 0;
    qsizetype next = 0;  // index of the surah's first verse in input.verses
    for (const InputSurah& s : input.surahs) {
        if (s.id <= previousSurah || s.id > 114)
            disagree(QStringLiteral("surah %1 is out of order or outside 1..114").arg(s.id));
        previousSurah = s.id;
        if (s.totalVerses != s.metaAyahCount)
            disagree(QStringLiteral("surah %1 has %2 verses in quran-json but %3 in quran-meta")
                         .arg(s.id)
                         .arg(s.totalVerses)
                         .arg(s.metaAyahCount));
        if (s.totalVerses < 1) disagree(QStringLiteral("surah %1 has no verses").arg(s.id));
        // `next` carries on from the surah before. If surah 1 has 7 verses, `next` is 7 here, and
        // the verse at that index must have the id that quran-meta gives as the start of surah 2,
        // which is 8. The bound is tested first so that the index is valid.
        if (next >= input.verses.size() || input.verses[next].id != s.metaFirstAyahId)
            disagree(QStringLiteral("surah %1 starts at verse position %2 in quran-meta, not where quran-json has it")
                         .arg(s.id)
                         .arg(s.metaFirstAyahId));
        // Both counters advance together, but `number` restarts for each surah while `next` runs
        // through the whole list.
        for (qint64 number = 1; number <= s.totalVerses; ++number, ++next) {
            // Reached when the surahs claim more verses than the list holds.
            if (next >= input.verses.size())
                disagree(QStringLiteral("verse %1 is missing").arg(verseName(s.id, number)));
            const InputVerse& v = input.verses[next];
            // An id is the position counted from 1, so index 7 must hold id 8. This also rules out
            // duplicates and gaps.
            if (v.surah != s.id || v.number != number || v.id != next + 1)
                disagree(QStringLiteral("verse position %1 holds %2 where %3 was expected")
                             .arg(next + 1)
                             .arg(verseName(v.surah, v.number), verseName(s.id, number)));
            // Must come before the lines below, which read through `meta`.
            if (!v.meta)
                disagree(QStringLiteral("verse %1 has no divisions from quran-meta").arg(verseName(s.id, number)));
            // Shows that the divisions belong to this very verse and were not shifted by one when
            // the packages were joined.
            if (v.meta->surah != v.surah || v.meta->ayah != v.number)
                disagree(QStringLiteral("verse position %1 is %2 in quran-json but %3 in quran-meta")
                             .arg(v.id)
                             .arg(verseName(v.surah, v.number), verseName(v.meta->surah, v.meta->ayah)));
            checkRange(v.meta->juz, h.juzs, "juz", v);
            checkRange(v.meta->hizbQuarter, h.hizbQuarters, "hizb quarter", v);
            checkRange(v.meta->manzil, h.manzils, "manzil", v);
            checkRange(v.meta->page, h.pages, "page", v);
            // Text made of white space alone counts as none.
            if (v.text.trimmed().isEmpty())
                disagree(QStringLiteral("verse %1 has no text").arg(verseName(s.id, number)));
        }
    }
    // The loop can end early: if the surahs add up to 10 verses and the list holds 12, `next`
    // stops at 10 and two verses belong to no surah.
    if (next != input.verses.size()) disagree(QStringLiteral("verses follow the last surah"));

    for (const InputTranslation& t : input.translations) {
        // Equal sizes are settled first because the loop below uses one index for both lists.
        if (t.verses.size() != input.verses.size())
            disagree(QStringLiteral("translation %1 has %2 verses, not %3")
                         .arg(t.code)
                         .arg(t.verses.size())
                         .arg(input.verses.size()));
        for (qsizetype i = 0; i < t.verses.size(); ++i) {
            const InputVerse& v = input.verses[i];
            // Translations are matched by position, so the verse at each index must be the same
            // one. An empty translation text is let through here; the translations step reports
            // how many were skipped.
            if (t.verses[i].surah != v.surah || t.verses[i].ayah != v.number)
                disagree(QStringLiteral("translation %1 gives verse %2 at position %3, where %4 stands")
                             .arg(t.code, verseName(t.verses[i].surah, t.verses[i].ayah))
                             .arg(i + 1)
                             .arg(verseName(v.surah, v.number)));
        }
        // The names carry no surah id, so their number is all that can be compared.
        if (t.surahNames.size() != input.surahs.size())
            disagree(QStringLiteral("translation %1 names %2 surahs, not %3")
                         .arg(t.code)
                         .arg(t.surahNames.size())
                         .arg(input.surahs.size()));
    }
}

}  // namespace norvex::content_builder
