/*
 * Sets verse text into page lines, right to left, choosing type size, line breaks and the position
 * of every glyph. setAll first lets chooseOpenings decide on which page each surah header stands,
 * then sends pages 1 and 2 to setOpeningPage and the rest to setPage. Both turn verses into a flat
 * item list, search for a size at which breakLines succeeds, and place the shaped runs with
 * placeRun. Item widths come from the shared font_, and marker scales are cached in markerScales_.
 * The header choice and the final setting must use the same fitSize arguments, or the sizes
 * compared would not be those set.
 */
#include "page_builder/page_layout.h"

#include "core/errors/errors.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace norvex::page_builder {

using namespace layout;

namespace {

// Marks a state the line breaker has not reached, and a spacing that cannot be measured in
// chooseOpenings.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Splits at runs of ordinary or no-break spaces, so no word is empty. addBasmala reads the first
// and last word, so the text must hold at least one.
QStringList basmalaWords(const QString& basmala) {
    QStringList words;
    for (const QString& w : basmala.split(QRegularExpression(QStringLiteral("[ \u00A0]+")), Qt::SkipEmptyParts))
        words.append(w);
    return words;
}

}  // namespace

// markerScale and itemsOf both shape this same string, so the scale measured is that of the run
// placed.
QString markerText(const QString& digits) {
    return QString(QChar(0x06DD)) + digits;
}

// One unbreakable piece of a line. The run is borrowed from font_ and must stay valid while later
// text is shaped, because itemsOf collects the whole page before anything is measured.
struct PageSetter::Item {
    ItemKind kind = ItemKind::word;
    // Index into the page's verse list, not the verse's number in its surah.
    int verse = -1;
    // 0 for signs and markers.
    int word = 0;
    const ShapedRun* run = nullptr;
    double fixedScale = 0.0;  // markers keep their own size whatever the page's type size
};

// How the page's slots are shared out between headers and text. Blocks are adjoining item ranges,
// and no line of text runs from one into the next, which leaves room for a header between them.
struct PageSetter::Plan {
    struct Block {
        int first = 0, end = 0;  // item range
        // 0 for no header, 1 for a banner alone, 2 for a banner and a basmala line.
        int headerSlots = 0;
        qint64 surah = 0;
    };
    QList<Block> blocks;
    // Slots at the end of the page for the header of the surah that opens the next page.
    int footSlots = 0;
    qint64 footSurah = 0;
    int textLines = 0;
};

PageSetter::PageSetter(PageFont& font, QString basmala) : font_(font), basmala_(std::move(basmala)) {}

// Finds the outline point farthest from the ink's centre and scales that distance to 0.97 of
// kCoverFactor * radius. If that product is 10 and the reach is 485 font units, the scale is 10 *
// 0.97 / 485 = 0.02. A run without outlines gives 0, which later code reads as "use the page's
// type size".
double PageSetter::markerScale(const QString& digits, double radius) {
    // The radius is part of the key because ordinary and opening pages ask for the same digits at
    // different radii.
    const QString key = digits + QLatin1Char('/') + QString::number(radius);
    if (auto found = markerScales_.constFind(key); found != markerScales_.constEnd()) return *found;
    const ShapedRun& run = font_.shape(markerText(digits));
    const QPointF centre = run.ink.center();
    double reach = 0.0;
    for (const ShapedGlyph& g : run.glyphs)
        for (const QList<QPointF>& polygon : font_.outline(g.id).polygons)
            for (const QPointF& p : polygon)
                reach =
                    std::max(reach, std::hypot(p.x() + g.origin.x() - centre.x(), p.y() + g.origin.y() - centre.y()));
    // A little inside the disc, so rounding never lets ink out.
    const double scale = reach > 0 ? kCoverFactor * radius * 0.97 / reach : 0.0;
    markerScales_.insert(key, scale);
    return scale;
}

// Appends the pieces of a verse and then its marker, so a verse takes pieces.size() + 1 items.
// planOf counts on exactly this order and number. Markers get the ordinary radius here;
// setOpeningPage replaces their scale.
QList<PageSetter::Item> PageSetter::itemsOf(const QList<PageVerse>& verses) {
    QList<Item> items;
    for (int v = 0; v < verses.size(); ++v) {
        for (const VersePiece& piece : verses[v].pieces)
            items.append(
                {piece.word == 0 ? ItemKind::sign : ItemKind::word, v, piece.word, &font_.shape(piece.text), 0.0});
        items.append({ItemKind::marker, v, 0, &font_.shape(markerText(verses[v].marker)),
                      markerScale(verses[v].marker, kMarkerRadius)});
    }
    return items;
}

// Starts a block at the page's first verse and at any verse numbered 1, counting items in step
// with itemsOf. The list of verses must not be empty, since the last block is closed after the
// loop.
PageSetter::Plan PageSetter::planOf(const QList<PageVerse>& verses, bool headerAtTop, std::optional<qint64> footSurah) {
    Plan plan;
    int item = 0;
    for (int v = 0; v < verses.size(); ++v) {
        const PageVerse& verse = verses[v];
        if (v == 0 || verse.number == 1) {
            if (!plan.blocks.isEmpty()) plan.blocks.last().end = item;
            Plan::Block block;
            block.first = item;
            block.surah = verse.surah;
            // A header at the very top depends on headerAtTop, as it may already stand at the foot
            // of the page before; one further down is set regardless. Surah 1 gets none, and surah
            // 9 has a banner but no basmala.
            if (verse.number == 1 && verse.surah != 1 && (v > 0 || headerAtTop))
                block.headerSlots = verse.surah == 9 ? 1 : 2;
            plan.blocks.append(block);
        }
        item += int(verse.pieces.size()) + 1;
    }
    plan.blocks.last().end = item;
    if (footSurah) {
        plan.footSurah = *footSurah;
        plan.footSlots = *footSurah == 9 ? 1 : 2;
    }
    // With 15 lines, a two-slot foot header and one two-slot header leave 15 - 2 - 2 = 11 text
    // lines. Too many headers can leave fewer lines than blocks, which breakLines refuses.
    plan.textLines = kLines - plan.footSlots;
    for (const Plan::Block& b : plan.blocks) plan.textLines -= b.headerSlots;
    return plan;
}

// Measures from the right edge of the first item's ink to the left edge of the last one's, so the
// outer side bearings do not count. Two runs of advance 1000 with ink from 50 to 900, a space of
// 300 and a scale of 0.02 give 40 + 6 - 2 - 1 = 43. The range must hold at least one item.
double PageSetter::naturalWidth(const QList<Item>& items, int from, int to, double size) const {
    const double em = size / font_.unitsPerEm();
    double width = 0.0;
    for (int k = from; k < to; ++k)
        width += items[k].run->advance * (items[k].fixedScale > 0 ? items[k].fixedScale : em);
    width += (to - from - 1) * font_.spaceAdvance() * em;
    const Item& first = items[from];
    const Item& last = items[to - 1];
    const double k0 = first.fixedScale > 0 ? first.fixedScale : em;
    const double k1 = last.fixedScale > 0 ? last.fixedScale : em;
    return width - (first.run->advance - first.run->ink.right()) * k0 - last.run->ink.left() * k1;
}

// Breaks the items into exactly `lines` lines by dynamic programming, with the least sum of
// squared slack. The result has lines + 1 entries: the first item of each line, then the item
// count. It is empty when there are fewer lines than blocks or no allowed break fits. `centred`
// lifts the ban on single-item lines, since such lines are not stretched.
std::optional<QList<int>> PageSetter::breakLines(const QList<Item>& items, const Plan& plan, int lines, double size,
                                                 double width, bool centred) {
    const int m = int(items.size());
    if (lines < plan.blocks.size() || lines <= 0) return std::nullopt;
    const double em = size / font_.unitsPerEm();
    const double space = font_.spaceAdvance() * em;
    // Advances and outer bearings are scaled once here, so the inner loop can extend a line by one
    // item without measuring it again. The sum must agree with naturalWidth, which later spaces
    // the chosen lines.
    QList<double> adv(m), bearRight(m), bearLeft(m);
    for (int k = 0; k < m; ++k) {
        const double scale = items[k].fixedScale > 0 ? items[k].fixedScale : em;
        adv[k] = items[k].run->advance * scale;
        bearRight[k] = (items[k].run->advance - items[k].run->ink.right()) * scale;
        bearLeft[k] = items[k].run->ink.left() * scale;
    }
    QList<int> blockEnd(m);
    for (const Plan::Block& b : plan.blocks)
        for (int k = b.first; k < b.end; ++k) blockEnd[k] = b.end;

    // cost[l][i]: the least total squared slack of items [0, i) set in l lines.
    QList<QList<double>> cost(lines + 1, QList<double>(m + 1, kInfinity));
    // from[l][j] is the item that opens line l when the first l lines end before item j in the
    // cheapest way found.
    QList<QList<int>> from(lines + 1, QList<int>(m + 1, -1));
    cost[0][0] = 0.0;
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < m; ++i) {
            // Also catches a marker at the start of a block, which the test on the line end below
            // does not cover.
            if (cost[l][i] == kInfinity || items[i].kind == ItemKind::marker) continue;
            const int end = blockEnd[i];
            double sum = 0.0;
            for (int j = i + 1; j <= end; ++j) {
                sum += adv[j - 1];
                const double natural = sum + (j - i - 1) * space - bearRight[i] - bearLeft[j - 1];
                if (natural > width) {
                    // A slightly overfull line does not end the search: ink that overhangs the
                    // last item on the left counts in the width, so adding another item can make
                    // the line narrower. With a space of 5 the search stops once the excess passes
                    // 4 * 5 + 20 = 40.
                    if (natural - width > 4 * space + 20) break;
                    continue;
                }
                if (j - i < 2 && end - i > 1 && !centred) continue;          // a lone piece cannot be justified
                if (items[j - 1].kind == ItemKind::sign) continue;           // the sign opens what follows it
                if (j < end && items[j].kind == ItemKind::marker) continue;  // no line opens with a marker
                // Squaring favours even lines: slacks of 2 and 4 cost 20, while 3 and 3 cost 18.
                const double slack = width - natural;
                const double c = cost[l][i] + slack * slack;
                if (c < cost[l + 1][j]) {
                    cost[l + 1][j] = c;
                    from[l + 1][j] = i;
                }
            }
        }
    }
    if (cost[lines][m] == kInfinity) return std::nullopt;
    QList<int> starts(lines + 1);
    starts[lines] = m;
    // Walks back from the end. With 20 items in 3 lines, from[3][20] = 13, from[2][13] = 6 and
    // from[1][6] = 0 give the starts 0, 6, 13, 20.
    for (int l = lines, j = m; l > 0; --l) {
        j = from[l][j];
        starts[l - 1] = j;
    }
    return starts;
}

// Returns the nominal size if it fits, nothing if even the smallest allowed size fails, and
// otherwise bisects between the two.
std::optional<double> PageSetter::fitSize(const QList<PageVerse>& verses, bool headerAtTop,
                                          std::optional<qint64> footSurah) {
    const QList<Item> items = itemsOf(verses);
    const Plan plan = planOf(verses, headerAtTop, footSurah);
    auto fits = [&](double size) {
        return breakLines(items, plan, plan.textLines, size, kColumnWidth, false).has_value();
    };
    double high = kNominalSize;
    if (fits(high)) return high;
    double low = kNominalSize * kSmallestSizeFactor;
    if (!fits(low)) return std::nullopt;
    // `low` is a size that has been seen to fit and `high` one that has not, so the value returned
    // can be broken again with the same arguments. Eighteen halvings shrink the interval by 2^18 =
    // 262144.
    for (int step = 0; step < 18; ++step) {
        const double mid = (low + high) / 2.0;
        if (fits(mid))
            low = mid;
        else
            high = mid;
    }
    return low;
}

namespace {

// Maps a run from font units to the page. left and right span the whole advance, bearings
// included, while ink is the tighter box. The caller fills in kind, verse, word and line.
PlacedItem placeRun(const ShapedRun& run, double left, double baseline, double scale) {
    PlacedItem item;
    item.left = left;
    item.right = left + run.advance * scale;
    for (const ShapedGlyph& g : run.glyphs)
        item.glyphs.append({g.id, QPointF(left + g.origin.x() * scale, baseline + g.origin.y() * scale), scale});
    item.ink = QRectF(left + run.ink.left() * scale, baseline + run.ink.top() * scale, run.ink.width() * scale,
                      run.ink.height() * scale);
    return item;
}

}  // namespace

// Fills the slots from top to bottom in the order headers and text occur. Throws StateError when
// no allowed size fits.
PageLayout PageSetter::setPage(int page, const QList<PageVerse>& verses, bool headerAtTop,
                               std::optional<qint64> footSurah) {
    const std::optional<double> size = fitSize(verses, headerAtTop, footSurah);
    if (!size)
        throw StateError(QStringLiteral("page %1 cannot be set at %2 units per em or more")
                             .arg(page)
                             .arg(kNominalSize * kSmallestSizeFactor));
    const QList<Item> items = itemsOf(verses);
    const Plan plan = planOf(verses, headerAtTop, footSurah);
    const std::optional<QList<int>> starts = breakLines(items, plan, plan.textLines, *size, kColumnWidth, false);
    if (!starts) throw StateError(QStringLiteral("page %1: its lines cannot be broken").arg(page));

    PageLayout out;
    out.page = page;
    out.size = *size;
    out.verses = verses;
    const double em = *size / font_.unitsPerEm();
    const double space = font_.spaceAdvance() * em;

    // Returns an index, not a reference, because later appends may move the lines in memory.
    auto addLine = [&](PageLine::Kind kind, qint64 surah) {
        PageLine line;
        line.kind = kind;
        line.slot = int(out.lines.size());
        line.centre = centreOf(line.slot);
        line.surah = surah;
        out.lines.append(line);
        return int(out.lines.size()) - 1;
    };
    auto addHeader = [&](qint64 surah, int slots) {
        addLine(PageLine::banner, surah);
        if (slots == 2) addBasmala(out, addLine(PageLine::basmala, surah), *size);
    };

    // Runs on across blocks. breakLines ends a line at each block's end, so comparing a line's
    // start with block.end is enough to assign it.
    int next = 0;  // next line start in `starts`
    for (const Plan::Block& block : plan.blocks) {
        if (block.headerSlots > 0) addHeader(block.surah, block.headerSlots);
        while (next < plan.textLines && (*starts)[next] < block.end) {
            const int from = (*starts)[next], to = (*starts)[next + 1];
            const int index = addLine(PageLine::text, 0);
            const double natural = naturalWidth(items, from, to, *size);
            // The natural width already holds one space per gap, so just the remainder is shared
            // out. For a column of 300, a natural width of 276, five items and a space of 5, the
            // gap is 5 + 24 / 4 = 11, a stretch of 2.2.
            const double gap = to - from > 1 ? space + (kColumnWidth - natural) / (to - from - 1) : 0.0;
            out.maxStretch = std::max(out.maxStretch, space > 0 ? gap / space : 1.0);
            const double baseline = out.lines[index].centre + kBaselineDrop * *size;
            // Starts beyond the column by the first item's right bearing, so that its ink, not its
            // advance, meets the column edge.
            double right = kColumnRight + (items[from].run->advance - items[from].run->ink.right()) *
                                              (items[from].fixedScale > 0 ? items[from].fixedScale : em);
            for (int k = from; k < to; ++k) {
                const Item& it = items[k];
                const double scale = it.fixedScale > 0 ? it.fixedScale : em;
                const double left = right - it.run->advance * scale;
                double base = baseline;
                // Puts the centre of the marker's ink 0.2 of the type size above the baseline, 4
                // units at size 20. Subtracting the ink's own centre cancels the offset placeRun
                // adds.
                if (it.kind == ItemKind::marker) base = baseline - 0.2 * *size - it.run->ink.center().y() * scale;
                PlacedItem placed = placeRun(*it.run, left, base, scale);
                placed.kind = it.kind;
                placed.verse = it.verse;
                placed.word = it.word;
                placed.line = index;
                // The index must be taken before the item is appended, when the list's size is
                // still its future position.
                out.lines[index].items.append(int(out.items.size()));
                out.items.append(placed);
                right = left - gap;
            }
            ++next;
        }
    }
    if (plan.footSlots > 0) addHeader(plan.footSurah, plan.footSlots);
    if (out.lines.size() != kLines)
        throw StateError(QStringLiteral("page %1: %2 lines instead of 15").arg(page).arg(out.lines.size()));
    return out;
}

// Centres the basmala's ink on centreX in a line that already exists, with natural spaces and no
// check of its width.
void PageSetter::addBasmala(PageLayout& out, int line, double size, double centreX) {
    const double em = size / font_.unitsPerEm();
    const double space = font_.spaceAdvance() * em;
    const QStringList words = basmalaWords(basmala_);
    QList<const ShapedRun*> runs;
    // Starts one space short because the loop adds a space after every word: widths 40, 30 and 50
    // with a space of 5 give -5 + 45 + 35 + 55 = 130.
    double natural = -space;
    for (const QString& w : words) {
        runs.append(&font_.shape(w));
        natural += runs.last()->advance * em + space;
    }
    natural -= (runs.first()->advance - runs.first()->ink.right()) * em + runs.last()->ink.left() * em;
    double right = centreX + natural / 2.0 + (runs.first()->advance - runs.first()->ink.right()) * em;
    const double baseline = out.lines[line].centre + kBaselineDrop * size;
    for (const ShapedRun* run : runs) {
        const double left = right - run->advance * em;
        PlacedItem placed = placeRun(*run, left, baseline, em);
        placed.kind = ItemKind::basmala;
        placed.line = line;
        out.lines[line].items.append(int(out.items.size()));
        out.items.append(placed);
        right = left - space;
    }
}

// Sets page 1 or 2 in centred lines with natural spaces inside a fixed rectangle. `page` indexes
// kOpeningLines, and page 2 gives its first line to the basmala.
PageLayout PageSetter::setOpeningPage(int page, const QList<PageVerse>& verses) {
    const int lineCount = kOpeningLines[page - 1];
    const bool withBasmala = page == 2;
    const int textLines = lineCount - (withBasmala ? 1 : 0);
    const double pitch = (kOpeningBottom - kOpeningTop) / lineCount;
    const double centreX = (kOpeningLeft + kOpeningRight) / 2.0;
    QList<Item> items = itemsOf(verses);
    // Must come before any line breaking, since the marker's scale changes its width.
    for (Item& it : items)
        if (it.kind == ItemKind::marker) it.fixedScale = markerScale(verses[it.verse].marker, kOpeningMarkerRadius);
    Plan plan;
    // The whole page is one block without header slots, so planOf is not used.
    plan.blocks.append({0, int(items.size()), 0, verses.first().surah});
    plan.textLines = textLines;

    auto fits = [&](double s) { return breakLines(items, plan, textLines, s, kOpeningColumn, true).has_value(); };
    // Caps the type so that line centres lie at least 1.75 sizes apart: a pitch of 35 allows size
    // 20.
    double size = std::min(kNominalSize, pitch / 1.75);
    if (!fits(size)) {
        double low = size * kSmallestSizeFactor, high = size;
        if (!fits(low)) throw StateError(QStringLiteral("page %1 cannot be set in its opening lines").arg(page));
        for (int step = 0; step < 18; ++step) {
            const double mid = (low + high) / 2.0;
            if (fits(mid))
                low = mid;
            else
                high = mid;
        }
        size = low;
    }
    const QRectF box(QPointF(kOpeningLeft, kOpeningTop), QPointF(kOpeningRight, kOpeningBottom));
    // Breaking tests widths of verse lines alone; the height of the ink and the basmala are
    // checked here, after placing. Each retry rebuilds the page 3% smaller, and the thirteenth
    // try, at about 0.69 of the first size, throws if ink still sticks out.
    for (int attempt = 0;; ++attempt) {
        PageLayout out;
        out.page = page;
        out.opening = true;
        out.size = size;
        out.verses = verses;
        out.markerRadius = kOpeningMarkerRadius;
        for (int k = 0; k < lineCount; ++k) {
            PageLine line;
            line.kind = withBasmala && k == 0 ? PageLine::basmala : PageLine::text;
            line.slot = k;
            line.centre = kOpeningTop + pitch * (k + 0.5);
            line.top = line.centre - pitch / 2.0;
            line.bottom = line.centre + pitch / 2.0;
            line.surah = withBasmala && k == 0 ? verses.first().surah : 0;
            out.lines.append(line);
        }
        if (withBasmala) addBasmala(out, 0, size, centreX);
        const QList<int> starts = *breakLines(items, plan, textLines, size, kOpeningColumn, true);
        const double em = size / font_.unitsPerEm();
        const double space = font_.spaceAdvance() * em;
        for (int l = 0; l < textLines; ++l) {
            const int index = l + (withBasmala ? 1 : 0);
            const int from = starts[l], to = starts[l + 1];
            const double natural = naturalWidth(items, from, to, size);
            const double baseline = out.lines[index].centre + kBaselineDrop * size;
            double right = centreX + natural / 2.0 +
                           (items[from].run->advance - items[from].run->ink.right()) *
                               (items[from].fixedScale > 0 ? items[from].fixedScale : em);
            for (int k = from; k < to; ++k) {
                const Item& it = items[k];
                const double scale = it.fixedScale > 0 ? it.fixedScale : em;
                const double left = right - it.run->advance * scale;
                const double base =
                    it.kind == ItemKind::marker ? baseline - 0.2 * size - it.run->ink.center().y() * scale : baseline;
                PlacedItem placed = placeRun(*it.run, left, base, scale);
                placed.kind = it.kind;
                placed.verse = it.verse;
                placed.word = it.word;
                placed.line = index;
                out.lines[index].items.append(int(out.items.size()));
                out.items.append(placed);
                right = left - space;
            }
        }
        QRectF ink;
        for (const PlacedItem& it : out.items) ink |= it.ink;
        if (box.contains(ink) || attempt >= 12) {
            if (!box.contains(ink))
                throw StateError(QStringLiteral("page %1: its ink does not fit the opening rectangle").arg(page));
            return out;
        }
        size *= 0.97;
    }
}

// Entry p - 1 tells whether the surah opening page p has its header at the foot of page p - 1.
// Pages are decided in order, each using the choice already made for the page before. The loop
// starts at 4 because page 3 follows an opening page, which has no foot slots.
SurahOpenings PageSetter::chooseOpenings(const PageText& text) {
    SurahOpenings openings;
    openings.atFootOfPrevious = QList<bool>(kPageCount, false);
    for (int p = 4; p <= kPageCount; ++p) {
        const QList<PageVerse>& here = text.pages[p - 1];
        const QList<PageVerse>& before = text.pages[p - 2];
        if (here.first().number != 1) continue;
        const qint64 surah = here.first().surah;
        const bool beforeTop = !openings.atFootOfPrevious[p - 2];
        // The A sizes keep the header at the top of this page; the B sizes move it to the foot of
        // the page before.
        const std::optional<double> hereA = fitSize(here, true, std::nullopt);
        const std::optional<double> beforeA = fitSize(before, beforeTop, std::nullopt);
        const std::optional<double> hereB = fitSize(here, false, std::nullopt);
        const std::optional<double> beforeB = fitSize(before, beforeTop, surah);
        // Without a size for both pages the move is impossible, so the header stays at the top
        // whether or not that way fits.
        if (!hereB || !beforeB) continue;
        // Squared shortfall from the nominal size, so one very small page weighs more than two
        // slightly small ones: shortfalls of 1 and 3 cost 10, while 2 and 2 cost 8.
        auto cost = [](double a, double b) {
            return (kNominalSize - a) * (kNominalSize - a) + (kNominalSize - b) * (kNominalSize - b);
        };
        bool foot = false;
        if (!hereA || !beforeA) {
            foot = true;
        } else {
            const double a = cost(*hereA, *beforeA), b = cost(*hereB, *beforeB);
            if (b < a - 1e-9) {
                foot = true;
            } else if (std::abs(a - b) <= 1e-9) {
                // Both ways keep the sizes: the way with the evener spacing wins.
                auto slack = [&](const QList<PageVerse>& verses, bool top, std::optional<qint64> footSurah, double s) {
                    const QList<Item> items = itemsOf(verses);
                    const Plan plan = planOf(verses, top, footSurah);
                    const std::optional<QList<int>> starts =
                        breakLines(items, plan, plan.textLines, s, kColumnWidth, false);
                    double total = 0.0;
                    if (!starts) return kInfinity;
                    const double space = font_.spaceAdvance() * s / font_.unitsPerEm();
                    for (int l = 0; l < plan.textLines; ++l) {
                        const int from = (*starts)[l], to = (*starts)[l + 1];
                        // Extra width per gap, in natural spaces: 12 units over 4 gaps with a
                        // space of 6 is 0.5 and adds 0.25 to the total. The floor of 1 avoids
                        // dividing by zero on a line with a single item.
                        const double stretch =
                            (kColumnWidth - naturalWidth(items, from, to, s)) / std::max(1, to - from - 1) / space;
                        total += stretch * stretch;
                    }
                    return total;
                };
                // A strict comparison, so an exact tie leaves the header at the top.
                foot = slack(here, false, std::nullopt, *hereB) + slack(before, beforeTop, surah, *beforeB) <
                       slack(here, true, std::nullopt, *hereA) + slack(before, beforeTop, std::nullopt, *beforeA);
            }
        }
        openings.atFootOfPrevious[p - 1] = foot;
    }
    return openings;
}

// Needs the text of all kPageCount pages. Returns the layouts in page order and, when `report` is
// given, appends one line of figures per page.
QList<PageLayout> PageSetter::setAll(const PageText& text, QStringList* report) {
    const SurahOpenings openings = chooseOpenings(text);
    QList<PageLayout> pages;
    for (int p = 1; p <= kPageCount; ++p) {
        const QList<PageVerse>& verses = text.pages[p - 1];
        if (p <= 2) {
            pages.append(setOpeningPage(p, verses));
        } else {
            std::optional<qint64> foot;
            // Entry p belongs to the next page and entry p - 1 to this one. For page 10, entry 10
            // says whether page 11's header closes it, and entry 9 whether its own header has gone
            // to page 9.
            if (p < kPageCount && openings.atFootOfPrevious[p]) foot = text.pages[p].first().surah;
            pages.append(setPage(p, verses, !openings.atFootOfPrevious[p - 1], foot));
        }
        if (report) {
            const PageLayout& l = pages.last();
            QString line = QStringLiteral("page %1: size %2 (%3 × nominal), spaces up to %4 × natural")
                               .arg(p, 3)
                               .arg(l.size, 0, 'f', 2)
                               .arg(l.size / kNominalSize, 0, 'f', 3)
                               .arg(l.maxStretch, 0, 'f', 2);
            if (!l.opening && l.size < kReportedSizeFactor * kNominalSize) line += QStringLiteral("  [small type]");
            if (l.maxStretch > kReportedStretch) line += QStringLiteral("  [wide spaces]");
            report->append(line);
        }
    }
    return pages;
}

}  // namespace norvex::page_builder
