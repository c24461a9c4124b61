#pragma once

// The session screen's top bar: close, the title and subtitle (one header for screen readers),
// help, and under them a thin bar of the share of the range recited.

#include <QWidget>

#include <functional>

class QLabel;

namespace norvex {

class KitIconButton;

namespace tasmee_session {

class TopBar final : public QWidget {
    Q_OBJECT
public:
    TopBar(const QString& title, const QString& subtitle, std::function<void()> onClose, std::function<void()> onHelp,
           QWidget* parent = nullptr);

    void setProgress(double fraction);
    double progress() const { return progress_; }
    QString title() const;
    QString subtitle() const;
    KitIconButton* closeButton() const { return close_; }
    KitIconButton* helpButton() const { return help_; }
    QWidget* progressBar() const { return bar_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    KitIconButton* close_ = nullptr;
    KitIconButton* help_ = nullptr;
    QWidget* bar_ = nullptr;
    double progress_ = 0;
};

}  // namespace tasmee_session
}  // namespace norvex
