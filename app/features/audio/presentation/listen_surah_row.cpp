/*
 * Shows one surah as a clickable list row, with a download ring whose motion comes from one timer
 * shared by all rings. The constructor builds the child widgets once; it and setView then call
 * apply, which derives icons, labels, visibility and accessible names from view_. Presses on the
 * row or its buttons only emit signals carrying the surah number, so the row changes when a new
 * view arrives. Rings join the shared clock when shown and leave it when hidden, which lets the
 * timer stop once no ring uses it.
 */
#include "features/audio/presentation/listen_surah_row.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/theme.h"
#include "features/audio/presentation/audio_texts.h"
#include "l10n/app_localizations.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace norvex {

namespace {

// The one clock of every download ring: a page with the whole recitation queued shows 114.
class SpinnerClock {
public:
    static SpinnerClock& instance() {
        static SpinnerClock clock;
        return clock;
    }
    const QTimer& timer() const { return timer_; }
    // One turn a second, taken from elapsed time and not from counted ticks: 250 ms gives 90
    // degrees and 1250 ms gives 90 again. Late or dropped ticks therefore do not slow the ring,
    // and all rings stand at the same angle.
    int angle() const { return int((since_.elapsed() * 360 / 1000) % 360); }
    // The first user starts the timer and the last one to leave stops it, so every join needs
    // exactly one leave.
    void join() {
        if (++users_ == 1) timer_.start();
    }
    void leave() {
        if (users_ > 0 && --users_ == 0) timer_.stop();
    }

private:
    // 33 ms is about 30 repaints a second. The elapsed timer starts here and keeps running while
    // the tick timer is stopped.
    SpinnerClock() {
        timer_.setInterval(33);
        since_.start();
    }
    QTimer timer_;
    QElapsedTimer since_;
    int users_ = 0;
};

// The row's start: the surah number in the muted colour, or the playing mark in the control
// colour (the equaliser while sounding, else the pause glyph).
class RowLeading : public QWidget {
public:
    // The fixed width keeps the titles of all rows aligned, whether a number or an icon stands
    // here. Mouse events pass through to the row, so a tap on the number listens too.
    explicit RowLeading(QWidget* parent) : QWidget(parent) {
        setFixedWidth(36);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleRole(this, QAccessible::StaticText);
    }
    // A non-empty icon wins over the number when painting, so callers pass one and leave the other
    // empty.
    void set(const QString& number, const QString& icon, const QString& label) {
        number_ = number;
        icon_ = icon;
        setAccessibleName(label);
        update();
    }
    const QString& icon() const { return icon_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const UiLook look = lookOf(this);
        if (!icon_.isEmpty()) {
            const QRectF box(width() / 2.0 - 12, height() / 2.0 - 12, 24, 24);
            paintIcon(p, box, icon_, look.control);
            return;
        }
        const Theme& t = ThemeScope::of(this);
        drawKitText(p, QRectF(rect()), number_, t.font(t.text.bodyMedium), look.muted, isRtl(this), Qt::AlignCenter);
    }

private:
    QString number_;
    QString icon_;
};

}  // namespace

DownloadSpinner::DownloadSpinner(QWidget* parent) : QWidget(parent) {
    setFixedSize(48, 48);
    setAccessibleRole(this, QAccessible::ProgressBar);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DownloadSpinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ring(width() / 2.0 - 10, height() / 2.0 - 10, 20, 20);  // 22 across the stroke's outer edge
    p.setPen(QPen(lookOf(this).control, 2, Qt::SolidLine, Qt::RoundCap));
    const int angle = reduceMotion(this) ? 0 : SpinnerClock::instance().angle();
    // drawArc counts sixteenths of a degree, anticlockwise from three o'clock. 90 - angle
    // therefore starts at the top and turns clockwise: angle 90 starts at 0, three o'clock. The
    // sweep of -270 leaves a quarter open, which makes the turning visible.
    p.drawArc(ring, (90 - angle) * 16, -270 * 16);
}

void DownloadSpinner::showEvent(QShowEvent*) {
    // A live tick_ means this ring has joined already; joining twice would leave the count too
    // high and the timer running. With reduced motion the ring does not join and is drawn still.
    if (tick_ || reduceMotion(this)) return;
    SpinnerClock& clock = SpinnerClock::instance();
    clock.join();
    tick_ = connect(&clock.timer(), &QTimer::timeout, this, [this] {
        // A ring scrolled out of view is still shown as far as Qt is concerned, so the visible
        // region decides whether a repaint is worthwhile.
        if (!visibleRegion().isEmpty()) update();
    });
}

void DownloadSpinner::hideEvent(QHideEvent*) {
    // A ring that did not join, as under reduced motion, must not leave, or it would take away
    // another ring's use of the clock.
    if (!tick_) return;
    disconnect(tick_);
    tick_ = {};
    SpinnerClock::instance().leave();
}

ListenSurahRow::ListenSurahRow(const AppLocalizations& l10n, const ListenRowView& view, QWidget* parent)
    : QWidget(parent), view_(view) {
    setObjectName(QStringLiteral("listen-surah-%1").arg(view.surah));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleRole(this, QAccessible::ListItem);
    setMinimumHeight(56);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 4, 8, 4);
    row->setSpacing(12);
    leading_ = new RowLeading(this);
    row->addWidget(leading_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->setContentsMargins(0, 0, 0, 0);
    // The style callback reads view_.current each time it runs, so a later restyle keeps the bold
    // weight of the current surah.
    title_ = new KitLabel(
        {},
        [this](const Theme& t) {
            TextStyle s = t.text.bodyLarge.withColour(lookOf(this).ink);
            return view_.current ? s.withWeight(700) : s;
        },
        this);
    title_->setTextFormat(Qt::PlainText);
    subtitle_ = new KitLabel(
        {}, [this](const Theme& t) { return t.text.bodySmall.withColour(lookOf(this).muted); }, this);
    subtitle_->setTextFormat(Qt::PlainText);
    texts->addStretch(1);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    listen_ = new KitIconButton(QStringLiteral("play_circle_outlined"), {}, this);
    listen_->setObjectName(QStringLiteral("listen-button"));
    row->addWidget(listen_);
    status_ = new KitIconButton(QStringLiteral("download"), {}, this);
    status_->setObjectName(QStringLiteral("listen-status"));
    row->addWidget(status_);
    spinner_ = new DownloadSpinner(this);
    spinner_->setObjectName(QStringLiteral("listen-downloading"));
    row->addWidget(spinner_);
    // The same signal goes out whether the icon offers play or pause; telling them apart is left
    // to the receiver.
    connect(listen_, &QAbstractButton::clicked, this, [this] { Q_EMIT listenRequested(view_.surah); });
    // One button serves three states: downloaded asks for deletion, failed and downloadable ask
    // for a download. In the other two states apply hides it.
    connect(status_, &QAbstractButton::clicked, this, [this] {
        if (view_.download == SurahDownload::downloaded)
            Q_EMIT deleteRequested(view_.surah);
        else if (view_.download == SurahDownload::failed || view_.download == SurahDownload::downloadable)
            Q_EMIT downloadRequested(view_.surah);
    });
    apply(l10n);
}

QLabel* ListenSurahRow::title() const {
    return title_;
}

QLabel* ListenSurahRow::subtitle() const {
    return subtitle_;
}

void ListenSurahRow::setView(const AppLocalizations& l10n, const ListenRowView& view) {
    if (view == view_) return;
    view_ = view;
    apply(l10n);
}

// Rewrites every part that depends on the view, including those now hidden or cleared, so no trace
// of the former state remains when a row changes from current to ordinary.
void ListenSurahRow::apply(const AppLocalizations& l10n) {
    const ListenRowView& v = view_;
    const NumberFormatter numbers = l10n.numbers();
    const QColor control = lookOf(this).control;
    const QString nowPlaying = l10n.pick(audio_texts::nowPlaying);
    // The cast holds because the constructor always stores a RowLeading in leading_.
    if (v.current)
        static_cast<RowLeading*>(leading_)->set({}, v.playing ? QStringLiteral("equalizer") : QStringLiteral("pause"),
                                                nowPlaying);
    else
        static_cast<RowLeading*>(leading_)->set(numbers(v.surah), {}, numbers(v.surah));
    title_->setText(v.name);
    // The weight follows `current`: the style is read again when the label is polished.
    const Theme& theme = ThemeScope::of(this);
    title_->setFont(theme.font(v.current ? theme.text.bodyLarge.withWeight(700) : theme.text.bodyLarge));
    // The verse line needs both a current surah and a known verse; otherwise the label is hidden
    // and its old text does not matter.
    const bool verse = v.current && v.ayah.has_value();
    subtitle_->setVisible(verse);
    if (verse) subtitle_->setText(nowPlaying + QStringLiteral(" | ") + numbers(*v.ayah));
    setAccessibleSelected(this, v.current);
    setAccessibleName(v.name);

    // A current surah that is paused keeps its highlight and pause mark but offers play here.
    const bool pauses = v.current && v.playing;
    listen_->setIcon(pauses ? QStringLiteral("pause_circle") : QStringLiteral("play_circle_outlined"));
    const QString listenLabel = pauses ? l10n.pick(audio_texts::pause) : l10n.pick(audio_texts::listenToSurah) + v.name;
    listen_->setAccessibleName(listenLabel);
    listen_->setToolTip(listenLabel);
    listen_->setColour(control);

    spinner_->setVisible(v.download == SurahDownload::downloading);
    if (v.download == SurahDownload::downloading)
        spinner_->setAccessibleName(l10n.pick(audio_texts::downloadingSurah) + v.name);
    // The icon stays empty for none and downloading, and that alone hides the status button below.
    // While downloading, the spinner takes its place.
    QString icon;
    QString label;
    switch (v.download) {
        case SurahDownload::downloaded:
            icon = QStringLiteral("check_circle");
            label = l10n.pick(audio_texts::surahPrefix) + v.name + l10n.pick(audio_texts::isDownloadedDeleteIt);
            break;
        case SurahDownload::failed:
            icon = QStringLiteral("error_outline");
            label = l10n.pick(audio_texts::retryDownloadingSurah) + v.name;
            break;
        case SurahDownload::downloadable:
            icon = QStringLiteral("download");
            label = l10n.pick(audio_texts::downloadSurah) + v.name;
            break;
        case SurahDownload::none:
        case SurahDownload::downloading:
            break;
    }
    status_->setVisible(!icon.isEmpty());
    if (!icon.isEmpty()) {
        status_->setIcon(icon);
        status_->setAccessibleName(label);
        status_->setToolTip(label);
        // Only the downloaded tick is given the control colour; the other icons pass no colour of
        // their own.
        status_->setColour(v.download == SurahDownload::downloaded ? std::optional(control) : std::nullopt);
    }
    update();
}

// Tints the current row with the control colour at 8 percent; other rows paint no background.
void ListenSurahRow::paintEvent(QPaintEvent*) {
    if (!view_.current) return;
    QPainter p(this);
    QColor fill = lookOf(this).control;
    fill.setAlphaF(0.08);
    p.fillRect(rect(), fill);
}

void ListenSurahRow::mousePressEvent(QMouseEvent* e) {
    // Taken, so that the release comes here: a tap anywhere on the row listens.
    if (e->button() == Qt::LeftButton) e->accept();
}

void ListenSurahRow::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    // Releasing outside the row emits nothing, so a press can be called off by dragging away.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT listenRequested(view_.surah);
}

// Activation keys do what a tap on the row does; other keys go to the base class, so that a parent
// can still handle them.
void ListenSurahRow::keyPressEvent(QKeyEvent* e) {
    if (isActivationKey(e)) {
        Q_EMIT listenRequested(view_.surah);
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace norvex
