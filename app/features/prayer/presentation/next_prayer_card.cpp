/*
 * Shows the time left until the next prayer, or an invitation to choose a city while no place is
 * set. The card listens to the prayer settings; build() puts the fitting face into its layout, and
 * refresh() hands the countdown face the present moment, from which showAt() works out all its
 * texts anew. The card owns the one-second ticker and the face its star animation, and both run
 * only while they can be seen. A chosen city is written to the settings and reaches the card
 * through its listener.
 */
#include "features/prayer/presentation/next_prayer_card.h"

#include "core/async/future_utils.h"
#include "core/async/then_on.h"
#include "core/router/app_router.h"
#include "core/router/router_providers.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/progress_indicators.h"
#include "features/prayer/domain/next_prayer_values.h"
#include "features/prayer/domain/prayer_window.h"
#include "features/prayer/presentation/next_prayer_sky.h"
#include "features/prayer/presentation/next_prayer_texts.h"
#include "features/prayer/presentation/prayer_enable.h"
#include "features/prayer/presentation/prayer_icon_painter.h"
#include "features/prayer/presentation/sky_text.h"
#include "features/prayer/services/prayer_providers.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QDebug>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVariantAnimation>

namespace norvex {

namespace {

using namespace next_prayer_texts;

// Every space of a time a no-break space: a time never breaks across lines.
QString unbroken(QString time) {
    return time.replace(QLatin1Char(' '), QChar(0x00A0));
}

// Only size and weight are replaced; the family and the other traits stay those of the given font.
QFont pixelFont(const QFont& base, int pixels, int weight) {
    QFont f = base;
    f.setPixelSize(pixels);
    f.setWeight(QFont::Weight(weight));
    return f;
}

class PrayerIconView : public QWidget {
public:
    explicit PrayerIconView(QWidget* parent) : QWidget(parent) {
        setFixedSize(52, 52);
        // The icon lies on top of a button, so presses have to pass through it to the face.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleHidden(this);
    }
    void setKind(PrayerKind kind) {
        if (painter_.kind == kind) return;
        painter_.kind = kind;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        painter_.paint(p, size());
    }

private:
    PrayerIconPainter painter_;
};

// The countdown's box: at most 0.36 of the screen's width and never past 200.
int countdownBoxWidth(const QWidget* widget) {
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1280;
    // A screen 500 wide gives 180; from 556 on the limit of 200 holds, as it does for the width
    // assumed when there is no screen.
    return std::min(int(0.36 * screenWidth), 200);
}

}  // namespace

// ----- the face without a city ------------------------------------------------------------

NextPrayerSetupFace::NextPrayerSetupFace(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("next-prayer-setup"));
    setAccessibleRole(this, QAccessible::Button);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // To a screen reader the whole face is one button, so its name says both what it is about and
    // what pressing it does.
    setAccessibleName(l10n.pick(title) + QStringLiteral(". ") + l10n.pick(chooseCity));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 18, 18, 18);
    row->setSpacing(14);
    // An empty label that only reserves room in the layout. paintEvent() finds it by its object
    // name and draws the icon over its geometry, so the name has to be the same in both places.
    auto* pin = new QLabel(this);
    pin->setFixedSize(28, 28);
    pin->setObjectName(QStringLiteral("next-prayer-setup-pin"));
    row->addWidget(pin, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    const auto label = [this, column](const QString& text, const QFont& font, const QColor& colour, const char* key) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(key));
        l->setFont(font);
        l->setWordWrap(true);
        // The look's palette would take the label's colour over: the face keeps its own.
        l->setStyleSheet(QStringLiteral("color: rgba(%1, %2, %3, %4)")
                             .arg(colour.red())
                             .arg(colour.green())
                             .arg(colour.blue())
                             .arg(colour.alphaF()));
        // Without this a press on the text would land on the label instead of the button that
        // fills the face.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(l);
        return l;
    };
    QColor soft(Qt::white);
    soft.setAlphaF(0.85f);
    label(l10n.pick(title), pixelFont(font(), 16, QFont::Bold), Qt::white, "next-prayer-setup-title");
    QLabel* body = label(l10n.pick(setupBody), pixelFont(font(), 13, QFont::Normal), soft, "next-prayer-setup-body");
    // The body's lines stand one and a half apart; the text is our own, written as rich text only
    // for its line height.
    body->setTextFormat(Qt::RichText);
    // Escaped because the label now reads its text as markup, and a character such as & or < in a
    // translation would be taken for part of it.
    body->setText(QStringLiteral("<div style=\"line-height:150%\">%1</div>").arg(l10n.pick(setupBody).toHtmlEscaped()));
    label(l10n.pick(chooseCity), pixelFont(font(), 14, QFont::Bold), QColor(0xFFFFD57A), "next-prayer-setup-action");
    row->addLayout(column, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize NextPrayerSetupFace::sizeHint() const {
    return layout() ? layout()->sizeHint() : QAbstractButton::sizeHint();
}

void NextPrayerSetupFace::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, height());
    ground.setColorAt(0, QColor(0xFF1B2A55));
    ground.setColorAt(1, QColor(0xFF3A3F72));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 20, 20);
    p.fillPath(shape, ground);
    if (hasFocus()) {
        p.setPen(QPen(QColor(255, 255, 255, 180), 2));
        p.drawPath(shape);
    }
    // The face paints before its children, and the label has no content of its own, so the icon
    // drawn here stays visible.
    if (const QWidget* pin = findChild<QWidget*>(QStringLiteral("next-prayer-setup-pin")))
        paintIcon(p, QRectF(pin->geometry()), QStringLiteral("location_on_outlined"), Qt::white);
}

// ----- the countdown face -----------------------------------------------------------------

NextPrayerFace::NextPrayerFace(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("next-prayer-card"));
    setAccessibleRole(this, QAccessible::Button);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // The description says what a press does and stays the same; the name is set by showAt(),
    // since it changes with the prayer.
    setAccessibleDescription(l10n.pick(opensPrayerTimes));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    icon_ = new PrayerIconView(this);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    line_ = new SkyText(pixelFont(font(), 12, QFont::Normal), 0.92, Qt::AlignLeading, this);
    line_->setObjectName(QStringLiteral("next-prayer-line"));
    titles->addWidget(line_);
    // In Arabic the prayer's name has a font family of its own at normal weight; in English it
    // keeps the widget's font, in bold.
    QFont nameFont = l10n.isArabicLocale() ? QFont(QString(fontfamily::sorvaniRuqaa)) : font();
    nameFont = pixelFont(nameFont, 26, l10n.isArabicLocale() ? QFont::Normal : QFont::Bold);
    if (l10n.isArabicLocale()) nameFont.setFamilies({QString(fontfamily::sorvaniRuqaa)});
    name_ = new SkyText(nameFont, 1.0, Qt::AlignLeading, this);
    name_->setObjectName(QStringLiteral("next-prayer-name"));
    titles->addWidget(name_);
    // The titles take all the spare width, while the countdown beside them is held to its own
    // maximum.
    row->addLayout(titles, 1);
    count_ = new SkyText(pixelFont(font(), 24, QFont::ExtraBold), 1.0, Qt::AlignTrailing, this);
    count_->setObjectName(QStringLiteral("next-prayer-count"));
    // A countdown reads from left to right in Arabic too; otherwise its parts could change places.
    count_->setLeftToRight(true);
    count_->setMaximumWidth(countdownBoxWidth(this));
    row->addWidget(count_, 0, Qt::AlignVCenter);
    column->addLayout(row);
    column->addSpacing(6);
    bar_ = new ProgressLine(this);
    bar_->setObjectName(QStringLiteral("next-prayer-progress"));
    QColor track(Qt::white);
    track.setAlphaF(0.25f);
    bar_->setColours(QColor(Qt::white), track);
    bar_->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(bar_);
    column->addSpacing(6);
    auto* ends = new QHBoxLayout;
    ends->setSpacing(12);
    previous_ = new SkyText(pixelFont(font(), 12, QFont::Normal), 0.92, Qt::AlignLeading, this);
    previous_->setObjectName(QStringLiteral("next-prayer-previous"));
    next_ = new SkyText(pixelFont(font(), 12, QFont::Normal), 0.92, Qt::AlignTrailing, this);
    next_->setObjectName(QStringLiteral("next-prayer-following"));
    ends->addWidget(previous_, 1);
    ends->addWidget(next_, 1);
    column->addLayout(ends);

    // Runs from 0 to 1 over and over once started. It is not started here but in syncTwinkle(),
    // when there are stars and the face is visible.
    twinkle_ = new QVariantAnimation(this);
    twinkle_->setStartValue(0.0);
    twinkle_->setEndValue(1.0);
    twinkle_->setDuration(NextPrayerSkyPainter::kTwinkleMs);
    twinkle_->setLoopCount(-1);
    connect(twinkle_, &QVariantAnimation::valueChanged, this, [this] {
        // The stars move slowly: 30 frames a second are plenty.
        const qint64 at = twinkle_->currentTime();
        // The absolute difference matters where the loop begins again: after a frame at 5000 the
        // time may be 4, and a plain difference would stay negative, holding the stars still until
        // the time had passed 5000 once more.
        if (std::abs(at - lastSkyFrameMs_) < 33) return;
        lastSkyFrameMs_ = at;
        update();
    });
}

// Takes the moment from the caller and reads no clock itself, so all the texts of one call agree
// with each other.
void NextPrayerFace::showAt(const PrayerPlace& place, const PrayerSettings& settings, const QDateTime& now) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const PrayerWindow window = prayerWindow(place, now, settings);
    // Times are given in the zone of the chosen place, which may differ from the computer's.
    const QTimeZone zone = place.location();
    // The icon, the stars and the sky are touched only when the prayer changes, not every second.
    // kindSet_ covers the first call, when the next prayer may happen to equal the initial value
    // of kind_ and the stars would otherwise not start.
    if (!kindSet_ || window.next != kind_) {
        kind_ = window.next;
        kindSet_ = true;
        static_cast<PrayerIconView*>(icon_)->setKind(kind_);
        syncTwinkle();
        update();
    }
    const QString nextName = prayerName(l10n, window.next);
    const QString nextTime = unbroken(placeTime(l10n, window.nextAt, zone));
    line_->setText(l10n.pick(title) + QStringLiteral(" · ") + l10n.pick(adhan) + nextTime);
    name_->setText(nextName);
    count_->setText(formatCountdown(now.msecsTo(window.nextAt), l10n.numbers()));
    // The spoken name gives the prayer and its time instead of the seconds left, so it stays the
    // same from one tick to the next.
    count_->setAccessibleName(nextName + QLatin1Char(' ') + l10n.pick(adhan) + nextTime);
    bar_->setValue(elapsedFraction(window, now));
    previous_->setText(prayerName(l10n, window.previous) + QLatin1Char(' ') +
                       unbroken(placeTime(l10n, window.previousAt, zone)));
    next_->setText(nextName + QLatin1Char(' ') + nextTime);
    setAccessibleName(nextName + QLatin1Char(' ') + l10n.pick(adhan) + nextTime);
}

QString NextPrayerFace::countdownText() const {
    return count_->text();
}

bool NextPrayerFace::twinkling() const {
    return twinkle_->state() == QAbstractAnimation::Running;
}

void NextPrayerFace::syncTwinkle() {
    // Stars move only when a prayer has been set, its sky has stars, motion is not reduced and the
    // face is visible. It is checked again when the prayer changes and when the face is shown or
    // hidden.
    const bool run = kindSet_ && skyHasStars(kind_) && !reduceMotion(this) && isVisible();
    if (run && twinkle_->state() != QAbstractAnimation::Running)
        twinkle_->start();
    else if (!run && twinkle_->state() == QAbstractAnimation::Running)
        twinkle_->stop();
}

void NextPrayerFace::showEvent(QShowEvent* event) {
    QAbstractButton::showEvent(event);
    syncTwinkle();
}

void NextPrayerFace::hideEvent(QHideEvent* event) {
    QAbstractButton::hideEvent(event);
    syncTwinkle();
}

void NextPrayerFace::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    // The sky is painted according to the reading direction, so a change of direction needs a new
    // picture even when no text changes.
    if (event->type() == QEvent::LayoutDirectionChange) update();
}

void NextPrayerFace::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 18, 18);
    p.setClipPath(shape);
    const NextPrayerSkyPainter sky{.kind = kind_,
                                   .twinkle = twinkle_->currentValue().toDouble(),
                                   .reduceMotion = reduceMotion(this),
                                   .rtl = isRtl(this)};
    sky.paint(p, size());
    if (hasFocus()) {
        // The clip that rounds the sky's corners runs along the middle of the ring's line and
        // would cut off its outer half there.
        p.setClipping(false);
        p.setPen(QPen(QColor(255, 255, 255, 200), 2));
        p.drawPath(shape);
    }
}

// ----- the card ---------------------------------------------------------------------------

NextPrayerCard::NextPrayerCard(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), clock_(*container.read(prayerClockProvider)) {
    setObjectName(QStringLiteral("next-prayer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Every change of the settings goes through build() and not just refresh(), because the place
    // may have been set or cleared. The call below it makes the first face.
    settings_ = container_.listen(prayerSettingsProvider, this, [this] { build(); });
    build();
}

NextPrayerCard::~NextPrayerCard() = default;

bool NextPrayerCard::tickerRunning() const {
    return ticker_ && ticker_->isActive();
}

void NextPrayerCard::build() {
    const PrayerSettings& settings = container_.read(prayerSettingsProvider).state();
    place_ = settings.place;
    const bool wantCountdown = place_.has_value();
    const bool isCountdown = qobject_cast<NextPrayerFace*>(face_) != nullptr;
    // A face is replaced only when the other sort is needed: moving from one city to another keeps
    // the countdown face and just fills it again. On the first call face_ is null, which the cast
    // alone would not tell apart from a setup face.
    if (!face_ || isCountdown != wantCountdown) {
        // Deleting a widget also takes it out of its layout, so the new face gets the whole card.
        // On the first call there is nothing to delete.
        delete face_;
        if (wantCountdown) {
            auto* face = new NextPrayerFace(this);
            connect(face, &QAbstractButton::clicked, this,
                    [this] { (void)container_.read(appRouterProvider)->push(QStringLiteral("/prayer")); });
            face_ = face;
        } else {
            auto* face = new NextPrayerSetupFace(this);
            connect(face, &QAbstractButton::clicked, this, [this] { chooseCity(); });
            face_ = face;
        }
        layout()->addWidget(face_);
    }
    // Filled at once, so that a new face or a new city does not wait a second for the first tick.
    refresh();
    syncTicker();
}

void NextPrayerCard::refresh() {
    auto* face = qobject_cast<NextPrayerFace*>(face_);
    // The setup face has nothing that depends on time, so for it this does nothing.
    if (!face || !place_) return;
    // The settings are read again at each tick, so no copy kept here can grow old.
    face->showAt(*place_, container_.read(prayerSettingsProvider).state(), clock_.now());
}

void NextPrayerCard::syncTicker() {
    // Behind another page or in the tray the card is not shown, and the program should not wake
    // every second for it; the countdown is read from the clock at each tick, so nothing drifts.
    const bool run = place_.has_value() && isVisible();
    if (!run) {
        ticker_.reset();
        return;
    }
    // A ticker already running is left alone; a change of settings does not put off its next tick.
    if (tickerRunning()) return;
    // The timer comes from the same clock as the time, so a different clock given by the provider
    // drives the ticks and the countdown together.
    ticker_ = clock_.createTimer();
    ticker_->start(1000, true, [this] { refresh(); });
}

void NextPrayerCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The texts stand still while the card is hidden, so they are brought up to date before the
    // next tick.
    refresh();
    syncTicker();
}

void NextPrayerCard::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    syncTicker();
}

void NextPrayerCard::chooseCity() {
    // One picker at a time. The flag is cleared after a choice, after leaving without one and
    // after a failure; if one of these were missed, the card would ignore every later press.
    if (choosing_) return;
    choosing_ = true;
    // The callbacks reach the settings through this pointer and the card through a guarded one, so
    // storing the choice uses no member of the card. The container has to outlive the picker.
    ProviderContainer* c = &container_;
    const QPointer<NextPrayerCard> self(this);
    (void)(pickPrayerCity(this, container_) |
           thenOn(this,
                  [self, c](const std::optional<PrayerPlace>& place) {
                      if (self) self->choosing_ = false;
                      // A picker left without a choice changes nothing.
                      if (!place) return;
                      // Copied so that the function given to update() has a place of its own and
                      // does not lean on the reference passed in here.
                      const PrayerPlace chosen = *place;
                      (void)c->read(prayerSettingsProvider).update([chosen](const PrayerSettings& s) {
                          // Built from the settings as they are at the update, so other settings
                          // changed while the picker was open are kept.
                          return s.copyWith({.place = chosen});
                      });
                  }) |
           onFailedOn(this, [self](const std::exception& error) {
               if (self) self->choosing_ = false;
               qWarning().noquote() << "next prayer: the city picker failed (" << error.what() << ")";
           }));
}

}  // namespace norvex
