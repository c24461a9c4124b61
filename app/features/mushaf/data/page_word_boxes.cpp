/*
 * Turns what each edition stores about its pages into boxes keyed by surah, ayah and word number.
 * The edition picks the route: three kinds of edition convert stored boxes directly, while the
 * remaining one joins two asynchronous inputs, the page's display words and its glyph rows, and
 * matches them verse by verse. Everything taken from a provider is watched in the function bodies;
 * the continuations work only on the data handed to them.
 */
#include "features/mushaf/data/page_word_boxes.h"

#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/providers/provider_scope.h"

#include <QDir>

#include <map>

namespace norvex {
namespace {

// Compared with the summed width of a position's glyphs, not with each glyph: two glyphs 12 and 9
// wide make 21 and pass.
constexpr double kMinWordWidth = 20.0;

// Takes two opposite corners, not a corner and a size: (10, 5, 30, 25) is 20 wide and 20 high.
QRectF rectOf(double x0, double y0, double x1, double y1) {
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

}  // namespace

std::shared_ptr<AyahInfoDatabase> ayahInfoDatabaseOf(Ref& ref) {
    const PagePackInstaller& installer = ref.watch(pageInstallerProvider);
    if (installer.spec.format != PackFormat::pngLumora) return nullptr;
    if (!ref.watch(pagesInstalledProvider)) return nullptr;
    std::shared_ptr<AyahInfoDatabase> db =
        AyahInfoDatabase::open(QDir(installer.directory()).filePath(QStringLiteral("ayahinfo.db")));
    // The closure shares ownership, so the database lives at least until disposal. It is closed
    // explicitly because other holders of the pointer may remain then.
    ref.onDispose([db] { db->close(); });
    return db;
}

QFuture<VerseWords> pageVerseWords(Ref& ref, qint64 page) {
    const MushafEdition edition = ref.watch(editionProvider);
    if (isNonHafsEdition(edition)) {
        return whenReady(ref.watch(riwayaDataProvider), providerScope(ref), [page](const RiwayaDataPtr& data) {
            VerseWords words;
            if (!data) return words;
            const WordBoxes boxes = data->wordBoxesOfPage(page);
            for (const WordKey& key : boxes.keys()) {
                // A verse has one key per word, so its text is split only at the first of them.
                if (words.contains(key.verse())) continue;
                const RiwayaVerse* verse = data->verse(key.surah, key.ayah);
                // A verse that has boxes but no text still gets an entry, with an empty word list.
                words.insert(key.verse(), verse ? RiwayaData::wordsOf(verse->text) : QStringList());
            }
            return words;
        });
    }
    return ref.watch(mushafRepositoryProvider).versesOnPage(page, edition).then([](const QList<AyahRow>& rows) {
        VerseWords words;
        for (const AyahRow& row : rows) words.insert(VerseKey{row.surah, row.number}, row.displayWords());
        return words;
    });
}

WordBoxes wordBoxesFromGlyphs(const QList<GlyphRow>& glyphs, const VerseWords& words) {
    struct VerseGlyphs {
        VerseKey key;
        // Ordered by position, which puts the words in sequence and makes the last entry the
        // highest position.
        std::map<qint64, QList<const GlyphRow*>> positions;
    };
    QList<VerseGlyphs> verses;
    QHash<VerseKey, qsizetype> indexOf;
    for (const GlyphRow& g : glyphs) {
        const VerseKey key{g.suraNumber, g.ayahNumber};
        auto it = indexOf.constFind(key);
        if (it == indexOf.constEnd()) {
            it = indexOf.insert(key, verses.size());
            verses.append(VerseGlyphs{key, {}});
        }
        // Stores pointers into the caller's list, which stays unchanged until the function
        // returns.
        verses[*it].positions[g.position].append(&g);
    }
    WordBoxes boxes;
    for (const VerseGlyphs& verse : verses) {
        const auto found = words.constFind(verse.key);
        // The emptiness test must precede the std::prev below, which needs at least one position.
        if (found == words.constEnd() || verse.positions.empty()) continue;
        QList<const QList<const GlyphRow*>*> kept;
        auto last = std::prev(verse.positions.end());  // the highest position: the end marker
        for (auto it = verse.positions.begin(); it != last; ++it) {
            double width = 0.0;
            for (const GlyphRow* g : it->second) width += double(g->maxX - g->minX);
            if (width >= kMinWordWidth) kept.append(&it->second);
        }
        // Narrow positions leave no gap in the numbering: with widths 40, 8, 35 and 30, the last
        // is the marker and the 8 is dropped, so the first and third become words 1 and 2. That
        // fits a verse of two display words; with any other count the numbers could point at the
        // wrong words, so the whole verse is skipped.
        if (kept.size() != found->size()) continue;
        for (qsizetype i = 0; i < kept.size(); ++i) {
            QList<QRectF> rects;
            for (const GlyphRow* g : *kept[i]) rects.append(rectOf(g->minX, g->minY, g->maxX, g->maxY));
            boxes.set(WordKey{verse.key.surah, verse.key.ayah, i + 1}, std::move(rects));
        }
    }
    return boxes;
}

QFuture<WordBoxes> pageWordBoxesOf(Ref& ref, qint64 page) {
    const MushafEdition edition = ref.watch(editionProvider);
    if (isNonHafsEdition(edition)) {
        return whenReady(ref.watch(riwayaDataProvider), providerScope(ref), [page](const RiwayaDataPtr& data) {
            return data ? data->wordBoxesOfPage(page) : WordBoxes();
        });
    }
    const MushafRepository& repository = ref.watch(mushafRepositoryProvider);
    if (edition == MushafEdition::madina1441) {
        return repository.pageWordBoxes(page).then([](const QList<WordBoxRow>& rows) {
            WordBoxes boxes;
            // Dividing by 10.0 keeps the fraction: a stored 1234 becomes 123.4.
            for (const WordBoxRow& r : rows)
                boxes.set(WordKey{r.surah, r.ayah, r.word},
                          {rectOf(r.x0 / 10.0, r.y0 / 10.0, r.x1 / 10.0, r.y1 / 10.0)});
            return boxes;
        });
    }
    if (edition == MushafEdition::shamarly) {
        return repository.shamarlyPageWordBoxes(page).then([](const QList<ShamarlyWordBoxRow>& rows) {
            WordBoxes boxes;
            // These coordinates are used as stored, without the scaling of the branch above.
            for (const ShamarlyWordBoxRow& r : rows)
                boxes.set(WordKey{r.surah, r.ayah, r.word},
                          {rectOf(double(r.x0), double(r.y0), double(r.x1), double(r.y1))});
            return boxes;
        });
    }
    const QFuture<VerseWords> words = pageVerseWords(ref, page);
    const std::shared_ptr<AyahInfoDatabase> glyphDb = ref.watch(ayahInfoDatabaseProvider);
    // Without a glyph database an empty list stands in, so the gather still has both inputs and
    // the page ends up with no boxes.
    const QFuture<QList<GlyphRow>> glyphs = glyphDb ? glyphDb->page(page) : readyFuture(QList<GlyphRow>());
    // Shared by the closures because they run after this function may have returned.
    auto inputs = std::make_shared<std::pair<VerseWords, QList<GlyphRow>>>();
    FutureGather gather(providerScope(ref));
    gather.add(words, [inputs](const VerseWords& w) { inputs->first = w; });
    gather.add(glyphs, [inputs](const QList<GlyphRow>& g) { inputs->second = g; });
    return gather.finish([inputs] { return wordBoxesFromGlyphs(inputs->second, inputs->first); });
}

}  // namespace norvex
