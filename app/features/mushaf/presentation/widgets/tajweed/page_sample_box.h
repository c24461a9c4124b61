#pragma once

// The page sample of the pages-map legend: a rounded box 16 wide and 22 high (corner radius 4)
// with its content centred, filled by default with the mode's paper colour and outlined all
// round by a 0.8-wide line in the mode's border colour. Each legend entry gives its own fill,
// outline or content.

#include "core/ui/theme.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace norvex {

// What a legend entry gives its sample; each part left out takes its default.
struct PageSampleLook {
    std::optional<QColor> fill{};   // the mode's paper when none
    std::optional<Side> outline{};  // 0.8 in the mode's border when none; width 0: no outline
    // Draws the content in the box it is given (the sample's inside, centred on it).
    std::function<void(QPainter&, const QRectF&)> content{};
};

class PageSampleBox : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kSize{16, 22};
    static constexpr double kRadius = 4;
    static constexpr double kOutlineWidth = 0.8;

    explicit PageSampleBox(PageSampleLook look = {}, QWidget* parent = nullptr);

    const PageSampleLook& look() const { return look_; }
    // The fill and the outline in force at this widget's mode.
    QColor fill() const;
    Side outline() const;
    QSize sizeHint() const override { return kSize; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    PageSampleLook look_;
};

}  // namespace norvex
