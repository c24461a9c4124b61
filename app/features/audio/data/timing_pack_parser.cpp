/*
 * Turns a compressed pack into a TimingPack and throws on the first thing that does not fit, so a
 * caller gets a complete pack or none. documentOf inflates and parses the text, parseTimingPack
 * checks the header, and versesOf and wordsOf then walk down each surah. The surah and ayah
 * numbers are handed down so that a message can name the place of the fault.
 */
#include "features/audio/data/timing_pack_parser.h"

#include "core/archive/compressed_stream.h"
#include "core/json/json.h"

namespace norvex {

namespace {

[[noreturn]] void fail(const QString& message) {
    throw FormatError(message);
}

// A value as the messages show it: numbers and texts as they read, anything else as JSON.
QString shown(const Json& value) {
    if (isInteger(value)) return QString::number(value.get<qint64>());
    if (value.is_string()) return jsonString(value);
    return QString::fromStdString(value.dump());
}

// A surah key: decimal digits only, read as a number in 1..114; 0 otherwise.
qint64 surahNumberOf(const std::string& key) {
    // Nine digits fit in a qint64, so the sum below cannot overflow. Leading zeros are accepted:
    // "007" gives 7, while "115" gives 0.
    if (key.empty() || key.size() > 9) return 0;
    qint64 number = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return number >= 1 && number <= 114 ? number : 0;
}

bool isGzip(const QByteArray& bytes) {
    // A plain char may be signed, and 0x8b would then compare as a negative number without the
    // casts.
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

Json documentOf(const QByteArray& bytes) {
    // The decompressor also reads xz; a timing pack is gzip only.
    if (!isGzip(bytes)) fail(QStringLiteral("not a timing pack"));
    // A damaged stream and a text that is not JSON both end in the same FormatError.
    try {
        const QByteArray text = decompressStream(bytes);
        // The parser refuses invalid UTF-8 anywhere in the text.
        return Json::parse(text.constBegin(), text.constEnd());
    } catch (const std::exception&) {
        fail(QStringLiteral("not a timing pack"));
    }
}

QList<TimedWord> wordsOf(const Json& words, qint64 surah, qint64 ayah) {
    QList<TimedWord> out;
    out.reserve(qsizetype(words.size()));
    const QString verse = QString::number(surah) + u':' + QString::number(ayah);
    for (const Json& entry : words) {
        // The size is tested before any element is indexed, and this message cannot name the word
        // because there may be no first element.
        if (!entry.is_array() || entry.size() != 3) fail(QStringLiteral("word in ") + verse);
        const bool integers = isInteger(entry[0]) && isInteger(entry[1]) && isInteger(entry[2]);
        // The second number must be less than the third: in 2:255, [4, 1200, 1650] passes and [4,
        // 1200, 1200] fails as "word 4 in 2:255".
        if (!integers || entry[1].get<qint64>() >= entry[2].get<qint64>())
            fail(QStringLiteral("word ") + shown(entry[0]) + QStringLiteral(" in ") + verse);
        out.append(TimedWord{entry[0].get<qint64>(), entry[1].get<qint64>(), entry[2].get<qint64>()});
    }
    return out;
}

QList<TimedVerse> versesOf(const Json& verses, qint64 surah) {
    QList<TimedVerse> out;
    out.reserve(qsizetype(verses.size()));
    const QString in = QStringLiteral(" in ") + QString::number(surah);
    std::optional<qint64> previous;
    for (const Json& entry : verses) {
        if (!entry.is_array() || entry.size() != 4 || !entry[3].is_array()) fail(QStringLiteral("verse") + in);
        const bool integers = isInteger(entry[0]) && isInteger(entry[1]) && isInteger(entry[2]);
        // Ayah numbers must rise strictly, though gaps are allowed: 1, 3 passes, while 1, 2, 2
        // fails at the second 2. For the first verse previous is empty, so only its own numbers
        // are tested.
        if (!integers || (previous && entry[0].get<qint64>() <= *previous) ||
            entry[1].get<qint64>() >= entry[2].get<qint64>())
            fail(QStringLiteral("verse ") + shown(entry[0]) + in);
        const qint64 ayah = entry[0].get<qint64>();
        previous = ayah;
        out.append(TimedVerse{ayah, entry[1].get<qint64>(), entry[2].get<qint64>(), wordsOf(entry[3], surah, ayah)});
    }
    return out;
}

}  // namespace

TimingPack parseTimingPack(const QByteArray& bytes) {
    const Json document = documentOf(bytes);
    if (!document.is_object()) fail(QStringLiteral("not a timing pack"));
    const auto format = document.find("format");
    // Tested before the other members, so a pack of another format is reported as "not a timing
    // pack" and not as one with a bad header.
    if (format == document.end() || !isInteger(*format) || format->get<qint64>() != 1)
        fail(QStringLiteral("not a timing pack"));

    const auto slug = document.find("slug");
    const auto reciter = document.find("reciter_id");
    const auto version = document.find("version");
    const auto folder = document.find("folder_url");
    const auto surahs = document.find("surahs");
    const auto end = document.end();
    if (slug == end || !slug->is_string() || reciter == end || !isInteger(*reciter) || version == end ||
        !isInteger(*version) || folder == end || !folder->is_string() || surahs == end || !surahs->is_object())
        fail(QStringLiteral("timing pack header"));

    TimingPack pack;
    pack.slug = jsonString(*slug);
    pack.reciterId = reciter->get<qint64>();
    pack.version = version->get<qint64>();
    pack.folderUrl = jsonString(*folder);
    // An empty "surahs" object passes and gives a pack without surahs.
    for (const auto& [key, verses] : surahs->items()) {
        const qint64 surah = surahNumberOf(key);
        // surahNumberOf gives 0 for a bad key, so one test covers the key and the value, and the
        // message shows the key as it was written.
        if (surah == 0 || !verses.is_array()) fail(QStringLiteral("surah ") + QString::fromStdString(key));
        pack.surahs.insert(surah, versesOf(verses, surah));
    }
    return pack;
}

}  // namespace norvex
