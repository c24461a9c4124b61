/*
 * Builds style data with fixed colours and turns painter output into values that a test can
 * compare. A QPainter opened on RecordingPaintDevice gets the nested Engine from paintEngine();
 * the engine remembers the latest pen, brush, transform and opacity from updateState() and stores
 * a copy of them with each path or polygon. Tests then read the list through drawn() and empty it
 * with clear() between two paintings. The free functions are inline because the header may be
 * included by several test sources.
 */
#pragma once

// Shared pieces of the interface-look tests: a style document with a distinct token set per
// mode, and a paint device that records what a painter draws.

#include "core/theme/norvex_style.h"
#include "core/ui/contrast.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>

#include <vector>

namespace norvex::test {

inline ModeTokens sampleTokens(ThemeModeId mode) {
    ModeTokens t;
    const bool dark = isDark(mode);
    // Black and white modes get pure backgrounds of their own. The other values depend on dark or
    // light at most, so two dark modes differ only in their background.
    t.bg = dark ? (mode == ThemeModeId::black ? rgb(0x000000) : rgb(0x101820))
                : (mode == ThemeModeId::white ? rgb(0xFFFFFF) : rgb(0xF3EBDD));
    t.paper = dark ? rgb(0x18222C) : rgb(0xFBF6EC);
    t.ink = dark ? rgb(0xE8E2D4) : rgb(0x2A2420);
    t.muted = dark ? rgb(0x9A958C) : rgb(0x7A7064);
    t.border = dark ? rgb(0x34404C) : rgb(0xDCCFB8);
    // The same in each mode, as are the other colours below that have no dark alternative; they
    // cannot tell a test which mode was used.
    t.frame = rgb(0xB08A3E);
    t.marker = rgb(0xC29A48);
    t.goldText = dark ? rgb(0xD6B46A) : rgb(0x8E6A22);
    t.headBg = dark ? rgb(0x0C1218) : rgb(0x5A3A1E);
    t.headFg = rgb(0xF2D89A);
    t.accent = dark ? rgb(0x6FB8A8) : rgb(0x2F6B5E);
    t.accentFg = rgb(0xFFFFFF);
    t.player = dark ? rgb(0x0E141A) : rgb(0x3C2A1A);
    t.playerFg = rgb(0xF4E6C8);
    // The fourth argument is alpha: 0x66 of 0xFF is 102 / 255, or 40 % opaque.
    t.highlight = QColor(0xFF, 0xD8, 0x66, 0x66);
    t.control = dark ? rgb(0xC9A45A) : rgb(0x6B4A2A);
    t.onControl = dark ? rgb(0x101820) : rgb(0xFFFFFF);
    t.artTint = std::pair{rgb(0xAA8844), rgb(0x445566)};
    return t;
}

inline NorvexStyle sampleStyle() {
    NorvexStyle style;
    style.id = QStringLiteral("sample");
    style.version = 3;
    style.name = {{QStringLiteral("ar"), QStringLiteral("عينة")}, {QStringLiteral("en"), QStringLiteral("Sample")}};
    // Only the card radius is set; the other radii keep the defaults of the type.
    style.radii.card = 11;
    // Each mode gets an entry, so a lookup by mode finds tokens whichever mode a test picks.
    for (const ThemeModeId mode : allValues<ThemeModeId>()) style.modes[mode] = sampleTokens(mode);
    return style;
}

// Records every path a painter draws, already mapped by the painter's transform, with the pen
// and brush it was drawn with.
class RecordingPaintDevice : public QPaintDevice {
public:
    struct Drawn {
        QPainterPath path;
        QPen pen;
        QBrush brush;
        qreal opacity = 1;
        bool stroked() const { return pen.style() != Qt::NoPen; }
        bool filled() const { return brush.style() != Qt::NoBrush; }
    };

    explicit RecordingPaintDevice(QSize size = {400, 400}) : size_(size) {}
    ~RecordingPaintDevice() override = default;

    QPaintEngine* paintEngine() const override { return &engine_; }
    // Refers to the engine's own list: further drawing or clear() invalidates references to its
    // elements.
    const std::vector<Drawn>& drawn() const { return engine_.drawn; }
    // Drops the recorded shapes only; the pen, brush, transform and opacity remembered by the
    // engine stay.
    void clear() { engine_.drawn.clear(); }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmWidthMM:
                // Millimetres at 96 dpi: 25.4 / 96 is written as 254 / 960 to stay in integers.
                // 400 pixels give 101600 / 960 = 105, rounded down.
                return size_.width() * 254 / 960;
            case PdmHeightMM:
                return size_.height() * 254 / 960;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // Qt stores the ratio as a scaled integer, so the plain 1 of the case above
                // becomes 1 times that scale.
                return int(devicePixelRatioFScale());
            case PdmNumColors:
                return 0x7fffffff;
            case PdmDepth:
                return 32;
        }
        // Reached for a metric the switch does not list.
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        // Claiming all features makes QPainter pass transforms and opacity on as state instead of
        // emulating them, which is what updateState relies on.
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return QPaintEngine::User; }
        void updateState(const QPaintEngineState& state) override {
            // The flags name what changed since the last call; parts without a flag keep their
            // remembered value.
            if (state.state() & DirtyPen) pen_ = state.pen();
            if (state.state() & DirtyBrush) brush_ = state.brush();
            if (state.state() & DirtyTransform) transform_ = state.transform();
            if (state.state() & DirtyOpacity) opacity_ = state.opacity();
        }
        void drawPath(const QPainterPath& path) override {
            // The path arrives in the painter's logical coordinates and is mapped here, with the
            // transform valid at this moment. The pen is stored as it was set, so its width is not
            // scaled.
            drawn.push_back({transform_.map(path), pen_, brush_, opacity_});
        }
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
            QPainterPath path;
            path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
            // addPolygon leaves the outline open, so a closed shape needs its last edge added; a
            // polyline must not get one.
            if (mode != PolylineMode) path.closeSubpath();
            Drawn d{transform_.map(path), pen_, brush_, opacity_};
            // A polyline is never filled, whatever brush is set, so filled() has to report false
            // for it.
            if (mode == PolylineMode) d.brush = Qt::NoBrush;
            drawn.push_back(d);
        }
        void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
            QList<QPointF> f;
            for (int i = 0; i < count; ++i) f << QPointF(points[i]);
            // Goes through the floating-point overload so that closing, mapping and brush handling
            // stay in one place.
            drawPolygon(f.constData(), count, mode);
        }
        // Pure virtual in QPaintEngine, so it has to exist; pixmaps leave no entry in the list.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

        std::vector<Drawn> drawn;

    private:
        QPen pen_;
        QBrush brush_;
        QTransform transform_;
        qreal opacity_ = 1;
    };

    QSize size_;
    // paintEngine() is const but must return a pointer through which the painter can change the
    // engine.
    mutable Engine engine_;
};

}  // namespace norvex::test
