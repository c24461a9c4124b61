/*
 * Keeps a download line in step with two providers, the page download and the chosen edition.
 * Their notifications and a language change run refresh(), which reads both providers again and
 * derives the text, the fraction and whether the sweep animation runs. paintEvent() and sizeHint()
 * then work from these stored values without asking the providers. refresh() also starts the
 * download itself, after the next frame and behind a flag, while showEvent() and hideEvent() limit
 * the endless animation to the time the banner is on screen.
 */
#include "features/mushaf/presentation/downloading_banner.h"

#include "core/router/router_providers.h"
#include "core/ui/frame_scheduler.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/norvex_tokens.h"
#include "features/mushaf/packs/edition_title.h"
#include "features/mushaf/packs/pack_download_notifiers.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/mushaf_screen_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace norvex {

// Rounds to the nearest whole number after clamping: 1 of 8 bytes is 12.5 and gives 13, while 110
// of 100 gives 100. The early return also keeps the division away from a zero total.
int downloadPercent(const PackProgress& progress) {
    if (progress.total <= 0) return 0;
    const double percent = double(progress.bytes) / double(progress.total) * 100.0;
    return int(std::lround(std::clamp(percent, 0.0, 100.0)));
}

QString downloadingBannerText(const AppLocalizations& l10n, const QString& title, int percent) {
    const QString separator = QStringLiteral(": ");
    return l10n.pick(mushaf_screen_texts::bannerLead) + title + separator + l10n.numbers()(percent) +
           l10n.pick(mushaf_screen_texts::bannerTail);
}

namespace {
constexpr int kPadding = 12;
constexpr int kLineHeight = 3;
constexpr int kMaxWidth = 560;
}  // namespace

DownloadingBanner::DownloadingBanner(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("downloading-banner"));
    setAccessibleRole(this, QAccessible::Button);
    setCursor(Qt::PointingHandCursor);
    // The animation has to exist before the refresh() that ends this constructor, because
    // refresh() asks for its state. A loop count of -1 repeats it until stop() is called.
    sweep_ = new QVariantAnimation(this);
    sweep_->setStartValue(0.0);
    sweep_->setEndValue(1.0);
    sweep_->setDuration(1400);
    sweep_->setLoopCount(-1);
    connect(sweep_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // The listeners carry no value; refresh() reads the current state of both providers whichever
    // of them changed.
    progress_ = container_.listen(pageDownloadProvider, this, [this] { refresh(); });
    chosen_ = container_.listen(chosenEditionProvider, this, [this] { refresh(); });
    refresh();
}

void DownloadingBanner::refresh() {
    const PageDownloadController& download = container_.read(pageDownloadProvider);
    const PackProgress& progress = download.state();
    // Nothing received yet: start once this frame is done. A paused or interrupted download
    // (bytes already received) is left to the download screen.
    if (progress.phase != PackPhase::idle) {
        // Leaving the idle phase clears the flag, so a later return to idle with no bytes can
        // schedule a start again.
        startScheduled_ = false;
    } else if (progress.bytes == 0 && !startScheduled_) {
        // Set before the callback runs, so that further notifications in the same idle phase don't
        // queue a second start.
        startScheduled_ = true;
        FrameScheduler::current().afterNextFrame(this, [this] {
            auto& controller = container_.read(pageDownloadProvider);
            // The phase is read again because the download may have been started by other means
            // between scheduling and this call.
            if (controller.state().phase == PackPhase::idle) (void)controller.start();
        });
    }
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const QString title = editionTitle(l10n, container_.read(chosenEditionProvider));
    text_ = downloadingBannerText(l10n, title, downloadPercent(progress));
    // While downloading, an unknown total gives 0.0 and so an empty line; the other phases have no
    // fraction and get the sweep.
    if (progress.phase == PackPhase::downloading)
        fraction_ = progress.total > 0 ? std::clamp(double(progress.bytes) / double(progress.total), 0.0, 1.0) : 0.0;
    else
        fraction_ = std::nullopt;
    // The percentage is whole, so progress that leaves the text as it was isn't announced again to
    // assistive technology.
    if (accessibleName() != text_) {
        setAccessibleName(text_);
        announceNameChange(this);
    }
    // A hidden banner doesn't start the sweep here, which includes the call from the constructor;
    // showEvent() does it once the banner appears.
    if (!fraction_ && isVisible() && sweep_->state() != QAbstractAnimation::Running && !reduceMotion(this))
        sweep_->start();
    if (fraction_) sweep_->stop();
    updateGeometry();
    update();
}

// The width follows the text up to 560: a text 200 wide gives 224, one 700 wide gives 560 and
// wraps within 536. The height of 1000 is only room to measure in; the wrapped height counts.
QSize DownloadingBanner::sizeHint() const {
    const QFontMetrics metrics(font());
    const int width = std::min(kMaxWidth, metrics.horizontalAdvance(text_) + 2 * kPadding);
    const QRect text = metrics.boundingRect(QRect(0, 0, width - 2 * kPadding, 1000), Qt::TextWordWrap, text_);
    return {width, text.height() + 2 * kPadding + kLineHeight + 6};
}

void DownloadingBanner::paintEvent(QPaintEvent*) {
    const Theme& theme = ThemeScope::of(this);
    const ModeTokens& tokens = theme.tokens ? theme.tokens->tokens : ModeTokens{};
    const QColor paper = tokens.paper.isValid() ? tokens.paper : palette().color(QPalette::Window);
    const QColor ink = tokens.ink.isValid() ? tokens.ink : palette().color(QPalette::WindowText);
    const QColor accent = tokens.accent.isValid() ? tokens.accent : ink;

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The margins leave room for the shadow: the paper ends 3 above the widget's bottom edge, and
    // the shadow, moved down by 2, ends 1 above it.
    const QRectF box = QRectF(rect()).adjusted(2, 1, -2, -3);
    // A raised surface: a soft shadow under the rounded paper.
    QColor shadow = ink;
    shadow.setAlphaF(0.18);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawRoundedRect(box.translated(0, 2), 12, 12);
    p.setBrush(paper);
    p.drawRoundedRect(box, 12, 12);

    const QRectF textBox = box.adjusted(kPadding, kPadding - 2, -kPadding, -(kPadding + kLineHeight));
    p.setPen(ink);
    p.setFont(font());
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(layoutDirection());
    p.drawText(textBox, text_, option);

    // The line starts 10 above the bottom of the paper and the text area ends 15 above it, which
    // leaves 5 between them.
    const QRectF track(box.left() + kPadding, box.bottom() - kPadding + 2, box.width() - 2 * kPadding, kLineHeight);
    QColor trackColour = accent;
    trackColour.setAlphaF(0.2);
    p.setBrush(trackColour);
    p.drawRoundedRect(track, 1.5, 1.5);
    p.setBrush(accent);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (fraction_) {
        // The fill grows from the reading start: on a track 300 wide, 0.25 fills 75, from the left
        // edge or, right to left, from 225 onwards.
        const double w = track.width() * *fraction_;
        p.drawRoundedRect(QRectF(rtl ? track.right() - w : track.left(), track.top(), w, track.height()), 1.5, 1.5);
    } else {
        // Indeterminate: a third of the track sweeping across.
        const double t = sweep_->currentValue().toDouble();
        const double w = track.width() / 3;
        // The piece enters and leaves completely: on a track 300 wide it is 100 wide and moves
        // from -100 to 300 relative to the left edge, or back when right to left. The clip below
        // hides what lies outside the track.
        const double x = track.left() - w + (track.width() + w) * (rtl ? 1 - t : t);
        p.setClipRect(track);
        p.drawRoundedRect(QRectF(x, track.top(), w, track.height()), 1.5, 1.5);
    }
}

// A press that is dragged off the banner before the release does nothing.
void DownloadingBanner::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) activate();
}

void DownloadingBanner::activate() {
    (void)container_.read(appRouterProvider)->push(QStringLiteral("/mushaf/download"));
}

void DownloadingBanner::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange) refresh();
}

void DownloadingBanner::showEvent(QShowEvent*) {
    if (!fraction_ && !reduceMotion(this)) sweep_->start();
}

void DownloadingBanner::hideEvent(QHideEvent*) {
    sweep_->stop();
}

}  // namespace norvex
