/*
 * Writes a page's placed glyphs as SVG paths, with coordinates held as whole hundredths of a page
 * unit. pageSvg walks the layout twice, first for the markers and then line by line for the other
 * ink, and glyphPathData turns each outline into path data. Because positions are integers, the
 * relative steps add up exactly and no rounding drift builds up along a contour.
 */
#include "page_builder/page_svg.h"

#include <cmath>

namespace norvex::page_builder {

namespace {

// n hundredths, shortest form: 1234 -> "12.34", 1200 -> "12", -5 -> "-0.05".
void appendNumber(QByteArray& out, qint64 n) {
    // The sign is written before dividing, so -5 keeps its minus although its whole part is 0. A
    // minus also separates two numbers by itself; a space is needed only between a digit and a
    // number that is not negative: 150, 20, -5 after "l" give "l1.5 0.2-0.05".
    if (n < 0) {
        out += '-';
        n = -n;
    } else if (!out.isEmpty()) {
        const char last = out.back();
        if (last >= '0' && last <= '9') out += ' ';
    }
    out += QByteArray::number(n / 100);
    const int fraction = int(n % 100);
    if (fraction != 0) {
        out += '.';
        // The tens digit is written even when it is 0, so 5 gives ".05", while a trailing zero is
        // dropped, so 50 gives ".5".
        out += char('0' + fraction / 10);
        if (fraction % 10 != 0) out += char('0' + fraction % 10);
    }
}

qint64 grid(double v) {
    return qint64(std::llround(v * 100.0));
}

}  // namespace

QByteArray glyphPathData(const GlyphOutline& outline, QPointF origin, double scale) {
    QByteArray out;
    // The origin and the scaled point are rounded separately. Differences between points then do
    // not depend on the origin, which is what makes repeated glyphs share their data after the
    // first move.
    const qint64 ox = grid(origin.x()), oy = grid(origin.y());
    auto at = [&](QPointF p) { return std::pair<qint64, qint64>{ox + grid(p.x() * scale), oy + grid(p.y() * scale)}; };
    // (cx, cy) is the current point as an SVG reader sees it, and (sx, sy) the start of the
    // contour.
    qint64 cx = 0, cy = 0, sx = 0, sy = 0;
    bool open = false;
    for (qsizetype i = 0; i < outline.elements.size(); ++i) {
        const OutlinePoint& e = outline.elements[i];
        switch (e.kind) {
            case OutlinePoint::move: {
                if (open) {
                    // "z" takes the reader back to the contour's start, so the next relative move
                    // has to be measured from there.
                    out += 'z';
                    cx = sx;
                    cy = sy;
                }
                const auto [x, y] = at(e.p[0]);
                if (out.isEmpty()) {
                    out += 'M';
                    appendNumber(out, x);
                    appendNumber(out, y);
                } else {
                    out += 'm';
                    appendNumber(out, x - cx);
                    appendNumber(out, y - cy);
                }
                cx = sx = x;
                cy = sy = y;
                open = true;
                break;
            }
            case OutlinePoint::line: {
                const auto [x, y] = at(e.p[0]);
                // The line back to the contour's start is what "z" draws.
                const bool closing =
                    x == sx && y == sy &&
                    (i + 1 == outline.elements.size() || outline.elements[i + 1].kind == OutlinePoint::move);
                // Lines that shrink to nothing on the grid are dropped too. The current point may
                // stay behind on a closing line, because only a move or the end can follow.
                if (closing || (x == cx && y == cy)) break;
                out += 'l';
                appendNumber(out, x - cx);
                appendNumber(out, y - cy);
                cx = x;
                cy = y;
                break;
            }
            case OutlinePoint::quad: {
                const auto [x1, y1] = at(e.p[0]);
                const auto [x, y] = at(e.p[1]);
                // Control point and end point are both relative to the point where the segment
                // starts, so cx and cy change only after all the numbers are out. The cubic case
                // works the same way.
                out += 'q';
                appendNumber(out, x1 - cx);
                appendNumber(out, y1 - cy);
                appendNumber(out, x - cx);
                appendNumber(out, y - cy);
                cx = x;
                cy = y;
                break;
            }
            case OutlinePoint::cubic: {
                const auto [x1, y1] = at(e.p[0]);
                const auto [x2, y2] = at(e.p[1]);
                const auto [x, y] = at(e.p[2]);
                out += 'c';
                appendNumber(out, x1 - cx);
                appendNumber(out, y1 - cy);
                appendNumber(out, x2 - cx);
                appendNumber(out, y2 - cy);
                appendNumber(out, x - cx);
                appendNumber(out, y - cy);
                cx = x;
                cy = y;
                break;
            }
        }
    }
    if (open) out += 'z';
    return out;
}

QByteArray pageSvg(const PageLayout& page, const PageFont& font) {
    QByteArray out;
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 345 550\">\n";
    auto glyphs = [&](const PlacedItem& item) {
        for (const PlacedGlyph& g : item.glyphs) {
            const GlyphOutline& outline = font.cachedOutline(g.id);
            // Glyphs without ink, such as spaces, would otherwise leave empty paths.
            if (outline.elements.isEmpty()) continue;
            out += "<path d=\"";
            out += glyphPathData(outline, g.origin, g.scale);
            out += "\"/>\n";
        }
    };
    out += "<g id=\"ayah_markers\">\n";
    for (const PlacedItem& item : page.items) {
        if (item.kind != ItemKind::marker) continue;
        const PageVerse& verse = page.verses[item.verse];
        out += "<g id=\"marker-" + QByteArray::number(verse.surah) + '-' + QByteArray::number(verse.number) + "\">\n";
        glyphs(item);
        out += "</g>\n";
    }
    out += "</g>\n<g id=\"content\">\n";
    for (const PageLine& line : page.lines) {
        if (line.kind == PageLine::banner) continue;
        out += line.kind == PageLine::basmala ? "<g id=\"basmala-" : "<g id=\"line-";
        out += QByteArray::number(line.slot) + "\">\n";
        for (int k : line.items)
            if (page.items[k].kind != ItemKind::marker) glyphs(page.items[k]);
        out += "</g>\n";
    }
    out += "</g>\n</svg>\n";
    return out;
}

}  // namespace norvex::page_builder
