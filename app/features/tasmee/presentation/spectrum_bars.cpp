#include "features/tasmee/presentation/spectrum_bars.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "features/tasmee/presentation/tasmee_state_colors.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace norvex {

BarsPainter::BarsPainter(const TasmeeSpectrum* bands, QColor activeColour, QColor idleColour, bool active)
    : bands_(bands), activeColour_(std::move(activeColour)), idleColour_(std::move(idleColour)), active_(active) {}

QList<BarsPainter::Bar> BarsPainter::bars(QSizeF size) const {
    QList<Bar> out;
    if (!bands_) return out;
    const TasmeeSpectrum::Bands& levels = bands_->levels();
    const qsizetype n = qsizetype(levels.size()) * 2;
    if (n == 0) return out;
    const double width = std::clamp((size.width() - kGap * double(n - 1)) / double(n), 1.0, 6.0);
    const double row = width * double(n) + kGap * double(n - 1);
    double x = (size.width() - row) / 2.0;
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype band = i < n / 2 ? n / 2 - 1 - i : i - n / 2;
        const double level = active_ ? std::clamp(levels[std::size_t(band)], 0.0, 1.0) : 0.0;
        const double h = std::max(level * size.height(), width);
        const QColor colour = level >= kLit ? withOpacity(activeColour_, 0.35 + 0.65 * level) : idleColour_;
        out.append(Bar{QRectF(x, (size.height() - h) / 2.0, width, h), colour});
        x += width + kGap;
    }
    return out;
}

void BarsPainter::paint(QPainter& painter, QSizeF size) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Bar& bar : bars(size)) {
        painter.setBrush(bar.colour);
        const double r = bar.rect.width() / 2.0;
        painter.drawRoundedRect(bar.rect, r, r);
    }
}

bool BarsPainter::shouldRepaint(const BarsPainter& previous) const {
    return bands_ != previous.bands_ || activeColour_ != previous.activeColour_ ||
           idleColour_ != previous.idleColour_ || active_ != previous.active_;
}

// Opaque, so that its repaints never reach the panel beneath it.
class SpectrumBars::Canvas final : public QWidget {
public:
    explicit Canvas(SpectrumBars* owner) : QWidget(owner), owner_(owner) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAccessibleHidden(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), tasmeeTokensAt(this).paper);
        owner_->painter_.paint(p, size());
    }

private:
    SpectrumBars* owner_;
};

SpectrumBars::SpectrumBars(TasmeeSpectrum* bands, int height, bool active, QWidget* parent)
    : QWidget(parent), painter_(nullptr, {}, {}, false), active_(active) {
    setAccessibleHidden(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    canvas_ = new Canvas(this);
    layout->addWidget(canvas_);
    setFixedHeight(height);
    painter_ = makePainter(bands, active);
    listenTo(bands);
}

BarsPainter SpectrumBars::makePainter(TasmeeSpectrum* bands, bool active) const {
    const ModeTokens tokens = tasmeeTokensAt(this);
    return BarsPainter(bands, active ? tokens.control : tokens.border, tokens.border, active);
}

void SpectrumBars::listenTo(TasmeeSpectrum* bands) {
    if (bands_ == bands && listening_) return;
    disconnect(listening_);
    bands_ = bands;
    if (bands) listening_ = connect(bands, &TasmeeSpectrum::changed, canvas_, [this] { canvas_->update(); });
}

void SpectrumBars::configure(TasmeeSpectrum* bands, int height, bool active) {
    if (this->height() != height) setFixedHeight(height);
    active_ = active;
    BarsPainter next = makePainter(bands, active);
    listenTo(bands);
    if (next.shouldRepaint(painter_)) {
        painter_ = next;
        canvas_->update();
    }
}

void SpectrumBars::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        configure(bands_.data(), height(), active_);
    QWidget::changeEvent(event);
}

}  // namespace norvex
