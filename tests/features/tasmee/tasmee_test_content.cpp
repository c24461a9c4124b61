/*
 * Builds a small content database out of the test verses that lie in the given spans. Each of them
 * becomes an ayah row, with its surah row added before the first one of that surah and, if wanted,
 * one generated box per display word after it.
 */
#include "features/tasmee/tasmee_test_content.h"

#include "fixtures/db/content_fixture.h"

namespace norvex::testing {

namespace {

// Both ends of a span count, so {2, 1, 20} takes in 2:1 and 2:20.
bool inSpans(const TasmeeVerse& v, const QList<TasmeeContent::Span>& spans) {
    for (const TasmeeContent::Span& s : spans)
        if (v.surah == s.surah && v.number >= s.fromAyah && v.number <= s.toAyah) return true;
    return false;
}

AyahRow ayahRowOf(const TasmeeVerse& v) {
    // displayText has to be set before verseText, which is derived from the row.
    AyahRow row = fixtureAyah(v.id, v.surah, v.number, v.page);
    row.displayText = QString::fromUtf16(v.displayText);
    row.verseText = row.textWithoutMarker();
    row.textSearch = row.verseText;
    row.juz = v.juz;
    row.hizbQuarter = v.hizbQuarter;
    return row;
}

}  // namespace

std::shared_ptr<ContentDatabase> TasmeeContent::make(const QTemporaryDir& dir, const QList<Span>& spans,
                                                     const WordPages& moved, bool withWordBoxes) {
    ContentFixture fixture(dir.filePath(QStringLiteral("content.db")));
    QList<qint64> surahs;
    for (const TasmeeVerse& v : tasmeeVerses()) {
        if (!inSpans(v, spans)) continue;
        if (!surahs.contains(v.surah)) {
            surahs.append(v.surah);
            fixture.add(fixtureSurah(v.surah, 7));
        }
        const AyahRow row = ayahRowOf(v);
        fixture.add(row);
        if (!withWordBoxes) continue;
        const QStringList words = row.displayWords();
        for (qint64 w = 1; w <= words.size(); ++w) {
            // Word numbers start at 1, in the boxes as in the keys of moved.
            const qint64 page = moved.value({v.surah, v.number, w}, v.page);
            fixture.add(WordBoxRow{v.surah, v.number, w, page, 10 * w, 0, 10 * w + 9, 20, 1});
        }
    }
    return fixture.open();
}

}  // namespace norvex::testing
