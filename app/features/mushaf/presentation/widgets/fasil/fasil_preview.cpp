/*
 * Shows a bookmark look on a painted sample page lying under a real FasilPageLayer with one
 * made-up mark. FasilPreview holds the look and the optional colour; refresh() pushes them into
 * the layer, while the page reads them back from the preview whenever it paints. A change of look
 * therefore has to end in refresh(), or layer and page would show different states.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_preview.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_context.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_page_layer.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace norvex {

namespace {

// The paper of the mock page, 14 below the top, with its seven lines.
class MockPage : public QWidget {
public:
    explicit MockPage(FasilPreview* preview) : QWidget(preview), preview_(preview) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Theme& theme = ThemeScope::of(this);
        const UiLook ui = UiLook::of(theme);
        const QColor paper = theme.tokens ? theme.tokens->tokens.paper : ui.paper;
        const QColor gold = theme.tokens ? theme.tokens->tokens.goldText : ui.goldText;
        const QColor ink = theme.tokens ? theme.tokens->tokens.ink : ui.ink;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the 1 wide outline on whole pixels, so it stays sharp under
        // antialiasing.
        const QRectF box = QRectF(0, 14, width(), height() - 14).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath sheet;
        sheet.addRoundedRect(box, 6, 6);
        p.fillPath(sheet, paper);
        p.strokePath(sheet, QPen(withOpacity(gold, 0.5), 1));
        const QRectF inner = box.adjusted(10, 14, -10, -10);
        // Seven bars of 3 leave eight equal gaps, one above, one below and six between. At a
        // widget height of 150 the inner height is 111, so a gap is (111 - 21) / 8 = 11.25 and the
        // bars start 14.25 apart.
        const double gap = (inner.height() - 7 * 3) / 8;
        const bool tint = preview_->look().style == FasilStyle::tint;
        const QColor tinted = withOpacity(preview_->sampleMark().color, 0.55);
        for (int i = 0; i < 7; ++i) {
            QPainterPath bar;
            bar.addRoundedRect(QRectF(inner.left(), inner.top() + gap + i * (3 + gap), inner.width(), 3), 2, 2);
            // Counted from 0, bars 3 and 4 are the fourth and fifth lines, the middle of the page.
            p.fillPath(bar, tint && (i == 3 || i == 4) ? tinted : withOpacity(ink, 0.25));
        }
    }

private:
    FasilPreview* preview_;
};

}  // namespace

FasilPreview::FasilPreview(const FasilLook& look, double height, std::optional<QColor> colour, QWidget* parent)
    : QWidget(parent), look_(look), colour_(colour) {
    setFixedHeight(int(std::lround(height)));
    // The preview is the parent just until the next line, where the layer takes the page as its
    // own child.
    page_ = new MockPage(this);
    layer_ = new FasilPageLayer(page_, this);
    layer_->setRightEdge(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(layer_);
    refresh();
}

QColor FasilPreview::defaultColour(FasilStyle style) {
    return QColor::fromRgba(style == FasilStyle::tab ? 0xFF1D2F55 : 0xFF2F5E9E);
}

FasilMark FasilPreview::sampleMark() const {
    FasilMark mark;
    mark.id = -1;
    mark.name = AppLocalizations::of(*this).pick({.ar = u"مراجعة", .en = u"Review"});
    mark.page = 0;
    mark.color = colour_.value_or(defaultColour(look_.style));
    return mark;
}

void FasilPreview::setLook(const FasilLook& look) {
    if (look == look_) return;
    look_ = look;
    refresh();
}

void FasilPreview::changeEvent(QEvent* e) {
    // The sample's name is picked from the localizations found through this widget, so a new
    // locale or a new parent can change it.
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::ParentChange) refresh();
    QWidget::changeEvent(e);
}

void FasilPreview::refresh() {
    layer_->setLook(look_);
    // The mark is rebuilt along with the look because, without a given colour, its colour depends
    // on the style.
    layer_->setMarks({sampleMark()});
    page_->update();
}

}  // namespace norvex
