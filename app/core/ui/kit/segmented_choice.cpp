/*
 * Builds a row of joined, checkable buttons that acts as one control. The segments are
 * auto-exclusive children of one parent, so Qt unchecks the old one when another is checked.
 * Clicks, keys and `setSelected` meet in the `toggled` signal, whose handler updates `selected_`
 * and then emits `selectionChanged`. Each segment paints itself from the theme around it and uses
 * its index and the row's count to find the outer ends.
 */
#include "core/ui/kit/segmented_choice.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace norvex {

namespace {

class Segment : public QAbstractButton {
public:
    Segment(const QString& label, int index, int count, QWidget* parent)
        : QAbstractButton(parent), index_(index), count_(count) {
        setText(label);
        setCheckable(true);
        setAutoExclusive(true);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }
    void setIconName(const QString& name) {
        icon_ = name;
        updateGeometry();
        update();
    }

    QSize sizeHint() const override {
        const Theme& t = ThemeScope::of(this);
        // `iconRoom()` counts here as it does in painting: a 50 px label with an icon asks for 50
        // + 24 + 32 = 106 px, while a 10 px label without one falls back to the theme's minimum
        // width.
        const double w =
            QFontMetricsF(t.font(t.text.labelLarge.withWeight(600))).horizontalAdvance(text()) + iconRoom();
        const QSizeF min = t.segmentedButton.minimumSize.value_or(QSizeF(48, 40));
        return QSize(int(std::max(min.width(), w + 32)), int(std::max(min.height(), 40.0)));
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (isActivationKey(e)) {
            // A checked segment swallows the key without clicking again. Arrow keys go on to
            // `QAbstractButton`, which moves between auto-exclusive siblings.
            if (!isChecked()) click();
            return;
        }
        QAbstractButton::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent*) override {
        const Theme& t = ThemeScope::of(this);
        const bool rtl = isRtl(this);
        // Rounded only at the outer ends of the row, seen on screen.
        const bool leftEnd = rtl ? index_ == count_ - 1 : index_ == 0;
        // In a right-to-left row of three, index 0 is drawn at the right end and index 2 at the
        // left. A lone segment is both ends.
        const bool rightEnd = rtl ? index_ == 0 : index_ == count_ - 1;
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double r = std::min(box.height() / 2, t.segmentedButton.radius.value_or(box.height() / 2));
        // The outline runs clockwise from the top left. Each arc spans the full height of the box,
        // so `r` at half the height gives a semicircle and a smaller `r` a flatter half ellipse.
        QPainterPath path;
        path.moveTo(box.left() + (leftEnd ? r : 0), box.top());
        path.lineTo(box.right() - (rightEnd ? r : 0), box.top());
        if (rightEnd)
            path.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, box.height()), 90, -180);
        else
            path.lineTo(box.right(), box.bottom());
        path.lineTo(box.left() + (leftEnd ? r : 0), box.bottom());
        if (leftEnd)
            path.arcTo(QRectF(box.left(), box.top(), 2 * r, box.height()), 270, -180);
        else
            path.lineTo(box.left(), box.top());
        path.closeSubpath();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor fill = t.filledButton.background.value_or(t.scheme.primary);
        const QColor onFill = t.filledButton.foreground.value_or(t.scheme.onPrimary);
        const QColor ink = t.scheme.onSurface;
        const QColor edge = t.scheme.outline;
        p.setBrush(isChecked() ? fill : Qt::transparent);
        p.setPen(QPen(edge, 1));
        p.drawPath(path);
        if (hasFocus()) p.fillPath(path, withOpacity(isChecked() ? onFill : ink, 0.12));
        const QFont font = t.font(t.text.labelLarge.withWeight(600));
        const QColor colour = isChecked() ? onFill : ink;
        const QRectF inner = box.adjusted(8, 0, -8, 0);
        if (icon_.isEmpty()) {
            drawKitText(p, inner, text(), font, colour, rtl, Qt::AlignCenter);
            return;
        }
        // The icon leads the label, the pair centred in the segment.
        const double textWidth = std::min(QFontMetricsF(font).horizontalAdvance(text()), inner.width() - iconRoom());
        // With `inner` from 0 to 100 and a 40 px label, the pair takes 64 px from 18: icon at 18,
        // label at 42. Right to left, the label starts at 18 and the icon at 64.
        const double left = inner.center().x() - (textWidth + iconRoom()) / 2;
        const double iconX = rtl ? left + textWidth + kIconGap : left;
        const double textX = rtl ? left : left + iconRoom();
        paintIcon(p, QRectF(iconX, inner.center().y() - kIconSize / 2, kIconSize, kIconSize), icon_, colour);
        // `textWidth` turns negative when `inner` is narrower than the icon's room, hence the
        // floor at zero.
        drawKitText(p, QRectF(textX, inner.top(), std::max(0.0, textWidth), inner.height()), text(), font, colour, rtl,
                    Qt::AlignCenter);
    }

private:
    static constexpr double kIconSize = 18;
    static constexpr double kIconGap = 6;
    double iconRoom() const { return icon_.isEmpty() ? 0 : kIconSize + kIconGap; }

    int index_, count_;
    QString icon_;
};

}  // namespace

SegmentedChoice::SegmentedChoice(const QStringList& labels, int selected, QWidget* parent)
    : QWidget(parent), selected_(selected) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        auto* s = new Segment(labels[i], i, int(labels.size()), this);
        // Set before the connection below, so building the row emits no `selectionChanged`.
        s->setChecked(i == selected);
        connect(s, &QAbstractButton::toggled, this, [this, i](bool on) {
            // The segment losing its check fires `toggled(false)` too; ignoring it leaves one
            // signal per change.
            if (!on || selected_ == i) return;
            selected_ = i;
            Q_EMIT selectionChanged(i);
        });
        row->addWidget(s);
        segments_.append(s);
    }
}

// A list shorter than the row clears the icons of the remaining segments; surplus names are
// ignored.
void SegmentedChoice::setIcons(const QStringList& names) {
    for (int i = 0; i < segments_.size(); ++i)
        static_cast<Segment*>(segments_[i])->setIconName(i < names.size() ? names[i] : QString());
}

// Takes the same path as a click, so a real change emits `selectionChanged`; an index outside the
// row or already checked does nothing.
void SegmentedChoice::setSelected(int index) {
    if (index < 0 || index >= segments_.size()) return;
    segments_[index]->setChecked(true);
}

}  // namespace norvex
