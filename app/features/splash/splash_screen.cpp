/*
 * Shows the start picture or a single plain frame and then sends the router to "/". The first show
 * event runs decide, which fixes whether the picture appears and starts either the leave timer and
 * the animation or an immediate departure. The animation feeds progress_, from which paintEvent
 * derives the lattice and the sweep of light while the caption follows through its opacity effect.
 * The timer, the deferred call and a late launch target all end in leave, which navigates once.
 */
#include "features/splash/splash_screen.h"

#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_ornaments.h"
#include "core/ui/painters/girih_painter.h"
#include "core/ui/theme.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace norvex {

namespace {
constexpr BilingualText kProductName{.ar = u"نورفكس", .en = u"Norvex"};
constexpr BilingualText kTitle{.ar = u"القرآن الكريم", .en = u"The Noble Quran"};
constexpr BilingualText kSubtitle{.ar = u"تفسير وتلاوة وحفظ القرآن",
                                  .en = u"Tafsir, recitation and memorization of the Quran"};
constexpr double kWordmarkHeight = 112;
}  // namespace

SplashScreen::SplashScreen(ProviderContainer& container, qint64 durationMs, Clock& clock, QWidget* parent)
    : QWidget(parent), container_(container), clock_(clock) {
    // This attribute tells Qt not to clear the background, so paintEvent must fill the whole
    // rectangle itself before drawing anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setDuration(int(durationMs));
    // One value drives both outputs: the caption is a child widget and takes its opacity here,
    // while the lattice and wordmark pick up progress_ in the repaint.
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        progress_ = v.toDouble();
        if (captionOpacity_) captionOpacity_->setOpacity(splashPhasesAt(progress_).caption);
        update();
    });
    // A target arriving before decide has run is left to decide, which reads the same provider.
    // During the first run it does not cut the splash short.
    launchTarget_ = container_.listen(launchTargetProvider, this, [this] {
        if (container_.read(launchTargetProvider).state() && !firstRun_ && decided_) leave();
    });

    // This hidden instance only supplies the size hint; paintEvent renders a separate, tinted one.
    wordmark_ = new NorvexWordmark(QColor(), kWordmarkHeight, this);
    wordmark_->hide();  // drawn through paintEvent, under the sweep of light

    caption_ = new QWidget(this);
    auto* column = new QVBoxLayout(caption_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* band = new TazhibBand(10, caption_);
    band->setFixedSize(160, 10);
    column->addWidget(band, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    auto* title = new KitLabel(l10n.pick(kTitle), [](const Theme& t) {
        TextStyle s = t.text.titleMedium;
        s.family = QStringLiteral("KFGQPCAN");
        s.size = 18;
        s.height = 1.5;
        s.colour = t.look ? t.look->ink : t.scheme.onSurface;
        return s;
    });
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    column->addSpacing(4);
    auto* subtitle = new KitLabel(l10n.pick(kSubtitle), [](const Theme& t) {
        TextStyle s = t.text.bodyMedium;
        s.size = 14;
        s.colour = t.look ? t.look->muted : t.scheme.onSurfaceVariant;
        return s;
    });
    subtitle->setAlignment(Qt::AlignHCenter);
    column->addWidget(subtitle);
    captionOpacity_ = new QGraphicsOpacityEffect(caption_);
    captionOpacity_->setOpacity(0);
    caption_->setGraphicsEffect(captionOpacity_);
    // An explicitly hidden child stays hidden when its parent is shown, so the caption appears
    // only if decide shows it.
    caption_->hide();

    setAccessibleName(l10n.pick(kProductName));
}

SplashScreen::~SplashScreen() {
    animation_.stop();
}

void SplashScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A widget can be shown more than once; the flag keeps the decision, the stored day and the
    // timer to the first time.
    if (!decided_) decide();
}

void SplashScreen::decide() {
    decided_ = true;
    const AppSettings& settings = container_.read(settingsProvider).state();
    firstRun_ = !settings.onboardingDone;
    // The store is the one shared service written through (see readPrefs).
    auto& prefs = const_cast<PreferenceStore&>(container_.read(sharedPreferencesProvider));
    const QDate today = clock_.now().toLocalTime().date();
    const SplashStart start = decideSplashStart(settings.onboardingDone, container_.read(launchTargetProvider).state(),
                                                prefs.getString(kSplashShownDayKey), today);
    shown_ = start.shown;
    // A start claimed by a launch target records nothing, so a later start on the same day can
    // still show the splash.
    if (start.recordDay) (void)prefs.setString(kSplashShownDayKey, dayKeyOf(today));
    if (shown_) {
        caption_->show();
        layoutParts();
        leaveTimer_ = clock_.createTimer();
        // The leave timer runs apart from the animation, so reduced motion shows the finished
        // picture for the same 960 ms. With the default 900 ms animation, the end state stands for
        // about 60 ms.
        leaveTimer_->start(kSplashLeaveMs, false, [this] { leave(); });
        startOrFinishAnimation();
    } else {
        // One frame of the plain wordmark, then away.
        QTimer::singleShot(0, this, [this] { leave(); });
    }
    update();
}

// Called from decide and again whenever the style or palette changes, so it must be repeatable.
// Reduced motion jumps to the end state even in mid-animation.
void SplashScreen::startOrFinishAnimation() {
    if (!shown_) return;
    if (reduceMotion(this)) {
        animation_.stop();
        progress_ = 1;
        if (captionOpacity_) captionOpacity_->setOpacity(1);
        update();
        return;
    }
    // Progress above 0 means the animation has begun or was finished at once, so a later change of
    // settings does not replay it.
    if (animation_.state() != QAbstractAnimation::Running && progress_ == 0) animation_.start();
}

void SplashScreen::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The ambient settings were resolved again (reduced motion may have changed).
    if (decided_ && (e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange)) startOrFinishAnimation();
}

void SplashScreen::leave() {
    // A call on a hidden screen returns without setting left_, so a later call can still navigate.
    if (left_ || !isVisible()) return;
    left_ = true;
    if (leaveTimer_) leaveTimer_->stop();
    // The setting is read afresh, since onboarding may have ended after decide ran. This value,
    // the ready flag and the router are held in locals, so no member is needed once go has been
    // called.
    const bool onboardingDone = container_.read(settingsProvider).state().onboardingDone;
    RouterReady& ready = container_.read(appRouterReadyProvider);
    std::shared_ptr<AppRouter> router = container_.read(appRouterProvider);
    // Navigation comes before the ready signal, so whoever waits on it finds the router already
    // sent to "/".
    router->go(QStringLiteral("/"));
    // During the first run the first-run steps release the router when they end.
    if (onboardingDone && !ready.isCompleted()) ready.complete();
}

void SplashScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layoutParts();
}

void SplashScreen::layoutParts() {
    // Centred horizontally, pushed down from the centre: inset 232 on top, 32 at the sides.
    const int w = std::max(0, width() - 64);
    const int h = caption_->sizeHint().height();
    // A 400 by 800 window gives a caption 336 wide whose top is at 400 + 116 = 516.
    caption_->setGeometry(32, height() / 2 + 232 / 2, w, h);
}

QColor SplashScreen::wordmarkColour() const {
    const UiLook look = lookOf(this);
    // A dark look decides the colour before the style is considered. The return after the switch
    // covers a value outside the listed styles.
    if (look.dark) return look.onBand;
    switch (look.style) {
        case InterfaceStyle::handasi:
            return look.accent;
        case InterfaceStyle::layli:
            return look.ink;
        case InterfaceStyle::makhtuta:
            return look.band;
    }
    return look.ink;
}

void SplashScreen::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), look.bg);
    const SplashPhases phases = splashPhasesAt(progress_);

    if (shown_) {
        // The lattice, revealed through a radial mask growing from the centre.
        QColor pattern = look.style == InterfaceStyle::handasi ? look.accent : look.gold;
        pattern.setAlphaF(look.dark ? 0.16 : 0.11);
        // The lattice gets its own transparent image because the DestinationIn step below scales
        // the alpha of whatever is already there; done directly on the widget, it would also erase
        // the background. Multiplying by the pixel ratio keeps it sharp on dense displays.
        QImage layer(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(devicePixelRatioF());
        layer.fill(Qt::transparent);
        {
            QPainter lp(&layer);
            lp.setRenderHint(QPainter::Antialiasing);
            GirihPainter{pattern, 56, 1}.paint(lp, QSizeF(size()));
            // In an 800 by 600 window the radius grows from 120 to 1000. The mask is solid up to
            // 0.55 of it, so at the end it is solid to 550 and covers the corners, which lie 500
            // from the centre. The lower bound of 1 keeps the gradient valid for an empty window.
            const double radius = (0.15 + 1.1 * phases.reveal) * std::max(width(), height());
            QRadialGradient mask(QPointF(width() / 2.0, height() / 2.0), std::max(1.0, radius));
            mask.setColorAt(0.55, QColor(0, 0, 0, 255));
            mask.setColorAt(1.0, QColor(0, 0, 0, 0));
            lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            lp.fillRect(layer.rect(), mask);
        }
        p.drawImage(QPointF(0, 0), layer);
    }

    // The wordmark, with the sweep of light on its own pixels only.
    const QSize markSize = wordmark_->sizeHint();
    QImage mark(markSize * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    mark.setDevicePixelRatio(devicePixelRatioF());
    mark.fill(Qt::transparent);
    {
        // The temporary wordmark has no parent to inherit from, so size, direction and font are
        // copied by hand. Rendering with DrawChildren alone leaves out the window background,
        // which keeps the pixels around the glyphs transparent.
        NorvexWordmark tinted(wordmarkColour(), kWordmarkHeight);
        tinted.resize(markSize);
        tinted.setLayoutDirection(layoutDirection());
        tinted.setFont(font());
        tinted.render(&mark, QPoint(), QRegion(), QWidget::DrawChildren);
        if (shown_ && phases.shine < 1) {
            QPainter mp(&mark);
            // SourceAtop keeps the alpha of the image, so the gradient can recolour the glyphs but
            // cannot fill the gaps between them.
            mp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            const double pos = shinePosition(phases.shine, isRtl(this));
            QColor shine = look.gold;
            if (!look.dark) shine.setAlphaF(0.9);
            QLinearGradient sweep(0, 0, markSize.width(), 0);
            // Gradient stops must lie within 0..1. At position -0.2 all three clamp to 0, where
            // the last, transparent stop replaces the others, so no light shows at the start; the
            // same happens at 1 for position 1.2.
            sweep.setColorAt(std::clamp(pos - 0.12, 0.0, 1.0), Qt::transparent);
            sweep.setColorAt(std::clamp(pos, 0.0, 1.0), shine);
            sweep.setColorAt(std::clamp(pos + 0.12, 0.0, 1.0), Qt::transparent);
            mp.fillRect(QRect(QPoint(), markSize), sweep);
        }
    }
    p.drawImage(QPointF((width() - markSize.width()) / 2.0, (height() - markSize.height()) / 2.0), mark);
}

}  // namespace norvex
