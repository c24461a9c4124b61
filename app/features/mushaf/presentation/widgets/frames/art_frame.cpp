/*
 * Builds the page frames that are drawn from a theme's art pictures, and the header, surah banner
 * and page number they are made of. Each widget works out its layout from the art's measurements
 * when it is resized, and plain margins, colours or text stand in where a picture is absent.
 * ArtPageFrame arranges header, framed body, banners and page number, and leaves the border to a
 * raster child. ArtOrnateFrame either hands everything to an opening body or places two cartouches
 * around the text and paints the border itself.
 */
#include "features/mushaf/presentation/widgets/frames/art_frame.h"

#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/meta_text.h"
#include "features/mushaf/presentation/widgets/art/opening_art.h"
#include "features/mushaf/presentation/widgets/art/raster_frame.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_text_block.h"
#include "features/mushaf/presentation/widgets/frames/banner_parts.h"
#include "features/mushaf/presentation/widgets/frames/frame_look.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

// Each side gives up at most half its length, so the result can be empty but not inverted: 10 x 4
// shrunk by 3 becomes 4 x 0.
QRectF shrunkFrame(const QRectF& r, double by) {
    const double x = std::min(by, r.width() / 2), y = std::min(by, r.height() / 2);
    return r.adjusted(x, y, -x, -y);
}

// Negative sizes become 0 before rounding, which keeps a frame smaller than its insets from giving
// the body an inverted rectangle.
QRect nonNegativePixels(double x, double y, double w, double h) {
    return QRectF(x, y, std::max(0.0, w), std::max(0.0, h)).toRect();
}

// Null stands for both no art at all and a set without a header. The pointer is borrowed and is
// valid only while `pictures` keeps its header.
const ArtPiece* headerPiece(const ThemeArtPictures* pictures) {
    return pictures && pictures->header ? pictures->header.get() : nullptr;
}

}  // namespace

// ----- ArtHeader ------------------------------------------------------------------------------

ArtHeader::ArtHeader(ThemeArtPtr pictures, QWidget* child, double inset, std::optional<QColor> background,
                     QWidget* parent)
    : QWidget(parent), pictures_(std::move(pictures)), child_(child), inset_(inset), background_(background) {
    if (child_) child_->setParent(this);
}

// The room for text, in one of three ways: the art's own slot, the fitted picture less a margin,
// or the whole box less a margin. The margin is a tenth of the box height on all sides, so a bare
// box of 300 x 50 leaves 290 x 40.
QRectF ArtHeader::textRect(const ThemeArtPictures* pictures, QSizeF box) {
    const QRectF whole(QPointF(0, 0), box);
    const ArtPiece* piece = headerPiece(pictures);
    if (!piece) return shrunkFrame(whole, 0.1 * box.height());
    const QRectF fitted = containedRect(piece->picture.size, whole);
    if (!piece->slot) return shrunkFrame(fitted, 0.1 * box.height());
    // The slot is measured in the picture's own units, so it has to be mapped onto the place where
    // the picture is drawn.
    return mapArtSlot(*piece->slot, piece->picture.size, fitted);
}

QRectF ArtHeader::childRect() const {
    const QRectF text = textRect(pictures_.get(), QSizeF(size()));
    // The side inset is a fraction of the text width, the vertical one a single unit: a 200 x 40
    // text area with inset 0.15 leaves 140 x 38. Both stop at half the side.
    const double across = std::min(inset_ * text.width(), text.width() / 2), down = std::min(1.0, text.height() / 2);
    return text.adjusted(across, down, -across, -down);
}

void ArtHeader::resizeEvent(QResizeEvent*) {
    if (child_) child_->setGeometry(childRect().toRect());
}

void ArtHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // With art the background goes to the picture's painter; without art it fills the widget, and
    // if there is none either, nothing is painted.
    if (const ArtPiece* piece = headerPiece(pictures_.get())) {
        ArtPicturePainter{pictures_->header, background_}.paint(p, QSizeF(size()));
        (void)piece;
    } else if (background_) {
        p.fillRect(rect(), *background_);
    }
}

// ----- ArtSurahBanner -------------------------------------------------------------------------

ArtSurahBanner::ArtSurahBanner(SurahBanner banner, ThemeArtPtr pictures, QWidget* parent)
    : QWidget(parent), banner_(std::move(banner)), pictures_(std::move(pictures)) {
    setObjectName(QStringLiteral("art-banner-%1").arg(banner_.surah));
    // Presses fall through to what lies beneath, which lets ArtPageFrame catch long presses on a
    // banner through its body.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    texts_ = new BannerTexts(surahBannerTitle(l10n, banner_), surahBannerDetails(l10n, banner_),
                             QString(fontfamily::velunarNaskh), 6, frameTokensAt(this).ink);
    header_ = new ArtHeader(pictures_, texts_, 0.15, frameTokensAt(this).paper, this);
    makeBannerHeading(this, surahBannerSpoken(l10n, banner_));
}

// The height the art's slot has on screen: for a 1000 x 200 picture with a slot 120 high, shown at
// 500 x 100, it is 0.6 * 100 = 60. Without a slot it is 0.8 of the height, matching the tenth that
// textRect takes off at top and bottom.
double ArtSurahBanner::slotHeight(const ThemeArtPictures* pictures, QSizeF size) {
    const ArtPiece* piece = headerPiece(pictures);
    if (!piece || !piece->slot || piece->picture.size.height() <= 0) return 0.8 * size.height();
    const QRectF fitted = containedRect(piece->picture.size, QRectF(QPointF(0, 0), size));
    return piece->slot->height() / piece->picture.size.height() * fitted.height();
}

void ArtSurahBanner::resizeEvent(QResizeEvent*) {
    // The details line appears only when the slot is tall enough, so a low banner keeps just its
    // title.
    texts_->setShowDetails(slotHeight(pictures_.get(), QSizeF(size())) >= kDetailsSlot);
    header_->setGeometry(rect());
}

// ----- ArtPageNumber --------------------------------------------------------------------------

ArtPageNumber::ArtPageNumber(ThemeArtPtr pictures, qint64 pageNumber, std::function<void()> onTap, QWidget* parent)
    : FrameTapTarget(std::move(onTap), {}, QString(), parent), pictures_(std::move(pictures)), page_(pageNumber) {
    setObjectName(QStringLiteral("frame-page-number"));
    setAccessibleName(spokenPageLabel(AppLocalizations::of(*this), page_));
}

// With a marker the width follows the picture's proportions at height kSize but is at least 44, so
// a narrow marker still offers a wide target. A picture of zero height counts as square.
QSizeF ArtPageNumber::naturalSize() const {
    if (!pictures_ || !pictures_->marker) return {std::max(32.0, kSize), kSize};
    const QSizeF piece = pictures_->marker->picture.size;
    const double wide = piece.height() > 0 ? kSize * piece.width() / piece.height() : kSize;
    return {std::max(44.0, wide), kSize};
}

// The whole rectangle answers when only a number is drawn; with a marker only the circle inside it
// does. In a 44 x 44 box the radius is 22, so a point 15 right and 15 down from the centre hits
// (450 <= 484) and 16 by 16 misses (512).
bool ArtPageNumber::hits(QPointF point) const {
    if (!pictures_ || !pictures_->marker) return true;
    const QPointF centre = QRectF(rect()).center();
    const double radius = std::min(width(), height()) / 2.0;
    const QPointF d = point - centre;
    return d.x() * d.x() + d.y() * d.y() <= radius * radius;
}

void ArtPageNumber::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ModeTokens tokens = frameTokensAt(this);
    if (pictures_ && pictures_->marker) {
        // The page number in the interface's digits, as every other page number.
        ArtMarkerPainter{pictures_->marker, page_, tokens.ink, AppLocalizations::of(*this).isArabicLocale()}.paint(
            p, QSizeF(size()));
        // The marker painter has already drawn the number, so the plain text below must be
        // skipped.
        return;
    }
    TextStyle s;
    s.size = 15;
    s.family = QString(fontfamily::velunarNaskh);
    p.setFont(s.toFont());
    p.setPen(tokens.ink);
    p.setLayoutDirection(languageDirection(this));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, AppLocalizations::of(*this).numbers()(page_));
}

// ----- ArtPageFrame ---------------------------------------------------------------------------

ArtPageFrame::ArtPageFrame(ThemeArtPtr pictures, std::optional<FrameInfo> info, QWidget* body, FrameCallbacks callbacks,
                           LinePadding linePadding, QWidget* parent)
    : QWidget(parent),
      pictures_(std::move(pictures)),
      info_(std::move(info)),
      body_(body),
      callbacks_(std::move(callbacks)),
      linePadding_(std::move(linePadding)) {
    const ModeTokens tokens = frameTokensAt(this);
    const ArtFramePainter painter{pictures_, tokens.paper};
    // The lambda holds its own copy of the painter, so drawing does not reach back into this
    // frame. The colour and the id are both taken now, which keeps the two in agreement.
    raster_ = new RasterFrame([painter](QPainter& p, QSizeF size) { painter.paint(p, size); }, rasterId(), this);
    raster_->setObjectName(QStringLiteral("frame-raster"));
    raster_->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (body_) body_->setParent(this);
    prepareBannerFaces(this, QString(fontfamily::velunarNaskh));
    // Without info there is only the raster and the body; header_, pageNumber_ and bannerPress_
    // stay null, and place checks for that.
    if (info_) {
        const AppLocalizations& l10n = AppLocalizations::of(*this);
        TextStyle line;
        line.family = QString(fontfamily::velunarNaskh);
        line.height = 1.25;
        const auto small = [&](const QString& text, double size, std::function<void()> onTap,
                               std::function<void()> onLong, bool bold) {
            auto* t = new SmallTap(text, size, std::move(onTap), std::move(onLong), bold);
            t->setBaseStyle(line);
            return t;
        };
        // The second header line always has the juz; a star and the hizb follow only when a hizb
        // is given.
        QList<FrameLabel*> second{small(juzLabel(l10n, info_->juz), 12.5, callbacks_.onJuzTap, {}, false)};
        if (info_->hizb)
            second << new FrameStar << small(hizbLabel(l10n, *info_->hizb), 12.5, callbacks_.onHizbTap, {}, false);
        auto* block = new LabelBlock({{small(nameByLocale(l10n, info_->surahName, info_->surahNameEn), 16,
                                             callbacks_.onSurahTap, callbacks_.onSurahLongPress, true)},
                                      second});
        header_ = new ArtHeader(pictures_, block, 0.05, std::nullopt, this);
        header_->setObjectName(QStringLiteral("frame-header"));
        new FasilKeepClear(header_);
        for (const SurahBanner& banner : info_->banners) banners_ << new ArtSurahBanner(banner, pictures_, this);
        // The listener works on the body because the banners let the mouse through, so it needs
        // both a callback and a body.
        if (callbacks_.onBannerLongPress && body_)
            bannerPress_ = new BannerLongPress(this, body_, callbacks_.onBannerLongPress);
        pageNumber_ = new ArtPageNumber(pictures_, info_->page, callbacks_.onPageTap, this);
    }
}

ArtPageFrame::~ArtPageFrame() = default;

// Hands the body back so it can outlive this frame. It is still a child here afterwards, so the
// caller must give it a new parent before the frame is destroyed, or Qt deletes it too.
QWidget* ArtPageFrame::takeBody() {
    QWidget* body = body_;
    if (bannerPress_) {
        // The listener was built on the body, so it goes before the body is released.
        delete bannerPress_;
        bannerPress_ = nullptr;
    }
    body_ = nullptr;
    return body;
}

// Names the drawn picture by what it depends on, the paper colour and the art set, with 0 for no
// art; anything else that changes the drawing has to become part of this id.
QString ArtPageFrame::rasterId() const {
    return QStringLiteral("art|%1|%2|4.0").arg(frameTokensAt(this).paper.rgba()).arg(pictures_ ? pictures_->serial : 0);
}

// Assigned only if frameLayout returns, so a throw leaves the margin of 20. kPad is added on each
// side in either case.
QMarginsF ArtPageFrame::insetsFor(const ThemeArtPictures* pictures, QSizeF box) {
    QMarginsF insets(20, 20, 20, 20);
    if (pictures) {
        try {
            insets = pictures->frameLayout(box).insets;
        } catch (const std::exception&) {
            // an incomplete set lays out like no art
        }
    }
    return insets + QMarginsF(kPad, kPad, kPad, kPad);
}

QRect ArtPageFrame::frameRowRect() const {
    // The strip between header and footer, with height 0 rather than less when the widget is
    // shorter than the two together.
    return QRect(0, kHeaderHeight, width(), std::max(0, height() - kHeaderHeight - kFooterHeight));
}

QList<QRectF> ArtPageFrame::bannerRects() const {
    QList<QRectF> rects;
    if (!info_) return rects;
    const QRect row = frameRowRect();
    const QSizeF box(row.size());
    const QMarginsF in = insetsFor(pictures_.get(), box);
    const QSizeF text(std::max(0.0, box.width() - in.left() - in.right()),
                      std::max(0.0, box.height() - in.top() - in.bottom()));
    // The callback is given the size of the text area, already without insets, and answers with
    // extra space around the lines.
    const QMarginsF lines = linePadding_ ? linePadding_(text) : QMarginsF();
    const double m = (box.height() - in.top() - in.bottom() - lines.top() - lines.bottom()) / IlluminatedFrame::kLines;
    // Rejects a negative height and NaN alike; the empty list makes place hide the banners.
    if (!(m >= 0)) return rects;
    const double width = std::max(0.0, box.width() - in.left() - in.right());
    for (const SurahBanner& banner : info_->banners)
        rects << QRectF(in.left(), row.top() + in.top() + lines.top() + banner.line * m, width,
                        std::max<double>(0, banner.lines) * m);
    return rects;
}

QList<ArtSurahBanner*> ArtPageFrame::banners() const {
    return banners_;
}

// Sets every child from the current size. The body and the banners use the same insets, so a
// banner falls on the lines left for it in the text.
void ArtPageFrame::place() {
    const QRect row = frameRowRect();
    raster_->setGeometry(row);
    const QMarginsF in = insetsFor(pictures_.get(), QSizeF(row.size()));
    if (body_)
        body_->setGeometry(nonNegativePixels(in.left(), row.top() + in.top(), row.width() - in.left() - in.right(),
                                             row.height() - in.top() - in.bottom()));
    if (header_) header_->setGeometry(0, 0, width(), std::min(height(), kHeaderHeight));
    const QList<QRectF> rects = bannerRects();
    QList<std::pair<QRectF, qint64>> pressed;
    for (qsizetype i = 0; i < banners_.size(); ++i) {
        // There is either one rectangle per banner or none, so a frame that is too small hides
        // them all.
        banners_[i]->setVisible(i < rects.size());
        if (i >= rects.size()) continue;
        banners_[i]->setGeometry(rects[i].toRect());
        // Keeps the banner above the raster and the body, which share the same area.
        banners_[i]->raise();
        pressed.append({rects[i], banners_[i]->banner().surah});
    }
    // Also called with an empty list, so that hidden banners stop answering to presses.
    if (bannerPress_) bannerPress_->setBanners(pressed);
    if (pageNumber_) {
        const QSize s = pageNumber_->sizeHint();
        // QRect::bottom() is the last row inside, hence the + 1 to reach the footer. The number is
        // then centred in it: 30 high in a footer of 40 leaves 5 above.
        pageNumber_->setGeometry((width() - s.width()) / 2, row.bottom() + 1 + (kFooterHeight - s.height()) / 2,
                                 s.width(), s.height());
    }
}

void ArtPageFrame::resizeEvent(QResizeEvent*) {
    place();
}

// Empty because the raster child draws the border.
void ArtPageFrame::paintEvent(QPaintEvent*) {}

// ----- ArtOrnateFrame -------------------------------------------------------------------------

ArtOrnateFrame::ArtOrnateFrame(ThemeArtPtr pictures, std::optional<QString> opening, QWidget* header, QWidget* footer,
                               QWidget* body, std::optional<qint64> pageNumber, std::function<void()> onPageNumberTap,
                               QWidget* parent)
    : QWidget(parent), pictures_(std::move(pictures)), opening_(opening.has_value()) {
    // The two forms exclude each other: with an opening only inner_ is laid out, otherwise top_,
    // bottom_ and perhaps body_.
    if (opening) {
        inner_ = new OpeningArtBody(*opening, header, footer, body, nullptr, {}, this);
    } else {
        QFont cartoucheFont = font();
        cartoucheFont.setFamilies({QString(fontfamily::kfgqpcAn)});
        top_ = new ArtHeader(pictures_, header, 0.15, std::nullopt, this);
        bottom_ = new ArtHeader(pictures_, footer, 0.15, std::nullopt, this);
        // Set on the cartouches so that the header and footer inside them can inherit it.
        for (ArtHeader* cartouche : {top_, bottom_}) cartouche->setFont(cartoucheFont);
        body_ = body;
        if (body_) body_->setParent(this);
    }
    if (pageNumber) pageNumber_ = new ArtPageNumber(pictures_, *pageNumber, std::move(onPageNumberTap), this);
}

// Places two equal cartouches at top and bottom with the body between them. Without art, 400 x 600
// gives m = 20, a = 28 and cw = 344; the height is min(344 / 8, 72) = 43. The top one starts at
// 28, the bottom one at 529, and the body runs from 79 to 521, 8 clear of both.
ArtOrnateFrame::Parts ArtOrnateFrame::partsFor(const ThemeArtPictures* pictures, QSizeF box) {
    const double W = box.width(), H = box.height();
    double m = 20;
    if (pictures) {
        try {
            const QMarginsF in = pictures->frameLayout(box).insets;
            // The largest inset is used on all four sides, so the parts stay symmetrical even when
            // the border is uneven.
            m = std::max({in.left(), in.top(), in.right(), in.bottom()});
        } catch (const std::exception&) {
        }
    }
    const double a = m + 8;
    const double cw = std::max(0.0, W - 2 * a);
    const ArtPiece* piece = headerPiece(pictures);
    const double aspect =
        piece && piece->picture.size.height() > 0 ? piece->picture.size.width() / piece->picture.size.height() : 8;
    // Follows the art's proportions up to 12 % of the height, but the minimum of 34 wins over both
    // limits.
    const double ch = std::max(34.0, std::min(cw / aspect, 0.12 * H));
    Parts parts;
    parts.top = QRectF(a, a, cw, ch);
    parts.bottom = QRectF(a, H - a - ch, cw, ch);
    parts.body = QRectF(QPointF(a, a + ch + 8), QSizeF(cw, std::max(0.0, H - 2 * (a + ch + 8))));
    return parts;
}

void ArtOrnateFrame::resizeEvent(QResizeEvent*) {
    // The footer is set aside only when there is a page number; otherwise the frame fills the
    // widget.
    const int innerHeight = std::max(0, height() - (pageNumber_ ? ArtPageFrame::kFooterHeight : 0));
    const QSizeF box(width(), innerHeight);
    if (inner_) {
        inner_->setGeometry(0, 0, width(), innerHeight);
    } else {
        const Parts parts = partsFor(pictures_.get(), box);
        top_->setGeometry(parts.top.toRect());
        bottom_->setGeometry(parts.bottom.toRect());
        if (body_) body_->setGeometry(parts.body.toRect());
    }
    if (pageNumber_) {
        const QSize s = pageNumber_->sizeHint();
        pageNumber_->setGeometry((width() - s.width()) / 2,
                                 innerHeight + (ArtPageFrame::kFooterHeight - s.height()) / 2, s.width(), s.height());
    }
}

void ArtOrnateFrame::paintEvent(QPaintEvent*) {
    // The opening body covers this area with its own drawing, so no border is painted under it.
    if (inner_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Must be the same height as in resizeEvent, or the border would no longer fit the parts
    // placed inside it.
    const int innerHeight = std::max(0, height() - (pageNumber_ ? ArtPageFrame::kFooterHeight : 0));
    ArtFramePainter{pictures_, frameTokensAt(this).paper}.paint(p, QSizeF(width(), innerHeight));
}

}  // namespace norvex
