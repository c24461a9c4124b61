#pragma once

// Pieces the reader's plan prompts share: the theme colours they paint with, the rounded card
// they sit on, and a plain text (never rich: a plan title from another device may hold "<").

#include <QColor>
#include <QWidget>

class QPainter;

namespace norvex {

struct PromptColours {
    QColor paper;
    QColor ink;
    QColor muted;
    QColor border;
    QColor accent;
    QColor accentFg;
};
PromptColours promptColours(const QWidget* widget);

// A card of radius 16 with a thin border; `raised` adds a soft shadow under it.
void paintPromptCard(QPainter& p, const QRectF& box, const PromptColours& colours, const QColor& border, bool raised);

// Wrapped plain text in `pixelSize` and `weight`, `lineHeight` times its line spacing, cut with
// an ellipsis after `maxLines` (0: no limit); right to left with the widget.
class PromptText : public QWidget {
public:
    PromptText(int pixelSize, QFont::Weight weight, QWidget* parent = nullptr);
    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setPixelSize(int pixelSize);
    void setMaxLines(int lines) { maxLines_ = lines; }
    void setLineHeight(double factor) { lineHeight_ = factor; }
    void setMuted(bool muted) { muted_ = muted; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFont textFont() const;
    QStringList linesFor(int width) const;
    QString text_;
    int pixelSize_;
    QFont::Weight weight_;
    int maxLines_ = 0;
    double lineHeight_ = 1.0;
    bool muted_ = false;
};

}  // namespace norvex

namespace norvex {

// An icon of the kit's set, `size` square, in the accent colour.
class PromptIcon : public QWidget {
public:
    PromptIcon(const QString& name, int size, QWidget* parent = nullptr);
    void setName(const QString& name);
    QSize sizeHint() const override { return {size_, size_}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString name_;
    int size_;
};

// The snack bar of a confirmed portion: the congratulation, for `durationMs`.
void showWirdConfirmedSnack(QWidget* context, int durationMs);

}  // namespace norvex
