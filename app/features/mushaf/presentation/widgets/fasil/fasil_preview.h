#pragma once

// A small mock page showing how a bookmark look will appear: seven text lines on paper (two of
// them tinted for the tint style) under the bookmark layer of a right-hand page carrying one
// sample bookmark named "Review". Hidden from screen readers; whoever shows it labels it.

#include "features/mushaf/presentation/widgets/fasil/fasil_look.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_mark.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace norvex {

class FasilPageLayer;

class FasilPreview : public QWidget {
    Q_OBJECT
public:
    FasilPreview(const FasilLook& look, double height, std::optional<QColor> colour = std::nullopt,
                 QWidget* parent = nullptr);

    void setLook(const FasilLook& look);
    const FasilLook& look() const { return look_; }
    FasilMark sampleMark() const;
    FasilPageLayer* layer() const { return layer_; }

    // The sample's colour when none is given: deep blue for tabs, a lighter blue otherwise.
    static QColor defaultColour(FasilStyle style);

protected:
    void changeEvent(QEvent* e) override;

private:
    void refresh();
    FasilLook look_;
    std::optional<QColor> colour_;
    FasilPageLayer* layer_;
    QWidget* page_;
};

}  // namespace norvex
