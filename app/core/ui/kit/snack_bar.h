#pragma once

// The snack bar of the kit: a short message floating at the bottom of the window, with an
// optional action, in the theme's snack-bar values. It lives in the window's overlay layer, so
// its action outlives the sheet or dialog that showed it; a new snack bar replaces the one
// shown. It leaves after `duration` (4 s) or when its action runs.

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace norvex {

class KitButton;

struct SnackBarSpec {
    QString message{};
    QString actionLabel{};  // no action when empty
    std::function<void()> onAction{};
    int durationMs = 4000;
    QString key{};  // object name of the bar ("snack-bar" when empty), for tests and automation
};

class SnackBar : public QWidget {
    Q_OBJECT
public:
    SnackBar(QWidget* host, const SnackBarSpec& spec);

    const QString& message() const { return spec_.message; }
    KitButton* actionButton() const { return action_; }
    void dismiss();
    QSize sizeHint() const override;

Q_SIGNALS:
    void dismissed();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    SnackBarSpec spec_;
    KitButton* action_ = nullptr;
    QTimer timer_;
};

// Shows `spec` over the window of `context` (in place of any snack bar shown there).
SnackBar* showSnackBar(QWidget* context, const SnackBarSpec& spec);

}  // namespace norvex
