/*
 * Turns the JSON documents of a page pack into one RiwayaData value and answers lookups on it by
 * verse, page and word. Loading runs from the folder through decompression and strict parsing to
 * the hash indexes, and the word boxes come last because they are checked against verses found
 * through those indexes. The indexes hold positions in the verse list, so that list must not be
 * reordered or changed once they are built. A value of the wrong kind stops the load with an error
 * naming its place in the document.
 */
#include "features/mushaf/data/riwaya_data.h"

#include "core/archive/compressed_stream.h"
#include "core/async/future_utils.h"
#include "core/json/json.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace norvex {
namespace {

// These names serve both as file names inside the pack folder and as the document name at the
// front of error messages.
const QString kRiwayaDocument = QStringLiteral("riwaya.json.xz");
const QString kWordsDocument = QStringLiteral("words.json.xz");

// No surah has more verses than this in any reading; a Hafs range beyond it is damaged data
// (and would otherwise make the index build walk an endless range).
constexpr qint64 kMaxHafsAyah = 286;

// Where a value sits in a document, e.g. "verses"[3][0]. Cheap to make: the text is built only
// when a value is wrong, since a pack holds hundreds of thousands of values.
struct Where {
    explicit Where(const char* k) : key(k) {}
    // For a value below a named member: Where{"cuts", "12"}[3] prints as "cuts"["12"][3].
    Where(const char* k, QString member) : key(k), objectKey(std::move(member)) {}

    // Borrowed, not copied, so it must outlive the Where; the callers here pass string literals.
    const char* key;
    QString objectKey;  // a member of an object member ("cuts" / "overflow")
    int depth = 0;
    // Four levels are enough for the deepest path read here, a number of a word box:
    // "verses"[i][4][k][n]. A fifth index would be left out of the text.
    qint64 index[4] = {};

    // Returns a copy and leaves the parent as it was, so one `where` can be reused for all the
    // items of a row.
    Where operator[](qint64 i) const {
        Where w = *this;
        if (w.depth < 4) w.index[w.depth++] = i;
        return w;
    }
    QString text() const {
        QString out = QStringLiteral("\"%1\"").arg(QLatin1String(key));
        if (!objectKey.isNull()) out += QStringLiteral("[\"%1\"]").arg(objectKey);
        for (int k = 0; k < depth; ++k) out += QStringLiteral("[%1]").arg(index[k]);
        return out;
    }
};

// A finished message reads like: riwaya.json.xz: "verses"[3][0] is not an integer.
[[noreturn]] void riwayaFail(const QString& document, const QString& where, const char* what) {
    throw FormatError(document + QStringLiteral(": ") + where + QStringLiteral(" ") + QLatin1String(what));
}
[[noreturn]] void riwayaFail(const QString& document, const Where& where, const char* what) {
    riwayaFail(document, where.text(), what);
}

// Strict readers over the raw JSON values: an integer is an integer token (12, not 12.0).
struct RiwayaReader {
    QString document;

    const Json& member(const Json& object, const char* key) const {
        if (!object.is_object()) riwayaFail(document, QStringLiteral("top level"), "is not an object");
        const auto it = object.find(key);
        if (it == object.end()) riwayaFail(document, QStringLiteral("\"%1\"").arg(QLatin1String(key)), "is missing");
        return *it;
    }
    const Json& list(const Json& value, const Where& where, std::optional<std::size_t> size = {}) const {
        if (!value.is_array()) riwayaFail(document, where, "is not a list");
        // The temporary bytes behind constData() live until the call ends, and the message has
        // copied them before the exception leaves.
        if (size && value.size() != *size)
            riwayaFail(document, where, QStringLiteral("does not hold %1 items").arg(*size).toUtf8().constData());
        return value;
    }
    qint64 integer(const Json& value, const Where& where) const {
        if (!isInteger(value)) riwayaFail(document, where, "is not an integer");
        return value.get<qint64>();
    }
    double number(const Json& value, const Where& where) const {
        if (!value.is_number()) riwayaFail(document, where, "is not a number");
        return value.get<double>();
    }
    std::optional<double> numberOrNull(const Json& value, const Where& where) const {
        if (value.is_null()) return std::nullopt;
        return number(value, where);
    }
    QString text(const Json& value, const Where& where) const {
        if (!value.is_string()) riwayaFail(document, where, "is not a text");
        return jsonString(value);
    }
    // The four numbers are edges (left, top, right, bottom), not a width and height: [10, 20, 110,
    // 50] is 100 wide and 30 high.
    QRectF rect(const Json& value, const Where& where) const {
        list(value, where, 4);
        const double l = number(value[0], where[0]);
        const double t = number(value[1], where[1]);
        const double r = number(value[2], where[2]);
        const double b = number(value[3], where[3]);
        return QRectF(QPointF(l, t), QPointF(r, b));
    }
    // JSON object keys are text, so page numbers are parsed here. At most nine digits are
    // accepted, which keeps the conversion far from overflow. Leading zeros pass: "007" and "7"
    // both mean page 7.
    qint64 pageKey(const std::string& key, const char* where) const {
        static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,9}$"));
        const QString text = QString::fromStdString(key);
        if (!decimal.match(text).hasMatch())
            riwayaFail(document, QStringLiteral("\"%1\" key \"%2\"").arg(QLatin1String(where), text),
                       "is not a page number");
        return text.toLongLong();
    }
};

Where at(const char* key, std::size_t i) {
    return Where{key}[qint64(i)];
}

// One space or one no-break space.
bool isRiwayaSpace(QChar c) {
    return c == QChar(0x0020) || c == QChar(0x00A0);
}

// Letters only, wasla alif and yeh barree folded: what two spellings of one word share.
QString riwayaLettersOf(const QString& word) {
    QString out;
    out.reserve(word.size());
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        // The two ranges leave out the tatweel (U+0640) between them and the vowel signs from
        // U+064B on, so words that differ in those marks alone compare equal.
        const bool letter = (u >= 0x0621 && u <= 0x063A) || (u >= 0x0641 && u <= 0x064A) || u == 0x0671 || u == 0x06D2;
        if (!letter) continue;
        if (u == 0x0671)
            out.append(QChar(0x0627));
        else if (u == 0x06D2)
            out.append(QChar(0x064A));
        else
            out.append(c);
    }
    return out;
}

}  // namespace

Riwaya riwayaOf(MushafEdition edition) {
    switch (edition) {
        case MushafEdition::warsh:
            return Riwaya::warsh;
        case MushafEdition::qalun:
            return Riwaya::qalun;
        case MushafEdition::douri:
            return Riwaya::douri;
        case MushafEdition::shubah:
            return Riwaya::shubah;
        // These are listed instead of using a default label, so a compiler that warns about
        // unhandled enumerators will point here when an edition is added. An unlisted edition
        // would count as hafs.
        case MushafEdition::madina1441:
        case MushafEdition::madina1405:
        case MushafEdition::shamarly:
            break;
    }
    return Riwaya::hafs;
}

bool isNonHafsEdition(MushafEdition edition) {
    // Derived from riwayaOf, so the two answers cannot disagree about an edition.
    return riwayaOf(edition) != Riwaya::hafs;
}

QString editionFontFamily(Riwaya riwaya) {
    return QStringLiteral("KFGQPC_") + toName(riwaya);
}

QList<VerseKey> RiwayaVerse::hafsVerses() const {
    QList<VerseKey> keys;
    // A range that ends before it starts also gives an empty list, as the loop below then does not
    // run. The keys take this verse's own surah number, so a range cannot cross into another
    // surah.
    if (hafsFrom <= 0) return keys;
    for (qint64 j = hafsFrom; j <= hafsTo; ++j) keys.append({surah, j});
    return keys;
}

// ----- loading ---------------------------------------------------------------------------------

QFuture<std::shared_ptr<const RiwayaData>> RiwayaData::load(const QString& packFolder) {
    // The path is captured by value because the caller's string may be gone by the time the worker
    // runs.
    return runAsync(nullptr, [packFolder] {
        return std::shared_ptr<const RiwayaData>(std::make_shared<RiwayaData>(readFolder(packFolder)));
    });
}

RiwayaData RiwayaData::readFolder(const QString& packFolder) {
    const QDir dir(packFolder);
    std::optional<QByteArray> words;
    const QString wordsPath = dir.filePath(kWordsDocument);
    // A pack without this document still loads: `words` stays empty, fromDocuments skips
    // readWords, and no page has word boxes.
    if (QFileInfo(wordsPath).isFile()) words = decompressFile(wordsPath, kMaxDocumentBytes);
    const QString riwayaPath = dir.filePath(kRiwayaDocument);
    if (!QFileInfo(riwayaPath).isFile()) throw FormatError(riwayaPath + QStringLiteral(": missing"));
    const QByteArray riwaya = decompressFile(riwayaPath, kMaxDocumentBytes);
    return fromDocuments(riwaya, words);
}

RiwayaData RiwayaData::fromDocuments(const QByteArray& riwaya, const std::optional<QByteArray>& words) {
    const RiwayaReader r{kRiwayaDocument};
    const Json doc = parseJson(riwaya, kRiwayaDocument);
    // Everything is gathered in a local value, so an error halfway through leaves no partly filled
    // object with the caller.
    RiwayaData d;
    d.id = r.text(r.member(doc, "id"), Where{"id"});
    d.nameAr = r.text(r.member(doc, "name_ar"), Where{"name_ar"});
    d.nameEn = r.text(r.member(doc, "name_en"), Where{"name_en"});
    d.pages = r.integer(r.member(doc, "pages"), Where{"pages"});

    const Json& grid = r.member(doc, "grid");
    r.list(grid, Where{"grid"});
    // Unlike the fixed-size rows below, a longer list is accepted here and the items after the
    // second are ignored.
    if (grid.size() < 2) riwayaFail(kRiwayaDocument, Where{"grid"}, "does not hold two numbers");
    d.firstCentre = r.number(grid[0], at("grid", 0));
    d.pitch = r.number(grid[1], at("grid", 1));

    const Json& opening = r.list(r.member(doc, "opening"), Where{"opening"});
    // An entry is a pair of rectangles, frame then text. Both lists grow together, so one index
    // means the same entry in openingFrameOf and openingTextOf.
    for (std::size_t i = 0; i < opening.size(); ++i) {
        r.list(opening[i], at("opening", i), 2);
        d.openingFrames.append(r.rect(opening[i][0], at("opening", i)[0]));
        d.openingTexts.append(r.rect(opening[i][1], at("opening", i)[1]));
    }

    d.font = r.text(r.member(doc, "font"), Where{"font"});

    // Everything indexed by surah - 1 relies on exactly one entry per surah.
    const Json& surahs = r.list(r.member(doc, "surahs"), Where{"surahs"}, 114);
    for (std::size_t i = 0; i < surahs.size(); ++i) {
        r.list(surahs[i], at("surahs", i), 2);
        d.surahAyahCounts.append(r.integer(surahs[i][0], at("surahs", i)[0]));
        d.surahStartPages.append(r.integer(surahs[i][1], at("surahs", i)[1]));
    }

    // Document order is kept and matters: a verse's place in this list is what indexOf_ stores and
    // what ayahRowOf turns into a row id.
    const Json& verses = r.list(r.member(doc, "verses"), Where{"verses"});
    d.verses.reserve(qsizetype(verses.size()));
    for (std::size_t i = 0; i < verses.size(); ++i) {
        const Where where = at("verses", i);
        const Json& v = r.list(verses[i], where, 7);
        RiwayaVerse verse;
        verse.surah = r.integer(v[0], where[0]);
        verse.ayah = r.integer(v[1], where[1]);
        verse.page = r.integer(v[2], where[2]);
        verse.juz = r.integer(v[3], where[3]);
        verse.hafsFrom = r.integer(v[4], where[4]);
        verse.hafsTo = r.integer(v[5], where[5]);
        verse.text = r.text(v[6], where[6]);
        // Only the upper end is limited: 286 passes and 287 fails. Zero or less is let through,
        // since it marks a verse without a Hafs counterpart. This must come before buildIndexes,
        // which walks the whole range.
        if (verse.hafsFrom > kMaxHafsAyah || verse.hafsTo > kMaxHafsAyah)
            riwayaFail(kRiwayaDocument, where, "has a Hafs range beyond any surah");
        d.verses.append(std::move(verse));
    }

    const Json& polygons = r.list(r.member(doc, "polygons"), Where{"polygons"});
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        const Where where = at("polygons", i);
        const Json& p = r.list(polygons[i], where, 6);
        AyahPolygonRow row;
        row.page = r.integer(p[0], where[0]);
        row.surah = r.integer(p[1], where[1]);
        row.number = r.integer(p[2], where[2]);
        row.path = r.text(p[3], where[3]);
        row.markerX = r.numberOrNull(p[4], where[4]);
        row.markerY = r.numberOrNull(p[5], where[5]);
        // Rows of a page stay in document order. std::move is just a cast here, so row.page is
        // still intact when it picks the list.
        d.polygonsByPage[row.page].append(std::move(row));
    }

    const Json& cuts = r.member(doc, "cuts");
    if (!cuts.is_object()) riwayaFail(kRiwayaDocument, Where{"cuts"}, "is not an object");
    // The overflow paths are read before the cuts so that the loop over the cuts can complete a
    // page's entry in one go. The member is optional, while "cuts" is required.
    QHash<qint64, QList<RiwayaOverflow>> overflowsByPage;
    const auto overflowIt = doc.find("overflow");
    if (overflowIt != doc.end()) {
        if (!overflowIt->is_object()) riwayaFail(kRiwayaDocument, Where{"overflow"}, "is not an object");
        for (auto it = overflowIt->begin(); it != overflowIt->end(); ++it) {
            const Where where{"overflow", QString::fromStdString(it.key())};
            const qint64 page = r.pageKey(it.key(), "overflow");
            const Json& entries = r.list(it.value(), where);
            QList<RiwayaOverflow> list;
            for (std::size_t k = 0; k < entries.size(); ++k) {
                const Where w = where[qint64(k)];
                const Json& e = r.list(entries[k], w, 2);
                list.append({r.integer(e[0], w[0]), r.text(e[1], w[1])});
            }
            overflowsByPage.insert(page, std::move(list));
        }
    }
    for (auto it = cuts.begin(); it != cuts.end(); ++it) {
        const Where where{"cuts", QString::fromStdString(it.key())};
        const qint64 page = r.pageKey(it.key(), "cuts");
        const Json& values = r.list(it.value(), where);
        RiwayaPageLines lines;
        for (std::size_t k = 0; k < values.size(); ++k) lines.cuts.append(r.number(values[k], where[qint64(k)]));
        // A page without overflow paths gets an empty list. Pages are taken from "cuts", so an
        // overflow entry takes effect where "cuts" has the same page.
        lines.overflows = overflowsByPage.value(page);
        d.linesByPage.insert(page, std::move(lines));
    }

    // The order is fixed: readWords looks verses up through indexOf_, and with the indexes still
    // empty it would find none and drop every box.
    d.buildIndexes();
    if (words) d.readWords(*words);
    return d;
}

void RiwayaData::buildIndexes() {
    for (int i = 0; i < verses.size(); ++i) {
        const RiwayaVerse& v = verses[i];
        // If a verse is listed twice, the later row wins in this lookup, while the page list below
        // keeps both.
        indexOf_.insert(v.key(), i);
        pageVerses_[v.page].append(i);
        // A range starting at 0 ends the loop at once, even if hafsTo is positive, which matches
        // hafsVerses().
        for (qint64 j = v.hafsFrom; j <= v.hafsTo && j > 0; ++j) {
            const VerseKey hafs{v.surah, j};
            // The first riwaya verse to cover a Hafs verse stays its holder, and the counter
            // records the others. If verse 1 covers Hafs 1..2 and verse 2 covers Hafs 2..3, Hafs 2
            // maps to verse 1 with a count of 2.
            if (!riwayaOfHafs_.contains(hafs)) riwayaOfHafs_.insert(hafs, v.key());
            ++hafsCoverCount_[hafs];
        }
    }
}

void RiwayaData::readWords(const QByteArray& words) {
    const RiwayaReader r{kWordsDocument};
    const Json doc = parseJson(words, kWordsDocument);
    if (!doc.is_object()) riwayaFail(kWordsDocument, QStringLiteral("top level"), "is not an object");
    const auto format = doc.find("format");
    // Another format number is no error: the data simply has no word boxes. The check comes before
    // "verses" is read, so a document of another format may be shaped differently.
    if (format == doc.end() || !isInteger(*format) || format->get<qint64>() != 1) return;
    const Json& entries = r.list(r.member(doc, "verses"), Where{"verses"});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Where where = at("verses", i);
        const Json& e = r.list(entries[i], where, 5);
        const qint64 surah = r.integer(e[0], where[0]);
        const qint64 ayah = r.integer(e[1], where[1]);
        const qint64 count = r.integer(e[3], where[3]);
        const Json& boxes = r.list(e[4], where[4]);
        struct Box {
            qint64 page;
            QRectF rect;
        };
        // All boxes are read before the verse is checked, so a malformed box fails the load even
        // in an entry that would have been skipped.
        QList<Box> read;
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            const Where w = where[4][qint64(k)];
            const Json& b = r.list(boxes[k], w, 5);
            const qint64 page = r.integer(b[0], w[0]);
            const double left = r.number(b[1], w[1]);
            const double top = r.number(b[2], w[2]);
            const double right = r.number(b[3], w[3]);
            const double bottom = r.number(b[4], w[4]);
            read.append({page, QRectF(QPointF(left, top), QPointF(right, bottom))});
        }
        const RiwayaVerse* v = verse(surah, ayah);
        const qsizetype wordCount = v ? wordsOf(v->text).size() : 0;
        // The text, the stated count and the boxes must agree on the number of words, because
        // boxes are matched to words by position. With 7 words and 6 boxes, every word after the
        // gap would get its neighbour's rectangle, so the entry is skipped whole. An unknown verse
        // has a count of 0 and is skipped too.
        if (wordCount == 0 || count != wordCount || read.size() != wordCount) continue;
        // Word numbers start at 1 and run on through the verse. The page comes from the box
        // itself, so a verse that spans two pages puts its words in two page entries under one
        // numbering.
        for (qsizetype k = 0; k < read.size(); ++k)
            wordBoxesByPage[read[k].page].set(WordKey{surah, ayah, k + 1}, {read[k].rect});
    }
}

// ----- lookups ---------------------------------------------------------------------------------

std::optional<int> RiwayaData::indexOf(const VerseKey& key) const {
    const auto it = indexOf_.constFind(key);
    if (it == indexOf_.constEnd()) return std::nullopt;
    return *it;
}

const RiwayaVerse* RiwayaData::verse(qint64 surah, qint64 ayah) const {
    const auto i = indexOf({surah, ayah});
    // The pointer leads into `verses`, so it is valid as long as this object lives and the list is
    // unchanged.
    return i ? &verses[*i] : nullptr;
}

qint64 RiwayaData::pageOf(qint64 surah, qint64 ayah) const {
    const RiwayaVerse* v = verse(surah, ayah);
    return v ? v->page : 1;
}

QList<VerseKey> RiwayaData::hafsVersesOf(qint64 surah, qint64 ayah) const {
    const RiwayaVerse* v = verse(surah, ayah);
    // An unknown verse and a verse without a Hafs counterpart both give an empty list; a caller
    // that must tell them apart should ask verse().
    return v ? v->hafsVerses() : QList<VerseKey>();
}

RiwayaPageLines RiwayaData::linesOfPage(qint64 page) const {
    return linesByPage.value(page);
}

QList<RiwayaVerse> RiwayaData::riwayaVersesOfPage(qint64 page) const {
    QList<RiwayaVerse> out;
    for (int i : pageVerses_.value(page)) out.append(verses[i]);
    return out;
}

QList<AyahPolygonRow> RiwayaData::polygonsOfPage(qint64 page) const {
    return polygonsByPage.value(page);
}

QSet<VerseKey> RiwayaData::versesOnPage(qint64 page) const {
    QSet<VerseKey> keys;
    for (int i : pageVerses_.value(page)) keys.insert(verses[i].key());
    for (const AyahPolygonRow& row : polygonsByPage.value(page)) {
        const VerseKey key{row.surah, row.number};
        // An outline may name a verse that the data does not hold. Such keys are dropped, so every
        // key returned can be looked up with verse().
        if (indexOf_.contains(key)) keys.insert(key);
    }
    return keys;
}

VerseKey RiwayaData::pageOfVerse(qint64 hafsSurah, qint64 hafsAyah) const {
    // Step 0 is the Hafs verse itself. If Hafs 7 and 8 are uncovered and 9 is covered, asking for
    // 7 succeeds at step 2 with the verse covering 9. The reach of three matches coverageOf, and
    // the two should change together.
    for (qint64 step = 0; step <= 3; ++step) {
        const auto it = riwayaOfHafs_.constFind(VerseKey{hafsSurah, hafsAyah + step});
        if (it != riwayaOfHafs_.constEnd()) return *it;
    }
    // This key is not looked up first, so it may name a verse that is not in the data.
    return {hafsSurah, 1};
}

bool RiwayaData::isVerseOnPage(qint64 hafsSurah, qint64 hafsAyah, qint64 page) const {
    // The set is built anew on each call; to test many verses against one page, build it once and
    // use the other overload.
    return isVerseOnPage(hafsSurah, hafsAyah, versesOnPage(page));
}

bool RiwayaData::isVerseOnPage(qint64 hafsSurah, qint64 hafsAyah, const QSet<VerseKey>& shown) const {
    if (shown.contains(pageOfVerse(hafsSurah, hafsAyah))) return true;
    // Needed because pageOfVerse knows just the first verse covering a Hafs verse. If Hafs 2 is
    // shared by verse 2 on page 5 and verse 3 on page 6, pageOfVerse gives verse 2, and page 6 is
    // recognised by this range test alone.
    for (const VerseKey& key : shown) {
        if (key.surah != hafsSurah) continue;
        const RiwayaVerse* v = verse(key.surah, key.ayah);
        if (v && v->hafsFrom > 0 && v->hafsFrom <= hafsAyah && hafsAyah <= v->hafsTo) return true;
    }
    return false;
}

AyahRow RiwayaData::ayahRowOf(const RiwayaVerse& v) const {
    AyahRow row;
    // Ids count this edition's verses from 1 in document order and are not Hafs positions. A verse
    // that is not in the data also gets 1, so pass verses taken from this object.
    row.id = indexOf(v.key()).value_or(0) + 1;
    row.surah = v.surah;
    row.number = v.ayah;
    row.verseText = v.text;
    row.displayText = v.text;
    row.juz = v.juz;
    row.page = v.page;
    row.textSearch = QString();
    return row;
}

QList<AyahRow> RiwayaData::ayahRowsOfPage(qint64 page) const {
    QList<AyahRow> rows;
    for (const RiwayaVerse& v : riwayaVersesOfPage(page)) rows.append(ayahRowOf(v));
    return rows;
}

WordBoxes RiwayaData::wordBoxesOfPage(qint64 page) const {
    return wordBoxesByPage.value(page);
}

std::optional<QRectF> RiwayaData::openingFrameOf(qint64 page) const {
    // Any page other than 2 asks for entry 0, page 50 included, so the caller must decide whether
    // the page is an opening page at all.
    const qsizetype i = page == 2 ? 1 : 0;
    if (i >= openingFrames.size()) return std::nullopt;
    return openingFrames[i];
}

std::optional<QRectF> RiwayaData::openingTextOf(qint64 page) const {
    const qsizetype i = page == 2 ? 1 : 0;
    if (i >= openingTexts.size()) return std::nullopt;
    return openingTexts[i];
}

std::optional<WordKey> RiwayaData::hafsWordOf(qint64 surah, qint64 ayah, qint64 word,
                                              const QStringList& hafsWords) const {
    const RiwayaVerse* v = verse(surah, ayah);
    if (!v || v->hafsFrom <= 0 || v->hafsFrom != v->hafsTo) return std::nullopt;
    const qint64 hafsAyah = v->hafsFrom;
    // If two riwaya verses shared this Hafs verse, word 1 of the second would lie somewhere in its
    // middle, and equal word numbers would mean nothing.
    if (hafsCoverCount({surah, hafsAyah}) != 1) return std::nullopt;
    const QStringList mine = wordsOf(v->text);
    // The caller supplies the words of that one Hafs verse. Equal counts let the word number carry
    // over unchanged, and the range test protects the word - 1 indexing below.
    if (mine.size() != hafsWords.size() || word < 1 || word > mine.size()) return std::nullopt;
    // Just the requested word is compared, so a spelling difference elsewhere in the verse does
    // not prevent a match.
    if (riwayaLettersOf(mine[word - 1]) != riwayaLettersOf(hafsWords[word - 1])) return std::nullopt;
    return WordKey{surah, hafsAyah, word};
}

// The result defines word numbering for both readWords and hafsWordOf, so a change in the
// splitting shifts word numbers and can make the stored boxes fail their count check.
QStringList RiwayaData::wordsOf(const QString& text) {
    QStringList pieces;
    QString current;
    for (const QChar c : text) {
        if (isRiwayaSpace(c)) {
            // Empty pieces are not kept, so a run of spaces, or one at either end, adds no word
            // and shifts no number.
            if (!current.isEmpty()) pieces.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty()) pieces.append(current);
    if (pieces.isEmpty()) return pieces;

    QString last = pieces.takeLast();
    // The glyphs are stripped from the end backwards and the loop stops at the first other
    // character, so a glyph of that range inside the word stays.
    qsizetype end = last.size();
    while (end > 0 && last[end - 1].unicode() >= 0xFC00 && last[end - 1].unicode() <= 0xFDFF) --end;
    last.truncate(end);
    const bool onlyDigits =
        std::all_of(last.cbegin(), last.cend(), [](QChar c) { return c.unicode() >= 0x0660 && c.unicode() <= 0x0669; });
    // A last piece made up of glyphs alone is empty by now and goes as well. A real word with the
    // number attached stays, without its glyphs.
    if (!last.isEmpty() && !onlyDigits) pieces.append(last);
    // This removes the sign where it stands as a piece of its own; attached to a word, it stays
    // part of that word.
    pieces.removeAll(QString(QChar(0x06DE)));
    return pieces;
}

}  // namespace norvex
