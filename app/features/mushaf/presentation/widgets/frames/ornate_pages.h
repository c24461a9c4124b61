#pragma once

// The mushaf's first pages: the title page and the two opening pages, each inside the ornate
// frame with a cartouche above and below the text block and the page number at the foot.
// - OrnateFrame chooses its look from the style in force, again whenever the theme changes:
//   the theme-art ornate frame for a style with art, the opening picture for a style with an
//   opening (and the classic page-number cartouche), else the classic frame drawn from the
//   illuminated-frame images. The header, footer and body move from look to look; none is
//   rebuilt.
// - CoverPage: the basmala above, the riwaya below, the title column (or the Shamarly cover)
//   between; a tap anywhere on the page runs its callback.
// - OpeningPage: the surah's title and facts above, its revelation facts below, the page text
//   between and the page number at the foot.

#include "core/db/content/content_tables.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "features/mushaf/presentation/widgets/art/theme_art.h"
#include "features/mushaf/presentation/widgets/frames/frame_parts.h"
#include "features/mushaf/presentation/widgets/image_page/frame_images.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace norvex {

class CartoucheLines;
class CoverBody;

class OrnateFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr double kBand = 30;
    static constexpr double kInnerBand = 12;
    static constexpr double kSide = 26;
    static constexpr double kBodyInset = 4;

    enum class Look { classic, art, opening };

    // Takes the views; `header`, `footer` and `body` may be null.
    OrnateFrame(ProviderContainer& container, QWidget* header, QWidget* footer, QWidget* body,
                std::optional<qint64> pageNumber = std::nullopt, std::function<void()> onPageNumberTap = {},
                QWidget* parent = nullptr);
    ~OrnateFrame() override;

    // Where the classic frame lays its parts out in a W x H box; sizes are never negative.
    struct Layout {
        QRectF textBlock;
        QRectF innerFrame;  // the text block grown by the inner band
        QRectF body;
        QSizeF cartouche;  // the plate of the top and bottom cartouches
        double topCentre = 0;
        double bottomCentre = 0;
    };
    static Layout classicLayout(QSizeF box);

    Look look() const { return look_; }
    // The view that draws the look: an ArtOrnateFrame, an OpeningArtBody, or this frame.
    QWidget* frameView() const;
    QWidget* header() const { return header_; }
    QWidget* footer() const { return footer_; }
    QWidget* body() const { return body_; }
    const FrameImagesPtr& images() const { return images_; }
    // Whether the look's pictures (the frame images or the theme art) are still loading: the
    // frame shows its paper alone until they arrive.
    bool picturesLoading() const { return loading_.isValid() && !loading_.isFinished(); }
    // The classic and opening looks' cartouches (null in the other looks).
    Cartouche* topCartouche() const { return top_; }
    Cartouche* bottomCartouche() const { return bottom_; }
    Cartouche* pageCartouche() const { return pageCartouche_; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    struct Choice;
    Choice choiceNow() const;
    void choose();
    void build();
    void retireParts();
    void place();
    void watchImages(const FrameTint& tint);
    void watchArt();

    ProviderContainer& container_;
    QPointer<QWidget> header_;
    QPointer<QWidget> footer_;
    QPointer<QWidget> body_;
    std::optional<qint64> pageNumber_;
    std::function<void()> onPageNumberTap_;
    Look look_ = Look::classic;
    std::optional<QString> opening_;
    QString builtFor_;
    FrameImagesPtr images_;
    ThemeArtPtr art_;
    QPointer<QWidget> other_;  // the art frame or the opening body
    QPointer<Cartouche> top_;
    QPointer<Cartouche> bottom_;
    QPointer<Cartouche> pageCartouche_;
    quint64 generation_ = 0;
    QFuture<void> loading_;
};

class CoverPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSideInset = 4;
    static constexpr int kTopInset = 14;

    CoverPage(ProviderContainer& container, std::function<void()> onTap, QWidget* parent = nullptr);
    ~CoverPage() override;

    OrnateFrame* frame() const { return frame_; }
    CartoucheLines* headerLines() const { return header_; }
    CartoucheLines* footerLines() const { return footer_; }
    CoverBody* coverBody() const { return body_; }
    // The whole page's tap target (the page's one button).
    FrameTapTarget* tapArea() const { return tapArea_; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void showEdition();
    void loadBasmala();

    ProviderContainer& container_;
    FrameTapTarget* tapArea_;
    CartoucheLines* header_;
    CartoucheLines* footer_;
    CoverBody* body_;
    OrnateFrame* frame_;
    QString basmala_;
    Subscription editionWatch_;
};

class OpeningPage : public QWidget {
    Q_OBJECT
public:
    // Takes the page view.
    OpeningPage(ProviderContainer& container, qint64 page, qint64 surah, QWidget* body,
                std::function<void()> onPageNumberTap, std::function<void()> onSurahTap,
                std::function<void()> onSurahLongPress, QWidget* parent = nullptr);
    ~OpeningPage() override;

    qint64 page() const { return page_; }
    qint64 surah() const { return surah_; }
    OrnateFrame* frame() const { return frame_; }
    // The surah's block (the top cartouche's one button) and the revelation block.
    CartoucheLines* surahBlock() const { return top_; }
    CartoucheLines* revelationBlock() const { return bottom_; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void loadRows();
    void loadCount();
    void showTexts();

    ProviderContainer& container_;
    qint64 page_;
    qint64 surah_;
    std::optional<QList<SurahRow>> rows_;
    std::optional<qint64> count_;  // the narration's verse count, once known
    CartoucheLines* top_;
    CartoucheLines* bottom_;
    OrnateFrame* frame_;
};

}  // namespace norvex
