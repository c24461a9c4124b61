#pragma once

// The page frames of a style with theme art, drawn from its pieces; each also works without
// pictures (while they load) with the fallback geometry.
// - ArtPageFrame: a header row (50) with the surah, juz and hizb, the frame row with the art
//   frame frozen under its key, the page inside the frame's insets and the surah banners over
//   their lines, and a footer row (40) with the page number.
// - ArtHeader: a view centred in the header piece's slot (or the box shrunk by a tenth of its
//   height), over the piece or a plain background.
// - ArtSurahBanner: the surah's title, and its details when the slot is tall enough.
// - ArtPageNumber: the number in the marker piece, or a plain tap label without one.
// - ArtOrnateFrame: the opening pages' frame: the style's opening picture, or the art frame with
//   a cartouche above and below the body.

#include "core/quran/verse_key.h"
#include "features/mushaf/data/frame_info.h"
#include "features/mushaf/presentation/widgets/art/theme_art.h"
#include "features/mushaf/presentation/widgets/frames/frame_parts.h"
#include "features/mushaf/presentation/widgets/frames/illuminated_frame.h"

#include <QMarginsF>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace norvex {

class BannerLongPress;
class BannerTexts;

class ArtHeader : public QWidget {
    Q_OBJECT
public:
    // Takes `child`; `inset` is the share of the text rectangle's width kept free at each side.
    ArtHeader(ThemeArtPtr pictures, QWidget* child, double inset, std::optional<QColor> background,
              QWidget* parent = nullptr);
    // The text rectangle of a box, and where the child goes in it.
    static QRectF textRect(const ThemeArtPictures* pictures, QSizeF box);
    QRectF childRect() const;
    QWidget* child() const { return child_; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    ThemeArtPtr pictures_;
    QWidget* child_;
    double inset_;
    std::optional<QColor> background_;
};

class ArtSurahBanner : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDetailsSlot = 26;
    ArtSurahBanner(SurahBanner banner, ThemeArtPtr pictures, QWidget* parent = nullptr);
    const SurahBanner& banner() const { return banner_; }
    // The height of the header piece's slot in a box of `size`.
    static double slotHeight(const ThemeArtPictures* pictures, QSizeF size);
    BannerTexts* texts() const { return texts_; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    SurahBanner banner_;
    ThemeArtPtr pictures_;
    ArtHeader* header_;
    BannerTexts* texts_;
};

class ArtPageNumber : public FrameTapTarget {
    Q_OBJECT
public:
    static constexpr double kSize = 46;
    ArtPageNumber(ThemeArtPtr pictures, qint64 pageNumber, std::function<void()> onTap = {}, QWidget* parent = nullptr);
    QSizeF naturalSize() const override;
    qint64 pageNumber() const { return page_; }

protected:
    bool hits(QPointF point) const override;
    void paintEvent(QPaintEvent*) override;

private:
    ThemeArtPtr pictures_;
    qint64 page_;
};

class ArtPageFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 50;
    static constexpr int kFooterHeight = 40;
    static constexpr double kPad = 4;

    // Takes the page view.
    ArtPageFrame(ThemeArtPtr pictures, std::optional<FrameInfo> info, QWidget* body, FrameCallbacks callbacks,
                 LinePadding linePadding, QWidget* parent = nullptr);
    ~ArtPageFrame() override;

    const ThemeArtPtr& pictures() const { return pictures_; }
    QWidget* body() const { return body_; }
    // Gives the page view back (the frame no longer holds it).
    QWidget* takeBody();

    // The frame's content insets for a frame row box (the pad included).
    static QMarginsF insetsFor(const ThemeArtPictures* pictures, QSizeF box);
    QRect frameRowRect() const;
    QString rasterId() const;
    QWidget* header() const { return header_; }
    ArtPageNumber* pageNumber() const { return pageNumber_; }
    QList<ArtSurahBanner*> banners() const;
    QList<QRectF> bannerRects() const;

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void place();

    ThemeArtPtr pictures_;
    std::optional<FrameInfo> info_;
    QPointer<QWidget> body_;
    FrameCallbacks callbacks_;
    LinePadding linePadding_;
    RasterFrame* raster_;
    QPointer<QWidget> header_;
    QPointer<ArtPageNumber> pageNumber_;
    QList<ArtSurahBanner*> banners_;
    BannerLongPress* bannerPress_ = nullptr;
};

class ArtOrnateFrame : public QWidget {
    Q_OBJECT
public:
    // Takes the views; `opening` is the style's opening picture when it has one.
    ArtOrnateFrame(ThemeArtPtr pictures, std::optional<QString> opening, QWidget* header, QWidget* footer,
                   QWidget* body, std::optional<qint64> pageNumber = std::nullopt,
                   std::function<void()> onPageNumberTap = {}, QWidget* parent = nullptr);

    // The art frame layout's parts in a W x H box (no opening picture).
    struct Parts {
        QRectF body;
        QRectF top;
        QRectF bottom;
    };
    static Parts partsFor(const ThemeArtPictures* pictures, QSizeF box);
    QWidget* inner() const { return inner_; }
    ArtPageNumber* pageNumber() const { return pageNumber_; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    ThemeArtPtr pictures_;
    bool opening_;
    QWidget* inner_ = nullptr;  // the opening body, when there is an opening
    QWidget* body_ = nullptr;
    ArtHeader* top_ = nullptr;
    ArtHeader* bottom_ = nullptr;
    ArtPageNumber* pageNumber_ = nullptr;
};

}  // namespace norvex
