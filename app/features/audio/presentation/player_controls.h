#pragma once

// The parts every form of the player is drawn with: its two colours, a round icon control in
// the player's foreground (optionally filled), and the loading ring that stands in for play.

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace norvex {

struct PlayerColours {
    QColor fill;        // `player`: the surface
    QColor foreground;  // `playerFg`: icons and text on it
    bool elderly = false;
    bool operator==(const PlayerColours&) const = default;
};

// The player's colours of the look in force at `widget` (the band colours of the interface look
// when the theme carries no mode tokens).
PlayerColours playerColours(const QWidget* widget);

// The surface colour of a player form: it follows `player`, moving to a new value over 200 ms
// (at once under reduced motion). Asked from the owner's paint.
class SurfaceFade : public QObject {
    Q_OBJECT
public:
    static constexpr int kMs = 200;
    explicit SurfaceFade(QWidget* owner);
    // The colour to draw now for the target `fill`.
    QColor colourFor(const QColor& fill);
    QColor shown() const { return shown_; }

private:
    QWidget* owner_;
    QColor target_;
    QColor shown_;
    QVariantAnimation* animation_ = nullptr;
};

// An icon in the player's foreground on a round touch area; `filled` puts it on a disc of the
// foreground in the fill's colour. The label is the tooltip and the accessible name.
class PlayerIconButton : public QAbstractButton {
    Q_OBJECT
public:
    PlayerIconButton(const QString& icon, const QString& label, double iconSize, int box, QWidget* parent = nullptr);
    void setIcon(const QString& icon);
    const QString& iconName() const { return icon_; }
    void setLabel(const QString& label);
    void setFilled(bool filled);
    // A caption written under the icon (the elderly forms).
    void setCaption(const QString& caption);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    QString icon_;
    QString caption_;
    double iconSize_;
    int box_;
    bool filled_ = false;
};

// The circular loading indicator in the player's foreground; takes no input.
class PlayerSpinner : public QWidget {
    Q_OBJECT
public:
    PlayerSpinner(int diameter, const QString& label, int box, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {box_, box_}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void timerEvent(QTimerEvent*) override;

private:
    int diameter_;
    int box_;
    int angle_ = 0;
    int timer_ = 0;
};

}  // namespace norvex
