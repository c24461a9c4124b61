/*
 * Builds and draws the pieces around a mushaf page: tappable labels, stars, rows of labels,
 * cartouches, the page number, and a plain frame that sets some of them around a body. Labels
 * report a natural size at scale 1; LabelBlock measures them, picks one scale for the whole block
 * and hands it back through setLabelScale, and the labels then paint in unscaled units under a
 * scaled painter. Mouse, keyboard and menu input meet in FrameTapTarget, which runs the stored
 * callbacks. PlainFrame makes its header and page number anew when its info or language changes,
 * then place() fits them to the current size.
 */
#include "features/mushaf/presentation/widgets/frames/frame_parts.h"

#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/meta_text.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_text_block.h"
#include "features/mushaf/presentation/widgets/frames/frame_look.h"
#include "features/mushaf/presentation/widgets/frames/frame_texts.h"
#include "features/mushaf/presentation/widgets/page/page_ground.h"
#include "features/mushaf/presentation/widgets/page/page_turning.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"

#include <QAccessibleActionInterface>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace norvex {

QString juzLabel(const AppLocalizations& l10n, qint64 juz) {
    return l10n.pick(frame_texts::juz) + l10n.numbers()(juz);
}

QString hizbLabel(const AppLocalizations& l10n, qint64 hizb) {
    return l10n.pick(frame_texts::hizb) + l10n.numbers()(hizb);
}

// The digits come from QString::number, not from l10n.numbers() as in the two labels above, so
// this text keeps plain 0-9 digits in either language.
QString spokenPageLabel(const AppLocalizations& l10n, qint64 page) {
    return l10n.pick(frame_texts::page) + QString::number(page);
}

// ----- FrameLabel -----------------------------------------------------------------------------

FrameLabel::FrameLabel(QWidget* parent) : QWidget(parent) {}

// LabelBlock::place() calls this at every layout, so an unchanged scale returns early and asks for
// no new layout or paint.
void FrameLabel::setLabelScale(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    updateGeometry();
    update();
}

// Rounded up, so that a fractional size never cuts the label: 40.2 × 18.5 at scale 1 gives 41 ×
// 19.
QSize FrameLabel::sizeHint() const {
    const QSizeF s = naturalSize() * scale_;
    return {int(std::ceil(s.width())), int(std::ceil(s.height()))};
}

// ----- FrameTapTarget -------------------------------------------------------------------------

FrameTapTarget::FrameTapTarget(std::function<void()> onTap, std::function<void()> onLongPress, const QString& label,
                               QWidget* parent)
    : FrameLabel(parent), onTap_(std::move(onTap)), onLongPress_(std::move(onLongPress)) {
    setAttribute(Qt::WA_NoSystemBackground);
    // Tab focus only: a mouse click does not take the focus, so it leaves no focus wash behind in
    // FrameTap. A target with no callback is skipped by the keyboard.
    setFocusPolicy(onTap_ || onLongPress_ ? Qt::TabFocus : Qt::NoFocus);
    setAccessibleRole(this, onTap_ ? QAccessible::Button : QAccessible::StaticText);
    if (onLongPress_) setAccessibleActions(this, {QAccessibleActionInterface::showMenuAction()});
    setAccessibleName(label);
}

FrameTapTarget::~FrameTapTarget() = default;

// Callbacks are optional, and calling an empty std::function throws, hence the test here and in
// longPress().
void FrameTapTarget::activate() {
    if (onTap_) onTap_();
}

void FrameTapTarget::runAccessibleAction(const QString& name) {
    if (name == QAccessibleActionInterface::showMenuAction()) longPress();
}

void FrameTapTarget::longPress() {
    if (onLongPress_) onLongPress_();
}

// Decides where a press may begin; here that is the whole widget. mousePressEvent ignores a press
// that fails this test, which lets the parent have it.
bool FrameTapTarget::hits(QPointF) const {
    return true;
}

// Starts a gesture that ends in one of three ways: a tap on release, a long press when the timer
// fires first, or nothing once the pointer drifts past kTapSlop. pressed_ says the gesture is
// still alive and held_ that its long press has already run; both must be reset here, or the last
// gesture would leak into this one.
void FrameTapTarget::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !hits(e->position())) {
        e->ignore();
        return;
    }
    pressed_ = true;
    held_ = false;
    pressAt_ = e->position().toPoint();
    if (onLongPress_) {
        if (!hold_) hold_ = PageTurning::instance().clock().createTimer();
        // The timer's callback may run after the widget is gone, so it holds a guarded pointer and
        // not a bare this.
        const QPointer<FrameTapTarget> self(this);
        hold_->start(kLongPressMs, false, [self] {
            if (!self || !self->pressed_) return;
            // Set before the callback runs, so that the release that follows is not taken for a
            // tap as well, and so that no member is touched after a callback that may remove this
            // widget.
            self->held_ = true;
            self->longPress();
        });
    }
    update();
    e->accept();
}

void FrameTapTarget::mouseMoveEvent(QMouseEvent* e) {
    // Manhattan length adds both axes: a drift of 3 across and 4 down counts as 7. Once past the
    // slop the gesture is over for good; moving back to the start does not revive it, since only a
    // new press sets pressed_.
    if (pressed_ && (e->position().toPoint() - pressAt_).manhattanLength() > kTapSlop) {
        pressed_ = false;
        if (hold_) hold_->stop();
        update();
    }
    e->accept();
}

void FrameTapTarget::mouseReleaseEvent(QMouseEvent* e) {
    // Worked out before the state below is cleared. A release outside the widget cancels the tap,
    // because Qt keeps sending the mouse events to the widget that took the press.
    const bool tap = pressed_ && !held_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (hold_) hold_->stop();
    update();
    e->accept();
    // Last on purpose: the callback may rebuild the frame that owns this widget, so the state is
    // already settled and nothing is read afterwards.
    if (tap) activate();
}

void FrameTapTarget::contextMenuEvent(QContextMenuEvent* e) {
    if (!onLongPress_) {
        e->ignore();
        return;
    }
    // Ends any press in progress, so that the menu request does not also lead to a tap on release
    // or to a second long press from the timer.
    pressed_ = false;
    if (hold_) hold_->stop();
    e->accept();
    longPress();
}

// Keys without a matching callback break out of the switch to QWidget::keyPressEvent, which
// ignores them and so lets the parent handle them.
void FrameTapTarget::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (!onTap_) break;
            activate();
            return;
        case Qt::Key_Menu:
            if (!onLongPress_) break;
            longPress();
            return;
        default:
            break;
    }
    QWidget::keyPressEvent(e);
}

// ----- FrameTap -------------------------------------------------------------------------------

FrameTap::FrameTap(const QString& text, std::function<void()> onTap, std::function<void()> onLongPress, bool bold,
                   const std::optional<QString>& semanticLabel, std::optional<double> fontSize, QWidget* parent)
    : FrameTap(text, std::move(onTap), std::move(onLongPress), bold, semanticLabel, fontSize, 5, 32, parent) {}

FrameTap::FrameTap(const QString& text, std::function<void()> onTap, std::function<void()> onLongPress, bool bold,
                   const std::optional<QString>& semanticLabel, std::optional<double> fontSize, double padding,
                   double minSide, QWidget* parent)
    : FrameTapTarget(std::move(onTap), std::move(onLongPress), semanticLabel.value_or(text), parent),
      text_(text),
      bold_(bold),
      fontSize_(fontSize),
      padding_(padding),
      minSide_(minSide) {
    // textStyle() starts from this style, so a family must be set even when setBaseStyle is never
    // called.
    base_.family = QString(fontfamily::velunarNaskh);
}

void FrameTap::setBaseStyle(const TextStyle& style) {
    base_ = style;
    if (!base_.family) base_.family = QString(fontfamily::velunarNaskh);
    updateGeometry();
    update();
}

// The label's own settings win over the base style. Bold is 700; otherwise the base weight is
// capped at 400, so a base of 600 becomes 400 while 300 stays 300. A given fontSize_ replaces the
// base size.
TextStyle FrameTap::textStyle() const {
    TextStyle s = base_;
    s.weight = bold_ ? 700 : std::min(base_.weight, 400);
    if (fontSize_) s.size = *fontSize_;
    return s;
}

// Padding is added on both sides, then each side is raised to minSide_. With padding 5 and a
// minimum of 32, a text 50 wide at size 14 and line height 1.3 gives 60 × 32, since 18.2 is below
// the minimum. The cached advance is keyed by font alone, so it holds only as long as text_ stays
// the same.
QSizeF FrameTap::naturalSize() const {
    const TextStyle s = textStyle();
    const QFont font = s.toFont();
    const QFontMetricsF metrics(font);
    const double line = s.height ? *s.height * s.size : metrics.height();
    // Measured once a font: measuring shapes the text, and frames ask again at every layout.
    if (!advance_ || advance_->first != font) advance_ = std::pair{font, metrics.horizontalAdvance(text_)};
    return {std::max(minSide_, advance_->second + 2 * padding_), std::max(minSide_, line)};
}

void FrameTap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ModeTokens tokens = frameTokensAt(this);
    const TextStyle s = textStyle();
    const QColor ink = s.colour.value_or(tokens.ink);
    // The wash is filled before the painter is scaled, so its corner radius is multiplied by the
    // scale by hand. A press shows stronger than focus when both apply.
    if (isPressed() || hasFocus()) {
        QPainterPath ripple;
        ripple.addRoundedRect(QRectF(rect()), 12 * labelScale(), 12 * labelScale());
        QColor wash = ink;
        wash.setAlphaF(isPressed() ? 0.14 : 0.08);
        p.fillPath(ripple, wash);
    }
    p.scale(labelScale(), labelScale());
    // The box in unscaled units: a widget 60 wide at scale 0.5 gives 120, which the scaled painter
    // brings back to 60.
    const QRectF box(QPointF(0, 0), QSizeF(size()) / labelScale());
    // The kit keeps the line shaped between paints: a page's labels are painted at every paint of
    // the page and at every picture a page turn takes of it.
    drawKitText(p, box, text_, s.toFont(), ink, languageDirection(this) == Qt::RightToLeft, Qt::AlignCenter, false,
                false);
}

// Padding 4 and no minimum side, so the label takes little more room than its text, unlike the 32
// minimum of the shorter FrameTap constructor.
SmallTap::SmallTap(const QString& text, double fontSize, std::function<void()> onTap, std::function<void()> onLongPress,
                   bool bold, QWidget* parent)
    : FrameTap(text, std::move(onTap), std::move(onLongPress), bold, std::nullopt, fontSize, 4, 0, parent) {}

// ----- FrameStar ------------------------------------------------------------------------------

FrameStar::FrameStar(std::optional<QColor> colour, QWidget* parent) : FrameLabel(parent), colour_(colour) {
    // A star is only ornament: screen readers pass over it, and clicks on it go to the widget
    // beneath.
    setAccessibleHidden(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QColor FrameStar::colour() const {
    return colour_.value_or(frameTokensAt(this).marker);
}

namespace {
// Measuring and painting both take the font from here; a different one in either place would leave
// the star off its measured box.
QFont starFont() {
    TextStyle s;
    s.size = FrameStar::kSize;
    s.family = QString(fontfamily::velunarNaskh);
    return s.toFont();
}
const QString& starText() {
    static const QString star = QStringLiteral("✦");
    return star;
}
}  // namespace

// The 4 extra units become 2 on each side, because the star is drawn centred.
QSizeF FrameStar::naturalSize() const {
    const QFontMetricsF metrics(starFont());
    return {metrics.horizontalAdvance(starText()) + 4, metrics.height()};
}

void FrameStar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(labelScale(), labelScale());
    p.setFont(starFont());
    p.setPen(colour());
    p.drawText(QRectF(QPointF(0, 0), QSizeF(size()) / labelScale()), Qt::AlignCenter, starText());
}

// ----- LabelBlock -----------------------------------------------------------------------------

LabelBlock::LabelBlock(QList<QList<FrameLabel*>> rows, QWidget* parent) : QWidget(parent), rows_(std::move(rows)) {
    // The block becomes the parent and so the owner of the labels. rows_ keeps bare pointers to
    // them, so a label must not be deleted while the block still lays it out.
    for (const QList<FrameLabel*>& row : rows_)
        for (FrameLabel* label : row) label->setParent(this);
}

LabelBlock::LabelBlock(QList<FrameLabel*> row, QWidget* parent) : LabelBlock(QList<QList<FrameLabel*>>{row}, parent) {}

// The order is that of the rows as given, top to bottom, not the order on screen, which place()
// reverses within a row for a right-to-left language.
QList<FrameLabel*> LabelBlock::labels() const {
    QList<FrameLabel*> all;
    for (const QList<FrameLabel*>& row : rows_) all << row;
    return all;
}

namespace {
QSizeF rowSize(const QList<FrameLabel*>& row) {
    QSizeF total(0, 0);
    for (const FrameLabel* label : row) {
        const QSizeF s = label->naturalSize();
        total.rwidth() += s.width();
        total.rheight() = std::max(total.height(), s.height());
    }
    return total;
}
}  // namespace

// Within a row widths add up and the tallest label sets the height; across rows the widest row
// sets the width and heights add up. Rows of 100 × 20 and 80 × 30 give 100 × 50.
QSizeF LabelBlock::naturalSize() const {
    QSizeF total(0, 0);
    for (const QList<FrameLabel*>& row : rows_) {
        const QSizeF s = rowSize(row);
        total.rwidth() = std::max(total.width(), s.width());
        total.rheight() += s.height();
    }
    return total;
}

void LabelBlock::resizeEvent(QResizeEvent*) {
    place();
}

// Finds one scale at which the whole block fits, never above 1, then centres the rows. A natural
// size of 300 × 30 in 150 × 40 gives 0.5, so the 15 high block starts at y 12.5. Each division
// runs only when the natural side exceeds the available one, so an empty block never divides by
// zero.
void LabelBlock::place() {
    const QSizeF natural = naturalSize();
    scale_ = 1;
    if (natural.width() > width()) scale_ = std::min(scale_, width() / natural.width());
    if (natural.height() > height()) scale_ = std::min(scale_, height() / natural.height());
    scale_ = std::max(0.0, scale_);
    // A row of labels is a line of the interface language, inside a page that runs right to left.
    const bool rtl = languageDirection(this) == Qt::RightToLeft;
    double y = (height() - natural.height() * scale_) / 2;
    for (const QList<FrameLabel*>& row : rows_) {
        const QSizeF rs = rowSize(row) * scale_;
        double x = (width() - rs.width()) / 2;
        for (qsizetype i = 0; i < row.size(); ++i) {
            // For a right-to-left language the row is walked from its end while x still grows from
            // the left, which puts the first label rightmost.
            FrameLabel* label = row[rtl ? row.size() - 1 - i : i];
            label->setLabelScale(scale_);
            const QSizeF s = label->naturalSize() * scale_;
            // Labels of unequal height are centred on their row. toAlignedRect rounds outwards, so
            // the label gets at least its scaled size.
            label->setGeometry(QRectF(QPointF(x, y + (rs.height() - s.height()) / 2), s).toAlignedRect());
            x += s.width();
        }
        y += rs.height();
    }
}

// ----- Cartouche ------------------------------------------------------------------------------

Cartouche::Cartouche(double width, double height, std::optional<QColor> fill, QImage ornament, QWidget* child,
                     QWidget* parent)
    : QWidget(parent),
      width_(std::max(0.0, width)),
      height_(std::max(0.0, height)),
      fill_(fill),
      ornament_(std::move(ornament)),
      child_(child) {
    if (child_) child_->setParent(this);
    const QSizeF view = viewSize();
    setFixedSize(int(std::ceil(view.width())), int(std::ceil(view.height())));
}

// The plate plus room for the ornaments, squares of 0.9 × the height, each reaching 0.6 of its
// side beyond the plate. A 200 × 40 plate gives 243.2, so the widget is 244 wide, the plate starts
// at x 22 and each 36 wide ornament covers 14 of it.
QSizeF Cartouche::viewSize() const {
    return {width_ + 1.2 * 0.9 * height_, height_};
}

QRectF Cartouche::plateRect() const {
    return QRectF((width() - width_) / 2, (height() - height_) / 2, width_, height_);
}

void Cartouche::setOrnament(QImage ornament) {
    ornament_ = std::move(ornament);
    update();
}

void Cartouche::setPlateSize(double width, double height) {
    width_ = std::max(0.0, width);
    height_ = std::max(0.0, height);
    const QSizeF view = viewSize();
    setFixedSize(int(std::ceil(view.width())), int(std::ceil(view.height())));
    // resizeEvent alone is not enough: the rounded widget size can stay the same while the plate
    // changes. At height 40, widths 200 and 199.9 both give 244, and Qt then sends no resize.
    if (child_) child_->setGeometry(plateRect().toRect());
    update();
}

void Cartouche::resizeEvent(QResizeEvent*) {
    if (child_) child_->setGeometry(plateRect().toRect());
}

void Cartouche::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ModeTokens tokens = frameTokensAt(this);
    const QRectF plate = plateRect();
    QPainterPath path;
    path.addRoundedRect(plate, height_ / 2, height_ / 2);
    p.fillPath(path, fill_.value_or(tokens.paper));
    // Both strokes follow the same path, the wider first, so 0.7 of the frame colour shows on each
    // side of the 1 wide marker line.
    p.strokePath(path, QPen(tokens.frame, 2.4));
    p.strokePath(path, QPen(tokens.marker, 1));
    // Without an ornament the plate stands alone, still centred in the room kept for the two
    // squares.
    if (ornament_.isNull()) return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double side = 0.9 * height_;
    const double top = (height() - side) / 2;
    p.drawImage(QRectF(0, top, side, side), ornament_);
    p.drawImage(QRectF(width() - side, top, side, side), ornament_);
}

// ----- PageNumber -----------------------------------------------------------------------------

PageNumber::PageNumber(const QString& shown, const QString& label, std::function<void()> onTap, QWidget* parent)
    : FrameTapTarget(std::move(onTap), {}, label, parent), shown_(shown) {}

void PageNumber::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ModeTokens tokens = frameTokensAt(this);
    p.scale(labelScale(), labelScale());
    const QRectF box(QPointF(0, 0), QSizeF(size()) / labelScale());
    const QRectF circle(box.center() - QPointF(kDiameter / 2, kDiameter / 2), QSizeF(kDiameter, kDiameter));
    if (isPressed()) {
        QColor wash = tokens.ink;
        wash.setAlphaF(0.12);
        p.setPen(Qt::NoPen);
        p.setBrush(wash);
        p.drawEllipse(circle);
    }
    p.setPen(QPen(tokens.marker, 1.4));
    p.setBrush(Qt::NoBrush);
    // Drawn in by half the pen's width, so that the 1.4 wide ring stays inside the kDiameter
    // circle instead of being cut at the widget's edge.
    p.drawEllipse(circle.adjusted(0.7, 0.7, -0.7, -0.7));
    TextStyle s;
    s.size = 15;
    s.family = QString(fontfamily::uthmanicHafs);
    s.height = 1.0;
    p.setFont(s.toFont());
    p.setPen(tokens.ink);
    p.setLayoutDirection(languageDirection(this));
    p.drawText(circle, Qt::AlignCenter | Qt::TextSingleLine, shown_);
}

// ----- PlainFrame -----------------------------------------------------------------------------

namespace {

// The header bar's outline around its row.
class PlainHeaderBar : public QWidget {
public:
    static constexpr int kAcross = 12;
    static constexpr int kDown = 4;
    explicit PlainHeaderBar(LabelBlock* row, QWidget* parent) : QWidget(parent), row_(row) { row_->setParent(this); }
    // Taken from the row's natural height, not its scaled one, so the bar keeps its height on a
    // narrow page and the shrunken row is centred in it. A 32 high row gives 40.
    int heightFor() const { return int(std::ceil(row_->naturalSize().height())) + 2 * kDown; }

protected:
    void resizeEvent(QResizeEvent*) override { row_->setGeometry(rect().adjusted(kAcross, kDown, -kAcross, -kDown)); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        p.strokePath(outline, QPen(frameTokensAt(this).border, 1));
    }

private:
    LabelBlock* row_;
};

constexpr int kBarLeft = 10, kBarRight = 10, kBarTop = 2, kBarBottom = 4;

}  // namespace

PlainFrame::PlainFrame(std::optional<FrameInfo> info, QWidget* body, FrameCallbacks callbacks, QWidget* parent)
    : QWidget(parent), info_(std::move(info)), body_(body), callbacks_(std::move(callbacks)) {
    // The ground must exist before rebuild(), which ends in place() and sets its geometry.
    ground_ = new PageGround(frameTokensAt(this).bg, this);
    if (body_) ground_->setChild(body_);
    rebuild();
}

void PlainFrame::setInfo(std::optional<FrameInfo> info) {
    if (info == info_) return;
    info_ = std::move(info);
    rebuild();
}

void PlainFrame::rebuild() {
    // Deleted later, not at once: a tap on one of these labels may lead to setInfo(), and the
    // label would then still be running its own mouse handler. The pointers are cleared straight
    // away so that place() deals only with the new widgets.
    if (header_) header_->deleteLater();
    if (pageNumber_) pageNumber_->deleteLater();
    header_ = nullptr;
    pageNumber_ = nullptr;
    if (info_) {
        const AppLocalizations& l10n = AppLocalizations::of(*this);
        TextStyle barText;
        barText.size = 14;
        barText.height = 1.3;
        barText.family = QString(fontfamily::velunarNaskh);
        QList<FrameLabel*> labels;
        // The callbacks are passed by value, so callbacks_ keeps its own copies for the next
        // rebuild. An empty one leaves the label as static text for screen readers.
        const auto tap = [&](const QString& text, std::function<void()> onTap, std::function<void()> onLong,
                             bool bold) {
            auto* t = new FrameTap(text, std::move(onTap), std::move(onLong), bold);
            t->setBaseStyle(barText);
            labels << t;
        };
        tap(nameByLocale(l10n, info_->surahName, info_->surahNameEn), callbacks_.onSurahTap,
            callbacks_.onSurahLongPress, true);
        labels << new FrameStar;
        tap(juzLabel(l10n, info_->juz), callbacks_.onJuzTap, {}, false);
        if (info_->hizb) {
            labels << new FrameStar;
            tap(hizbLabel(l10n, *info_->hizb), callbacks_.onHizbTap, {}, false);
        }
        auto* bar = new PlainHeaderBar(new LabelBlock(labels), this);
        bar->setObjectName(QStringLiteral("frame-header"));
        new FasilKeepClear(bar);
        header_ = bar;
        pageNumber_ =
            new PageNumber(l10n.numbers()(info_->page), spokenPageLabel(l10n, info_->page), callbacks_.onPageTap, this);
        pageNumber_->setObjectName(QStringLiteral("frame-page-number"));
        // Children added to a parent that is already visible stay hidden until shown, which is the
        // case whenever setInfo() or a language change rebuilds the header.
        header_->show();
        pageNumber_->show();
    }
    place();
}

// On a frame shorter than kFooterHeight the footer takes the whole height from the top, and
// bodyRect() then comes out with height 0 rather than a negative one.
QRect PlainFrame::footerRect() const {
    return QRect(0, std::max(0, height() - kFooterHeight), width(), std::min(height(), kFooterHeight));
}

QRect PlainFrame::bodyRect() const {
    int top = 0;
    // The cast holds because rebuild() puts nothing but a PlainHeaderBar in header_. With a 40
    // high bar the body starts at 2 + 40 + 4 = 46; without info there is no bar and it starts at
    // 0.
    if (auto* bar = static_cast<PlainHeaderBar*>(header_.data())) top = kBarTop + bar->heightFor() + kBarBottom;
    const int bottom = footerRect().top();
    return QRect(kBodyInset, top, std::max(0, width() - 2 * kBodyInset), std::max(0, bottom - top));
}

void PlainFrame::place() {
    if (auto* bar = static_cast<PlainHeaderBar*>(header_.data()))
        bar->setGeometry(kBarLeft, kBarTop, std::max(0, width() - kBarLeft - kBarRight), bar->heightFor());
    ground_->setGeometry(bodyRect());
    if (pageNumber_) {
        const QRect footer = footerRect();
        const QSize s = pageNumber_->sizeHint();
        // QRect::center() rounds down from the last pixel inside, hence the + 1: in a footer 400
        // wide the centre is 199, and a number 40 wide lands at 180, which is (400 - 40) / 2.
        pageNumber_->setGeometry(QRect(
            QPoint(footer.center().x() - s.width() / 2 + 1, footer.top() + (footer.height() - s.height()) / 2), s));
    }
}

void PlainFrame::resizeEvent(QResizeEvent*) {
    place();
}

void PlainFrame::changeEvent(QEvent* e) {
    // The labels hold finished strings, so a new language needs new labels and not just a repaint.
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LanguageChange) rebuild();
    QWidget::changeEvent(e);
}

void PlainFrame::paintEvent(QPaintEvent*) {
    // A theme installed above changes the ground without telling the frame.
    ground_->setColour(frameTokensAt(this).bg);
}

}  // namespace norvex
