/*
 * Three widgets that take their neutral colours, text size and direction from the place they sit
 * in, through tasmeeTokensAt, textScaleOf and isRtl. The banner leaves text and action to child
 * widgets and paints just its box and icon, while the round button and the ring draw everything in
 * paintEvent. Setters store new values and ask for a repaint, and where the wording changed they
 * renew the accessible name too. Size hints, margins and painting repeat the same gaps, so those
 * numbers have to change together.
 */
#include "features/tasmee/presentation/tasmee_widgets.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/ui_look.h"
#include "features/tasmee/presentation/tasmee_panel_text.h"
#include "features/tasmee/presentation/tasmee_state_colors.h"
#include "features/tasmee/presentation/tasmee_texts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace norvex {

namespace {

// Shared by setContent, which reserves the room, and paintEvent, which fills it.
constexpr int kBannerIcon = 20;

// Scales a design size by the widget's text scale: 14 at a scale of 1.5 gives 21 pixels. Qt
// rejects pixel sizes of zero or less, hence the floor of 1.
QFont scaledFont(const QWidget* w, double px, int weight = QFont::Normal) {
    QFont f = w->font();
    f.setPixelSize(std::max(1, int(std::lround(px * textScaleOf(w)))));
    f.setWeight(QFont::Weight(weight));
    return f;
}

}  // namespace

// --- Banner ---

TasmeeBanner::TasmeeBanner(QColor colour, QString icon, const QString& text, std::optional<QString> actionLabel,
                           std::function<void()> onAction, QWidget* parent)
    : QWidget(parent), colour_(std::move(colour)), icon_(std::move(icon)) {
    // Twice the corner radius of 17 used in paintEvent, so at this height the ends are full half
    // circles.
    setMinimumHeight(34);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(6);
    text_ = new QLabel(text, this);
    text_->setWordWrap(true);
    row->addWidget(text_, 1);
    if (actionLabel) {
        action_ = new KitButton(ButtonKind::text, *actionLabel, this);
        connect(action_, &QAbstractButton::clicked, this, [onAction = std::move(onAction)] {
            if (onAction) onAction();
        });
        row->addWidget(action_, 0, Qt::AlignVCenter);
    }
    setAccessibleRole(this, QAccessible::StaticText);
    // The label already holds this text, so setContent below sees no change and sets no name; the
    // first one has to be set here.
    setAccessibleName(text);
    setContent(colour_, icon_, text);
}

// Rewrites the banner in place. The action keeps the label and handler it was constructed with and
// only takes on the new colour.
void TasmeeBanner::setContent(QColor colour, QString icon, const QString& text) {
    colour_ = std::move(colour);
    icon_ = std::move(icon);
    // Compared before setText, which would make the two equal.
    const bool changed = text_->text() != text;
    text_->setText(text);
    const QColor ink = tasmeeTokensAt(this).ink;
    QPalette pal = text_->palette();
    pal.setColor(QPalette::WindowText, ink);
    text_->setPalette(pal);
    text_->setFont(scaledFont(this, 14));
    // The icon is painted at the leading edge; layout margins do not follow the direction.
    const int leading = 12 + kBannerIcon + 8;
    // Leading is 12 + 20 + 8 = 40, so left to right gives side margins of 40 and 8, right to left
    // 8 and 40.
    layout()->setContentsMargins(isRtl(this) ? 8 : leading, 6, isRtl(this) ? leading : 8, 6);
    // At most four lines.
    text_->setMaximumHeight(QFontMetrics(text_->font()).lineSpacing() * 4);
    if (action_) {
        QPalette ap = action_->palette();
        ap.setColor(QPalette::ButtonText, colour_);
        action_->setPalette(ap);
        QFont bold = action_->font();
        bold.setBold(true);
        action_->setFont(bold);
    }
    // A new colour or icon alone is not announced.
    if (changed) {
        setAccessibleName(text);
        announceNameChange(this);
    }
    update();
}

QString TasmeeBanner::text() const {
    return text_->text();
}

void TasmeeBanner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward keeps the one pixel outline whole and inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(withOpacity(colour_, 0.45), 1));
    p.setBrush(withOpacity(colour_, 0.13));
    p.drawRoundedRect(box, 17, 17);
    const bool rtl = isRtl(this);
    const double x = rtl ? width() - 12 - kBannerIcon : 12;
    paintIcon(p, QRectF(x, (height() - kBannerIcon) / 2.0, kBannerIcon, kBannerIcon), icon_, colour_);
}

// --- Round button ---

TasmeeRoundButton::TasmeeRoundButton(QString icon, const QString& label, bool primary, int size, QWidget* parent)
    : QAbstractButton(parent), icon_(std::move(icon)), primary_(primary), size_(size) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setEnabled(false);
    // Looks up onPressed_ at each click, so setOnPressed can swap the handler without
    // reconnecting.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onPressed_) onPressed_();
    });
}

void TasmeeRoundButton::setFace(QString icon, const QString& label) {
    icon_ = std::move(icon);
    // Only the label affects sizeHint, so a new icon needs a repaint but no new layout.
    if (text() != label) {
        setText(label);
        setAccessibleName(label);
        updateGeometry();
    }
    update();
}

void TasmeeRoundButton::setOnPressed(std::function<void()> onPressed) {
    onPressed_ = std::move(onPressed);
    // An empty function converts to false, which disables the button and fades it in paintEvent.
    setEnabled(bool(onPressed_));
    update();
}

QSize TasmeeRoundButton::sizeHint() const {
    const QFontMetrics fm(scaledFont(this, 11));
    // Follows the label between two bounds. With a size of 56 the range is 64 to 112: a 30 pixel
    // label gives 64, one of 90 gives 94, one of 200 gives 112.
    const int width = std::max(size_ + 8, std::min(size_ * 2, fm.horizontalAdvance(text()) + 4));
    // The circle starts 4 pixels down, then come a gap of 4 and two label lines, matching the
    // boxes in paintEvent.
    return {width, size_ + 4 + 2 * fm.lineSpacing() + 4};
}

void TasmeeRoundButton::paintEvent(QPaintEvent*) {
    const ModeTokens tokens = tasmeeTokensAt(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The painter's opacity applies to everything drawn after it, so this has to come first.
    if (!isEnabled()) p.setOpacity(0.45);
    const QRectF circle((width() - size_) / 2.0, 4, size_, size_);
    if (primary_) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(tokens.control, 0.40));
        // A soft shadow, 2 pixels lower and 1 pixel larger on each side, drawn first so that the
        // disc covers its middle.
        p.drawEllipse(circle.translated(0, 2).adjusted(-1, -1, 1, 1));
        p.setBrush(tokens.control);
        p.drawEllipse(circle);
    } else {
        p.setPen(QPen(tokens.border, 1));
        p.setBrush(tokens.paper);
        p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    // The press tint goes on before the icon, so it colours the disc and leaves the icon as it is.
    if (isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(tokens.ink, 0.10));
        p.drawEllipse(circle);
    }
    const double icon = size_ * 0.46;
    paintIcon(p, QRectF(circle.center().x() - icon / 2, circle.center().y() - icon / 2, icon, icon), icon_,
              primary_ ? tokens.onControl : tokens.control);
    const QFont font = scaledFont(this, 11);
    const QRectF labelBox(0, circle.bottom() + 4, width(), height() - circle.bottom() - 4);
    drawKitText(p, labelBox, text(), font, tokens.muted, isRtl(this), Qt::AlignTop | Qt::AlignHCenter, true);
}

// --- Accuracy ring ---

VerseRing::VerseRing(qint64 ayah, std::optional<int> percent, bool whole, int size, QWidget* parent)
    : QWidget(parent), ayah_(ayah), percent_(percent), whole_(whole), size_(size) {
    setAccessibleRole(this, QAccessible::StaticText);
    updateName();
}

void VerseRing::setValues(qint64 ayah, std::optional<int> percent, bool whole) {
    // Equal values stop here, so a repeated result causes no new layout or repaint.
    if (ayah == ayah_ && percent == percent_ && whole == whole_) return;
    ayah_ = ayah;
    percent_ = percent;
    whole_ = whole;
    updateName();
    updateGeometry();
    update();
}

QString VerseRing::label() const {
    return whole_ ? pickText(tasmee_texts::accuracy, isArabic(this))
                  : pickText(tasmee_texts::versePrefix, isArabic(this)) + formatCount(this, ayah_);
}

QString VerseRing::caption() const {
    return pickText(whole_ ? tasmee_texts::wholeTasmee : tasmee_texts::thisVerse, isArabic(this));
}

QColor VerseRing::ringColour() const {
    // 89 gives the skipped colour, 90 does not. Without a percent the normal colour is returned,
    // though paintEvent then draws no arc.
    if (percent_ && *percent_ < 90) return TasmeeStateColors::of(this).skipped;
    const ModeTokens tokens = tasmeeTokensAt(this);
    return lookOf(this).style == InterfaceStyle::handasi ? tokens.control : tokens.goldText;
}

void VerseRing::updateName() {
    const QString value = percent_ ? formatPercent(this, *percent_) : QStringLiteral("–");
    const QString name =
        label() + pickText(tasmee_texts::labelComma, isArabic(this)) + caption() + QStringLiteral(": ") + value;
    // Language and direction events may arrive without changing the wording; the same name is not
    // announced twice.
    if (name == accessibleName()) return;
    setAccessibleName(name);
    announceNameChange(this);
}

void VerseRing::changeEvent(QEvent* event) {
    // The name is built from texts picked by language, so it has to be rebuilt here; label and
    // caption are picked afresh at each call.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) updateName();
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

QSize VerseRing::sizeHint() const {
    const QFontMetrics fm(scaledFont(this, 12, QFont::DemiBold));
    // Room for the wider line and the fallback face the shaper may pick.
    const int text = std::min(180, std::max(fm.horizontalAdvance(label()), fm.horizontalAdvance(caption())) + 16);
    // A size of 56 with a widest line of 70 pixels gives 56 + 8 + 86 = 150. The text part stops at
    // 180, however long the caption is.
    return {size_ + 8 + text, std::max(size_, 4 * fm.lineSpacing())};
}

void VerseRing::paintEvent(QPaintEvent*) {
    const ModeTokens tokens = tasmeeTokensAt(this);
    const bool rtl = isRtl(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Nine percent of the diameter, but at least 3: a size of 100 gives 9, a size of 30 would give
    // 2.7 and gets 3.
    const double stroke = std::max(3.0, size_ * 0.09);
    const double x = rtl ? width() - size_ : 0;
    // The pen is centred on the ellipse's edge, so insetting by half the stroke keeps the ring
    // within its box.
    const QRectF ring =
        QRectF(x, (height() - size_) / 2.0, size_, size_).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    p.setPen(QPen(tokens.border, stroke, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(ring);
    // Zero is left out because the round pen cap could still leave a dot.
    if (percent_ && *percent_ > 0) {
        p.setPen(QPen(ringColour(), stroke, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree. The start of 90 degrees is the top and a
        // negative span runs clockwise: 75 percent gives -4320, which is 270 degrees. Values above
        // 100 stop at one full turn.
        p.drawArc(ring, 90 * 16, -int(std::lround(std::min(*percent_, 100) / 100.0 * 360 * 16)));
    }
    QFont bold = font();
    // Sized from the ring and not from the text scale, so the number keeps its proportion to the
    // circle.
    bold.setPixelSize(std::max(1, int(std::lround(size_ * 0.27))));
    bold.setBold(true);
    drawKitText(p, ring, percent_ ? formatPercent(this, *percent_) : QStringLiteral("–"), bold, tokens.ink, rtl,
                Qt::AlignCenter);
    const QFont small = scaledFont(this, 12);
    const double textX = rtl ? 0 : size_ + 8;
    const double textW = width() - size_ - 8;
    const double line = QFontMetrics(small).lineSpacing();
    // Starting one line above the middle centres label and caption as a pair.
    const double top = height() / 2.0 - line;
    drawKitText(p, QRectF(textX, top, textW, line), label(), scaledFont(this, 12, QFont::DemiBold), tokens.ink, rtl,
                Qt::AlignVCenter | Qt::AlignLeading, false, false);
    drawKitText(p, QRectF(textX, top + line, textW, line), caption(), small, tokens.muted, rtl,
                Qt::AlignVCenter | Qt::AlignLeading, false, false);
}

}  // namespace norvex
