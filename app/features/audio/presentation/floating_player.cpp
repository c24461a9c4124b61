/*
 * Shows a floating recitation player that can be dragged about its host. The host creates one of
 * two faces, a pill of icon buttons or a round button with a progress ring; both listen to the
 * recitation provider and send their commands to it. The host watches the mouse through an event
 * filter on the face and its children and decides when a press becomes a drag. A place is kept as
 * a fraction of the host's size: a drag works on a temporary fraction, its end sends the result to
 * the settings, and a listener there places the player again.
 */
#include "features/audio/presentation/floating_player.h"

#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/async/when_finished.h"
#include "core/settings/settings_controller.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/anchored_menu.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_texts.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/audio/presentation/floating_geometry.h"
#include "features/audio/presentation/option_parts.h"
#include "features/audio/presentation/player_bar.h"
#include "features/audio/presentation/player_sheet.h"
#include "features/audio/presentation/player_texts.h"
#include "features/audio/services/recitation_controller.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "l10n/app_localizations.h"

#include <QContextMenuEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {
constexpr char kWhere[] = "Player";
}

// ----- the ring ------------------------------------------------------------------------------

void RingPainter::paint(QPainter& p, double side) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(0, 0, side, side));
    // The inset is larger than half the pen, so the whole stroke stays within the disc: its outer
    // edge lies 4.75 - 1.75 = 3 inside the rim.
    const QRectF ring = QRectF(0, 0, side, side).adjusted(4.75, 4.75, -4.75, -4.75);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(track, 3.5));
    p.drawEllipse(ring);
    if (progress > 0) {
        // From the top, clockwise: Qt's angles run counter-clockwise from three o'clock.
        p.setPen(QPen(arc, 3.5, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree. The start is 90 * 16 = 1440, and a
        // progress of 0.25 gives a span of -1440, a clockwise quarter.
        p.drawArc(ring, 90 * 16, -int(std::round(std::clamp(progress, 0.0, 1.0) * 360 * 16)));
    }
    p.restore();
}

// Compares the values that `paint()` draws with, so that a state change which leaves the ring
// alone costs no ring update.
bool RingPainter::shouldRepaint(const RingPainter& old) const {
    return progress != old.progress || fill != old.fill || track != old.track || arc != old.arc;
}

// An unknown verse, an unknown count and a count of 0 all give an empty ring. Verse 3 of 12 gives
// 0.25, and a verse beyond the count is held at a full ring.
double playerButtonProgress(std::optional<qint64> ayah, std::optional<qint64> count) {
    if (!ayah || !count || *count == 0) return 0;
    return std::clamp(double(*ayah) / double(*count), 0.0, 1.0);
}

// ----- the pill ------------------------------------------------------------------------------

PlayerPill::PlayerPill(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), surface_(new SurfaceFade(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    // The look is read once, and the sizes below depend on it. The pill does not adapt to a later
    // change; `FloatingPlayer::place()` notices that and has a new player built.
    elderly_ = playerColours(this).elderly;
    const int box = elderly_ ? 104 : 44;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    play_ = new PlayerIconButton(QStringLiteral("play_arrow"), l10n.pick(player_texts::resume), elderly_ ? 28 : 26, box,
                                 this);
    play_->setObjectName(QStringLiteral("pill-play"));
    // Takes the play button's place while loading and is given the same box, so the swap does not
    // shift the other buttons.
    spinner_ = new PlayerSpinner(20, l10n.pick(player_texts::loading), box, this);
    spinner_->hide();
    options_ = new PlayerIconButton(QStringLiteral("tune"), l10n.pick(audio_texts::listeningSettings),
                                    elderly_ ? 28 : 22, box, this);
    options_->setObjectName(QStringLiteral("pill-options"));
    stop_ = new PlayerIconButton(QStringLiteral("close"), l10n.pick(player_texts::stopListening), elderly_ ? 28 : 18,
                                 box, this);
    stop_->setObjectName(QStringLiteral("pill-stop"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(0);
    for (QWidget* w : std::initializer_list<QWidget*>{play_, spinner_, options_, stop_}) {
        row->addStretch(1);
        row->addWidget(w, 0, Qt::AlignCenter);
    }
    row->addStretch(1);
    // The click handlers do not touch the buttons' look. They send the command and log its
    // failure; the look follows from `refresh()` when the recitation state changes.
    connect(play_, &QAbstractButton::clicked, this,
            [this] { logFailure(container_.read(recitationProvider).toggle(), this, "play or pause", kWhere); });
    connect(options_, &QAbstractButton::clicked, this,
            [this] { logFailure(togglePlayerSheet(this, container_), this, "listening options", kWhere); });
    connect(stop_, &QAbstractButton::clicked, this,
            [this] { logFailure(container_.read(recitationProvider).stop(), this, "stop", kWhere); });
    subscription_ = container_.listen(recitationProvider, this, [this] { refresh(); });
    relabel();
    refresh();
}

// Sets the texts that do not depend on playback. The play button's label changes with the state
// and is left to `refresh()`.
void PlayerPill::relabel() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    options_->setLabel(l10n.pick(audio_texts::listeningSettings));
    stop_->setLabel(l10n.pick(player_texts::stopListening));
    spinner_->setAccessibleName(l10n.pick(player_texts::loading));
    if (elderly_) {
        options_->setCaption(l10n.pick(audio_texts::listeningSettings));
        stop_->setCaption(l10n.pick(player_texts::stopListening));
    }
}

void PlayerPill::refresh() {
    const RecitationState& s = *container_.read(recitationProvider).state();
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // Exactly one of the play button and the spinner is visible at a time.
    play_->setVisible(!s.loading);
    spinner_->setVisible(s.loading);
    play_->setIcon(s.playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"));
    // The label names what a click will do, so it reads as pause while playing and as resume
    // otherwise.
    const QString label = l10n.pick(s.playing ? player_texts::pause : player_texts::resume);
    play_->setLabel(label);
    if (elderly_) play_->setCaption(label);
}

void PlayerPill::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The check on `play_` skips a locale change that comes before the buttons exist. `refresh()`
    // has to follow `relabel()`, or the play button would keep its old language.
    if (event->type() == QEvent::LocaleChange && play_) {
        relabel();
        refresh();
    }
}

void PlayerPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(surface_->colourFor(playerColours(this).fill));
    const QRectF box(rect());
    // A radius of half the height makes both ends full semicircles at whatever height the host
    // sets.
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

// ----- the button ----------------------------------------------------------------------------

PlayerButton::PlayerButton(ProviderContainer& container, QWidget* parent) : QWidget(parent), container_(container) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleRole(this, QAccessible::Button);
    // The button can be reached with the Tab key, but a mouse click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    spinner_ = new PlayerSpinner(20, AppLocalizations::of(*this).pick(player_texts::loading), 20, this);
    spinner_->hide();
    subscription_ = container_.listen(recitationProvider, this, [this] { refresh(); });
    refresh();
}

QString PlayerButton::label() const {
    const bool playing = container_.read(recitationProvider).state()->playing;
    return AppLocalizations::of(*this).pick(playing ? player_texts::pause : player_texts::resume);
}

// Fetches the verse count of a surah once and caches it. Until it arrives, `refresh()` finds no
// count and draws an empty ring.
void PlayerButton::readCount(qint64 surah) {
    if (counts_.contains(surah)) return;
    const qint64 ticket = ++countReads_;
    whenFinished(container_.read(surahAyahCountProvider(surah)), this, [this, surah, ticket](QFuture<qint64> done) {
        try {
            counts_.insert(surah, detail::outcomeOf(done));
        } catch (...) {
            // Without the count the ring stays empty.
            logFailure(QtFuture::makeExceptionalFuture(std::current_exception()), this, "reading the verse count",
                       kWhere);
            // A failed count is not cached, so the next `refresh()` for the same surah asks again.
            return;
        }
        // Each finished count is cached, but only the newest read refreshes the button. The
        // `readCount()` inside that refresh finds this surah cached and returns at once, so the
        // two methods do not keep calling each other.
        if (ticket == countReads_) refresh();
    });
}

void PlayerButton::refresh() {
    const RecitationState& s = *container_.read(recitationProvider).state();
    readCount(s.surah);
    const PlayerColours c = playerColours(this);
    const std::optional<qint64> count =
        counts_.contains(s.surah) ? std::optional<qint64>(counts_.value(s.surah)) : std::nullopt;
    // The new ring is built completely and compared with the one on show. `ring_` is replaced only
    // if they differ, because `paintEvent()` draws from it and not from the state.
    const RingPainter next{.progress = playerButtonProgress(s.ayah, count),
                           .fill = c.fill,
                           .track = withOpacity(c.foreground, 0.3),
                           .arc = c.foreground};
    if (next.shouldRepaint(ring_)) {
        ring_ = next;
        ++ringRepaints_;
        update();
    }
    spinner_->setVisible(s.loading);
    const QString name = label();
    // A changed name also means a changed icon, as both follow `playing`. The ring may be the same
    // in that case, so this branch asks for its own repaint.
    if (accessibleName() != name) {
        setAccessibleName(name);
        setToolTip(name);
        update();
    }
}

void PlayerButton::paintEvent(QPaintEvent*) {
    // A change of look reaches the ring through its colours.
    const PlayerColours c = playerColours(this);
    // `refresh()` changes members and child visibility and may call `update()`, so it is posted
    // rather than run while painting. This pass still draws the ring in the old colours; after the
    // refresh they match and no further one is posted.
    if (c.fill != ring_.fill || c.foreground != ring_.arc) QTimer::singleShot(0, this, [this] { refresh(); });
    // The ordinary disc fills its 56 by 56 button. In the elderly look, a disc of 72 in a button
    // of 96 by 100 leaves 12 on either side and 28 below for the label.
    const double disc = c.elderly ? 72 : 56;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate((width() - disc) / 2, 0);
    ring_.paint(p, disc);
    p.resetTransform();
    const RecitationState& s = *container_.read(recitationProvider).state();
    const QPointF middle(width() / 2.0, disc / 2);
    // The spinner is a child widget outside any layout, so it is centred on the disc by hand: for
    // a disc of 56 the middle is 28 and its corner lands at 18, 18.
    spinner_->setGeometry(QRect(int(middle.x()) - 10, int(middle.y()) - 10, 20, 20));
    if (!s.loading) {
        const double icon = c.elderly ? 34 : 28;
        paintIcon(p, QRectF(middle - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)),
                  s.playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"), c.foreground);
    }
    if (c.elderly) {
        // The label under the disc on a rounded tag.
        QFont f = font();
        f.setPixelSize(12);
        const QRectF tag(2, disc + 2, width() - 4, height() - disc - 2);
        p.setPen(Qt::NoPen);
        p.setBrush(c.fill);
        p.drawRoundedRect(tag, 6, 6);
        drawKitText(p, tag.adjusted(4, 0, -4, 0), label(), f, c.foreground, isRtl(this),
                    Qt::AlignHCenter | Qt::AlignVCenter, true, true);
    }
}

void PlayerButton::tap() {
    logFailure(container_.read(recitationProvider).toggle(), this, "play or pause", kWhere);
}

// Forgets the press, so that neither a tap nor a long press can follow from it. It may be called
// with no press under way, since a `longPress_` of 0 means that no timer runs.
void PlayerButton::cancelPress() {
    pressed_ = false;
    if (longPress_) killTimer(longPress_);
    longPress_ = 0;
}

void PlayerButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    pressed_ = true;
    // From here the press has two ends: a release before the timer fires is a tap, and the timer
    // firing opens the menu.
    longPress_ = startTimer(kLongPressMs);
}

void PlayerButton::mouseReleaseEvent(QMouseEvent* e) {
    // Worked out before `cancelPress()`, which clears `pressed_`. A release outside the button, or
    // after the press was cancelled, is no tap.
    const bool tapped = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    cancelPress();
    if (tapped) tap();
}

void PlayerButton::timerEvent(QTimerEvent* e) {
    if (e->timerId() != longPress_) return;
    // A timer from `startTimer()` repeats until it is killed, so it is stopped before the menu
    // opens. With `pressed_` cleared as well, letting go of the mouse afterwards does not toggle
    // playback.
    cancelPress();
    (void)openMenu();
}

void PlayerButton::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        tap();
        return;
    }
    if (e->key() == Qt::Key_Menu) {
        (void)openMenu();
        return;
    }
    QWidget::keyPressEvent(e);
}

void PlayerButton::contextMenuEvent(QContextMenuEvent* e) {
    e->accept();
    // A left press that is still held must not end in a tap or in a second menu from its timer.
    cancelPress();
    (void)openMenu();
}

void PlayerButton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange && spinner_) {
        spinner_->setAccessibleName(AppLocalizations::of(*this).pick(player_texts::loading));
        refresh();
    }
}

QFuture<void> PlayerButton::openMenu() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // The items set no value of their own and the answer is cast to `ButtonMenu`, so this order
    // and the order of that enum belong together.
    const QList<MenuItemSpec> items{
        {.label = l10n.pick(audio_texts::listeningSettings), .icon = QStringLiteral("tune")},
        {.label = l10n.pick(player_texts::fullPlayer), .icon = QStringLiteral("open_in_full")},
        {.label = l10n.pick(player_texts::stopListening), .icon = QStringLiteral("stop")},
        {.label = l10n.pick(kit_texts::close), .icon = QStringLiteral("close")},
    };
    // The button can be destroyed while its menu is open, for instance when a new style makes the
    // host rebuild. The guarded pointer then becomes null, where a captured `this` would dangle.
    const QPointer<PlayerButton> self(this);
    return showAnchoredMenu(this, items, nullptr, QStringLiteral("player-button-menu")) |
           thenOn(this, [self](const QVariant& chosen) {
               // Closed without a choice, or the button went meanwhile: nothing.
               if (!self || !chosen.isValid()) return;
               switch (ButtonMenu(chosen.toInt())) {
                   case ButtonMenu::settings:
                       logFailure(togglePlayerSheet(self, self->container_), self, "listening options", kWhere);
                       break;
                   case ButtonMenu::full:
                       logFailure(showFullPlayer(self, self->container_), self, "full player", kWhere);
                       break;
                   case ButtonMenu::stop:
                       logFailure(self->container_.read(recitationProvider).stop(), self, "stop", kWhere);
                       break;
                   case ButtonMenu::close:
                       break;
               }
           });
}

// ----- the floating host ---------------------------------------------------------------------

FloatingPlayer::FloatingPlayer(ProviderContainer& container, PlayerStyle style, QWidget* parent)
    : QWidget(parent), container_(container), style_(style == PlayerStyle::button ? style : PlayerStyle::pill) {
    setAttribute(Qt::WA_TranslucentBackground);
    stored_ = container_.read(settingsProvider).state().playerPosition;
    // Listens to the stored position alone, so that other settings do not move the player.
    subscription_ = container_.listenSelected(
        settingsProvider, [](const SettingsController& s) { return s.state().playerPosition; }, this,
        std::function<void(const std::optional<QPointF>&)>([this](const std::optional<QPointF>& position) {
            stored_ = position;
            ++builds_;
            place();
        }));
    build();
}

void FloatingPlayer::setStyle(PlayerStyle style) {
    // Every style other than the button counts as the pill, so a change between two such styles
    // rebuilds nothing.
    const PlayerStyle next = style == PlayerStyle::button ? style : PlayerStyle::pill;
    if (next == style_ && player_) return;
    style_ = next;
    build();
}

void FloatingPlayer::setMargins(QMarginsF margins) {
    margins_ = margins;
    place();
}

void FloatingPlayer::build() {
    // Deleting the player takes along its opacity effect and the animation, which is a child of
    // that effect, so all three are made anew below. The stored place and a running drag belong to
    // the host and survive.
    delete player_;
    elderly_ = playerColours(this).elderly;
    player_ = style_ == PlayerStyle::button ? static_cast<QWidget*>(new PlayerButton(container_, this))
                                            : new PlayerPill(container_, this);
    player_->setObjectName(QStringLiteral("floating-player"));
    opacity_ = new QGraphicsOpacityEffect(player_);
    // A new player starts at its proper opacity at once, without a fade.
    opacity_->setOpacity(targetOpacity());
    player_->setGraphicsEffect(opacity_);
    fade_ = new QPropertyAnimation(opacity_, "opacity", opacity_);
    fade_->setDuration(kOpacityMs);
    player_->installEventFilter(this);
    // Mouse events go to the innermost widget under the pointer, so the filter has to sit on the
    // descendants too. Children added to a watched widget later get it in `eventFilter()`.
    for (QWidget* w : player_->findChildren<QWidget*>()) w->installEventFilter(this);
    // A child created under a parent that is already visible stays hidden until it is shown, which
    // is the case after `setStyle()`.
    player_->show();
    place();
}

QSizeF FloatingPlayer::playerSize() const {
    return floatingPlayerSize(style_, elderly_);
}

QPointF FloatingPlayer::saved() const {
    return stored_.value_or(kDefaultPlayerFraction);
}

QPointF FloatingPlayer::centre() const {
    // A running drag goes before the stored place. The result is the centre after clamping, so it
    // tells where the player really stands even if the stored fraction lies too near an edge.
    return keptFraction(drag_.value_or(saved()), size(), margins_, playerSize());
}

QRect FloatingPlayer::playerRect() const {
    const QPointF topLeft = clampedTopLeft(drag_.value_or(saved()), size(), margins_, playerSize());
    return QRectF(topLeft, playerSize()).toRect();
}

void FloatingPlayer::place() {
    if (!player_) return;
    // The look may have turned elderly since the player was made.
    if (playerColours(this).elderly != elderly_) {
        // The rebuild is posted because `place()` can be reached from the player's own mouse
        // events, through `eventFilter()` and `dragEnd()`. Building at once would delete the
        // widget whose event is still being handled.
        QTimer::singleShot(0, this, [this] { build(); });
        return;
    }
    const QRect r = playerRect();
    player_->setGeometry(r);
    Q_EMIT placed(r);
}

void FloatingPlayer::resizeEvent(QResizeEvent*) {
    place();
}

double FloatingPlayer::targetOpacity() const {
    return pressed_ || drag_ ? 1.0 : kRestingOpacity;
}

void FloatingPlayer::fadeTo(double opacity) {
    if (!opacity_) return;
    // A running fade is stopped first, or it would overwrite the value set directly under reduced
    // motion.
    fade_->stop();
    if (reduceMotion(this)) {
        opacity_->setOpacity(opacity);
        return;
    }
    // Starting from the present opacity lets a fade that is interrupted halfway turn back without
    // a jump.
    fade_->setStartValue(opacity_->opacity());
    fade_->setEndValue(opacity);
    fade_->start();
}

void FloatingPlayer::setPressed(bool pressed) {
    if (pressed == pressed_) return;
    pressed_ = pressed;
    fadeTo(targetOpacity());
}

void FloatingPlayer::dragStart(QPointF global) {
    // Begins at the clamped centre, not at the raw stored fraction, so the player moves off from
    // where it is seen.
    drag_ = centre();
    dragOrigin_ = global;
    // The round button times its own presses; without this, a drag could still end in a tap or
    // open the long-press menu.
    if (auto* button = qobject_cast<PlayerButton*>(player_)) button->cancelPress();
    fadeTo(targetOpacity());
}

void FloatingPlayer::dragUpdate(QPointF global) {
    const QPointF delta = global - dragOrigin_;
    dragOrigin_ = global;
    const double w = width() > 0 ? width() : 1;
    const double h = height() > 0 ? height() : 1;
    // Adds the pointer's step as a fraction of the host: 20 pixels in a width of 400 are 0.05. The
    // sum is clamped at each step, so pushing beyond an edge does not build up, and the player
    // follows as soon as the pointer turns back.
    drag_ = keptFraction(centre() + QPointF(delta.x() / w, delta.y() / h), size(), margins_, playerSize());
    place();
}

void FloatingPlayer::dragEnd() {
    // Read before the reset, because `centre()` would otherwise fall back to the place stored
    // before the drag.
    const QPointF p = centre();
    drag_.reset();
    // Stored once per drag; the store clamps each value to 0..1.
    logFailure(container_.read(settingsProvider).setPlayerPosition(p), this, "storing the player's place", kWhere);
    fadeTo(targetOpacity());
    place();
}

bool FloatingPlayer::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Handles the player and its descendants alone; events of other objects take the default path.
    if (!widget || !player_ || (widget != player_ && !player_->isAncestorOf(widget)))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                // Global coordinates are needed, as the player moves under the pointer and local
                // ones would shift with it.
                pressAt_ = e->globalPosition();
                setPressed(true);
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (!(e->buttons() & Qt::LeftButton)) break;
            // The drag starts from the press point and not from the present one. The first update
            // therefore covers the slop distance as well, and the player does not lag behind the
            // pointer.
            if (!drag_ && (e->globalPosition() - pressAt_).manhattanLength() >= kDragSlop) dragStart(pressAt_);
            if (drag_) {
                dragUpdate(e->globalPosition());
                // Moves that belong to a drag are kept from the control under the pointer.
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton) break;
            // After a drag this does not dim the player yet, since `drag_` still holds the target
            // at full opacity. `dragEnd()` clears it and then fades to rest.
            setPressed(false);
            if (drag_) {
                // The press became a drag: no control under it is clicked.
                if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setDown(false);
                dragEnd();
                return true;
            }
            break;
        }
        case QEvent::ChildAdded:
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                child->installEventFilter(this);
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace norvex
