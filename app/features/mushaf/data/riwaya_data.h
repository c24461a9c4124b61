#pragma once

// The verses, page geometry and word boxes of a riwaya edition, read from the two documents of
// its page pack ("riwaya.json.xz" and the optional "words.json.xz"). One immutable value per
// load, shared by pointer; every lookup reads only the loaded data and is safe on any thread.

#include "core/db/content/content_tables.h"
#include "core/quran/verse_key.h"
#include "core/settings/settings_enums.h"
#include "features/mushaf/domain/word_boxes.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace norvex {

class IntervalSet;
class QuranIndex;

// The riwaya of an edition: hafs for madina1441, madina1405 and shamarly.
Riwaya riwayaOf(MushafEdition edition);
// True for the four riwaya editions (warsh, qalun, douri, shubah).
bool isNonHafsEdition(MushafEdition edition);
// The family under which a riwaya's font is reached: "KFGQPC_" + the riwaya's name.
QString editionFontFamily(Riwaya riwaya);

struct RiwayaVerse {
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 page = 0;
    qint64 juz = 0;
    qint64 hafsFrom = 0;  // 0: no Hafs counterpart
    qint64 hafsTo = 0;
    QString text;

    bool operator==(const RiwayaVerse&) const = default;
    VerseKey key() const { return {surah, ayah}; }
    // (surah, hafsFrom) .. (surah, hafsTo); empty when hafsFrom is 0 or less.
    QList<VerseKey> hafsVerses() const;
};

struct RiwayaOverflow {
    qint64 line = 0;
    QString path;
    bool operator==(const RiwayaOverflow&) const = default;
};

struct RiwayaPageLines {
    QList<double> cuts;
    QList<RiwayaOverflow> overflows;
    bool operator==(const RiwayaPageLines&) const = default;
};

class RiwayaData {
public:
    // The most each document may grow to when decompressed.
    static constexpr qint64 kMaxDocumentBytes = 64LL * 1024 * 1024;

    QString id;
    QString nameAr;
    QString nameEn;
    qint64 pages = 0;
    double firstCentre = 0.0;
    double pitch = 0.0;
    QList<QRectF> openingFrames;
    QList<QRectF> openingTexts;
    QString font;
    QList<qint64> surahAyahCounts;  // index surah - 1
    QList<qint64> surahStartPages;  // index surah - 1
    QList<RiwayaVerse> verses;
    QHash<qint64, QList<AyahPolygonRow>> polygonsByPage;
    QHash<qint64, RiwayaPageLines> linesByPage;
    QHash<qint64, WordBoxes> wordBoxesByPage;

    // Reads both documents of the pack folder in one worker. A missing or damaged riwaya
    // document, or a words document that is not JSON or has an entry of the wrong shape, fails.
    static QFuture<std::shared_ptr<const RiwayaData>> load(const QString& packFolder);
    // The same on the calling thread.
    static RiwayaData readFolder(const QString& packFolder);
    // From the decompressed documents (UTF-8 JSON); `words` may be absent.
    static RiwayaData fromDocuments(const QByteArray& riwaya, const std::optional<QByteArray>& words);

    const RiwayaVerse* verse(qint64 surah, qint64 ayah) const;
    // The verse's page, or 1 when the verse is not in the data.
    qint64 pageOf(qint64 surah, qint64 ayah) const;
    QList<VerseKey> hafsVersesOf(qint64 surah, qint64 ayah) const;
    RiwayaPageLines linesOfPage(qint64 page) const;

    QList<RiwayaVerse> riwayaVersesOfPage(qint64 page) const;
    QList<AyahPolygonRow> polygonsOfPage(qint64 page) const;
    // The riwaya verses shown on the page: those standing on it and those it has outlines of.
    QSet<VerseKey> versesOnPage(qint64 page) const;
    // The riwaya verse that holds the Hafs verse: the first covering it, else one covering one
    // of the next three Hafs verses, else verse 1 of the surah.
    VerseKey pageOfVerse(qint64 hafsSurah, qint64 hafsAyah) const;
    bool isVerseOnPage(qint64 hafsSurah, qint64 hafsAyah, qint64 page) const;
    bool isVerseOnPage(qint64 hafsSurah, qint64 hafsAyah, const QSet<VerseKey>& shown) const;
    AyahRow ayahRowOf(const RiwayaVerse& verse) const;
    QList<AyahRow> ayahRowsOfPage(qint64 page) const;
    // One rectangle per word key; empty for a page without an entry.
    WordBoxes wordBoxesOfPage(qint64 page) const;

    // The opening rectangles of a page: entry 1 for page 2, entry 0 otherwise; nothing when the
    // document has no such entry.
    std::optional<QRectF> openingFrameOf(qint64 page) const;
    std::optional<QRectF> openingTextOf(qint64 page) const;

    // The Hafs word that a riwaya word is, when the verse stands for exactly one Hafs verse that
    // no other riwaya verse shares and the two words agree letter for letter.
    std::optional<WordKey> hafsWordOf(qint64 surah, qint64 ayah, qint64 word, const QStringList& hafsWords) const;

    // The words of a riwaya verse text: split at single spaces and no-break spaces, the trailing
    // verse-number glyphs (U+FC00..U+FDFF) taken off the last word (which goes when nothing but
    // Arabic-Indic digits is left), the sign U+06DE dropped.
    static QStringList wordsOf(const QString& text);

    // The Hafs verse positions (1..6236) that reading the riwaya verse covers: its own Hafs
    // verses, and every Hafs verse that no riwaya verse covers whose nearest covered successor
    // within three is one of them. Empty for a verse not in the data.
    IntervalSet coverageOf(const QuranIndex& index, qint64 surah, qint64 ayah) const;

    // How many riwaya verses cover a Hafs verse.
    int hafsCoverCount(const VerseKey& hafs) const { return hafsCoverCount_.value(hafs, 0); }
    std::optional<int> indexOf(const VerseKey& key) const;

private:
    void buildIndexes();
    void readWords(const QByteArray& words);

    QHash<VerseKey, int> indexOf_;
    QHash<qint64, QList<int>> pageVerses_;
    QHash<VerseKey, VerseKey> riwayaOfHafs_;
    QHash<VerseKey, int> hafsCoverCount_;
};

}  // namespace norvex
