#pragma once

// The pickers of the two looks. `InterfaceStylePicker` chooses the interface style (home, the
// index, settings and dialogs) from three swatches, each drawn in that style's own palette for
// the light mode in force. Everything is painted when shown, from the theme and the language in
// force, so the picker follows a new look or language without being rebuilt.

#include "core/providers/provider_container.h"
#include "core/settings/ui_enums.h"
#include "core/ui/ui_look.h"

#include <QAbstractButton>
#include <QWidget>

class QVariantAnimation;

namespace norvex {

// The look a swatch of `style` is drawn with under the look in force: dark when that look is
// dark, white when it is light on a pure white background; the dark variant when dark.
UiLook swatchLookFor(InterfaceStyle style, const UiLook& current);

// The end colour of the night-gold sample's gradient: the swatch look's page when it is dark,
// else the fixed navy.
QColor layliGradientEnd(const UiLook& swatchLook);

// One style's swatch: the 72-high sample box in the style's look and the label under it. One
// button for assistive technology, named by its label, with its selected state.
class StyleSwatch : public QAbstractButton {
    Q_OBJECT
public:
    StyleSwatch(InterfaceStyle style, QWidget* parent = nullptr);

    InterfaceStyle style() const { return style_; }
    bool selected() const { return selected_; }
    // Changes the border over 180 ms, or at once when motion is to be skipped.
    void setSelected(bool selected);
    // The label in the language in force.
    QString label() const;
    // The border as drawn now: width and colour (between the two ends while animating).
    double borderWidth() const;
    QColor borderColour() const;
    bool animating() const;

    static constexpr double kBoxHeight = 72;
    static constexpr double kRadius = 12;
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void paintSample(QPainter& p, const QRectF& box, const UiLook& look) const;
    QFont labelFont() const;
    void refreshAccessibility();

    InterfaceStyle style_;
    bool selected_ = false;
    double progress_ = 0;  // 0: not selected, 1: selected
    QVariantAnimation* animation_ = nullptr;
};

// Heading, explanation and the three swatches in declaration order; watches only the interface
// style of the settings and sets it through the settings controller.
class InterfaceStylePicker : public QWidget {
    Q_OBJECT
public:
    explicit InterfaceStylePicker(ProviderContainer& container, QWidget* parent = nullptr);

    QList<StyleSwatch*> swatches() const { return swatches_; }
    StyleSwatch* swatch(InterfaceStyle style) const;
    QString heading() const;
    QString explanation() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    struct Metrics {
        double headingHeight, explanationHeight, swatchTop, swatchWidth, swatchHeight;
    };
    Metrics metricsFor(double width) const;
    QFont headingFont() const;
    QFont explanationFont() const;
    void placeSwatches();

    ProviderContainer& container_;
    QList<StyleSwatch*> swatches_;
    Subscription subscription_;
};

}  // namespace norvex
