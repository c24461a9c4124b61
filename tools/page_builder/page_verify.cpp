/*
 * Checks pages one at a time: the compressed bytes become text, the text is cut into groups of
 * glyph paths, and the geometry of those groups is measured against the rows of the database.
 * Findings are gathered as text rather than thrown, so one run can report many of them. verifyPage
 * goes from coarse to fine and returns early where a later check would have nothing sound to work
 * on: undecodable bytes, or a wrong number of line cuts. The opening pages also leave early, after
 * a check of their own. verifyPack runs it over the numbered files of a directory.
 */
#include "page_builder/page_verify.h"

#include "core/db/content/content_tables.h"
#include "core/errors/errors.h"
#include "features/mushaf/domain/verse_polygons.h"
#include "page_builder/page_layout.h"
#include "page_builder/xz_codec.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace norvex::page_builder {

using namespace layout;

namespace {

// In page units. It absorbs rounding in the ink checks, while marker positions and column edges
// are held to a looser 0.5.
constexpr double kTolerance = 0.05;

// Both strings stop before the closing bracket, so they still match when the tag carries further
// attributes.
const QString kMarkersGroup = QStringLiteral("<g id=\"ayah_markers\"");
const QString kContentGroup = QStringLiteral("<g id=\"content\"");

// The even-odd test comes first; a point that fails it may still lie within kTolerance of an edge.
// The modulo adds the closing edge from the last point back to the first.
bool insideWithTolerance(const QPolygonF& polygon, QPointF p) {
    if (polygon.containsPoint(p, Qt::OddEvenFill)) return true;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const QPointF ab = b - a;
        // This is the squared length, which is what the projection below divides by.
        const double length = QPointF::dotProduct(ab, ab);
        // t is where p falls along the edge, clamped so that the distance is taken to the segment
        // and not to its endless line. For a = (0, 0), b = (10, 0) and p = (12, 0.03), t is 120 /
        // 100 = 1.2, clamped to 1, and the distance is about 2. With p = (4, 0.03), t is 0.4 and
        // the distance 0.03, which is within tolerance. An edge of length zero gets t = 0 and is
        // measured as a point.
        const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0.0;
        const QPointF d = p - (a + t * ab);
        if (std::hypot(d.x(), d.y()) <= kTolerance) return true;
    }
    return false;
}

// The answer comes from whether the SVG parses. The paint afterwards, at a fifth of 345 by 550,
// runs the drawing code once, and its pixels are not compared with anything.
bool renders(const QString& svg) {
    QSvgRenderer renderer(svg.toUtf8());
    if (!renderer.isValid()) return false;
    QImage image(69, 110, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return true;
}

// One opened group and the paths that follow it up to the next opening tag. The bounds are the
// union of the path boxes and stay null while no path has been added.
struct Group {
    QString id;
    QList<QPainterPath> paths;
    QRectF bounds;
};

}  // namespace

QRectF readViewBox(const QString& svg) {
    static const QRegularExpression attribute(QStringLiteral("viewBox\\s*=\\s*(\"([^\"]*)\"|'([^']*)')"));
    static const QRegularExpression allowed(QStringLiteral("^[0-9.\\s-]*$"));
    for (auto it = attribute.globalMatch(svg); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A null capture means the double-quoted form did not match, so the value is in the
        // single-quoted group.
        const QString value = m.captured(2).isNull() ? m.captured(3) : m.captured(2);
        // A value that fails here or has other than four parts does not end the search; the next
        // viewBox attribute is tried. Commas are not allowed, so "0,0,345,550" is passed over.
        if (!allowed.match(value).hasMatch()) continue;
        const QStringList parts = value.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (parts.size() != 4) continue;
        const double x = parts[0].toDouble(), y = parts[1].toDouble(), w = parts[2].toDouble(), h = parts[3].toDouble();
        return QRectF(QPointF(x, y), QPointF(x + w, y + h));
    }
    return QRectF(0, 0, 345, 550);
}

// Cuts from the start of the markers group to the start of the content group, so it relies on the
// one directly preceding the other. In the reverse order the text comes back whole.
QString withoutMarkers(const QString& svg) {
    const qsizetype markers = svg.indexOf(kMarkersGroup), content = svg.indexOf(kContentGroup);
    if (markers < 0 || content < 0 || content < markers) return svg;
    return svg.left(markers) + svg.mid(content);
}

QString markersOnly(const QString& svg) {
    const qsizetype content = svg.indexOf(kContentGroup);
    if (content < 0) return svg;
    // The cut also removes the root's end tag, so one is added to keep the XML well formed.
    return svg.left(content) + QStringLiteral("</svg>");
}

QPainterPath readGlyphPath(const QByteArray& data) {
    QPainterPath path;
    // Overlapping contours of the same direction stay filled under the winding rule; under the
    // path's default even-odd rule they would leave holes.
    path.setFillRule(Qt::WindingFill);
    qsizetype i = 0;
    auto number = [&]() {
        while (i < data.size() && (data[i] == ' ' || data[i] == ',')) ++i;
        const qsizetype start = i;
        if (i < data.size() && (data[i] == '-' || data[i] == '+')) ++i;
        while (i < data.size() && ((data[i] >= '0' && data[i] <= '9') || data[i] == '.')) ++i;
        bool ok = false;
        const double v = data.mid(start, i - start).toDouble(&ok);
        if (!ok) throw FormatError(QStringLiteral("path data: a number expected at %1").arg(start));
        return v;
    };
    // current is the pen position that relative coordinates add to; start is where the open
    // subpath began, kept for z.
    QPointF current, start;
    while (i < data.size()) {
        // Each segment needs its own letter: in "l1 2 3 4" the digit 3 is read as a command and
        // throws.
        const char c = data[i++];
        switch (c) {
            case 'M':
            case 'm': {
                // Declarators are initialised from left to right, so x is read before y. Calls to
                // number() placed directly in an argument list would have no such order.
                const double x = number(), y = number();
                current = c == 'M' ? QPointF(x, y) : current + QPointF(x, y);
                start = current;
                path.moveTo(current);
                break;
            }
            case 'l': {
                const double x = number(), y = number();
                current += QPointF(x, y);
                path.lineTo(current);
                break;
            }
            case 'q': {
                const double x1 = number(), y1 = number(), x = number(), y = number();
                // Control point and end point both count from the segment's start, so current may
                // move only after the call.
                path.quadTo(current + QPointF(x1, y1), current + QPointF(x, y));
                current += QPointF(x, y);
                break;
            }
            case 'c': {
                const double x1 = number(), y1 = number(), x2 = number(), y2 = number(), x = number(), y = number();
                path.cubicTo(current + QPointF(x1, y1), current + QPointF(x2, y2), current + QPointF(x, y));
                current += QPointF(x, y);
                break;
            }
            case 'z':
                path.closeSubpath();
                // A following m counts from the start of the closed subpath: "M10 10 l5 0 z m1 0"
                // opens the next one at (11, 10).
                current = start;
                break;
            case ' ':
                break;
            default:
                throw FormatError(QStringLiteral("path data: unexpected '%1'").arg(QChar::fromLatin1(c)));
        }
    }
    return path;
}

// Faults in the file's content become entries in the list. The queries run outside the try blocks,
// so whatever they throw goes to the caller.
QStringList verifyPage(int page, const QByteArray& pageFile, sql::SqliteConnection& db) {
    QStringList problems;
    auto problem = [&](const QString& text) { problems.append(QStringLiteral("page %1: ").arg(page) + text); };
    QByteArray bytes;
    try {
        bytes = xzDecompress(pageFile);
    } catch (const NorvexError& e) {
        problem(e.message());
        return problems;
    }
    // Stateless makes a sequence cut off at the end of the bytes an error instead of something
    // held back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString svg = decoder(bytes);
    if (decoder.hasError()) {
        problem(QStringLiteral("not UTF-8"));
        return problems;
    }
    if (readViewBox(svg) != QRectF(0, 0, kViewWidth, kViewHeight))
        problem(QStringLiteral("view box is not 0 0 345 550"));
    // withoutMarkers and markersOnly cut the text by this order. The check does not return, so the
    // later ones still run.
    if (!svg.contains(kMarkersGroup) || !svg.contains(kContentGroup) ||
        svg.indexOf(kContentGroup) < svg.indexOf(kMarkersGroup))
        problem(QStringLiteral("the markers group does not come before the content group"));
    if (!renders(withoutMarkers(svg))) problem(QStringLiteral("the drawing without markers does not render"));
    if (!renders(markersOnly(svg))) problem(QStringLiteral("the markers alone do not render"));

    // Groups of paths, by id.
    QList<Group> groups;
    // Matches groups whose sole attribute is id and paths whose sole attribute is d. Closing tags
    // are not followed, so nesting is flattened and a path belongs to the group opened last.
    // Wrapper groups of the same shape become entries too, with null bounds if no path follows
    // them directly.
    static const QRegularExpression tag(QStringLiteral("<g id=\"([^\"]+)\">|<path d=\"([^\"]*)\"/>"));
    for (auto it = tag.globalMatch(svg); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            groups.append({m.captured(1), {}, {}});
            continue;
        }
        if (groups.isEmpty()) {
            problem(QStringLiteral("a path outside every group"));
            continue;
        }
        try {
            const QPainterPath path = readGlyphPath(m.captured(2).toLatin1());
            groups.last().paths.append(path);
            // A path that fails to parse has thrown by now, so it adds neither ink nor bounds to
            // its group.
            groups.last().bounds |= path.boundingRect();
        } catch (const NorvexError& e) {
            problem(e.message());
        }
    }

    QList<AyahPolygonRow> polygons;
    for (const sql::ResultRow& r : db.select(QStringLiteral("SELECT surah, number, path, marker_x, marker_y FROM "
                                                            "ayah_polygon WHERE page = ?"),
                                             {qint64(page)}))
        polygons.append({page, r.integer(u"surah"), r.integer(u"number"), r.text(u"path"), r.optionalReal(u"marker_x"),
                         r.optionalReal(u"marker_y")});
    // COUNT(*) without grouping yields exactly one row, so first() has something to return even
    // for a page with no verses.
    const qint64 verses = db.select(QStringLiteral("SELECT COUNT(*) AS n FROM ayah WHERE page = ?"), {qint64(page)})
                              .first()
                              .integer(u"n");
    if (polygons.size() != verses)
        problem(QStringLiteral("%1 verse outlines for %2 verses").arg(polygons.size()).arg(verses));
    for (const AyahPolygonRow& row : polygons) {
        try {
            if (polygonRects(row.path).isEmpty())
                problem(QStringLiteral("verse %1:%2 has an empty outline").arg(row.surah).arg(row.number));
        } catch (const NorvexError& e) {
            problem(QStringLiteral("verse %1:%2: ").arg(row.surah).arg(row.number) + e.message());
        }
    }

    // Markers: one group per row with a marker, centred on it.
    QHash<QString, QPointF> markerCentres;
    // Dropping the seven characters of "marker-" leaves the key the loop below builds:
    // "marker-2-255" becomes "2-255".
    for (const Group& g : groups)
        if (g.id.startsWith(QLatin1String("marker-"))) markerCentres.insert(g.id.mid(7), g.bounds.center());
    qsizetype withMarker = 0;
    for (const AyahPolygonRow& row : polygons) {
        // A row without a marker_x expects no drawn marker and is left out of the count.
        if (!row.markerX) continue;
        ++withMarker;
        const QString key = QStringLiteral("%1-%2").arg(row.surah).arg(row.number);
        if (!markerCentres.contains(key)) {
            problem(QStringLiteral("no marker drawn for verse %1:%2").arg(row.surah).arg(row.number));
            continue;
        }
        const QPointF d = markerCentres[key] - QPointF(*row.markerX, row.markerY.value_or(0.0));
        if (std::abs(d.x()) > 0.5 || std::abs(d.y()) > 0.5)
            problem(QStringLiteral("the marker of verse %1:%2 lies %3, %4 from its row")
                        .arg(row.surah)
                        .arg(row.number)
                        .arg(d.x())
                        .arg(d.y()));
    }
    // The loop finds rows whose marker is missing; comparing the counts finds the opposite case, a
    // drawn marker that no row asks for.
    if (markerCentres.size() != withMarker)
        problem(QStringLiteral("%1 markers drawn for %2 rows with a marker").arg(markerCentres.size()).arg(withMarker));

    // Pages 1 and 2 are tested against one rectangle and return before any line cut is read.
    // Groups without ink have null bounds and are skipped.
    if (page <= 2) {
        const QRectF box(QPointF(kOpeningLeft, kOpeningTop), QPointF(kOpeningRight, kOpeningBottom));
        for (const Group& g : groups)
            if (!g.bounds.isNull() &&
                !box.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(g.bounds))
                problem(QStringLiteral("ink of %1 leaves the opening rectangle").arg(g.id));
        return problems;
    }

    QList<double> cuts;
    for (const sql::ResultRow& r :
         db.select(QStringLiteral("SELECT y FROM line_cut WHERE edition = 'madina1441' AND page = ? ORDER BY gap"),
                   {qint64(page)}))
        cuts.append(r.real(u"y"));
    // The lambdas below index cuts up to kLines - 2, so a list of another length must not reach
    // them.
    if (cuts.size() != kLines - 1) {
        problem(QStringLiteral("%1 line cuts").arg(cuts.size()));
        return problems;
    }
    for (int i = 0; i + 1 < kLines; ++i)
        if (!(centreOf(i) < cuts[i] && cuts[i] < centreOf(i + 1)))
            problem(QStringLiteral("cut %1 at %2 is not between its line centres").arg(i).arg(cuts[i]));
    // Line i lies between cuts i - 1 and i; the first line reaches up to the page's top and the
    // last down to its bottom. Both lambdas expect a line from 0 to kLines - 1.
    auto top = [&](int line) { return line == 0 ? 0.0 : cuts[line - 1]; };
    auto bottom = [&](int line) { return line == kLines - 1 ? kViewHeight : cuts[line]; };
    auto lineOf = [&](double y) {
        for (int i = 0; i + 1 < kLines; ++i)
            if (y <= cuts[i]) return i;
        return kLines - 1;
    };
    // Extra areas, by line, where that line's ink may leave its band.
    QHash<int, QList<QPolygonF>> overflows;
    for (const sql::ResultRow& r :
         db.select(QStringLiteral("SELECT line, path FROM line_overflow WHERE page = ?"), {qint64(page)})) {
        try {
            const std::optional<QList<QPointF>> points = parsePoints(r.text(u"path"));
            if (!points) {
                problem(QStringLiteral("an overflow of line %1 is not a point list").arg(r.integer(u"line")));
                continue;
            }
            overflows[int(r.integer(u"line"))].append(QPolygonF(*points));
        } catch (const NorvexError& e) {
            problem(e.message());
        }
    }
    // Tests the points of the flattened outline. Between cuts at 43 and 79, heights from 42.95 to
    // 79.05 pass at once; others must lie in one of the line's overflow polygons. It returns at
    // the first stray point, so a path adds at most one problem.
    auto checkInk = [&](const QPainterPath& path, int line, const QString& what) {
        for (const QPolygonF& polygon : path.toSubpathPolygons())
            for (const QPointF& p : polygon) {
                if (p.y() >= top(line) - kTolerance && p.y() <= bottom(line) + kTolerance) continue;
                bool held = false;
                for (const QPolygonF& o : overflows.value(line)) held = held || insideWithTolerance(o, p);
                if (!held) {
                    problem(QStringLiteral("ink of %1 at %2, %3 is outside line %4's region")
                                .arg(what)
                                .arg(p.x())
                                .arg(p.y())
                                .arg(line));
                    return;
                }
            }
    };
    QHash<int, QRectF> lineInk;
    QSet<int> textLines;
    for (const Group& g : groups) {
        int line = -1;
        if (g.id.startsWith(QLatin1String("line-"))) {
            line = g.id.mid(5).toInt();
            textLines.insert(line);
        } else if (g.id.startsWith(QLatin1String("basmala-"))) {
            line = g.id.mid(8).toInt();
        } else if (g.id.startsWith(QLatin1String("marker-"))) {
            // A marker's id names its verse and not its line, so the line comes from the height of
            // its centre.
            line = lineOf(g.bounds.center().y());
        } else {
            continue;
        }
        for (const QPainterPath& path : g.paths) checkInk(path, line, g.id);
        // Markers count towards a line's width, because one may stand at either end of the text.
        // Basmala ink is left out of the span.
        if (!g.id.startsWith(QLatin1String("basmala-"))) lineInk[line] |= g.bounds;
    }
    // Lines without a "line-" group are not measured, even when a marker put ink on them.
    for (int line : textLines) {
        const QRectF ink = lineInk.value(line);
        if (std::abs(ink.left() - kColumnLeft) > 0.5 || std::abs(ink.right() - kColumnRight) > 0.5)
            problem(
                QStringLiteral("line %1 spans %2 to %3, not the column").arg(line).arg(ink.left()).arg(ink.right()));
    }
    return problems;
}

QStringList verifyPack(const QString& pagesDir, sql::SqliteConnection& db) {
    QStringList problems;
    for (int page = 1; page <= kPageCount; ++page) {
        // Page 7 is read from "007.svg.xz". A file that cannot be opened becomes one problem, and
        // the loop goes on to the next page.
        const QString path = QDir(pagesDir).filePath(QStringLiteral("%1.svg.xz").arg(page, 3, 10, QLatin1Char('0')));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            problems.append(QStringLiteral("page %1: %2 cannot be read").arg(page).arg(path));
            continue;
        }
        problems += verifyPage(page, file.readAll(), db);
    }
    return problems;
}

}  // namespace norvex::page_builder
