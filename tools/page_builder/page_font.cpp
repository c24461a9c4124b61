/*
 * Opens one font file twice, as an application font for shaping and as a raw font for outlines,
 * both at a pixel size of one em in font units so that their coordinates agree. The first request
 * for a text lays it out, checks that the face has all its glyphs, and stores the glyph origins
 * and joint ink. It also caches each glyph's outline on the way, converted to lines and curves
 * plus flattened polygons. Code that later holds the font as const can only look outlines up, so
 * the texts have to be shaped before it runs.
 */
#include "page_builder/page_font.h"

#include "core/errors/errors.h"

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>

namespace norvex::page_builder {

namespace {

// The "name" table's version string (name id 5), for the record of what the pages were set in.
QString fontVersion(const QRawFont& raw) {
    // An absent table comes back empty; every read then gives 0, the loop does not run and the
    // version is an empty string.
    const QByteArray name = raw.fontTable("name");
    // Big-endian 16-bit read, so bytes 01 02 give 258. A read past the end gives 0 instead of
    // touching memory outside the table.
    auto u16 = [&](int at) { return at + 1 < name.size() ? (quint8(name[at]) << 8) | quint8(name[at + 1]) : 0; };
    const int count = u16(2);
    const int strings = u16(4);
    for (int i = 0; i < count; ++i) {
        // The records are 12 bytes each after a 6-byte header, so record 2 starts at byte 30. The
        // offset in a record counts from the string storage, not from the table's start.
        const int rec = 6 + 12 * i;
        const int platform = u16(rec), nameId = u16(rec + 6), length = u16(rec + 8), offset = u16(rec + 10);
        if (nameId != 5 || strings + offset + length > name.size()) continue;
        const QByteArray bytes = name.mid(strings + offset, length);
        // These two platforms store UTF-16 with the high byte first; others are read as one byte
        // per character. The first usable record wins, whatever its language.
        if (platform == 3 || platform == 0) {
            QString text;
            for (int k = 0; k + 1 < bytes.size(); k += 2)
                text.append(QChar((quint8(bytes[k]) << 8) | quint8(bytes[k + 1])));
            return text;
        }
        return QString::fromLatin1(bytes);
    }
    return QString();
}

GlyphOutline outlineOf(const QPainterPath& path) {
    GlyphOutline out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            out.elements.append({OutlinePoint::move, {QPointF(e.x, e.y), {}, {}}});
        } else if (e.isLineTo()) {
            out.elements.append({OutlinePoint::line, {QPointF(e.x, e.y), {}, {}}});
        } else if (e.isCurveTo()) {
            const QPointF c1(e.x, e.y);
            // A painter path keeps a curve as three elements: this one holds the first control
            // point, the next two the second control point and the end.
            const QPointF c2(path.elementAt(i + 1).x, path.elementAt(i + 1).y);
            const QPointF end(path.elementAt(i + 2).x, path.elementAt(i + 2).y);
            // The curve starts where the previous element ended, and which of its points that is
            // depends on its kind.
            const QPointF start = out.elements.isEmpty() ? QPointF() : [&] {
                const OutlinePoint& last = out.elements.last();
                return last.kind == OutlinePoint::cubic  ? last.p[2]
                       : last.kind == OutlinePoint::quad ? last.p[1]
                                                         : last.p[0];
            }();
            // TrueType outlines are quadratic; Qt hands them over as cubics. Recover the
            // quadratic control point when the cubic is an exact elevation of one.
            const QPointF q1 = (3.0 * c1 - start) / 2.0;
            const QPointF q2 = (3.0 * c2 - end) / 2.0;
            // Both estimates agree for an elevated quadratic. Along one axis, start 0, controls 20
            // and 50 and end 90 give 30 twice, so the control is 30. A difference of a thousandth
            // of a unit or more on either axis keeps the cubic.
            if (std::abs(q1.x() - q2.x()) < 1e-3 && std::abs(q1.y() - q2.y()) < 1e-3)
                out.elements.append({OutlinePoint::quad, {(q1 + q2) / 2.0, end, {}}});
            else
                out.elements.append({OutlinePoint::cubic, {c1, c2, end}});
            i += 2;
        }
    }
    // boundingRect() follows the curve itself; controlPointRect() would count control points lying
    // outside the ink.
    out.bounds = path.boundingRect();
    for (const QPolygonF& polygon : path.toSubpathPolygons())
        out.polygons.append(QList<QPointF>(polygon.begin(), polygon.end()));
    return out;
}

}  // namespace

PageFont::PageFont(const QString& fontFile) {
    fontId_ = QFontDatabase::addApplicationFont(fontFile);
    if (fontId_ < 0) throw StateError(QStringLiteral("%1: not a font the text engine can load").arg(fontFile));
    family_ = QFontDatabase::applicationFontFamilies(fontId_).value(0);
    // The first size only serves to read the units per em. The raw font is then resized to that
    // number, so one pixel equals one font unit.
    raw_ = std::make_unique<QRawFont>(fontFile, 1000.0, QFont::PreferNoHinting);
    if (!raw_->isValid()) throw StateError(QStringLiteral("%1: not a font the text engine can load").arg(fontFile));
    unitsPerEm_ = raw_->unitsPerEm();
    raw_->setPixelSize(unitsPerEm_);
    version_ = fontVersion(*raw_);
}

PageFont::~PageFont() {
    if (fontId_ >= 0) QFontDatabase::removeApplicationFont(fontId_);
}

// The cache is keyed by the text as the caller wrote it, while the layout sees the version from
// faceText, so callers never need to convert it themselves.
const ShapedRun& PageFont::shape(const QString& text) {
    if (auto found = runs_.find(text); found != runs_.end()) return found->second;
    const QString drawn = faceText(text);
    QFont font(family_);
    font.setPixelSize(int(unitsPerEm_));
    font.setHintingPreference(QFont::PreferNoHinting);
    // A glyph the face lacks must fail the build, never come from another face.
    font.setStyleStrategy(QFont::NoFontMerging);
    QTextLayout layout(drawn, font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough, together with no wrapping, to keep the whole text on one line; the advance is
    // then taken from the text's natural width, not from this one.
    line.setLineWidth(1e7);
    layout.endLayout();

    ShapedRun run;
    run.advance = line.naturalTextWidth();
    const double baseline = line.ascent();
    for (const QGlyphRun& glyphs : layout.glyphRuns()) {
        const QList<quint32> ids = glyphs.glyphIndexes();
        // Glyph 0 is the font's missing-glyph box. Checking the family as well catches a run that
        // came from another face.
        if (glyphs.rawFont().familyName() != family_ || ids.contains(0u))
            throw StateError(QStringLiteral("\"%1\" needs a glyph that %2 lacks").arg(text, family_));
        const QList<QPointF> positions = glyphs.positions();
        for (qsizetype i = 0; i < ids.size(); ++i) {
            // Layout positions count from the line's top. With an ascent of 900, a glyph at y 880
            // gets -20, which is 20 units above the baseline.
            const QPointF origin(positions[i].x(), positions[i].y() - baseline);
            run.glyphs.append({ids[i], origin});
            // This call is what fills the outline cache, so cachedOutline works for every glyph of
            // a text shaped successfully.
            const QRectF bounds = outline(ids[i]).bounds;
            if (!bounds.isEmpty()) run.ink |= bounds.translated(origin);
        }
    }
    // Stored only once complete, so a text that failed above leaves no partial entry.
    return runs_.emplace(text, std::move(run)).first->second;
}

const GlyphOutline& PageFont::outline(quint32 glyph) {
    if (auto found = outlines_.find(glyph); found != outlines_.end()) return found->second;
    return outlines_.emplace(glyph, outlineOf(raw_->pathForGlyph(glyph))).first->second;
}

// Throws instead of loading, because adding an entry would change the map while other threads read
// it.
const GlyphOutline& PageFont::cachedOutline(quint32 glyph) const {
    if (auto found = outlines_.find(glyph); found != outlines_.end()) return found->second;
    throw StateError(QStringLiteral("glyph %1 was never shaped").arg(glyph));
}

double PageFont::spaceAdvance() {
    return shape(QStringLiteral(" ")).advance;
}

QString faceText(QString text) {
    text.replace(QChar(0x065E), QChar(0x08F1));
    return text;
}

// Scales first and then shifts, without a flip, as outlines and page both have y downwards. Scale
// 0.02 and origin (100, 50) send (500, -250) to (110, 45).
QList<QList<QPointF>> placedPolygons(const GlyphOutline& outline, QPointF origin, double scale) {
    QList<QList<QPointF>> result;
    result.reserve(outline.polygons.size());
    for (const QList<QPointF>& polygon : outline.polygons) {
        QList<QPointF> placed;
        placed.reserve(polygon.size());
        for (const QPointF& p : polygon) placed.append(origin + scale * p);
        result.append(placed);
    }
    return result;
}

}  // namespace norvex::page_builder
