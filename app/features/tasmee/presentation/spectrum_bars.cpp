/*
 * Turns the current band levels into a centred row of bars and repaints them cheaply. BarsPainter
 * computes rectangles and colours from the levels at each paint, then stamps them from cached
 * dots. SpectrumBars picks the theme colours and replaces the painter when its inputs differ. New
 * levels take a shorter path: the notifier's signal goes straight to the canvas, which asks the
 * current painter to draw.
 */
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

// Equal bars with fixed gaps. For 36 bars the gaps take 105, so a strip 213 wide gives (213 - 105)
// / 36 = 3 per bar. Below 141 the bars stay 1 wide and x starts negative, which cuts the row
// equally at both ends.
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
        // With n = 36, i = 0 gives band 17, i = 17 and 18 both give band 0, and i = 35 gives band
        // 17 again.
        const qsizetype band = i < n / 2 ? n / 2 - 1 - i : i - n / 2;
        const double level = active_ ? std::clamp(levels[std::size_t(band)], 0.0, 1.0) : 0.0;
        const double h = std::max(level * size.height(), width);
        const QColor colour = level >= kLit ? withOpacity(activeColour_, 0.35 + 0.65 * level) : idleColour_;
        out.append(Bar{QRectF(x, (size.height() - h) / 2.0, width, h), colour});
        x += width + kGap;
    }
    return out;
}

// An antialiased shape costs the rasteriser far more than a copied image, so every bar is drawn
// from one dot of its colour, cut at its middle row, with a plain rectangle between the halves,
// on whole pixels.
const QImage& BarsPainter::dotOf(const QColor& colour, int width) const {
    // The low eight bits hold the width, which is at most 6 here. paint passes opaque colours, so
    // bars of different strength share one dot.
    const quint64 key = (quint64(colour.rgba()) << 8) | quint64(width);
    const auto found = dots_.constFind(key);
    if (found != dots_.constEnd()) return *found;
    QImage dot(width, width, QImage::Format_ARGB32_Premultiplied);
    dot.fill(Qt::transparent);
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(0, 0, width, width));
    p.end();
    return *dots_.insert(key, dot);
}

void BarsPainter::paint(QPainter& painter, QSizeF size) const {
    const QList<Bar> list = bars(size);
    if (list.isEmpty()) return;
    const int width = std::max(1, int(std::lround(list.front().rect.width())));
    const int upper = width / 2;  // the dot's rows above the cut
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Bar& bar : list) {
        QColor opaque = bar.colour;
        opaque.setAlpha(255);
        const QImage& dot = dotOf(opaque, width);
        const int x = int(std::lround(bar.rect.left()));
        // A bar 5 wide and 20 high becomes 2 rows of dot, 15 of fill and 3 of dot; at height 5 the
        // fill is skipped and the halves form the whole dot.
        const int height = std::max(width, int(std::lround(bar.rect.height())));
        const int top = int(std::lround(bar.rect.center().y() - height / 2.0));
        painter.setOpacity(bar.colour.alphaF());
        painter.drawImage(QPoint(x, top), dot, QRect(0, 0, width, upper));
        if (height > width) painter.fillRect(QRect(x, top + upper, width, height - width), opaque);
        painter.drawImage(QPoint(x, top + height - (width - upper)), dot, QRect(0, upper, width, width - upper));
    }
    painter.restore();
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
        // Qt does not clear an opaque widget before painting, so without this fill the old bars
        // would stay visible.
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
    // Made only now because the colours are read from this widget; listenTo in turn needs the
    // canvas as its connection's context.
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
    // Keeping an equal painter also keeps its cached dots; a replacement starts with none.
    if (next.shouldRepaint(painter_)) {
        painter_ = next;
        canvas_->update();
    }
}

// The painter stores resolved colours, so a theme change must rebuild it from the unchanged
// inputs.
void SpectrumBars::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        configure(bands_.data(), height(), active_);
    QWidget::changeEvent(event);
}

}  // namespace norvex
