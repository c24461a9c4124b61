/*
 * Dresses a mushaf page in one of three frames, chosen from the theme in force: a plain one, one
 * with theme pictures, or one built here from ornament bands, surah banners, a header and a page
 * number. choose() compares a signature of the current look with the one last built; when they
 * differ, it takes the page out of the old view, retires that view and builds the new kind around
 * the same page. Pictures may still be loading, so the frame is built without them and again when
 * they arrive; a generation counter drops loads begun for an earlier look.
 */
#include "features/mushaf/presentation/widgets/frames/illuminated_frame.h"

#include "core/async/when_finished.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/norvex_tokens.h"
#include "features/mushaf/presentation/widgets/art/raster_frame.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_text_block.h"
#include "features/mushaf/presentation/widgets/frames/art_frame.h"
#include "features/mushaf/presentation/widgets/frames/banner_parts.h"
#include "features/mushaf/presentation/widgets/frames/frame_look.h"
#include "features/mushaf/presentation/widgets/page/page_ground.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

QRectF ltrbRect(double l, double t, double r, double b) {
    return QRectF(QPointF(l, t), QPointF(r, b));
}

// Rounds to the nearest whole number of tiles, so that they can be stretched or squeezed a little
// to fill the span exactly: a span of 300 with tiles of 70 gives 4, each then 75 wide. A negative
// span, a tile of zero or NaN and an overflowing quotient give 1, so callers can divide by the
// count.
int frameTileCount(double span, double tile) {
    if (!(tile > 0) || !std::isfinite(span / tile)) return 1;
    return int(std::clamp<double>(std::round(span / tile), 1, 1000));
}

// The whole image into `rect`, mirrored about the rectangle's centre on request.
void drawMirrored(QPainter& p, const QImage& image, const QRectF& rect, bool mirrorX, bool mirrorY) {
    p.save();
    // With the origin at the rectangle's centre, a scale of -1 flips the image in place; about any
    // other origin it would land elsewhere.
    p.translate(rect.center());
    p.scale(mirrorX ? -1 : 1, mirrorY ? -1 : 1);
    p.drawImage(QRectF(-rect.width() / 2, -rect.height() / 2, rect.width(), rect.height()), image,
                QRectF(image.rect()));
    p.restore();
}

}  // namespace

// ----- painters -------------------------------------------------------------------------------

FrameBandTiles frameBandTiles(const FrameImages& images, QSizeF size, double band) {
    FrameBandTiles t;
    const QSizeF edgeH = images.edgeH.size(), edgeV = images.edgeV.size();
    // The corner is scaled by the same factor as the horizontal strip, so their ornaments meet at
    // one size: a strip 60 high in a band of 30 halves a corner image 120 wide to 60. An empty
    // strip image gives no corner and a single tile per side.
    t.corner = edgeH.height() > 0 ? images.corner.width() * band / edgeH.height() : 0;
    const double spanH = size.width() - 2 * t.corner, spanV = size.height() - 2 * t.corner;
    t.across = frameTileCount(spanH, edgeH.height() > 0 ? edgeH.width() * band / edgeH.height() : 0);
    t.down = frameTileCount(spanV, edgeV.width() > 0 ? edgeV.height() * band / edgeV.width() : 0);
    // The tile sizes come from the rounded counts, not from the images, so that the tiles end
    // exactly where the far corner begins.
    t.tileWidth = spanH / t.across;
    t.tileHeight = spanV / t.down;
    return t;
}

// Paints the paper inside the band first, then a thin line, then the four bands over it. Without
// images only the paper is drawn, which is how the frame looks while they load.
void FramePainter::paint(QPainter& p, QSizeF size) const {
    const double W = size.width(), H = size.height(), b = band;
    const QRectF inside = ltrbRect(b, b, W - b, H - b);
    if (fillPaper && inside.isValid()) p.fillRect(inside, paperColor);
    if (!images) return;
    const FrameBandTiles t = frameBandTiles(*images, size, b);
    const double c = t.corner;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(QPen(lineColor, 1.6));
    p.setBrush(Qt::NoBrush);
    // The line lies 3 outside the band's inner edge, so the tiles drawn later cover it wherever
    // they are opaque.
    p.drawRect(ltrbRect(b - 3, b - 3, W - b + 3, H - b + 3));
    // Draws within one band only. Intersecting keeps a clip the caller may have set, and an empty
    // band is skipped, as on a frame smaller than its two bands.
    const auto inBand = [&](const QRectF& clip, const std::function<void()>& draw) {
        if (clip.width() <= 0 || clip.height() <= 0) return;
        p.save();
        p.setClipRect(clip, Qt::IntersectClip);
        draw();
        p.restore();
    };
    const QImage& corner = images->corner;
    // The images are used unmirrored at the top and right, and mirrored for the other sides. The
    // extra 0.5 on each tile overlaps its neighbour and hides the seam that antialiasing would
    // leave; the corners come last, over the ends of the row.
    inBand(ltrbRect(0, 0, W, b), [&] {
        for (int i = 0; i < t.across; ++i)
            drawMirrored(p, images->edgeH, ltrbRect(c + i * t.tileWidth, 0, c + (i + 1) * t.tileWidth + 0.5, b), false,
                         false);
        drawMirrored(p, corner, ltrbRect(W - c, 0, W, c), false, false);
        drawMirrored(p, corner, ltrbRect(0, 0, c, c), true, false);
    });
    inBand(ltrbRect(0, H - b, W, H), [&] {
        for (int i = 0; i < t.across; ++i)
            drawMirrored(p, images->edgeH, ltrbRect(c + i * t.tileWidth, H - b, c + (i + 1) * t.tileWidth + 0.5, H),
                         false, true);
        drawMirrored(p, corner, ltrbRect(W - c, H - c, W, H), false, true);
        drawMirrored(p, corner, ltrbRect(0, H - c, c, H), true, true);
    });
    // The side bands stop at the top and bottom bands, so no area is painted by two of them. A
    // corner image may be larger than the band is wide, so each corner is drawn again here: this
    // clip shows the part that runs down the side.
    inBand(ltrbRect(0, b, b, H - b), [&] {
        for (int i = 0; i < t.down; ++i)
            drawMirrored(p, images->edgeV, ltrbRect(0, c + i * t.tileHeight, b, c + (i + 1) * t.tileHeight + 0.5), true,
                         false);
        drawMirrored(p, corner, ltrbRect(0, 0, c, c), true, false);
        drawMirrored(p, corner, ltrbRect(0, H - c, c, H), true, true);
    });
    inBand(ltrbRect(W - b, b, W, H - b), [&] {
        for (int i = 0; i < t.down; ++i)
            drawMirrored(p, images->edgeV, ltrbRect(W - b, c + i * t.tileHeight, W, c + (i + 1) * t.tileHeight + 0.5),
                         false, false);
        drawMirrored(p, corner, ltrbRect(W - c, 0, W, c), false, false);
        drawMirrored(p, corner, ltrbRect(W - c, H - c, W, H), false, true);
    });
    p.restore();
}

// Gives an empty brush, which fills nothing, while there is no texture. Otherwise the tile repeats
// at a third of its pixel size: one 90 pixels wide repeats every 30 units.
QBrush tiledTexturePaint(const FrameImages* images) {
    if (!images || images->mosaicTile.isNull()) return QBrush(Qt::NoBrush);
    QBrush brush(images->mosaicTile);
    brush.setTransform(QTransform::fromScale(1.0 / 3, 1.0 / 3));
    return brush;
}

void MosaicPainter::paint(QPainter& p, QSizeF size) const {
    p.fillRect(QRectF(QPointF(0, 0), size), tiledTexturePaint(images.get()));
}

void BannerPainter::paint(QPainter& p, QSizeF size) const {
    const double W = size.width(), H = size.height();
    const QRectF r(0, 0, W, H);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(r, paperColor);
    if (images) p.fillRect(r, tiledTexturePaint(images.get()));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(frameColor, 2.0));
    // Half of the pen's width falls on each side of its path, so the inset of 1 keeps the 2 wide
    // line inside the banner. The thin line at 4 then leaves a gap of 1.6 between them.
    p.drawRect(r.adjusted(1, 1, -1, -1));
    p.setPen(QPen(markerColor, 0.8));
    p.drawRect(r.adjusted(4, 4, -4, -4));
    if (images) {
        // Each rosette is centred in a square as high as the banner at its end: for a height of 40
        // it is 32 wide, with 4 free around it.
        const double side = 0.8 * H;
        for (const QPointF centre : {QPointF(H / 2, H / 2), QPointF(W - H / 2, H / 2)})
            p.drawImage(QRectF(centre - QPointF(side / 2, side / 2), QSizeF(side, side)), images->cartoucheRosette);
    }
    p.restore();
}

// Leaves room for the rosettes, which reach 0.9 of the height inwards, and a little more: a banner
// of 300 by 40 gives a box at (38, 4) of 224 by 32. A banner too narrow for both ends gives a box
// of zero width, which the caller must expect.
QRectF bannerLabelBox(QSizeF size) {
    const double h = size.height();
    const double across = std::min(0.95 * h, size.width() / 2), down = std::min(0.1 * h, h / 2);
    return QRectF(across, down, std::max(0.0, size.width() - 2 * across), std::max(0.0, h - 2 * down));
}

// Returns the images at once if they are ready; only otherwise may onLoaded be called later, and
// then never with null. The caller must therefore use the returned value as well. `loading` is
// written only when there is something to wait for, so the caller clears it beforehand.
FrameImagesPtr followFrameImages(ProviderContainer& container, const FrameTint& tint, QObject* context,
                                 std::function<void(FrameImagesPtr)> onLoaded, QFuture<void>* loading) {
    QFuture<FrameImagesPtr> future;
    try {
        future = container.read(frameImagesProvider(tint));
    } catch (const std::exception&) {
        return nullptr;  // no ornaments: the paper alone
    }
    // A cancelled load finishes without a result and a failed one throws when its result is read;
    // both become null here.
    const auto take = [](const QFuture<FrameImagesPtr>& done) -> FrameImagesPtr {
        try {
            return done.resultCount() > 0 ? done.result() : nullptr;
        } catch (const std::exception&) {
            return nullptr;
        }
    };
    if (future.isFinished()) return take(future);
    if (loading) *loading = QFuture<void>(future);
    whenFinished(future, context, [take, onLoaded = std::move(onLoaded)](const QFuture<FrameImagesPtr>& done) {
        if (FrameImagesPtr images = take(done)) onLoaded(std::move(images));
    });
    return nullptr;
}

// Like followFrameImages(), but onLoaded gets no pictures: the caller asks again for those of the
// theme then in force. Null also means a theme without art, for which nothing is loaded.
ThemeArtPtr followThemeArt(ProviderContainer& container, QWidget* widget, std::function<void()> onLoaded,
                           QFuture<void>* loading) {
    if (ThemeArtPtr art = themeArtOf(widget, container)) return art;
    const Theme& theme = ThemeScope::of(widget);
    if (!theme.tokens || !theme.tokens->style.art) return nullptr;
    QFuture<ThemeArtPtr> future;
    try {
        future = container.read(themeArtProvider(ThemeArtKey{theme.tokens->mode, theme.tokens->style.id}));
    } catch (const std::exception&) {
        return nullptr;
    }
    if (future.isFinished()) return nullptr;  // failed: the frame stays without pictures
    if (loading) *loading = QFuture<void>(future);
    // The theme may have changed during the wait, so the art is looked up again for the widget's
    // present theme, and onLoaded runs only if that has its pictures. The container is held by
    // reference and must outlive the wait.
    whenFinished(future, widget, [&container, widget, onLoaded = std::move(onLoaded)](const QFuture<ThemeArtPtr>&) {
        if (themeArtOf(widget, container)) onLoaded();
    });
    return nullptr;
}

Cartouche* pageNumberCartouche(const AppLocalizations& l10n, qint64 page, std::function<void()> onTap,
                               const FrameImages* images, QWidget* parent) {
    TextStyle light;
    light.size = 15;
    light.family = QString(fontfamily::mushafText);
    light.weight = 300;
    // The number has no parent here; it is handed to the cartouche as the child laid over its
    // plate.
    auto* number = new FrameTap(l10n.numbers()(page), std::move(onTap), {}, false, spokenPageLabel(l10n, page));
    number->setBaseStyle(light);
    number->setObjectName(QStringLiteral("frame-page-number"));
    return new Cartouche(74, 30, std::nullopt, images ? images->marginRosette : QImage(), number, parent);
}

// ----- SurahBannerView ------------------------------------------------------------------------

SurahBannerView::SurahBannerView(ProviderContainer& container, SurahBanner banner, FrameImagesPtr images,
                                 QWidget* parent)
    : QWidget(parent), banner_(std::move(banner)), images_(std::move(images)) {
    setObjectName(QStringLiteral("surah-banner-%1").arg(banner_.surah));
    // Presses go through the banner to the page beneath, where BannerLongPress finds the banner
    // from the places that place() gives it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const Theme& theme = ThemeScope::of(this);
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // Exactly one of art_ and texts_ is made, and the resize and paint handlers go by which one is
    // set. A change of theme makes no switch here: the frame builds new banners instead.
    if (theme.tokens && theme.tokens->style.art) {
        art_ = new ArtSurahBanner(banner_, themeArtOf(this, container), this);
    } else {
        texts_ = new BannerTexts(surahBannerTitle(l10n, banner_), surahBannerDetails(l10n, banner_),
                                 QString(fontfamily::mushafText), 10, frameTokensAt(this).ink, this);
    }
    makeBannerHeading(this, surahBannerSpoken(l10n, banner_));
}

void SurahBannerView::resizeEvent(QResizeEvent*) {
    if (art_) art_->setGeometry(rect());
    if (texts_) texts_->setGeometry(bannerLabelBox(QSizeF(size())).toRect());
}

void SurahBannerView::paintEvent(QPaintEvent*) {
    // The art child covers the whole banner and does its own drawing.
    if (art_) return;
    const ModeTokens tokens = frameTokensAt(this);
    QPainter p(this);
    BannerPainter{images_, tokens.paper, tokens.frame, tokens.marker}.paint(p, QSizeF(size()));
    const QRectF box = bannerLabelBox(QSizeF(size()));
    if (box.isEmpty()) return;
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    // A radius of half the height makes the ends of the plate full half circles.
    plate.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(plate, tokens.paper);
    // Both strokes follow the same path: the 0.8 line lies along the middle of the 2.0 one and
    // leaves 0.6 of the frame colour on each side.
    p.strokePath(plate, QPen(tokens.frame, 2.0));
    p.strokePath(plate, QPen(tokens.marker, 0.8));
}

// ----- IlluminatedFrame -----------------------------------------------------------------------

struct IlluminatedFrame::Look {
    // This kind also stands when the theme has no tokens.
    Kind kind = Kind::illuminated;
    ModeTokens tokens;
    FrameTint tint;
    QString signature;
};

IlluminatedFrame::IlluminatedFrame(ProviderContainer& container, QWidget* page, std::optional<FrameInfo> info,
                                   LinePadding linePadding, FrameCallbacks callbacks, QWidget* parent)
    : QWidget(parent),
      container_(container),
      page_(page),
      info_(std::move(info)),
      linePadding_(std::move(linePadding)),
      callbacks_(std::move(callbacks)) {
    if (page_) page_->setParent(this);
    // Without a parent the look would be the fallback theme's, rebuilt as soon as the frame is
    // shown in the reader's, and the page would bake on the wrong paper first.
    if (parent) choose();
}

IlluminatedFrame::~IlluminatedFrame() = default;

IlluminatedFrame::Look IlluminatedFrame::lookNow() const {
    Look look;
    const Theme& theme = ThemeScope::of(this);
    look.tokens = frameTokensAt(this);
    QString style;
    if (theme.tokens) {
        const NorvexTokens& t = *theme.tokens;
        style = t.style.id + u'|' + toName(t.mode);
        // Plain is tested first, so the elderly setting gives the plain frame even in a style that
        // has art.
        if (t.style.frame.outerStyle == u"plain" || t.elderly)
            look.kind = Kind::plain;
        else if (t.style.art)
            look.kind = Kind::art;
    }
    look.tint = FrameTint{look.tokens.artTint};
    const ModeTokens& k = look.tokens;
    // Whatever should cause a rebuild when the theme changes must be part of this string, since
    // choose() returns early when it is equal. The language and the page information are not in
    // it; their handlers clear builtFor_ or rebuild directly.
    look.signature = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                         .arg(int(look.kind))
                         .arg(style)
                         .arg(k.paper.rgba())
                         .arg(k.marker.rgba())
                         .arg(k.ink.rgba())
                         .arg(k.frame.rgba())
                         .arg(k.bg.rgba())
                         .arg(qHash(look.tint));
    return look;
}

// Clearing builtFor_ beforehand forces a rebuild with an unchanged look.
void IlluminatedFrame::choose() {
    const Look look = lookNow();
    if (look.signature == builtFor_) return;
    // Recorded before building, so that a show or paint event caused by the build finds the look
    // current and does not start another.
    builtFor_ = look.signature;
    ++generation_;
    // The page survives the change of kind: it is taken out before the old view goes.
    if (page_) {
        // The art frame has to give up its body through its own call; for the plain frame the new
        // parent is enough. Left inside, the page would be deleted with the old view.
        if (auto* art = qobject_cast<ArtPageFrame*>(other_.data())) art->takeBody();
        page_->setParent(this);
    }
    retireFramePart(other_);
    clearParts();
    PageGround::setPaperUnder(page_, std::nullopt);  // the other frames draw their own ground
    kind_ = look.kind;
    images_ = nullptr;
    art_ = nullptr;
    switch (kind_) {
        case Kind::plain:
            other_ = new PlainFrame(info_, page_, callbacks_, this);
            break;
        case Kind::art:
            // Must come before the frame is made, because it sets art_ if the pictures are already
            // there.
            watchArt();
            other_ = new ArtPageFrame(art_, info_, page_, callbacks_, linePadding_, this);
            break;
        case Kind::illuminated:
            watchImages(look.tint);
            buildIlluminated();
            break;
    }
    if (other_) {
        // No resize event follows a mere change of look, so the new view gets its size here.
        other_->setGeometry(rect());
        other_->show();
    }
    // Changing a widget's parent hides it, so the page has to be shown again.
    if (page_) page_->show();
}

void IlluminatedFrame::watchImages(const FrameTint& tint) {
    // The callback keeps the number of the build that asked. If the theme changes while the first
    // tint loads, choose() raises the number from 1 to 2, and the late images of build 1 are
    // dropped rather than drawn in the wrong colours.
    const quint64 generation = generation_;
    loading_ = {};
    images_ = followFrameImages(
        container_, tint, this,
        [this, generation](FrameImagesPtr images) {
            if (generation != generation_ || kind_ != Kind::illuminated) return;
            images_ = std::move(images);
            buildIlluminated();
        },
        &loading_);
}

void IlluminatedFrame::watchArt() {
    const quint64 generation = generation_;
    loading_ = {};
    art_ = followThemeArt(
        container_, this,
        [this, generation] {
            if (generation != generation_ || kind_ != Kind::art) return;
            // The signature is the same with and without pictures, so choose() would return at
            // once if this were not cleared. It then calls watchArt() again, which now finds the
            // art and waits for nothing, so this does not repeat.
            builtFor_.clear();  // built again with the pictures
            choose();
        },
        &loading_);
}

void IlluminatedFrame::clearParts() {
    retireFramePart(raster_);
    retireFramePart(bannerLayer_);
    retireFramePart(header_);
    retireFramePart(pageCartouche_);
    if (bannerPress_) {
        // The object lives on until the event loop deletes it, so its banner places are emptied
        // now.
        bannerPress_->setBanners({});
        bannerPress_->deleteLater();
    }
    bannerPress_ = nullptr;
}

// Names the raster by the things that vary in what the painter draws: the two colours and the set
// of images, with 0 for none. Anything new that the painter reads and that can change belongs here
// too.
QString IlluminatedFrame::rasterId() const {
    const ModeTokens tokens = frameTokensAt(this);
    return QStringLiteral("zakhrafa|%1|%2|%3")
        .arg(tokens.paper.rgba())
        .arg(tokens.marker.rgba())
        .arg(images_ ? images_->serial : 0);
}

// Replaces every illuminated part but keeps the page and images_, so it serves the first build,
// the arrival of images and new page information alike.
void IlluminatedFrame::buildIlluminated() {
    clearParts();
    const ModeTokens tokens = frameTokensAt(this);
    // The painter holds its own copies of the colours and the images pointer, so the render does
    // not read the frame's members, which may change meanwhile.
    const FramePainter painter{images_, tokens.marker, tokens.paper, kBand, true};
    // The painter draws only its tile images: it runs in the render's worker itself.
    raster_ = new RasterFrame([painter](QPainter& p, QSizeF size) { painter.paint(p, size); }, rasterId(), this,
                              RasterFrame::Render::direct);
    raster_->setObjectName(QStringLiteral("frame-raster"));
    // The page paints the paper of its place itself; the frozen band leaves that place out.
    PageGround::setPaperUnder(page_, tokens.paper);
    raster_->setCover(page_);
    raster_->setAttribute(Qt::WA_TransparentForMouseEvents);

    bannerLayer_ = new QWidget(this);
    bannerLayer_->setAttribute(Qt::WA_TransparentForMouseEvents);
    prepareBannerFaces(this, QString(fontfamily::mushafText));
    if (info_) {
        // The layer owns the views. They must be made in the order of info_->banners, because
        // place() pairs views and rectangles by index.
        for (const SurahBanner& banner : info_->banners) new SurahBannerView(container_, banner, images_, bannerLayer_);
        if (callbacks_.onBannerLongPress && page_)
            bannerPress_ = new BannerLongPress(this, page_, callbacks_.onBannerLongPress);
    }

    if (info_) {
        const AppLocalizations& l10n = AppLocalizations::of(*this);
        TextStyle label;
        label.size = 15;
        label.family = QString(fontfamily::mushafText);
        TextStyle light = label;
        light.weight = 300;
        const auto tap = [&](const QString& text, std::function<void()> onTap, std::function<void()> onLong, bool bold,
                             const TextStyle& base, std::optional<QString> spoken = std::nullopt) {
            auto* t = new FrameTap(text, std::move(onTap), std::move(onLong), bold, spoken);
            t->setBaseStyle(base);
            return t;
        };
        // A star follows each label except the last: juz, star, hizb, star, surah, or juz, star,
        // surah when the page has no hizb.
        QList<FrameLabel*> row{tap(juzLabel(l10n, info_->juz), callbacks_.onJuzTap, {}, true, label), new FrameStar};
        if (info_->hizb)
            row << tap(hizbLabel(l10n, *info_->hizb), callbacks_.onHizbTap, {}, true, label) << new FrameStar;
        row << tap(nameByLocale(l10n, info_->surahName, info_->surahNameEn), callbacks_.onSurahTap,
                   callbacks_.onSurahLongPress, false, light);
        header_ = new Cartouche(234, 32, std::nullopt, images_ ? images_->cartoucheRosette : QImage(),
                                new LabelBlock(row), this);
        header_->setObjectName(QStringLiteral("frame-header"));
        new FasilKeepClear(header_);
        pageCartouche_ = pageNumberCartouche(l10n, info_->page, callbacks_.onPageTap, images_.get(), this);
    }
    // Placed before they are shown: a part shown at a new widget's size lays itself out (a
    // banner's texts shaped, their fonts loaded at that scale) before it is placed.
    place();
    // A child added to a widget that is already visible stays hidden until it is shown explicitly.
    for (QWidget* part : {static_cast<QWidget*>(raster_.data()), bannerLayer_.data(),
                          static_cast<QWidget*>(header_.data()), static_cast<QWidget*>(pageCartouche_.data())})
        if (part) part->show();
}

QList<QRectF> IlluminatedFrame::bannerRects(const QList<SurahBanner>& banners, QSizeF size,
                                            const LinePadding& linePadding) {
    const double W = size.width(), H = size.height(), inset = kPageInset;
    const QSizeF area(std::max(0.0, W - 2 * inset), std::max(0.0, H - 2 * inset));
    const QMarginsF pads = linePadding ? linePadding(area) : QMarginsF();
    const double line = (H - 2 * inset - pads.top() - pads.bottom()) / kLines;
    QList<QRectF> rects;
    // Written this way round to catch NaN as well as a frame too low for its insets and padding.
    // With no rectangles, place() hides the banners.
    if (!(line >= 0)) return rects;
    const double width = std::max(0.0, W - 2 * kBannerSide);
    for (const SurahBanner& banner : banners)
        rects << QRectF(kBannerSide, pads.top() + inset + banner.line * line, width,
                        std::max<double>(0, banner.lines) * line);
    return rects;
}

QList<SurahBannerView*> IlluminatedFrame::banners() const {
    return bannerLayer_ ? bannerLayer_->findChildren<SurahBannerView*>(Qt::FindDirectChildrenOnly)
                        : QList<SurahBannerView*>{};
}

// Safe to call at any time, as each part may be null; it must run after parts are made, since they
// have no position of their own.
void IlluminatedFrame::place() {
    if (other_) other_->setGeometry(rect());
    if (kind_ != Kind::illuminated) return;
    // The layers in their order, whatever was added or reparented since.
    if (raster_) raster_->lower();
    // Each raise() puts a layer on top of those before it, so the list runs from the lowest to the
    // highest.
    for (QWidget* layer : {page_, bannerLayer_.data(), static_cast<QWidget*>(header_.data()),
                           static_cast<QWidget*>(pageCartouche_.data())})
        if (layer) layer->raise();
    if (raster_) raster_->setGeometry(rect());
    if (page_) {
        const int inset = kPageInset;
        page_->setGeometry(inset, inset, std::max(0, width() - 2 * inset), std::max(0, height() - 2 * inset));
    }
    if (bannerLayer_) {
        bannerLayer_->setGeometry(rect());
        const QList<SurahBannerView*> views = banners();
        const QList<QRectF> rects = info_ ? bannerRects(info_->banners, QSizeF(size()), linePadding_) : QList<QRectF>{};
        QList<std::pair<QRectF, qint64>> pressed;
        for (qsizetype i = 0; i < views.size(); ++i) {
            // There are either as many rectangles as banners or none, so this shows or hides them
            // together.
            views[i]->setVisible(i < rects.size());
            if (i >= rects.size()) continue;
            views[i]->setGeometry(rects[i].toRect());
            // The press areas keep the exact fractions, while the views are rounded to whole
            // pixels. The banner layer covers the whole frame, so one set of coordinates serves
            // both.
            pressed.append({rects[i], views[i]->banner().surah});
        }
        if (bannerPress_) bannerPress_->setBanners(pressed);
    }
    if (header_) header_->move((width() - header_->width()) / 2, -1);
    if (pageCartouche_)
        pageCartouche_->move((width() - pageCartouche_->width()) / 2, height() - pageCartouche_->height());
}

void IlluminatedFrame::setInfo(std::optional<FrameInfo> info) {
    if (info == info_) return;
    info_ = std::move(info);
    if (builtFor_.isEmpty()) return;  // not built yet: the first build reads it
    // The plain frame takes new information in place. The art frame is built anew, with builtFor_
    // cleared because its look has not changed.
    if (auto* plain = plainFrame()) {
        plain->setInfo(info_);
    } else if (kind_ == Kind::art) {
        builtFor_.clear();
        choose();
    } else {
        // Does not go through choose(), so the loaded images are kept and a load still under way
        // stays valid.
        buildIlluminated();
    }
}

// The illuminated kind has no inner view: this widget is the frame itself.
QWidget* IlluminatedFrame::frameView() const {
    return other_ ? other_.data() : const_cast<IlluminatedFrame*>(this);
}

PlainFrame* IlluminatedFrame::plainFrame() const {
    return qobject_cast<PlainFrame*>(other_.data());
}

ArtPageFrame* IlluminatedFrame::artFrame() const {
    return qobject_cast<ArtPageFrame*>(other_.data());
}

bool IlluminatedFrame::event(QEvent* e) {
    // Shown, the frame stands in the theme it is seen in: the look is chosen before anything of
    // it, or of the page it holds, is painted. Children are shown before this event arrives.
    if (e->type() == QEvent::Show && lookNow().signature != builtFor_) choose();
    return QWidget::event(e);
}

void IlluminatedFrame::resizeEvent(QResizeEvent*) {
    place();
}

// Paints nothing itself. The rebuild is queued because it deletes and creates child widgets, which
// must not happen in the middle of painting; if several are queued, the later ones find the
// signature equal and return.
void IlluminatedFrame::paintEvent(QPaintEvent*) {
    // A theme installed above changes the look without telling the frame.
    if (lookNow().signature != builtFor_)
        QMetaObject::invokeMethod(
            this, [this] { choose(); }, Qt::QueuedConnection);
}

void IlluminatedFrame::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LanguageChange) {
        // The labels hold translated text, but the signature does not cover the language.
        builtFor_.clear();
        choose();
    }
    QWidget::changeEvent(e);
}

// ----- ZakhrafaFramePreview -------------------------------------------------------------------

ZakhrafaFramePreview::ZakhrafaFramePreview(ProviderContainer& container, QColor paperColor, QColor markerColor,
                                           QWidget* child, FrameTint tint, QWidget* parent)
    : QWidget(parent), paper_(paperColor), marker_(markerColor), child_(child) {
    if (child_) child_->setParent(this);
    QFuture<FrameImagesPtr> future;
    try {
        future = container.read(frameImagesProvider(tint));
    } catch (const std::exception&) {
        // Without images the preview still paints its paper.
        return;
    }
    whenFinished(future, this, [this](const QFuture<FrameImagesPtr>& done) {
        try {
            if (done.resultCount() > 0) images_ = done.result();
        } catch (const std::exception&) {
            images_ = nullptr;
        }
        update();
    });
}

// Uses the real frame's inset and, when painting, its band, so the preview keeps its proportions.
// The band is painted directly each time, without a raster.
void ZakhrafaFramePreview::resizeEvent(QResizeEvent*) {
    const int inset = IlluminatedFrame::kPageInset;
    if (child_) child_->setGeometry(inset, inset, std::max(0, width() - 2 * inset), std::max(0, height() - 2 * inset));
}

void ZakhrafaFramePreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    FramePainter{images_, marker_, paper_, IlluminatedFrame::kBand, true}.paint(p, QSizeF(size()));
}

}  // namespace norvex
