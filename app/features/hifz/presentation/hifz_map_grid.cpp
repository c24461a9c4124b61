/*
 * Paints the memorisation map as a grid of equal rounded cells and reports presses and zooming as
 * signals. One geometry, from layoutFor and cellRect, serves painting, hit testing and the
 * accessible children. Zoom input only emits sizeRequested; the size changes when setCellSize is
 * called. When fills change, setCells starts an animation, step advances it by the clock, and
 * shownFill blends the previous cells into the new ones. paintEvent reuses cell images by colour
 * and text sizes by text and box.
 */
#include "features/hifz/presentation/hifz_map_grid.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/theme.h"
#include "features/hifz/presentation/hifz_pieces.h"
#include "features/hifz/presentation/strength_bars.h"
#include "features/hifz/presentation/verse_state_look.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

// The space between columns and between rows; layoutFor, heightForWidth and cellRect must all
// count it the same way.
constexpr double kGap = 6;
// step divides bare tick counts by this, so its unit has to match that of clock_.monotonic().
constexpr std::chrono::microseconds kFillDuration{200'000};

// Blends each channel, alpha included, in a straight line from a at t = 0 to b at t = 1: a red of
// 0.2 going to 0.6 is 0.3 at t = 0.25.
QColor mix(const QColor& a, const QColor& b, double t) {
    const auto lerp = [t](double x, double y) { return x + (y - x) * t; };
    return QColor::fromRgbF(float(lerp(a.redF(), b.redF())), float(lerp(a.greenF(), b.greenF())),
                            float(lerp(a.blueF(), b.blueF())), float(lerp(a.alphaF(), b.alphaF())));
}

// The text at `size`, cut to at most two lines, made smaller until it fits `box`.
// The largest pixel size, from the font's own down to 6, at which `text` fits `box` in at most two
// lines.
int fittedPixelSize(const QRectF& box, const QString& text, QFont font) {
    // The font must carry a pixel size, which paintEvent sets beforehand; one sized in points
    // reports -1 and would end at 6 at once. A font of 12 is measured at 12 down to 7, and 6 is
    // returned without measuring.
    for (int size = font.pixelSize(); size > 6; --size) {
        font.setPixelSize(size);
        const QFontMetricsF fm(font);
        const QRectF needed = fm.boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, text);
        // The 0.01 keeps rounding noise from adding a line: a height of 2.005 line spacings still
        // counts as 2 lines, not 3.
        const int lines = int(std::ceil(needed.height() / fm.lineSpacing() - 0.01));
        if (needed.width() <= box.width() + 0.5 && needed.height() <= box.height() + 0.5 && lines <= 2) return size;
    }
    return 6;
}

// The cell's rounded box of `size` in `fill`, outlined in `border`.
QImage cellFace(QSizeF size, const QColor& fill, const QColor& border, qreal ratio) {
    // A cell of 40 by 30 at a ratio of 2 becomes an image of 80 by 60 pixels. The minimum of 1 by
    // 1 avoids a null image, on which no painter can begin.
    QImage image((size * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border, 0.8));
    p.setBrush(fill);
    // The inset is half the pen's width of 0.8, so the outline lies wholly inside the image and is
    // not cut off at its edges.
    p.drawRoundedRect(QRectF(QPointF(0, 0), size).adjusted(0.4, 0.4, -0.4, -0.4), 6, 6);
    return image;
}

void drawCellText(QPainter& p, const QRectF& box, const QString& text, QFont font, int pixelSize, const QColor& colour,
                  bool rtl) {
    font.setPixelSize(pixelSize);
    p.setFont(font);
    p.setPen(colour);
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    p.drawText(box, text, option);
}

}  // namespace

HifzMapGrid::HifzMapGrid(Clock& clock, QWidget* parent) : QWidget(parent), clock_(clock) {
    setObjectName(QStringLiteral("hifz-map-grid"));
    // Without this attribute Qt does not deliver touch events to the widget, and the pinch
    // handling in event() would receive none.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleRole(this, QAccessible::List);
}

void HifzMapGrid::setCells(QList<MapCell> cells, bool surahs) {
    // Old and new cells are paired by position, so a fill is animated only while the kind of cell
    // and the count stay the same.
    const bool sameCells = surahs == surahs_ && cells.size() == cells_.size();
    bool fillChanged = false;
    if (sameCells)
        for (qsizetype i = 0; i < cells.size() && !fillChanged; ++i)
            fillChanged = cells[i].strength != cells_[i].strength || cells[i].state != cells_[i].state;
    // The fills in between, so a change during a change starts from what is shown.
    if (fillChanged && !reduceMotion(this)) {
        // Must come before cells_ is replaced below, while it still holds the old cells.
        previous_ = cells_;
        animationStart_ = clock_.monotonic();
        progress_ = 0;
        if (!timer_) timer_ = clock_.createTimer();
        // A running timer is left alone; the new start time is enough to begin the fill again.
        if (!timer_->isActive()) timer_->start(16, true, [this] { step(); });
    } else if (!sameCells) {
        // The old cells have no counterparts to blend into, so a running fill ends here; a
        // progress of 1 makes shownFill ignore previous_.
        if (timer_) timer_->stop();
        progress_ = 1;
    }
    cells_ = std::move(cells);
    surahs_ = surahs;
    // The cells are only painted, so each gets a child widget that assistive technology can find.
    // Existing children are reused, and only the difference in count is created or deleted.
    while (accessibleCells_.size() < cells_.size()) {
        auto* cell = new QWidget(this);
        // Lets presses through to the grid, where mouseReleaseEvent works out the cell.
        cell->setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleRole(cell, QAccessible::Button);
        accessibleCells_ << cell;
    }
    while (accessibleCells_.size() > cells_.size()) delete accessibleCells_.takeLast();
    // Names are set again on each call, because a reused child may now stand for another number.
    for (qsizetype i = 0; i < cells_.size(); ++i) {
        accessibleCells_[i]->setObjectName(QStringLiteral("cell-%1").arg(cells_[i].number));
        accessibleCells_[i]->setAccessibleName(cells_[i].spoken);
    }
    updateGeometry();
    placeAccessibleCells();
    update();
}

void HifzMapGrid::setCellSize(double size) {
    const double clamped = clampCellSize(size);
    // Compared after clamping, so a request beyond a limit already reached costs no new layout or
    // repaint.
    if (clamped == cellSize_) return;
    cellSize_ = clamped;
    updateGeometry();
    placeAccessibleCells();
    update();
}

void HifzMapGrid::step() {
    const double elapsed = double((clock_.monotonic() - animationStart_).count());
    // Progress follows elapsed time, not the number of ticks: 50'000 of 200'000 microseconds is
    // 0.25, and a late tick simply lands further on.
    progress_ = std::clamp(elapsed / double(kFillDuration.count()), 0.0, 1.0);
    if (progress_ >= 1) {
        timer_->stop();  // kept for the next change: it is inside its own call now
        previous_.clear();
    }
    update();
}

// A row of n cells has n - 1 gaps, so one gap is added to the width and one to each cell before
// dividing. With a width of 400 and a largest cell of 48, 406 / 54 is about 7.5, which gives 8
// columns of (400 - 42) / 8 = 44.75 each.
HifzMapGrid::Layout HifzMapGrid::layoutFor(int width) const {
    // Surah cells may be up to 2.2 times as wide as they are high, page cells at most square.
    const double largest = surahs_ ? 2.2 * cellSize_ : cellSize_;
    // As many columns as needed to keep every cell within its largest width.
    const int columns = std::max(1, int(std::ceil((width + kGap) / (largest + kGap))));
    // The lower bound keeps the width positive even when the widget has no width yet.
    const double cellWidth = std::max(1.0, (width - (columns - 1) * kGap) / columns);
    return {columns, cellWidth};
}

int HifzMapGrid::heightForWidth(int width) const {
    const Layout l = layoutFor(width);
    // Rounds up to count a partly filled last row: 604 cells in 8 columns give 611 / 8 = 76 rows.
    const qsizetype rows = (cells_.size() + l.columns - 1) / l.columns;
    return rows == 0 ? 0 : int(std::ceil(rows * cellSize_ + (rows - 1) * kGap));
}

QSize HifzMapGrid::sizeHint() const {
    return {600, heightForWidth(600)};
}

QRectF HifzMapGrid::cellRect(int index) const {
    if (index < 0 || index >= cells_.size()) return {};
    const Layout l = layoutFor(width());
    const int row = index / l.columns;
    const int column = index % l.columns;
    double x = column * (l.cellWidth + kGap);
    // Mirrors the column, so the first cell lies against the right edge: at a width of 400, a cell
    // 44.75 wide starts at 355.25.
    if (isRtl(this)) x = width() - x - l.cellWidth;
    return {x, row * (cellSize_ + kGap), l.cellWidth, cellSize_};
}

QColor HifzMapGrid::fillOf(const MapCell& cell) const {
    const ThemeModeId mode = HifzColours::of(this).mode;
    return cell.state ? verseStateColor(*cell.state, mode) : strengthColor(cell.strength, mode);
}

QColor HifzMapGrid::shownFill(int index) const {
    if (index < 0 || index >= cells_.size()) return {};
    const QColor to = fillOf(cells_[index]);
    // previous_ is empty once a fill has ended, so the size check also keeps the index below
    // within range.
    if (progress_ >= 1 || index >= previous_.size()) return to;
    return mix(fillOf(previous_[index]), to, progress_);
}

void HifzMapGrid::resizeEvent(QResizeEvent*) {
    // The accessible children belong to no layout, so they have to be moved by hand whenever the
    // width changes the columns.
    placeAccessibleCells();
}

// toAlignedRect rounds outwards, so each child covers the whole of its painted cell.
void HifzMapGrid::placeAccessibleCells() {
    for (qsizetype i = 0; i < accessibleCells_.size(); ++i)
        accessibleCells_[i]->setGeometry(cellRect(int(i)).toAlignedRect());
}

void HifzMapGrid::paintEvent(QPaintEvent* e) {
    const HifzColours colours = HifzColours::of(this);
    const bool rtl = isRtl(this);
    const bool marks = mapShowsMarks(cellSize_);
    const Theme& theme = ThemeScope::of(this);
    QFont font = theme.font(theme.text.bodyMedium.withWeight(600));
    // Text and marks scale with the cell between fixed limits: a cell size of 50 gives a font of
    // 15, bars of 11 and icons of 13.
    font.setPixelSize(int(std::clamp(0.3 * cellSize_, 10.0, 18.0)));
    const double barsSize = std::clamp(0.22 * cellSize_, 6.0, 14.0);
    const double iconSize = std::clamp(0.26 * cellSize_, 8.0, 16.0);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF dirty = QRectF(e->rect());
    // The remembered sizes were measured with one font and mean nothing for another. The box is
    // part of their key, so a resize needs no clearing here.
    if (fittedFont_ != font.key()) {
        fitted_.clear();
        fittedFont_ = font.key();
    }
    // All cells share one size, so the first one stands for the rest and the images need only the
    // colour as their key.
    const QSizeF size = cells_.isEmpty() ? QSizeF() : cellRect(0).size();
    const QRgb border = colours.tokens.border.rgba();
    const qreal ratio = devicePixelRatioF();
    // The fill animation passes through many colours: the faces it leaves behind go now and then.
    if (faces_.size != size || faces_.border != border || faces_.ratio != ratio || faces_.images.size() > 64)
        faces_ = {size, border, ratio, {}};
    for (int i = 0; i < cells_.size(); ++i) {
        const QRectF box = cellRect(i);
        if (!box.intersects(dirty)) continue;
        const MapCell& cell = cells_[i];
        const QColor fill = shownFill(i);
        auto face = faces_.images.constFind(fill.rgba());
        if (face == faces_.images.constEnd())
            face = faces_.images.insert(fill.rgba(), cellFace(size, fill, colours.tokens.border, ratio));
        p.drawImage(box.topLeft(), *face);
        // The ink is chosen for the new state or strength at once; only the fill is blended during
        // the animation.
        const QColor ink = cell.state ? verseStateTextColor(*cell.state, colours.mode, colours.tokens.ink)
                                      : colours.text(cell.strength);
        const bool withState = cell.state && *cell.state != VerseState::none;
        const bool withBars = !cell.state && cell.strength != Strength::none;
        // Height kept free below the text: the mark plus 2, or nothing when marks are hidden or
        // the cell is at none, so the text then gets the whole box.
        const double markHeight = marks && (withState || withBars) ? (withState ? iconSize : barsSize) + 2 : 0;
        const QString text = cell.numberLabel.isEmpty() ? cell.label : cell.numberLabel + u' ' + cell.label;
        const QRectF textBox = box.adjusted(3, 2, -3, -2 - markHeight);
        // The fitted size depends on the text and the box alone while the font stays the same, so
        // these make up the key.
        const QString fitKey =
            text + u'|' + QString::number(textBox.width()) + u'x' + QString::number(textBox.height());
        auto fit = fitted_.constFind(fitKey);
        if (fit == fitted_.constEnd()) fit = fitted_.insert(fitKey, fittedPixelSize(textBox, text, font));
        drawCellText(p, textBox, text, font, *fit, ink, rtl);
        if (markHeight > 0) {
            // markHeight includes an extra 2, which is added back here, so the mark ends 3 above
            // the cell's bottom edge and starts 1 below the text box.
            const double top = box.bottom() - 3 - markHeight + 2;
            if (withState) {
                paintIcon(p, QRectF(box.center().x() - iconSize / 2, top, iconSize, iconSize),
                          verseStateIcon(*cell.state), ink);
            } else {
                paintStrengthBars(p, QPointF(box.center().x() - strengthBarsWidth(barsSize) / 2, top), cell.strength,
                                  ink, barsSize);
            }
        }
    }
}

void HifzMapGrid::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // A release in the gap between two cells matches none of them and opens nothing.
    for (int i = 0; i < cells_.size(); ++i)
        if (cellRect(i).contains(e->position())) {
            Q_EMIT opened(cells_[i].number);
            return;
        }
}

void HifzMapGrid::wheelEvent(QWheelEvent* e) {
    if (!(e->modifiers() & Qt::ControlModifier)) {
        // The base class ignores the event, so it travels on to the parent and an enclosing scroll
        // area can scroll.
        QWidget::wheelEvent(e);
        return;
    }
    // One notch of an ordinary wheel reports 120, so 240 counts as two steps and a fine-grained
    // device gives fractions of one.
    const double steps = e->angleDelta().y() / 120.0;
    Q_EMIT sizeRequested(clampCellSize(cellSize_ + steps * kMapZoomStep));
    e->accept();
}

bool HifzMapGrid::handleTouch(QTouchEvent* e) {
    for (const QEventPoint& point : e->points()) {
        switch (point.state()) {
            case QEventPoint::Pressed:
                pinch_.press(point.id(), point.position(), cellSize_);
                break;
            case QEventPoint::Updated:
                if (const std::optional<double> size = pinch_.move(point.id(), point.position()))
                    Q_EMIT sizeRequested(*size);
                break;
            case QEventPoint::Released:
                pinch_.release(point.id());
                break;
            default:
                break;
        }
    }
    // A cancelled touch sequence is not followed by a TouchEnd, so points still held are dropped
    // here, or they would linger into the next pinch.
    if (e->type() == QEvent::TouchCancel) pinch_.clear();
    return true;
}

bool HifzMapGrid::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            // An ignored TouchBegin would keep Qt from sending the updates that follow it.
            e->accept();
            return handleTouch(static_cast<QTouchEvent*>(e));
        case QEvent::NativeGesture: {
            auto* gesture = static_cast<QNativeGestureEvent*>(e);
            if (gesture->gestureType() == Qt::ZoomNativeGesture) {
                // The gesture's value is a relative change: 0.1 at a cell size of 50 asks for 55,
                // before clamping.
                Q_EMIT sizeRequested(clampCellSize(cellSize_ * (1.0 + gesture->value())));
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QWidget::event(e);
}

}  // namespace norvex
