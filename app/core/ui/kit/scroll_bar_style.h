#pragma once

// The program's style: the platform style with every scroll bar drawn as the theme around it
// says (`Theme::scrollbar`), so no screen dresses its own bars. A bar whose theme gives no
// thickness keeps the platform's drawing.

#include <QProxyStyle>

namespace norvex {

class ScrollBarStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Over `base` (taken over), or over a fresh copy of the application's current style.
    explicit ScrollBarStyle(QStyle* base = nullptr);

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& at,
                                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Makes `ScrollBarStyle` the application's style; called once where the program sets up its look.
void installScrollBarStyle();

}  // namespace norvex
