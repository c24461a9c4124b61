/*
 * Lays an opening page's widgets into a sliced picture and paints that picture. A resize of
 * OpeningArtBody drives the layout: it fits one geometry to the box, hands it to the art child and
 * places the text and cartouches through the same mapping, so they stay aligned with the ornament.
 * Painting then works from the stored geometry and takes decoded pictures from a table shared by
 * the whole process. Colours are looked up in the surrounding theme at paint time, except that
 * cartouche contents get a derived light theme.
 */
#include "features/mushaf/presentation/widgets/art/opening_art.h"

#include "core/ui/kit/kit_context.h"
#include "features/mushaf/presentation/widgets/art/theme_art.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace norvex {
namespace {

// Null when the theme carries no tokens; both callers then fall back, to no tint or to white
// paper.
const ModeTokens* modeTokensAt(const QWidget* widget) {
    const Theme& theme = ThemeScope::of(widget);
    return theme.tokens ? &theme.tokens->tokens : nullptr;
}

// `rect` shrunk by `dx` of its width at left and right and `dy` of its height at top and bottom.
QRectF shrunk(const QRectF& rect, double dx, double dy) {
    return rect.adjusted(rect.width() * dx, rect.height() * dy, -rect.width() * dx, -rect.height() * dy);
}

}  // namespace

void SlicedArtPainter::paint(QPainter& painter, QSizeF) const {
    if (image.isNull() || geometry.isEmpty()) return;
    const QImage source = tint ? colourFiltered(image, artTintFilter(*tint)) : image;
    // Slices are given in design units, so the file may have any resolution: a 2400 × 2914 image
    // gives factors of 2, and the band is read from pixel row 986.
    const double sx = source.width() / OpeningArtGeometry::kWidth;
    const double sy = source.height() / OpeningArtGeometry::kHeight;
    const QList<OpeningArtGeometry::Slice> slices = geometry.slices();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (qsizetype i = 0; i < slices.size(); ++i) {
        const OpeningArtGeometry::Slice& s = slices[i];
        const QRectF from(s.source.left() * sx, s.source.top() * sy, s.source.width() * sx, s.source.height() * sy);
        // Every slice but the last overlaps the next, so no seam shows between them.
        const QRectF to = i + 1 < slices.size() ? s.dest.adjusted(-0.25, 0, 0.25, 0.5) : s.dest;
        painter.drawImage(to, source, from);
    }
    painter.restore();
}

QImage openingArtImage(const AssetBundle& assets, const QString& asset) {
    static QHash<QString, QImage> decoded;
    const auto found = decoded.constFind(asset);
    if (found != decoded.constEnd()) return *found;
    QImage image;
    try {
        image = QImage::fromData(assets.load(asset));
    } catch (const std::exception&) {
        image = QImage();  // missing: the page shows without its art
    }
    // A null image is stored too, so a missing asset is not loaded again on every paint. The key
    // is the asset name alone: whichever bundle asks first decides the picture.
    decoded.insert(asset, image);
    return image;
}

SlicedArt::SlicedArt(QString asset, std::shared_ptr<const AssetBundle> assets, QWidget* parent)
    : QWidget(parent), asset_(std::move(asset)), assets_(std::move(assets)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SlicedArt::setGeometryOfArt(const OpeningArtGeometry& geometry) {
    if (geometry == geometry_) return;
    geometry_ = geometry;
    update();
}

void SlicedArt::paintEvent(QPaintEvent*) {
    const ModeTokens* tokens = modeTokensAt(this);
    const SlicedArtPainter painter{openingArtImage(*assets_, asset_), geometry_,
                                   tokens ? tokens->artTint : std::nullopt};
    QPainter p(this);
    painter.paint(p, size());
}

OnCream::OnCream(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
    child_->setParent(this);
    // The cartouches are printed dark on cream: the style's light mode in every mode.
    ThemeScope::installDerived(this, [](const Theme& around) {
        // Tokens and scheme change together, so a child reading its ink from either gets the light
        // one. A theme without tokens passes through unchanged.
        Theme theme = around;
        if (theme.tokens) {
            const ModeTokens& light = theme.tokens->style.modes[ThemeModeId::light];
            theme.tokens = theme.tokens->copyWith(light, ThemeModeId::light);
            theme.scheme.onSurface = light.ink;
            theme.scheme.dark = false;
        }
        return theme;
    });
}

void OnCream::resizeEvent(QResizeEvent*) {
    // Scaled down, never up: the child keeps its size hint when that fits.
    const QSize hint = child_->sizeHint();
    // Width and height are bounded separately: a 300 × 80 hint in a 200 × 100 box gives 200 × 80
    // at (0, 10). An invalid or empty result takes the whole box.
    QSize size = hint.isValid() ? hint.boundedTo(this->size()) : this->size();
    if (size.isEmpty()) size = this->size();
    child_->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

OpeningArtBody::OpeningArtBody(QString asset, QWidget* topCartouche, QWidget* bottomCartouche, QWidget* body,
                               QWidget* footer, std::shared_ptr<const AssetBundle> assets, QWidget* parent)
    : QWidget(parent), body_(body), footer_(footer) {
    if (!assets) assets = std::make_shared<const AssetBundle>(AssetBundle::forApplication().rootDir());
    // Bottom to top: the paper window (painted here), the picture, the text, the cartouches, the
    // page number.
    art_ = new SlicedArt(std::move(asset), std::move(assets), this);
    body_->setParent(this);
    top_ = new OnCream(topCartouche, this);
    bottom_ = new OnCream(bottomCartouche, this);
    if (footer_) footer_->setParent(this);
}

void OpeningArtBody::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void OpeningArtBody::layoutParts() {
    const double W = width();
    // The reserve is the 36 footer band plus the gap of 2 above it, so the picture is fitted to
    // the height left over.
    const double H = footer_ ? height() - kFooterReserve : height();
    geometry_ = OpeningArtGeometry::fit(W, H);
    art_->setGeometry(rect());
    art_->setGeometryOfArt(geometry_);
    const bool shown = !geometry_.isEmpty();
    for (QWidget* w :
         {static_cast<QWidget*>(art_), body_, static_cast<QWidget*>(top_), static_cast<QWidget*>(bottom_)}) {
        w->setVisible(shown);
    }
    if (footer_) footer_->setVisible(shown);
    if (!shown) {
        // Cleared so that paintEvent does not fill paper at the place of an earlier layout.
        window_ = QRectF();
        return;
    }
    window_ = geometry_.mapRect(kOpeningTextWindow);
    const double margin = window_.width() * 0.02;  // the same on every side
    body_->setGeometry(window_.adjusted(margin, margin, -margin, -margin).toRect());
    // The insets keep the text inside the ornament's opening: the 290 × 155 design units of the
    // top cartouche leave about 197 × 112.
    top_->setGeometry(shrunk(geometry_.mapRect(kOpeningTopCartouche), 0.16, 0.14).toRect());
    bottom_->setGeometry(shrunk(geometry_.mapRect(kOpeningBottomCartouche), 0.16, 0.14).toRect());
    if (footer_) {
        // The footer follows a picture that ends early, but never starts below H + 2: at height
        // 800, H is 762 and the footer ends at 800 at the latest.
        const double top = std::min(H, geometry_.artRect.bottom()) + 2;
        footer_->setGeometry(QRectF(0, top, W, kFooterBand).toRect());
    }
    update();
}

QRect OpeningArtBody::bodyRect() const {
    return body_->geometry();
}

QRect OpeningArtBody::footerRect() const {
    return footer_ ? footer_->geometry() : QRect();
}

void OpeningArtBody::paintEvent(QPaintEvent*) {
    if (window_.isEmpty()) return;
    const ModeTokens* tokens = modeTokensAt(this);
    QPainter p(this);
    // A parent paints before its children, so the paper lies under the picture and the text.
    p.fillRect(window_, tokens ? tokens->paper : QColor(Qt::white));
}

}  // namespace norvex
