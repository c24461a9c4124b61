#pragma once

// The floating forms of the player over the reader's pages: a small pill (play, options, stop)
// or one round button with the surah's progress as a ring. The user drags either anywhere; the
// place is stored once per drag as a fraction of the area, so it follows the window and never
// leaves the safe area. It is half see-through until touched.

#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"
#include "features/audio/presentation/player_controls.h"

#include <QColor>
#include <QFuture>
#include <QHash>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

namespace norvex {

// The button's ring, for a square of side a: the inscribed disc in `fill`, a 3.5 wide track
// circle 4.75 in, and the progress as an arc on it from the top, clockwise.
struct RingPainter {
    double progress = 0;  // 0..1
    QColor fill;
    QColor track;
    QColor arc;
    void paint(QPainter& p, double side) const;
    bool shouldRepaint(const RingPainter& old) const;
};

// The button's progress: the verse over the surah's verse count, within 0..1; 0 while either is
// unknown or the count is 0.
double playerButtonProgress(std::optional<qint64> ayah, std::optional<qint64> count);

// The entries of the button's menu, in order.
enum class ButtonMenu { settings, full, stop, close };

// The pill: three controls along a stadium of colour `player`.
class PlayerPill : public QWidget {
    Q_OBJECT
public:
    explicit PlayerPill(ProviderContainer& container, QWidget* parent = nullptr);
    PlayerIconButton* playButton() const { return play_; }
    PlayerIconButton* optionsButton() const { return options_; }
    PlayerIconButton* stopButton() const { return stop_; }
    PlayerSpinner* spinner() const { return spinner_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void relabel();
    ProviderContainer& container_;
    PlayerIconButton* play_;
    PlayerSpinner* spinner_;
    PlayerIconButton* options_;
    PlayerIconButton* stop_;
    SurfaceFade* surface_;
    bool elderly_ = false;
    Subscription subscription_;
};

// The single button: a tap plays or pauses, a long press (or the menu key) opens the menu.
class PlayerButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;
    explicit PlayerButton(ProviderContainer& container, QWidget* parent = nullptr);

    double progress() const { return ring_.progress; }
    const RingPainter& ring() const { return ring_; }
    // How often the ring was asked to paint again (a changed progress or colour).
    int ringRepaints() const { return ringRepaints_; }
    PlayerSpinner* spinner() const { return spinner_; }
    // Opens the menu and acts on its choice; completes when done.
    QFuture<void> openMenu();
    void tap();
    // Ends a press without a tap (a drag took it over).
    void cancelPress();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void readCount(qint64 surah);
    QString label() const;

    ProviderContainer& container_;
    PlayerSpinner* spinner_;
    RingPainter ring_;
    int ringRepaints_ = 0;
    QHash<qint64, qint64> counts_;
    qint64 countReads_ = 0;
    bool pressed_ = false;
    int longPress_ = 0;
    Subscription subscription_;

protected:
    void timerEvent(QTimerEvent* e) override;
};

class FloatingPlayer : public QWidget {
    Q_OBJECT
public:
    static constexpr double kRestingOpacity = 0.4;
    static constexpr int kOpacityMs = 150;
    static constexpr int kDragSlop = 6;

    // `style` is `pill` or `button`.
    FloatingPlayer(ProviderContainer& container, PlayerStyle style, QWidget* parent = nullptr);

    PlayerStyle style() const { return style_; }
    void setStyle(PlayerStyle style);
    // The player inside (the pill or the button), under the name "floating-player".
    QWidget* player() const { return player_; }
    // The player's rectangle in this view.
    QRect playerRect() const;
    // How often the placement was worked out again from the stored position.
    int builds() const { return builds_; }
    double targetOpacity() const;
    // The centre as a fraction: of the drag while one runs, else of the stored place.
    QPointF centre() const;
    QMarginsF margins() const { return margins_; }
    void setMargins(QMarginsF margins);

Q_SIGNALS:
    // The player moved (also by a resize or a change of form).
    void placed(QRect rect);

protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void place();
    QSizeF playerSize() const;
    QPointF saved() const;
    void setPressed(bool pressed);
    void fadeTo(double opacity);
    void dragStart(QPointF global);
    void dragUpdate(QPointF global);
    void dragEnd();

    ProviderContainer& container_;
    PlayerStyle style_;
    QWidget* player_ = nullptr;
    std::optional<QPointF> stored_;
    std::optional<QPointF> drag_;
    QPointF dragOrigin_;
    QPointF pressAt_;
    bool pressed_ = false;
    bool elderly_ = false;
    int builds_ = 0;
    QMarginsF margins_;
    QGraphicsOpacityEffect* opacity_ = nullptr;
    QPropertyAnimation* fade_ = nullptr;
    Subscription subscription_;
};

}  // namespace norvex
