#pragma once

// The strip of live spectrum bars: the 18 band levels mirrored into 36 rounded bars, the lowest
// band in the middle. The painter listens to the spectrum notifier through its own opaque child
// widget, which alone repaints when the levels change: the rest of the panel is not touched.

#include "features/tasmee/services/tasmee_session_controller.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QWidget>

namespace norvex {

class BarsPainter {
public:
    static constexpr double kGap = 3;
    static constexpr double kLit = 0.08;

    BarsPainter(const TasmeeSpectrum* bands, QColor activeColour, QColor idleColour, bool active);

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const BarsPainter& previous) const;

    // The bars' rectangles and colours for a strip of `size` (for tests and the benchmark).
    struct Bar {
        QRectF rect;
        QColor colour;
    };
    QList<Bar> bars(QSizeF size) const;

private:
    const QImage& dotOf(const QColor& colour, int width) const;

    const TasmeeSpectrum* bands_;
    QColor activeColour_;
    QColor idleColour_;
    bool active_;
    // The dots drawn so far, by colour and width.
    mutable QHash<quint64, QImage> dots_;
};

class SpectrumBars final : public QWidget {
    Q_OBJECT
public:
    SpectrumBars(TasmeeSpectrum* bands, int height, bool active, QWidget* parent = nullptr);

    // Replaces the painter (and repaints) only when the notifier, a colour or the flag differ.
    void configure(TasmeeSpectrum* bands, int height, bool active);
    const BarsPainter& painter() const { return painter_; }
    QWidget* canvas() const { return canvas_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    class Canvas;
    BarsPainter makePainter(TasmeeSpectrum* bands, bool active) const;
    void listenTo(TasmeeSpectrum* bands);

    QPointer<TasmeeSpectrum> bands_;
    QMetaObject::Connection listening_;
    BarsPainter painter_;
    bool active_;
    QWidget* canvas_ = nullptr;
};

}  // namespace norvex
