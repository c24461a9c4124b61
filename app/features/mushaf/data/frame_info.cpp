/*
 * Builds the frame of a page with one synchronous function for each group of editions: hafs,
 * riwaya and shamarly. frameInfoOf picks the group from the current edition, gathers the needed
 * data into a shared object and runs the builder when all of it has arrived. The hafs and riwaya
 * builders work out banners from the line on which a surah's first verse starts, and basmala lines
 * from the banners; the shamarly builder reads both from rows of the page. The next page's data is
 * needed too, for the catchword and, in hafs and riwaya, for a banner printed at the foot before
 * its surah begins.
 */
#include "features/mushaf/data/frame_info.h"

#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/providers/provider_scope.h"
#include "features/mushaf/data/page_word_boxes.h"
#include "features/mushaf/domain/verse_polygons.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace norvex {
namespace {

// The last page of an edition has no page after it, so the builders seek no catchword there.
constexpr qint64 kLastHafsPage = 604;
constexpr qint64 kLastShamarlyPage = 522;
constexpr double kGridOrigin1441 = 8.3;
constexpr double kGridPitch1441 = 35.75;
// The sign can stand as a piece of its own in a verse's text, so the catchword search has to pass
// over it.
const QString kQuarterSign = QString(QChar(0x06DE));

QSet<qint64> basmalaLinesOf(const QList<SurahBanner>& banners) {
    QSet<qint64> lines;
    for (const SurahBanner& b : banners)
        if (b.surah != 9) lines.insert(b.line + 1);
    return lines;
}

// The first two words of the basmala, the catchword before a surah that opens with it.
QString basmalaCatchword(const QString& basmala) {
    return basmala.split(QLatin1Char(' ')).mid(0, 2).join(QLatin1Char(' '));
}

// Quarters and hizbs both count from 1, four quarters to a hizb: quarters 1 to 4 give hizb 1,
// quarter 5 gives hizb 2.
qint64 hizbOf(qint64 hizbQuarter) {
    return (hizbQuarter - 1) / 4 + 1;
}

// A verse's glyphs can spread over several lines, so the smallest line is its start. Glyph rows
// count lines from 1 and the result from 0; a verse without glyphs gives no line.
std::optional<qint64> glyphLine(const QList<GlyphRow>& glyphs, qint64 surah, qint64 ayah) {
    std::optional<qint64> line;
    for (const GlyphRow& g : glyphs)
        if (g.suraNumber == surah && g.ayahNumber == ayah && (!line || g.lineNumber - 1 < *line))
            line = g.lineNumber - 1;
    return line;
}

// The frame's surah in both of its names.
void nameSurah(FrameInfo& info, const SurahRow& row) {
    info.surahName = row.nameAr;
    info.surahNameEn = row.nameEn;
}

}  // namespace

SurahBanner surahBanner(const QList<SurahRow>& surahs, qint64 surah, qint64 line, qint64 lines) {
    const SurahRow& row = surahRowAt(surahs, surah);
    SurahBanner banner;
    banner.line = line;
    banner.lines = lines;
    banner.surah = surah;
    banner.nameAr = row.nameAr;
    banner.nameEn = row.nameEn;
    banner.meccan = row.isMeccan();
    banner.ayahCount = row.ayahCount;
    banner.revelationOrder = row.revelationOrder;
    // A surah with revelation order 5 looks for the one with order 4. The first surah revealed
    // finds none, and both revealedAfter names stay unset.
    for (const SurahRow& other : surahs) {
        if (other.revelationOrder == row.revelationOrder - 1) {
            banner.revealedAfter = other.nameAr;
            banner.revealedAfterEn = other.nameEn;
            break;
        }
    }
    return banner;
}

qint64 outlineLine(const QString& path, double origin, double pitch) {
    const QList<QRectF> rects = polygonRects(path);
    if (rects.isEmpty()) throw FormatError(QStringLiteral("A verse outline gives no rectangle: ") + path);
    const double line = std::round((rects.first().top() - origin) / pitch);
    return std::clamp<qint64>(qint64(line), 0, 14);
}

std::optional<FrameInfo> hafsFrameInfo(const HafsFrameInputs& in) {
    // The juz, hizb and surah below come from the first verse, so a page without verses has no
    // frame.
    if (in.verses.isEmpty()) return std::nullopt;
    const qint64 p = in.page;
    const AyahRow& first = in.verses.first();
    const bool vector = in.edition == MushafEdition::madina1441;

    // The line, from 0, on which each verse starts on this page. The vector edition reads it from
    // the outlines, the other from the glyphs; a verse missing here gets neither a banner nor a
    // quarter mark.
    QHash<VerseKey, qint64> lineOf;
    if (vector) {
        for (const AyahPolygonRow& row : in.polygons)
            lineOf.insert({row.surah, row.number}, outlineLine(row.path, kGridOrigin1441, kGridPitch1441));
    } else {
        for (const GlyphRow& g : in.glyphs) {
            const VerseKey key{g.suraNumber, g.ayahNumber};
            const auto it = lineOf.constFind(key);
            // The glyph rows may come in any order, so a lower line number replaces the one
            // already stored.
            if (it == lineOf.constEnd() || g.lineNumber - 1 < *it) lineOf.insert(key, g.lineNumber - 1);
        }
    }

    FrameInfo info;
    info.page = p;
    if (p > 2) {
        for (const AyahRow& v : in.verses) {
            if (v.number != 1) continue;
            const auto it = lineOf.constFind({v.surah, v.number});
            if (it == lineOf.constEnd()) continue;
            const qint64 line = *it - (v.surah == 9 ? 1 : 2);
            if (line >= 0) info.banners.append(surahBanner(in.surahs, v.surah, line, 1));
        }
    }
    // The other half of the rule above: when the next page opens with a surah, its banner may
    // stand at the foot of this one.
    if (p > 2 && p < kLastHafsPage && !in.nextVerses.isEmpty() && in.nextVerses.first().number == 1) {
        const AyahRow& n = in.nextVerses.first();
        std::optional<qint64> line;
        if (vector) {
            for (const AyahPolygonRow& row : in.nextPolygons)
                if (row.surah == n.surah && row.number == 1)
                    line = outlineLine(row.path, kGridOrigin1441, kGridPitch1441);
        } else {
            line = glyphLine(in.nextGlyphs, n.surah, 1);
        }
        const bool nine = n.surah == 9;
        if (line && *line < (nine ? 1 : 2))
            info.banners.append(surahBanner(in.surahs, n.surah, *line + (nine ? 14 : 13), 1));
    }
    if (p > 2) {
        for (const AyahRow& q : in.quarterStarts)
            if (lineOf.contains({q.surah, q.number})) info.quarterMarks.append({q.hizbQuarter, q.surah, q.number});
    }
    if (p < kLastHafsPage && !in.nextVerses.isEmpty()) {
        const AyahRow& n = in.nextVerses.first();
        // A surah's first verse is announced by the basmala printed before it. Surah 9 has none,
        // and in surah 1 the basmala is itself the first verse, so both use the verse text, as
        // does a page that opens further into a surah.
        if (n.number != 1 || n.surah == 1 || n.surah == 9) {
            QString word;
            for (const QString& piece : n.textWithoutMarker().split(QLatin1Char(' '))) {
                if (piece != kQuarterSign) {
                    word = piece;
                    break;
                }
            }
            // If the text holds nothing but the sign, the catchword is set to an empty string, not
            // left unset.
            info.catchword = word;
        } else {
            info.catchword = basmalaCatchword(in.basmala);
        }
    }
    info.juz = first.juz;
    info.hizb = hizbOf(first.hizbQuarter);
    info.quarter = first.hizbQuarter;
    nameSurah(info, surahRowAt(in.surahs, first.surah));
    // Derived from the banners, so it has to come after the last one is added, the foot banner
    // included.
    info.basmalaLines = basmalaLinesOf(info.banners);
    return info;
}

std::optional<FrameInfo> riwayaFrameInfo(const RiwayaData& data, qint64 page, const QList<SurahRow>& surahs) {
    const QList<RiwayaVerse> verses = data.riwayaVersesOfPage(page);
    const QList<AyahPolygonRow> polygons = data.polygonsOfPage(page);
    if (verses.isEmpty() && polygons.isEmpty()) return std::nullopt;
    // A page can have outlines but no verses listed for it; the verse of its first outline then
    // supplies the juz and the surah.
    const RiwayaVerse* first =
        verses.isEmpty() ? data.verse(polygons.first().surah, polygons.first().number) : &verses.first();
    // An outline that names a verse absent from the data fails the whole frame, since there is
    // nothing to take the juz and surah from.
    if (!first)
        throw StateError(QStringLiteral("The riwaya data has no verse %1:%2")
                             .arg(polygons.first().surah)
                             .arg(polygons.first().number));
    const double origin = data.firstCentre - data.pitch / 2;
    const auto banner = [&](qint64 surah, qint64 line) {
        SurahBanner b = surahBanner(surahs, surah, line, 1);
        // Verse counts can differ between the readings, so the riwaya's own count replaces the one
        // from the surah row.
        b.ayahCount = atSurah(data.surahAyahCounts, surah, "surahAyahCounts");
        return b;
    };

    FrameInfo info;
    info.page = page;
    if (page > 2) {
        for (const AyahPolygonRow& row : polygons) {
            if (row.number != 1 || data.pageOf(row.surah, 2) != page) continue;
            const qint64 line = outlineLine(row.path, origin, data.pitch) - (row.surah == 9 ? 1 : 2);
            if (line >= 0) info.banners.append(banner(row.surah, line));
        }
    }
    if (page < data.pages) {
        const QList<RiwayaVerse> next = data.riwayaVersesOfPage(page + 1);
        if (!next.isEmpty()) {
            const RiwayaVerse& n = next.first();
            if (page > 2 && n.ayah == 1) {
                for (const AyahPolygonRow& row : data.polygonsOfPage(page + 1)) {
                    if (row.surah != n.surah || row.number != 1) continue;
                    const qint64 l = outlineLine(row.path, origin, data.pitch);
                    const bool nine = n.surah == 9;
                    if (l < (nine ? 1 : 2)) info.banners.append(banner(n.surah, l + (nine ? 14 : 13)));
                }
            }
            // Only a page that opens past verse 1 gives a catchword here; before the start of a
            // surah it stays unset.
            if (n.ayah != 1) {
                // Words may be parted by a no-break space too. Two separators in a row yield an
                // empty piece, which the test below passes over.
                for (const QString& piece : n.text.split(QRegularExpression(QStringLiteral(u"[ \u00A0]")))) {
                    if (!piece.isEmpty() && piece != kQuarterSign) {
                        info.catchword = piece;
                        break;
                    }
                }
            }
        }
    }
    // hizb, quarter and the quarter marks are not filled in for these editions, so readers of the
    // frame must expect them to be unset.
    info.juz = first->juz;
    nameSurah(info, surahRowAt(surahs, first->surah));
    info.basmalaLines = basmalaLinesOf(info.banners);
    return info;
}

std::optional<FrameInfo> shamarlyFrameInfo(const ShamarlyFrameInputs& in) {
    if (in.verses.isEmpty()) return std::nullopt;
    const qint64 p = in.page;
    const AyahRow& first = in.verses.first();
    QHash<VerseKey, qint64> lineOf;
    // Below, this map only answers whether a verse has a box on the page; the stored line is not
    // read.
    for (const ShamarlyVerseBoxRow& box : in.verseBoxes)
        if (!lineOf.contains({box.surah, box.ayah})) lineOf.insert({box.surah, box.ayah}, box.line);

    FrameInfo info;
    info.page = p;
    if (p > 3) {
        // Banners come straight from the header rows and cover two lines. A header without a first
        // line gives none.
        for (const ShamarlyHeaderRow& header : in.headers)
            if (header.firstLine) info.banners.append(surahBanner(in.surahs, header.surah, *header.firstLine, 2));
        for (const AyahRow& q : in.quarterStarts)
            if (lineOf.contains({q.surah, q.number})) info.quarterMarks.append({q.hizbQuarter, q.surah, q.number});
    }
    if (p < kLastShamarlyPage) {
        // What the next page opens with. When its lines are absent, kind is empty and equals none
        // of the names compared below, so there is no catchword box and the first word of the
        // verse is used.
        const std::optional<QString> kind =
            in.nextLines.isEmpty() ? std::nullopt : std::optional<QString>(in.nextLines.first().kind);
        info.catchwordBox = kind == QLatin1String("text") && in.catchwordRow.has_value();
        if (!in.nextVerses.isEmpty()) {
            const AyahRow& n = in.nextVerses.first();
            const QStringList words = n.displayWords();
            // The next page's first verse already began on this page or earlier, so its first word
            // there is not the verse's first word.
            if (p >= n.pageShamarly) {
                std::optional<qint64> word;
                for (auto it = in.nextWordPages.constBegin(); it != in.nextWordPages.constEnd(); ++it) {
                    // If words 1 to 4 are on page p and 5 to 7 on p + 1, the search stops at word
                    // 5, which is words[4].
                    if (it.value() == p + 1) {
                        word = it.key();
                        break;  // the map is ordered by word number
                    }
                }
                // With no word found, or a number outside the verse's words, the catchword stays
                // unset.
                if (word && *word >= 1 && *word <= words.size()) info.catchword = words[*word - 1];
            } else if ((kind != QLatin1String("basmala") && kind != QLatin1String("header")) || n.surah == 9) {
                if (!words.isEmpty()) info.catchword = words.first();
            } else {
                info.catchword = basmalaCatchword(in.basmala);
            }
        }
    }
    info.juz = first.juz;
    info.hizb = hizbOf(first.hizbQuarter);
    info.quarter = first.hizbQuarter;
    nameSurah(info, surahRowAt(in.surahs, first.surah));
    // The line rows name the basmala lines themselves, so they are not worked out from the banners
    // as in the other editions.
    for (const ShamarlyLineRow& line : in.lines)
        if (line.kind == QLatin1String("basmala")) info.basmalaLines.insert(line.line);
    return info;
}

// ----- the provider ------------------------------------------------------------------------------

namespace {

QFuture<std::optional<FrameInfo>> hafsFrame(Ref& ref, MushafEdition edition, qint64 page) {
    const MushafRepository& repo = ref.watch(mushafRepositoryProvider);
    // The callbacks and the final step share this object, which keeps it alive after the function
    // has returned.
    auto in = std::make_shared<HafsFrameInputs>();
    in->edition = edition;
    in->page = page;
    FutureGather gather(providerScope(ref));
    gather.add(ref.watch(surahsProvider), [in](const QList<SurahRow>& rows) { in->surahs = rows; });
    gather.add(repo.versesOnPage(page, edition), [in](const QList<AyahRow>& rows) { in->verses = rows; });
    gather.add(repo.versesOnPage(page + 1, edition), [in](const QList<AyahRow>& rows) { in->nextVerses = rows; });
    gather.add(repo.quarterStartsOnPage(page, edition), [in](const QList<AyahRow>& rows) { in->quarterStarts = rows; });
    gather.add(ref.watch(basmalaProvider), [in](const QString& text) { in->basmala = text; });
    if (edition == MushafEdition::madina1441) {
        gather.add(repo.ayahPolygons(page), [in](const QList<AyahPolygonRow>& rows) { in->polygons = rows; });
        gather.add(repo.ayahPolygons(page + 1), [in](const QList<AyahPolygonRow>& rows) { in->nextPolygons = rows; });
    } else if (const std::shared_ptr<AyahInfoDatabase>& glyphs = ref.watch(ayahInfoDatabaseProvider)) {
        gather.add(glyphs->page(page), [in](const QList<GlyphRow>& rows) { in->glyphs = rows; });
        gather.add(glyphs->page(page + 1), [in](const QList<GlyphRow>& rows) { in->nextGlyphs = rows; });
    }
    return gather.finish([in] { return hafsFrameInfo(*in); });
}

QFuture<std::optional<FrameInfo>> shamarlyFrame(Ref& ref, qint64 page) {
    const MushafRepository repo = ref.watch(mushafRepositoryProvider);
    QObject* scope = providerScope(ref);
    auto in = std::make_shared<ShamarlyFrameInputs>();
    in->page = page;
    const MushafEdition e = MushafEdition::shamarly;
    FutureGather gather(scope);
    gather.add(ref.watch(surahsProvider), [in](const QList<SurahRow>& rows) { in->surahs = rows; });
    gather.add(ref.watch(basmalaProvider), [in](const QString& text) { in->basmala = text; });
    gather.add(repo.versesOnPage(page, e), [in](const QList<AyahRow>& rows) { in->verses = rows; });
    gather.add(repo.shamarlyLines(page), [in](const QList<ShamarlyLineRow>& rows) { in->lines = rows; });
    gather.add(repo.shamarlyVerseBoxes(page), [in](const QList<ShamarlyVerseBoxRow>& rows) { in->verseBoxes = rows; });
    gather.add(repo.shamarlyHeaders(page), [in](const QList<ShamarlyHeaderRow>& rows) { in->headers = rows; });
    gather.add(repo.quarterStartsOnPage(page, e), [in](const QList<AyahRow>& rows) { in->quarterStarts = rows; });
    gather.add(repo.versesOnPage(page + 1, e), [in](const QList<AyahRow>& rows) { in->nextVerses = rows; });
    gather.add(repo.shamarlyLines(page + 1), [in](const QList<ShamarlyLineRow>& rows) { in->nextLines = rows; });
    gather.add(repo.shamarlyCatchword(page),
               [in](const std::optional<ShamarlyCatchwordRow>& row) { in->catchwordRow = row; });
    // The lambda holds its own copy of repo because it may run after this function has returned
    // and still has a query to make.
    return gather.finish([in, repo, scope]() -> QFuture<std::optional<FrameInfo>> {
        // A verse running over the page break: its words' pages tell which word opens the next page.
        if (!in->nextVerses.isEmpty() && in->page >= in->nextVerses.first().pageShamarly &&
            in->page < kLastShamarlyPage) {
            // This query depends on a verse that the gather has only just delivered, so it cannot
            // be part of it. The frame is built after the word pages arrive; other pages need no
            // second wait.
            const AyahRow& n = in->nextVerses.first();
            return whenReady(repo.shamarlyWordBoxes(n.surah, n.number), scope, [in](const QMap<qint64, qint64>& pages) {
                in->nextWordPages = pages;
                return shamarlyFrameInfo(*in);
            });
        }
        return readyFuture(shamarlyFrameInfo(*in));
    });
}

}  // namespace

QFuture<std::optional<FrameInfo>> frameInfoOf(Ref& ref, qint64 page) {
    const MushafEdition edition = ref.watch(editionProvider);
    if (edition == MushafEdition::shamarly) return shamarlyFrame(ref, page);
    if (isNonHafsEdition(edition)) {
        auto in = std::make_shared<std::pair<RiwayaDataPtr, QList<SurahRow>>>();
        FutureGather gather(providerScope(ref));
        gather.add(ref.watch(riwayaDataProvider), [in](const RiwayaDataPtr& data) { in->first = data; });
        gather.add(ref.watch(surahsProvider), [in](const QList<SurahRow>& rows) { in->second = rows; });
        return gather.finish([in, page]() -> std::optional<FrameInfo> {
            // Without riwaya data the page has no frame, which is a plain empty value and not a
            // failure.
            if (!in->first) return std::nullopt;
            return riwayaFrameInfo(*in->first, page, in->second);
        });
    }
    return hafsFrame(ref, edition, page);
}

}  // namespace norvex
