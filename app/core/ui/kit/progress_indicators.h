#pragma once

// Progress as a line and as a ring: the bar in the look's control colour (as every filled control
// of the look), the track in the theme's progress values. Both report a progress-bar
// role whose description is the percentage; a value below 0 means "not known" (the line then
// shows only its track, the ring a quarter arc).

#include <QColor>
#include <QWidget>

#include <optional>

namespace norvex {

class ProgressLine : public QWidget {
    Q_OBJECT
public:
    explicit ProgressLine(QWidget* parent = nullptr);
    void setValue(double fraction);
    double value() const { return value_; }
    // Colours of its own over a ground the look does not paint (a picture, a sky); none: the look's.
    void setColours(std::optional<QColor> fill, std::optional<QColor> track);
    QSize sizeHint() const override { return {200, 4}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double value_ = 0;
    std::optional<QColor> fill_;
    std::optional<QColor> track_;
};

class ProgressRing : public QWidget {
    Q_OBJECT
public:
    explicit ProgressRing(QWidget* parent = nullptr);
    void setValue(double fraction);
    double value() const { return value_; }
    QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double value_ = 0;
};

}  // namespace norvex
