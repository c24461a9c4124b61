#pragma once

// The dressing the reading screen puts around each page. IlluminatedFrame chooses, from the
// look in force, the plain frame (a "plain" style or the elderly setting), the theme-art frame
// (a style with art) or the illuminated frame: a band of ornament images on the paper, frozen
// into one image per key and size, the page inset 36, the surah banners over their lines, the
// juz, hizb and surah cartouche at the top and the page number at the foot. A new theme is seen
// when the frame paints, and the choice is made again.
// - FramePainter, BannerPainter and MosaicPainter draw the band, a banner's ground and the
//   mosaic; tiledTexturePaint is the mosaic brush (one image pixel a third of a logical pixel).
// - SurahBannerView is the classic banner (or the art banner in a style with art);
//   ZakhrafaFramePreview a small unfrozen frame around a child.

#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "features/mushaf/data/frame_info.h"
#include "features/mushaf/presentation/widgets/art/raster_frame.h"
#include "features/mushaf/presentation/widgets/art/theme_art.h"
#include "features/mushaf/presentation/widgets/frames/frame_parts.h"
#include "features/mushaf/presentation/widgets/image_page/frame_images.h"

#include <QBrush>
#include <QFuture>
#include <QMarginsF>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace norvex {

class AppLocalizations;
class ArtPageFrame;
class BannerLongPress;

// Top and bottom insets of the 15 text lines for a text area (the Shamarly rule); none: zero.
using LinePadding = std::function<QMarginsF(QSizeF)>;

// How the band of a W x H box is tiled: the corner side, the tile counts (1..1000) and the
// tile lengths along the top and the right.
struct FrameBandTiles {
    double corner = 0;
    int across = 1;
    int down = 1;
    double tileWidth = 0;
    double tileHeight = 0;
};
FrameBandTiles frameBandTiles(const FrameImages& images, QSizeF size, double band);

struct FramePainter {
    FrameImagesPtr images;  // null while they load: the paper alone
    QColor lineColor;
    QColor paperColor;
    double band = 30;
    bool fillPaper = true;

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const FramePainter& old) const {
        return images != old.images || lineColor != old.lineColor || paperColor != old.paperColor || band != old.band ||
               fillPaper != old.fillPaper;
    }
};

// The mosaic tile repeated, scaled to a third; a no-brush without images.
QBrush tiledTexturePaint(const FrameImages* images);

struct MosaicPainter {
    FrameImagesPtr images;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const MosaicPainter& old) const { return images != old.images; }
};

struct BannerPainter {
    FrameImagesPtr images;
    QColor paperColor;
    QColor frameColor;
    QColor markerColor;

    void paint(QPainter& painter, QSizeF size) const;
    // The frame and marker colours alone do not repaint.
    bool shouldRepaint(const BannerPainter& old) const { return images != old.images || paperColor != old.paperColor; }
};

// The plate inside a classic banner of `size`: inset 0.95 × h across and 0.1 × h down.
QRectF bannerLabelBox(QSizeF size);

// The frame images for `tint` when they are loaded already (null when they cannot load); while
// they load, null now and `onLoaded` on `context` with them once they have (never with none).
// `loading`, when given, receives the load still under way (left alone when there is none).
FrameImagesPtr followFrameImages(ProviderContainer& container, const FrameTint& tint, QObject* context,
                                 std::function<void(FrameImagesPtr)> onLoaded, QFuture<void>* loading = nullptr);
// The theme art at `widget` (null for a style without art); while it loads, null now and
// `onLoaded` once it has (never when the build failed). `loading` as above.
ThemeArtPtr followThemeArt(ProviderContainer& container, QWidget* widget, std::function<void()> onLoaded,
                           QFuture<void>* loading = nullptr);

// The page-number cartouche at the foot of the illuminated and ornate frames: 74 x 30 on the
// mode's paper, the margin rosette (when the images are loaded) at its ends, the number in the
// interface's digits (15) spoken with Western ones, a tap running `onTap`.
Cartouche* pageNumberCartouche(const AppLocalizations& l10n, qint64 page, std::function<void()> onTap,
                               const FrameImages* images, QWidget* parent);

class SurahBannerView : public QWidget {
    Q_OBJECT
public:
    SurahBannerView(ProviderContainer& container, SurahBanner banner, FrameImagesPtr images, QWidget* parent = nullptr);
    const SurahBanner& banner() const { return banner_; }
    // The art banner shown instead in a style with art, else null.
    QWidget* artBanner() const { return art_; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    SurahBanner banner_;
    FrameImagesPtr images_;
    QWidget* texts_ = nullptr;
    QWidget* art_ = nullptr;
};

class IlluminatedFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr double kBand = 30;
    static constexpr int kPageInset = 36;
    static constexpr int kBannerSide = 32;
    static constexpr int kLines = 15;

    enum class Kind { illuminated, plain, art };

    // Takes the page view. Built without a parent, the frame stands in no theme yet: it chooses
    // its look when it is first shown, so it is built once, in the look it is seen in.
    IlluminatedFrame(ProviderContainer& container, QWidget* page, std::optional<FrameInfo> info,
                     LinePadding linePadding, FrameCallbacks callbacks, QWidget* parent = nullptr);
    ~IlluminatedFrame() override;

    void setInfo(std::optional<FrameInfo> info);
    const std::optional<FrameInfo>& info() const { return info_; }
    QWidget* page() const { return page_; }

    Kind kind() const { return kind_; }
    // The view that draws the frame: this one, a PlainFrame or an ArtPageFrame.
    QWidget* frameView() const;
    PlainFrame* plainFrame() const;
    ArtPageFrame* artFrame() const;

    // The illuminated frame's parts (null or empty in the other kinds).
    RasterFrame* raster() const { return raster_; }
    QString rasterId() const;
    const FrameImagesPtr& images() const { return images_; }
    // Whether the look's pictures (the frame images or the theme art) are still loading.
    bool picturesLoading() const { return loading_.isValid() && !loading_.isFinished(); }
    QList<SurahBannerView*> banners() const;
    Cartouche* headerCartouche() const { return header_; }
    Cartouche* pageCartouche() const { return pageCartouche_; }

    // Where the banners of `info` go in a W x H frame, in list order; none when the line height
    // is below 0.
    static QList<QRectF> bannerRects(const QList<SurahBanner>& banners, QSizeF size, const LinePadding& linePadding);

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    struct Look;
    Look lookNow() const;
    void choose();
    void buildIlluminated();
    void clearParts();
    void place();
    void watchImages(const FrameTint& tint);
    void watchArt();

    ProviderContainer& container_;
    QWidget* page_;
    std::optional<FrameInfo> info_;
    LinePadding linePadding_;
    FrameCallbacks callbacks_;
    Kind kind_ = Kind::illuminated;
    QString builtFor_;  // the look the parts were built for
    FrameImagesPtr images_;
    ThemeArtPtr art_;
    QPointer<QWidget> other_;  // the plain or art frame
    QPointer<RasterFrame> raster_;
    QPointer<QWidget> bannerLayer_;
    QPointer<Cartouche> header_;
    QPointer<Cartouche> pageCartouche_;
    BannerLongPress* bannerPress_ = nullptr;
    quint64 generation_ = 0;
    QFuture<void> loading_;
};

class ZakhrafaFramePreview : public QWidget {
    Q_OBJECT
public:
    ZakhrafaFramePreview(ProviderContainer& container, QColor paperColor, QColor markerColor, QWidget* child,
                         FrameTint tint = {}, QWidget* parent = nullptr);
    const FrameImagesPtr& images() const { return images_; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    QColor paper_;
    QColor marker_;
    QWidget* child_;
    FrameImagesPtr images_;
};

}  // namespace norvex
