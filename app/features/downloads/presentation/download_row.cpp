/*
 * Draws a download row and its parts: progress bar, spinner, check mark, icon tile and action
 * button. DownloadRow builds its fixed frame once; setSpec() then swaps in the leading and
 * trailing widgets, the texts and the progress, and can be called again for each new state. An
 * unknown fraction travels as an empty optional and turns the bar into a moving segment. Bar and
 * spinner move on timers that stop when the widget is hidden.
 */
#include "features/downloads/presentation/download_row.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/kit/paper_card.h"
#include "core/ui/painters/ring_painter.h"
#include "core/ui/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

constexpr int kTickMs = 40;

QColor trackColour(const Theme& t) {
    return t.progress.linearTrack.value_or(t.scheme.surfaceContainerHighest);
}

}  // namespace

QString downloadRowLiveLabel(const QString& title, const QString& subtitle) {
    return joinMetaSeparator(title + QStringLiteral(". ") + subtitle);
}

// An empty result means unknown, not zero. NaN has to be caught first, since the clamp would let
// it through; -0.2 becomes 0 and 1.3 becomes 1.
std::optional<double> clampedFraction(std::optional<double> fraction) {
    if (!fraction || std::isnan(*fraction)) return std::nullopt;
    return std::clamp(*fraction, 0.0, 1.0);
}

DownloadBar::DownloadBar(QWidget* parent) : ProgressLine(parent) {
    setFixedHeight(6);
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, [this] {
        // 40 steps of 0.025 at 40 ms each: one round takes about 1.6 seconds.
        phase_ = std::fmod(phase_ + 0.025, 1.0);
        update();
    });
}

void DownloadBar::setFraction(std::optional<double> fraction) {
    fraction_ = clampedFraction(fraction);
    // The base class gets -1 when there is no value; paintEvent() then draws the bar without it.
    setValue(fraction_.value_or(-1));
    follow();
}

void DownloadBar::follow() {
    const bool run = !fraction_ && isVisible() && !reduceMotion(this);
    // Starting an active timer would restart its interval, so frequent updates could hold the
    // segment still.
    if (run && !tick_.isActive()) tick_.start();
    if (!run) tick_.stop();
}

void DownloadBar::showEvent(QShowEvent* e) {
    ProgressLine::showEvent(e);
    follow();
}

void DownloadBar::hideEvent(QHideEvent* e) {
    ProgressLine::hideEvent(e);
    // Stopped directly and not through follow(): minimising a window sends hide events while
    // isVisible() is still true.
    tick_.stop();
}

void DownloadBar::paintEvent(QPaintEvent* e) {
    if (fraction_) {
        ProgressLine::paintEvent(e);
        return;
    }
    const Theme& t = ThemeScope::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF box = rect();
    const double r = box.height() / 2;
    p.setBrush(trackColour(t));
    p.drawRoundedRect(box, r, r);
    // A third of the track, running from the start side to the end side and round again.
    const double w = box.width() / 3;
    // The way is longer than the track by one segment, so the segment slides fully in and out. On
    // a track 300 wide, w is 100 and travel 400: phase 0 puts it at -100, out of sight, and phase
    // 0.5 at 100 to 200.
    const double travel = box.width() + w;
    const double from = phase_ * travel - w;
    double left = isRtl(this) ? box.right() - from - w : box.left() + from;
    double right = left + w;
    // Cut at the track's ends, which leaves nothing to draw at phase 0.
    left = std::max(left, box.left());
    right = std::min(right, box.right());
    if (right <= left) return;
    p.setBrush(UiLook::of(t).control);
    p.drawRoundedRect(QRectF(left, box.top(), right - left, box.height()), r, r);
}

DownloadRowSpinner::DownloadRowSpinner(QWidget* parent) : QWidget(parent) {
    setFixedSize(22, 22);
    setAccessibleRole(this, QAccessible::ProgressBar);
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, [this] {
        // 30 steps of 12 degrees at 40 ms each: one turn takes about 1.2 seconds.
        angle_ = std::fmod(angle_ + 12.0, 360.0);
        update();
    });
}

void DownloadRowSpinner::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // With reduced motion the ring is still painted, but does not turn.
    if (!reduceMotion(this)) tick_.start();
}

void DownloadRowSpinner::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    tick_.stop();
}

void DownloadRowSpinner::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moves the origin to the centre for the turn and back again; otherwise the ring would swing
    // around the top left corner. In right-to-left layouts it turns the other way.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(isRtl(this) ? -angle_ : angle_);
    p.translate(-width() / 2.0, -height() / 2.0);
    const Ring ring{0.25, 2, UiLook::of(t).control, Qt::transparent};
    ring.paint(p, size());
}

DownloadCheckMark::DownloadCheckMark(const QString& label, QWidget* parent) : QWidget(parent) {
    setFixedSize(48, 48);
    setAccessibleRole(this, QAccessible::StaticText);
    setAccessibleName(label);
    setToolTip(label);
}

void DownloadCheckMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Centres the 24 pixel icon in the 48 pixel widget: (48 - 24) / 2 = 12.
    const QRectF box(12, 12, 24, 24);
    paintIcon(p, box, QStringLiteral("check_circle"), lookOf(this).accent);
}

IconTile::IconTile(QString icon, QWidget* parent) : QWidget(parent), icon_(std::move(icon)) {
    setFixedSize(40, 40);
    setAccessibleHidden(this);
}

void IconTile::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = look.accent;
    fill.setAlphaF(look.dark ? 0.22 : 0.12);
    // Follows the theme's corner radius within limits: 4 becomes 6, 10 stays and 20 becomes 12.
    const double r = std::clamp(look.radius, 6.0, 12.0);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), r, r);
    paintIcon(p, QRectF(8, 8, 24, 24), icon_, look.accent);
}

QWidget* downloadActionButton(const QString& icon, const QString& label, std::function<void()> action) {
    auto* button = new KitIconButton(icon, label);
    // CatalogBuilder finds the focused control again by this name after a rebuild, so it must stay
    // the same for the same icon.
    button->setObjectName(QStringLiteral("download-action-") + icon);
    button->setToolTip(label);
    QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(action)] {
        if (action) action();
    });
    return button;
}

QWidget* downloadControlSlot(QWidget* control) {
    auto* slot = new QWidget;
    // The width holds even without a control, so an empty slot keeps its place in the row. The
    // layout makes the slot the control's parent.
    slot->setFixedWidth(48);
    auto* layout = new QHBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    if (control) layout->addWidget(control, 0, Qt::AlignCenter);
    return slot;
}

DownloadRow::DownloadRow(DownloadRowSpec spec, QWidget* parent) : QWidget(parent) {
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(16, 12, 12, 12);
    row_->setSpacing(0);
    leadingGap_ = new QWidget;
    leadingGap_->setFixedWidth(12);
    row_->addWidget(leadingGap_);
    column_ = new QWidget;
    column_->setObjectName(QStringLiteral("download-row-text"));
    setAccessibleRole(column_, QAccessible::StaticText);
    columnLayout_ = new QVBoxLayout(column_);
    columnLayout_->setContentsMargins(0, 0, 0, 0);
    columnLayout_->setSpacing(6);
    bar_ = new DownloadBar;
    columnLayout_->addWidget(bar_);
    row_->addWidget(column_, 1);
    setSpec(std::move(spec));
}

// The row takes over the leading and trailing widgets of the spec and deletes those of the spec
// before, so each call needs newly made widgets.
void DownloadRow::setSpec(DownloadRowSpec spec) {
    setObjectName(spec.key);

    delete leading_;
    leading_ = spec.leading;
    if (leading_) {
        setAccessibleHidden(leading_);
        row_->insertWidget(0, leading_, 0, Qt::AlignVCenter);
    }
    leadingGap_->setVisible(leading_ != nullptr);

    title_ = spec.title;
    subtitle_ = spec.subtitle;
    buildTexts();

    hideBar_ = spec.hideBar;
    fraction_ = clampedFraction(spec.fraction);
    bar_->setFraction(fraction_);
    bar_->setVisible(!hideBar_);

    for (QWidget* old : trailing_) delete old;
    trailing_ = spec.trailing;
    for (QWidget* control : trailing_) row_->addWidget(control, 0, Qt::AlignVCenter);

    const QString label = downloadRowLiveLabel(title_, subtitle_);
    // An unchanged label is not announced again, so progress updates with the same text stay
    // silent. The first label is not announced either, as the row is only being made then.
    if (column_->accessibleName() != label) {
        const bool announce = !column_->accessibleName().isEmpty();
        column_->setAccessibleName(label);
        if (announce) announceNameChange(column_);
    }
}

void DownloadRow::buildTexts() {
    const Theme& theme = ThemeScope::of(this);
    const UiLook look = UiLook::of(theme);
    // Ink and direction are remembered so that event() can tell whether the texts still match
    // their surroundings.
    textsInk_ = look.ink;
    textsRtl_ = isRtl(this);
    delete titleView_;
    delete subtitleView_;
    // Texts from data (pack titles, reciter names) are drawn as plain text by MetaText, from the
    // start side of the reading direction.
    MetaTextOptions options;
    // AlignAbsolute keeps Qt from swapping left and right once more in a right-to-left layout,
    // which the choice here has already taken into account.
    options.alignment = textsRtl_ ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft | Qt::AlignAbsolute;
    MetaTextOptions titleOptions = options;
    titleOptions.fontWeight = 600;
    titleView_ = new MetaText(title_, look.ink, 0, titleOptions);
    setAccessibleHidden(titleView_);
    columnLayout_->insertWidget(0, titleView_);
    subtitleView_ = new MetaText(subtitle_, QColor(), theme.text.bodySmall.size, options);
    setAccessibleHidden(subtitleView_);
    // The title goes in at index 0 and the subtitle at the end, so the bar stays between them
    // however often the texts are rebuilt.
    columnLayout_->addWidget(subtitleView_);
    subtitleView_->setVisible(!subtitle_.isEmpty());
}

bool DownloadRow::event(QEvent* e) {
    // A row is usually made before it is placed: its texts take the ink and the direction of the
    // window they land in.
    const bool placed =
        e->type() == QEvent::Polish || e->type() == QEvent::ParentChange || e->type() == QEvent::LayoutDirectionChange;
    // The title is missing until the constructor reaches setSpec(), and events may arrive before
    // that. Comparing ink and direction avoids new labels for a move that changes neither.
    if (placed && titleView_ && (lookOf(this).ink != textsInk_ || isRtl(this) != textsRtl_)) buildTexts();
    return QWidget::event(e);
}

void DownloadRow::paintEvent(QPaintEvent*) {
    paintPaperCard(this);
}

}  // namespace norvex
