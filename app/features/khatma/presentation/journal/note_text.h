#pragma once

// A note's text as a plain paragraph: never read as rich text, wrapped at the widget's width,
// each line `lineHeight` times the font's size tall, running in the text's own direction (an
// Arabic note in the English interface still reads right to left) from the start side of it.

#include "core/ui/text_style.h"

#include <QTextLayout>
#include <QWidget>

#include <functional>
#include <memory>

namespace norvex {

struct Theme;

class NoteText : public QWidget {
    Q_OBJECT
public:
    NoteText(const QString& text, std::function<TextStyle(const Theme&)> style, double lineHeight,
             QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, heightForWidth(width() > 0 ? width() : 320)}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    QFont font() const;
    // Lays the text out at `width` (kept while font and width stay) and gives its height.
    double layOut(int width) const;

    QString text_;
    std::function<TextStyle(const Theme&)> style_;
    double lineHeight_;
    mutable std::unique_ptr<QTextLayout> layout_;
    mutable int laidWidth_ = -1;
    mutable double laidHeight_ = 0;
    mutable QFont laidFont_;
};

}  // namespace norvex
