#pragma once

// The intermediate document that export_content.mjs writes from the pinned npm packages: the
// packages themselves (versions, licences, digests of the files read), the surahs and verses
// of quran-json joined with the divisions of quran-meta, and every translation. The builder
// reads only this document, so the same document always gives the same database.

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace norvex::content_builder {

inline constexpr const char* kInputFormat = "norvex-content-input-1";

struct InputFile {
    QString path;
    QString sha256;
    bool operator==(const InputFile&) const = default;
};

struct InputPackage {
    QString name;
    QString version;
    QString resolved;                // where npm obtained the tarball
    std::optional<QString> license;  // as the package's manifest declares it
    std::optional<QString> licenseFile;
    std::optional<QString> licenseFileTitle;  // the first line of that file
    std::optional<QString> homepage;
    std::optional<QString> author;
    QList<InputFile> files;  // every file the export read, with its SHA-256
    bool operator==(const InputPackage&) const = default;

    // The digest of one file the export read; fails when the export did not read it.
    QString sha256Of(const QString& path) const;
};

// What quran-meta says of the whole Hafs mushaf, so that checks need no constants of their own.
struct HafsCounts {
    qint64 ayahs = 0;
    qint64 surahs = 0;
    qint64 pages = 0;
    qint64 juzs = 0;
    qint64 hizbQuarters = 0;
    qint64 manzils = 0;
    qint64 sajdas = 0;
    bool operator==(const HafsCounts&) const = default;
};

struct InputSurah {
    qint64 id = 0;
    QString nameAr;
    QString transliteration;
    std::optional<QString> meaningEn;
    QString type;  // "meccan" or "medinan"
    qint64 totalVerses = 0;
    // From quran-meta.
    qint64 metaFirstAyahId = 0;
    qint64 metaAyahCount = 0;
    qint64 revelationOrder = 0;
    bool metaMeccan = false;
    bool operator==(const InputSurah&) const = default;
};

struct InputVerseMeta {
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 juz = 0;
    qint64 hizbQuarter = 0;
    qint64 manzil = 0;
    qint64 page = 0;
    bool sajda = false;
    bool operator==(const InputVerseMeta&) const = default;
};

struct InputVerse {
    qint64 id = 0;  // position in mushaf order
    qint64 surah = 0;
    qint64 number = 0;
    QString text;
    std::optional<InputVerseMeta> meta;
    bool operator==(const InputVerse&) const = default;
};

struct InputTranslatedVerse {
    qint64 surah = 0;
    qint64 ayah = 0;
    QString text;
    bool operator==(const InputTranslatedVerse&) const = default;
};

struct InputTranslation {
    QString code;  // the language code of the file name, "en" for quran_en.json
    QString file;
    QStringList surahNames;
    QList<InputTranslatedVerse> verses;
    bool operator==(const InputTranslation&) const = default;
};

struct ContentInput {
    QList<InputPackage> packages;
    HafsCounts hafs;
    QList<InputSurah> surahs;
    QList<InputVerse> verses;
    QList<InputTranslation> translations;
    bool operator==(const ContentInput&) const = default;

    const InputPackage& package(const QString& name) const;
};

// Strict reading: a missing member or a wrong type fails with a TypeError naming `source` and
// the place in the document.
ContentInput parseContentInput(const Json& document, const QString& source);
ContentInput readContentInput(const QString& path);

// "surah:ayah", how the builder's messages name a verse.
QString verseName(qint64 surah, qint64 ayah);

// Cross-checks the two packages against each other and against themselves: surah and verse
// numbering, verse counts, divisions within the counts quran-meta gives, one translation text
// per verse in verse order. Fails with a FormatError that names the first disagreement.
void validateContentInput(const ContentInput& input);

}  // namespace norvex::content_builder
