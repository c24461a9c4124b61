/*
 * Turns SVG text into bytes and reads such bytes back into something a QPainter can draw.
 * compileSvgPicture rejects text in which contentsOf finds an outside reference, then renders it
 * through a recording paint engine; if that saw only solid fills, they are stored as paths.
 * Otherwise, and for drawings with text elements, the SVG is rendered into a QPicture and its data
 * stored. loadSvgPicture picks the form by the tag behind the header, and draw replays it. Writer
 * and reader share no schema, so putFills and takeFills must change together, field by field.
 */
#include "features/mushaf/data/pages/svg_picture_codec.h"

#include "core/errors/errors.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtEndian>

#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace norvex {

namespace {

// "NVP1", then the view box width and height as little-endian IEEE doubles. The picture form
// follows with QPicture::data() (which opens with "QPIC"); the fill form with "NVFL", the fill
// count, then per fill its colour (QRgba64), fill rule, bounds and path elements.
constexpr char kMagic[4] = {'N', 'V', 'P', '1'};
constexpr char kFillsTag[4] = {'N', 'V', 'F', 'L'};
// The 4 magic bytes and two 8-byte doubles make 20, the offset at which the body of either form
// begins.
constexpr qsizetype kHeaderBytes = 4 + 2 * 8;

FormatError notCompiled() {
    return FormatError(QStringLiteral("could not compile an SVG"));
}

// ----- outside references

// Whether every url(...) in the text names a fragment of the same document.
bool urlsAreFragments(QStringView text) {
    qsizetype at = 0;
    // Each round resumes behind the closing parenthesis, so a value with several references has
    // them checked in turn. For example, url( '#a' ) is trimmed, loses its quotes and passes as
    // #a, while url(b.svg#a) fails because its target does not begin with the hash. An unclosed
    // url( fails too.
    while ((at = text.indexOf(QLatin1String("url("), at, Qt::CaseInsensitive)) >= 0) {
        at += 4;
        const qsizetype end = text.indexOf(QLatin1Char(')'), at);
        if (end < 0) return false;
        QStringView target = text.mid(at, end - at).trimmed();
        if (target.size() >= 2 && (target.front() == QLatin1Char('"') || target.front() == QLatin1Char('\'')))
            target = target.mid(1, target.size() - 2).trimmed();
        if (!target.startsWith(QLatin1Char('#'))) return false;
        at = end + 1;
    }
    return true;
}

// What the drawing holds beyond shapes: an <image> element or a reference Qt Svg might follow
// outside the document, and text (which QPainter hands a paint engine of ours as filled paths,
// so only the document tells it). Texts without any of the tell-tale words (our own pages and
// art) are not parsed.
struct Contents {
    bool outside = false;
    bool text = false;
};

// Whether `text` holds one of `tells` (lower-case ASCII) in any case. One pass over the text: a
// page's drawing is hundreds of kilobytes of path data, and a caseless search for each tell in
// turn was most of a compile's time.
bool holdsAnyCaseless(QStringView text, std::initializer_list<QLatin1String> tells) {
    // Folds ASCII letters only: 'A' (65) becomes 'a' (97), and other characters stay as they are.
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    const qsizetype n = text.size();
    const char16_t* chars = text.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = lower(chars[i]);
        for (const QLatin1String& tell : tells) {
            // The length test keeps the inner loop inside the text: with 3 characters left, a
            // 4-letter tell is skipped. Tells must not be empty, since front() is read first.
            if (c != tell.front().unicode() || tell.size() > n - i) continue;
            qsizetype k = 1;
            while (k < tell.size() && lower(chars[i + k]) == tell[k].unicode()) ++k;
            if (k == tell.size()) return true;
        }
    }
    return false;
}

Contents contentsOf(const QString& svgText) {
    Contents contents;
    // The ampersand and "<!" count as tells because escapes and declared entities can spell the
    // other words only once parsed: &#117;rl( reads as url( to the XML reader. A false hit costs
    // no more than a parse.
    if (!holdsAnyCaseless(svgText, {QLatin1String("image"), QLatin1String("href"), QLatin1String("url"),
                                    QLatin1String("text"), QLatin1String("&"), QLatin1String("<!")}))
        return contents;
    QXmlStreamReader xml(svgText);
    // Stops at the first outside reference, so the text flag may be incomplete when outside is
    // set. The caller must test outside first, as compileSvgPicture does.
    while (!xml.atEnd() && !contents.outside) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            if (name.compare(QLatin1String("image"), Qt::CaseInsensitive) == 0) contents.outside = true;
            if (name == QLatin1String("text") || name == QLatin1String("textArea")) contents.text = true;
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                const QStringView value = attribute.value();
                // The local name is compared, so xlink:href is caught along with href, on whatever
                // element it stands. A value of "#glyph" passes; "page.svg" and an empty value
                // both count as outside.
                if ((attribute.name().compare(QLatin1String("href"), Qt::CaseInsensitive) == 0 &&
                     !value.trimmed().startsWith(QLatin1Char('#'))) ||
                    !urlsAreFragments(value))
                    contents.outside = true;
            }
        } else if (token == QXmlStreamReader::Characters) {
            if (!urlsAreFragments(xml.text())) contents.outside = true;
        }
    }
    // A document the reader cannot follow is not drawn either way.
    if (xml.hasError()) contents.outside = true;
    return contents;
}

// ----- recording

// A paint engine that keeps what a drawing fills and notes whether it did anything else.
class FillRecorder : public QPaintEngine {
public:
    // Claiming all features makes QPainter hand primitives over with their state instead of
    // emulating what an engine lacks. That is why fill() has to apply the transform itself.
    FillRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Nothing is cached here: strokes() and fill() read the pen, brush and transform from the
    // painter at each call.
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPath(const QPainterPath& path) override {
        if (strokes()) return;
        fill(path);
    }
    void drawRects(const QRectF* rects, int count) override {
        if (strokes()) return;
        // Each rectangle gets a path of its own. In one path with the default odd-even rule,
        // overlapping rectangles would cut holes in each other.
        for (int i = 0; i < count; ++i) {
            QPainterPath path;
            path.addRect(rects[i]);
            fill(path);
        }
    }
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }
    void drawEllipse(const QRectF& rect) override {
        if (strokes()) return;
        QPainterPath path;
        path.addEllipse(rect);
        fill(path);
    }
    void drawEllipse(const QRect& rect) override { drawEllipse(QRectF(rect)); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        // A polyline has no interior, so it yields no fill; strokes() runs first and has already
        // noted a visible pen. The count test protects the read of points[0].
        if (strokes() || mode == PolylineMode || count <= 0) return;
        QPainterPath path;
        // Convex polygons take the winding rule with the rest, as both rules fill a convex shape
        // alike.
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i) path.lineTo(points[i]);
        path.closeSubpath();
        fill(path);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        QList<QPointF> real;
        real.reserve(count);
        for (int i = 0; i < count; ++i) real.append(QPointF(points[i]));
        drawPolygon(real.constData(), count, mode);
    }
    // Lines and points are made of the pen alone.
    void drawLines(const QLineF*, int) override { strokes(); }
    // Here strokes() is called for its side effect: a visible pen sets other_, and with an
    // invisible one there is nothing to record.
    void drawLines(const QLine*, int) override { strokes(); }
    void drawPoints(const QPointF*, int) override { strokes(); }
    void drawPoints(const QPoint*, int) override { strokes(); }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { other_ = true; }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { other_ = true; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { other_ = true; }
    void drawTextItem(const QPointF&, const QTextItem&) override { other_ = true; }

    // Whether the drawing needs more than solid fills.
    bool needsPicture() const { return other_; }
    // Moves the list out, so it can be taken once. The list is complete only when needsPicture()
    // is false, because recording stops at the first thing a fill cannot carry.
    QList<SvgFill> takeFills() { return std::move(fills_); }

private:
    // Notes a visible pen (a stroke) and any state a plain fill cannot carry.
    bool strokes() {
        const QPainter* p = painter();
        const QPen pen = p->pen();
        if (pen.style() != Qt::NoPen && pen.brush().style() != Qt::NoBrush) other_ = true;
        // SvgFill holds a path, a colour and bounds, so a shape drawn at opacity 0.5, under a clip
        // or with another composition mode would lose that on replay.
        if (p->hasClipping() || p->opacity() != 1.0 || p->compositionMode() != QPainter::CompositionMode_SourceOver)
            other_ = true;
        // Returns the sticky flag, not just the verdict on this primitive: after one unfit
        // primitive the callers skip the later ones, since the record will be dropped anyway.
        return other_;
    }

    void fill(const QPainterPath& path) {
        const QBrush brush = painter()->brush();
        // A shape without a brush paints nothing and is left out, which does not spoil the fill
        // form. A gradient or pattern does, as one colour cannot stand for it.
        if (brush.style() == Qt::NoBrush) return;
        if (brush.style() != Qt::SolidPattern) {
            other_ = true;
            return;
        }
        SvgFill f;
        // Bakes the whole transform into the points, so replay needs none. As the target starts at
        // the origin with the view box's size, a view box of "10 20 100 50" puts the point (10,
        // 20) at (0, 0).
        f.path = painter()->combinedTransform().map(path);
        f.path.setFillRule(path.fillRule());
        f.colour = brush.color();
        // Measured after mapping, so the bounds share the coordinates of the region that draw()
        // tests them against.
        f.bounds = f.path.boundingRect();
        fills_.append(std::move(f));
    }

    QList<SvgFill> fills_;
    bool other_ = false;
};

class FillDevice : public QPaintDevice {
public:
    explicit FillDevice(QSizeF size) : size_(size) {}
    ~FillDevice() override = default;
    QPaintEngine* paintEngine() const override { return &engine_; }
    FillRecorder& recorder() { return engine_; }

protected:
    // Sizes are whole numbers here, so fractions round up: a width of 235.2 reports 236 pixels
    // and, at 96 dpi, 63 mm (62.23 before rounding). The fixed dpi and ratio keep the metrics
    // independent of the screen.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return int(std::ceil(size_.width()));
            case PdmHeight:
                return int(std::ceil(size_.height()));
            case PdmWidthMM:
                return int(std::ceil(size_.width() * 25.4 / 96));
            case PdmHeightMM:
                return int(std::ceil(size_.height() * 25.4 / 96));
            case PdmNumColors:
                return INT_MAX;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // The ratio 1 in the fixed-point form Qt expects for this metric.
                return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSizeF size_;
    // Mutable because paintEngine() is const yet must return a pointer to a non-const engine. The
    // engine lives inside the device, so a reference from recorder() ends with it.
    mutable FillRecorder engine_;
};

// ----- bytes

void putRaw(QByteArray& out, const void* data, qsizetype size) {
    out.append(static_cast<const char*>(data), size);
}

// The type of the argument sets the width of the field, which is why callers cast: quint32 writes
// 4 bytes, whereas an uncast qsizetype could write 8 and shift everything after it.
template <typename T>
void put(QByteArray& out, T value) {
    const T little = qToLittleEndian(value);
    putRaw(out, &little, sizeof little);
}

// Stores the bit pattern, so a coordinate comes back exactly as it was.
void putReal(QByteArray& out, double value) {
    put(out, std::bit_cast<quint64>(value));
}

// Reads the fill form, failing on anything short or out of shape.
class ByteReader {
public:
    // Borrows the bytes without copying; they must outlive the reader.
    ByteReader(const char* data, qsizetype size) : data_(data), size_(size) {}

    template <typename T>
    T take() {
        need(sizeof(T));
        T value;
        // Copied rather than read through a cast pointer, because fields are not aligned: the
        // one-byte fill rule alone puts the doubles behind it at odd offsets.
        std::memcpy(&value, data_ + at_, sizeof value);
        at_ += sizeof value;
        return qFromLittleEndian(value);
    }
    double real() { return std::bit_cast<double>(take<quint64>()); }
    void need(qsizetype bytes) const {
        // Compares with what is left instead of adding to at_, so a huge request cannot overflow
        // the sum. at_ moves only after this test, so the difference never goes below zero.
        if (bytes < 0 || size_ - at_ < bytes) throw FormatError(QStringLiteral("compiled drawing cut short"));
    }
    bool atEnd() const { return at_ == size_; }

private:
    const char* data_;
    qsizetype size_;
    qsizetype at_ = 0;
};

// A fill takes 45 bytes (colour 8, rule 1, bounds 32, element count 4) plus 17 for each element.
// One fill with a path of 5 elements therefore gives 4 + 4 + 45 + 85 = 138 bytes with tag and
// count.
void putFills(QByteArray& out, const QList<SvgFill>& fills) {
    putRaw(out, kFillsTag, sizeof kFillsTag);
    put(out, quint32(fills.size()));
    for (const SvgFill& f : fills) {
        put(out, quint64(f.colour.rgba64()));
        put(out, quint8(f.path.fillRule() == Qt::WindingFill ? 1 : 0));
        putReal(out, f.bounds.left());
        putReal(out, f.bounds.top());
        putReal(out, f.bounds.width());
        putReal(out, f.bounds.height());
        const int count = f.path.elementCount();
        put(out, quint32(count));
        for (int i = 0; i < count; ++i) {
            const QPainterPath::Element e = f.path.elementAt(i);
            // The numeric value of Qt's element type goes into the bytes. A curve spans three
            // elements in a row, one CurveToElement and two CurveToDataElements, and takeFills
            // relies on that order.
            put(out, quint8(e.type));
            putReal(out, e.x);
            putReal(out, e.y);
        }
    }
}

QList<SvgFill> takeFills(ByteReader& in) {
    const quint32 count = in.take<quint32>();
    // Every fill takes at least its fixed part, so a damaged count cannot reserve wildly.
    constexpr qsizetype kFixed = 8 + 1 + 4 * 8 + 4;
    in.need(qsizetype(count) * kFixed);
    QList<SvgFill> fills;
    fills.reserve(count);
    for (quint32 k = 0; k < count; ++k) {
        SvgFill f;
        f.colour = QColor::fromRgba64(QRgba64::fromRgba64(in.take<quint64>()));
        const quint8 rule = in.take<quint8>();
        const double x = in.real(), y = in.real(), w = in.real(), h = in.real();
        f.bounds = QRectF(x, y, w, h);
        const quint32 elements = in.take<quint32>();
        // An element is 1 type byte and two 8-byte doubles. Checking the total before reserve()
        // means that a count of 1000 is refused unless 17000 bytes remain.
        in.need(qsizetype(elements) * 17);
        f.path.reserve(int(elements));
        for (quint32 i = 0; i < elements; ++i) {
            const quint8 type = in.take<quint8>();
            const double ex = in.real(), ey = in.real();
            switch (type) {
                case QPainterPath::MoveToElement:
                    f.path.moveTo(ex, ey);
                    break;
                case QPainterPath::LineToElement:
                    f.path.lineTo(ex, ey);
                    break;
                case QPainterPath::CurveToElement: {
                    // The curve needs the elements at i + 1 and i + 2. With a move and a curve (4
                    // elements), i is 1 and 3 < 4 passes; with 3 elements it throws before reading
                    // into the next fill.
                    if (i + 2 >= elements) throw FormatError(QStringLiteral("compiled drawing: curve cut short"));
                    const quint8 t1 = in.take<quint8>();
                    const double x1 = in.real(), y1 = in.real();
                    const quint8 t2 = in.take<quint8>();
                    const double x2 = in.real(), y2 = in.real();
                    if (t1 != QPainterPath::CurveToDataElement || t2 != QPainterPath::CurveToDataElement)
                        throw FormatError(QStringLiteral("compiled drawing: curve out of shape"));
                    f.path.cubicTo(ex, ey, x1, y1, x2, y2);
                    // Skips the two data elements just read; the loop's own increment then steps
                    // over the curve's first one.
                    i += 2;
                    break;
                }
                default:
                    // A curve data element that does not follow a curve start lands here as well.
                    throw FormatError(QStringLiteral("compiled drawing: unknown path element"));
            }
        }
        f.path.setFillRule(rule ? Qt::WindingFill : Qt::OddEvenFill);
        fills.append(std::move(f));
    }
    return fills;
}

}  // namespace

void LoadedSvgPicture::draw(QPainter& painter, const std::optional<QRectF>& region) const {
    // The picture form is replayed whole; region has an effect on the fill form only.
    if (form == Form::picture) {
        painter.drawPicture(0, 0, picture);
        return;
    }
    painter.save();
    // As Qt Svg draws: anti-aliased fills, no pen.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor current;
    bool brushSet = false;
    for (const SvgFill& f : fills) {
        // The region is in the drawing's own units. This saves work but does not clip: a fill that
        // crosses the region's edge is drawn in full.
        if (region && !f.bounds.intersects(*region)) continue;
        // Runs of fills in one colour share a brush. Fills are not sorted by colour, because later
        // ones must cover earlier ones. brushSet forces the brush for the first fill drawn,
        // whatever its colour.
        if (!brushSet || f.colour != current) {
            painter.setBrush(f.colour);
            current = f.colour;
            brushSet = true;
        }
        painter.drawPath(f.path);
    }
    painter.restore();
}

QByteArray compileSvgPicture(const QString& svgText) {
    const Contents contents = contentsOf(svgText);
    if (contents.outside) throw notCompiled();
    QSvgRenderer renderer(svgText.toUtf8());
    if (!renderer.isValid()) throw notCompiled();
    const QSizeF size = renderer.viewBoxF().size();
    const QRectF target(QPointF(0, 0), size);

    QByteArray out;
    out.append(kMagic, sizeof kMagic);
    putReal(out, size.width());
    putReal(out, size.height());

    if (!contents.text) {
        FillDevice device(size);
        {
            // The inner block ends the painter before the recorder is read and before the device
            // goes.
            QPainter painter(&device);
            renderer.render(&painter, target);
        }
        // On a refusal, out still holds just the header, so the picture data below lands at the
        // same offset as the fills would have.
        if (!device.recorder().needsPicture()) {
            putFills(out, device.recorder().takeFills());
            return out;
        }
    }
    QPicture picture;
    {
        // The painter must be gone before data() is read, because QPicture completes its recording
        // when painting ends.
        QPainter painter(&picture);
        renderer.render(&painter, target);
    }
    out.append(picture.data(), picture.size());
    return out;
}

LoadedSvgPicture loadSvgPicture(const QByteArray& compiled) {
    // The size is tested first, so neither the comparison nor the header reader goes past the end
    // of short input.
    if (compiled.size() < kHeaderBytes || std::memcmp(compiled.constData(), kMagic, sizeof kMagic) != 0)
        throw FormatError(QStringLiteral("not a compiled picture"));
    ByteReader header(compiled.constData() + 4, 16);
    LoadedSvgPicture loaded;
    const double width = header.real();
    const double height = header.real();
    loaded.size = QSizeF(width, height);
    const char* body = compiled.constData() + kHeaderBytes;
    const qsizetype bodySize = compiled.size() - kHeaderBytes;
    if (bodySize >= qsizetype(sizeof kFillsTag) && std::memcmp(body, kFillsTag, sizeof kFillsTag) == 0) {
        ByteReader in(body + sizeof kFillsTag, bodySize - qsizetype(sizeof kFillsTag));
        loaded.form = LoadedSvgPicture::Form::fills;
        loaded.fills = takeFills(in);
        // Leftover bytes mean that the counts and the content disagree, so the whole input is
        // refused rather than drawn in part.
        if (!in.atEnd()) throw FormatError(QStringLiteral("compiled drawing: bytes after the fills"));
        return loaded;
    }
    loaded.form = LoadedSvgPicture::Form::picture;
    // QPicture keeps its own buffer: setData copies the recorded commands once, straight from
    // the compiled bytes.
    loaded.picture.setData(body, static_cast<uint>(bodySize));
    return loaded;
}

}  // namespace norvex
