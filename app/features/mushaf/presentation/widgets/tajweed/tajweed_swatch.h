#pragma once

// The colour swatch of a tajweed rule: a circle 26 across in the rule's colour, or, for a rule
// that is not coloured, the paper colour with a "block" sign; a 1-wide ring in the border colour.

#include "core/theme/mode_tokens.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace norvex {

// The mode's tokens in force at `widget`, and whether tajweed colours take their dark family
// there (night and black modes).
struct TajweedModeLook {
    ModeTokens tokens;
    bool dark = false;
};
TajweedModeLook tajweedModeLookAt(const QWidget* widget);

class TajweedSwatch : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDiameter = 26;

    explicit TajweedSwatch(std::optional<QColor> colour, QWidget* parent = nullptr);

    const std::optional<QColor>& colour() const { return colour_; }
    void setColour(std::optional<QColor> colour);
    QSize sizeHint() const override { return {int(kDiameter), int(kDiameter)}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<QColor> colour_;
};

}  // namespace norvex
