#pragma once

// The opening pages drawn inside a style's opening picture, and the text-only cover of the
// Shamarly edition.
// - SlicedArtPainter draws the picture slice by slice (OpeningArtGeometry), each slice but the
//   last widened 0.25 at the sides and lengthened 0.5 so neighbours overlap, tinted by the
//   mode's art tint when it has one.
// - SlicedArt is that painter over its whole box, the picture decoded once per asset for the run.
// - OpeningArtBody lays the page's parts into the picture: the paper-coloured text window, the
//   picture, the page text, the two cartouches (on cream) and an optional page number below.
// - OnCream shows its child in the style's light mode tokens, whatever the mode around it.

#include "core/assets/asset_bundle.h"
#include "features/mushaf/presentation/widgets/art/opening_art_geometry.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

namespace norvex {

struct SlicedArtPainter {
    QImage image;  // may be null: nothing is drawn
    OpeningArtGeometry geometry;
    std::optional<std::pair<QColor, QColor>> tint;

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const SlicedArtPainter& old) const {
        return image.cacheKey() != old.image.cacheKey() || tint != old.tint ||
               geometry.artRect != old.geometry.artRect || geometry.extraBands != old.geometry.extraBands;
    }
};

// The opening picture of an asset key, decoded once for the run; a null image when it is missing
// or does not decode (the page then shows without its art). UI thread.
QImage openingArtImage(const AssetBundle& assets, const QString& asset);

class SlicedArt : public QWidget {
public:
    SlicedArt(QString asset, std::shared_ptr<const AssetBundle> assets, QWidget* parent = nullptr);
    void setGeometryOfArt(const OpeningArtGeometry& geometry);
    const OpeningArtGeometry& artGeometry() const { return geometry_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString asset_;
    std::shared_ptr<const AssetBundle> assets_;
    OpeningArtGeometry geometry_;
};

class OnCream : public QWidget {
public:
    explicit OnCream(QWidget* child, QWidget* parent = nullptr);
    QWidget* child() const { return child_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* child_;
};

class OpeningArtBody : public QWidget {
public:
    static constexpr double kFooterBand = 36;
    static constexpr double kFooterReserve = 38;

    // Takes the views; `footer` may be null.
    OpeningArtBody(QString asset, QWidget* topCartouche, QWidget* bottomCartouche, QWidget* body, QWidget* footer,
                   std::shared_ptr<const AssetBundle> assets = {}, QWidget* parent = nullptr);

    const OpeningArtGeometry& artGeometry() const { return geometry_; }
    // Where the parts were laid, in the box (for tests and the frame around it).
    QRectF textWindow() const { return window_; }
    QRect bodyRect() const;
    QRect footerRect() const;
    OnCream* topCartouche() const { return top_; }
    OnCream* bottomCartouche() const { return bottom_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutParts();

    SlicedArt* art_;
    OnCream* top_;
    OnCream* bottom_;
    QWidget* body_;
    QWidget* footer_;
    OpeningArtGeometry geometry_;
    QRectF window_;
};

}  // namespace norvex
