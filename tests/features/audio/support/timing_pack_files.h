/*
 * The helpers form a chain: a TimingPack becomes a Json document, the document becomes gzipped
 * bytes, and manifestEntryFor measures those bytes for the entry that manifestFile writes out. The
 * bytes must be final before the entry is made, because size and digest come from what is passed
 * in. A test that wants a faulty pack can change the Json between the steps, since timingPackFile
 * takes a document as well as a pack.
 */
#pragma once

// Timing packs made in code for the tests and benchmarks: a TimingPack written as the pack file's
// JSON document, gzipped with the archive test writer, and a manifest entry that lists it with
// its true size and digest.

#include "../../../core/archive/test_archive_writer.h"
#include "core/json/json.h"
#include "features/audio/data/timing_updates.h"
#include "features/audio/domain/timing_pack.h"

#include <QCryptographicHash>

namespace norvex::testing {

// Verses and words are positional arrays, so the order of the values carries their meaning: [ayah,
// start, end, words] for a verse and [word, start, end] for a word. A surah without verses still
// gets its key, with an empty array.
inline Json timingPackDocument(const TimingPack& pack) {
    Json surahs = Json::object();
    for (auto it = pack.surahs.begin(); it != pack.surahs.end(); ++it) {
        Json verses = Json::array();
        for (const TimedVerse& verse : it.value()) {
            Json words = Json::array();
            for (const TimedWord& word : verse.words)
                words.push_back(Json::array({word.word, word.startMs, word.endMs}));
            verses.push_back(Json::array({verse.ayah, verse.startMs, verse.endMs, std::move(words)}));
        }
        surahs[QString::number(it.key()).toStdString()] = std::move(verses);
    }
    return Json{{"format", 1},
                {"slug", toJson(pack.slug)},
                {"reciter_id", pack.reciterId},
                {"version", pack.version},
                {"folder_url", toJson(pack.folderUrl)},
                {"surahs", std::move(surahs)}};
}

inline QByteArray gzipped(const QByteArray& bytes) {
    return compressStream(bytes, /*gzip=*/true);
}

inline QByteArray timingPackFile(const Json& document) {
    return gzipped(dumpJson(document, false));
}

inline QByteArray timingPackFile(const TimingPack& pack) {
    return timingPackFile(timingPackDocument(pack));
}

inline QString sha256Of(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A small pack: per surah two verses of two and one words, at times that tell surahs apart.
inline TimingPack smallTimingPack(qint64 reciterId, const QList<qint64>& surahs, const QString& slug = "r-main",
                                  qint64 version = 1, const QString& folderUrl = "http://127.0.0.1:9/r/") {
    TimingPack pack{slug, reciterId, version, folderUrl, {}};
    for (const qint64 surah : surahs) {
        // Surah 2 has base 200000: verse 1 runs to 200900 with its words split at 200400, and
        // verse 2 is a single word from 200900 to 202000. Surahs start 100000 ms apart and last
        // 2000, so two different surahs can't overlap.
        const qint64 base = surah * 100000;
        pack.surahs[surah] = {TimedVerse{1, base, base + 900, {{1, base, base + 400}, {2, base + 400, base + 900}}},
                              TimedVerse{2, base + 900, base + 2000, {{1, base + 900, base + 2000}}}};
    }
    return pack;
}

inline TimingManifestEntry manifestEntryFor(const TimingPack& pack, const QByteArray& file) {
    return TimingManifestEntry{pack.slug,    pack.reciterId,
                               pack.version, QStringLiteral("timing-%1-v%2.json.gz").arg(pack.slug).arg(pack.version),
                               file.size(),  sha256Of(file)};
}

// The format is a parameter so that a test can write a manifest with another number. Entries keep
// their list order, and duplicates stay.
inline QByteArray manifestFile(const QList<TimingManifestEntry>& entries, qint64 format = 1) {
    Json reciters = Json::array();
    for (const TimingManifestEntry& e : entries)
        reciters.push_back(Json{{"slug", toJson(e.slug)},
                                {"reciter_id", e.reciterId},
                                {"version", e.version},
                                {"file", toJson(e.file)},
                                {"bytes", e.bytes},
                                {"sha256", toJson(e.sha256)}});
    return dumpJson(Json{{"format", format}, {"reciters", std::move(reciters)}});
}

}  // namespace norvex::testing
