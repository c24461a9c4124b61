#pragma once

// One line of white text over the next-prayer card's sky, with the soft shadow that keeps it
// legible on the light skies of noon and afternoon. A text too wide for its box is drawn smaller
// (down to 60 %), then cut.

#include <QFont>
#include <QString>
#include <QWidget>

namespace norvex {

class SkyText : public QWidget {
    Q_OBJECT
public:
    SkyText(const QFont& font, double alpha, Qt::Alignment alignment, QWidget* parent = nullptr);

    // Repaints only when the text changed.
    void setText(const QString& text);
    QString text() const { return text_; }
    const QFont& textFont() const { return font_; }
    // Laid out left to right whatever the language (the countdown).
    void setLeftToRight(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFont shownFont() const;

    QFont font_;
    double alpha_;
    Qt::Alignment alignment_;
    bool leftToRight_ = false;
    QString text_;
};

}  // namespace norvex
