#pragma once

// The typeface the pages are set in, shaped word by word. Shaping runs through QTextLayout
// (HarfBuzz) at one em = the font's units per em, so every position and outline is in font
// units; the page scales them. Outlines and shapes are cached: a page repeats most of its
// words and all of its glyphs. Not thread-safe: the builder shapes on one thread and hands
// plain data to its workers.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <unordered_map>

class QRawFont;

namespace norvex::page_builder {

// One outline element in font units, y downwards from the baseline (as QRawFont gives it).
struct OutlinePoint {
    enum Kind : quint8 { move, line, quad, cubic };
    Kind kind = move;
    // move/line: p[0]; quad: p[0] control, p[1] end; cubic: p[0], p[1] controls, p[2] end.
    QPointF p[3];
    bool operator==(const OutlinePoint&) const = default;
};

struct GlyphOutline {
    QList<OutlinePoint> elements;  // every contour starts with a move
    QRectF bounds;                 // tight ink bounds; empty for a blank glyph
    // The contours flattened into closed polygons (for hulls and containment checks).
    QList<QList<QPointF>> polygons;
};

struct ShapedGlyph {
    quint32 id = 0;
    QPointF origin;  // from the run's left end on its baseline, font units
    bool operator==(const ShapedGlyph&) const = default;
};

struct ShapedRun {
    double advance = 0.0;  // the run's width with its side bearings
    QList<ShapedGlyph> glyphs;
    QRectF ink;  // union of the glyphs' ink, in run coordinates
};

class PageFont {
public:
    // Registers the font file with the text engine; fails with a StateError when it cannot be
    // read or is not a font.
    explicit PageFont(const QString& fontFile);
    ~PageFont();
    PageFont(const PageFont&) = delete;
    PageFont& operator=(const PageFont&) = delete;

    double unitsPerEm() const { return unitsPerEm_; }
    QString familyName() const { return family_; }
    QString version() const { return version_; }

    // `text` shaped right to left as one run.
    const ShapedRun& shape(const QString& text);
    const GlyphOutline& outline(quint32 glyph);
    // An outline already cached by shape() or outline(); safe from several threads while
    // nothing is shaped. Fails with a StateError for a glyph never met.
    const GlyphOutline& cachedOutline(quint32 glyph) const;
    // The advance of one space.
    double spaceAdvance();

private:
    QString family_;
    QString version_;
    double unitsPerEm_ = 1000.0;
    int fontId_ = -1;
    std::unique_ptr<QRawFont> raw_;
    // Node-based maps: references handed out stay valid while more entries are added.
    std::unordered_map<QString, ShapedRun> runs_;
    std::unordered_map<quint32, GlyphOutline> outlines_;
};

// The text as the face draws it: the data writes the open (staggered) dammatan as U+065E,
// which Amiri Quran has under its own code point U+08F1.
QString faceText(QString text);

// The closed polygons of an outline after mapping each point through x' = ox + s·x,
// y' = oy + s·y.
QList<QList<QPointF>> placedPolygons(const GlyphOutline& outline, QPointF origin, double scale);

}  // namespace norvex::page_builder
