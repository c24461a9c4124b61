#pragma once

// What the classic and the theme-art surah banners share: their texts, the column that shows
// them scaled down to fit, and the long press over a banner that the page below still feels.

#include "core/async/clock.h"
#include "core/ui/kit/meta_text.h"
#include "features/mushaf/data/frame_info.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>

namespace norvex {

class AppLocalizations;

// "(2) Surah Al-Baqarah · Medinan" / "(٢) سورة البقرة • مدنية": the transliterated names for an
// English reader, as the index gives them.
QString surahBannerTitle(const AppLocalizations& l10n, const SurahBanner& banner);
// "286 verses · revealed 87th · after Al-Mutaffifin" / "آياتها ٢٨٦ • ترتيبها في النزول ٨٧ • نزلت بعد …";
// English always writes "th", whatever the number.
QString surahBannerDetails(const AppLocalizations& l10n, const SurahBanner& banner);
// What assistive technology reads for a banner: title + ". " + details, separators spoken.
QString surahBannerSpoken(const AppLocalizations& l10n, const SurahBanner& banner);

// Loads the faces a banner sets its texts in, once a process for each title family: a face's
// first use costs several milliseconds (its file read, its tables for shaping), and the first
// banner a turn brings in would hold that frame up. The texts are laid out, unseen, inside
// `where` (in the theme a banner there would have) once page turns have settled; a request whose
// frame goes first is made again by the next frame.
void prepareBannerFaces(QWidget* where, const QString& titleFamily);
bool bannerFacesPrepared(const QString& titleFamily);
// Tests: no face prepared or asked for.
void resetBannerFacesForTesting();

// Gives a banner its one accessible heading, its parts hidden.
void makeBannerHeading(QWidget* banner, const QString& spoken);

// A mouse-transparent host whose meta texts are set in `family`: the kit's meta text takes the
// family of the theme's body style.
QWidget* metaFamilyHost(const QString& family, QWidget* parent);

// Sets `text` (filling its `host`) `y` down, centred across `across`, `room` wide or as wide as
// its one line where that is wider: a face rounded to whole pixels may come out a little wider
// than its scale promised, and a meta text would then cut its line with an ellipsis.
void placeMetaLine(QWidget* host, MetaText* text, int across, int room, int y);

// The title over the details, centred, `padding` in from the left and right, scaled down
// together (never up) to fit. The title is bold 15 in `titleFamily` on lines 1.2 × its size
// high, the details 10.5 in KFGQPCAN on lines 1.3 × theirs, both in `ink`; names are plain text.
// Each text is centred on its line, so a face taller than its line reaches past it (as the
// mushaf faces' room for marks does) instead of pushing the lines apart.
class BannerTexts : public QWidget {
    Q_OBJECT
public:
    static constexpr double kTitleSize = 15, kTitleLine = 1.2;
    static constexpr double kDetailsSize = 10.5, kDetailsLine = 1.3;

    BannerTexts(const QString& title, const QString& details, const QString& titleFamily, double padding,
                const QColor& ink, QWidget* parent = nullptr);
    void setShowDetails(bool show);
    bool showsDetails() const { return showDetails_; }
    double scale() const { return scale_; }
    MetaText* titleText() const { return title_; }
    MetaText* detailsText() const { return details_; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void build(double scale);
    void place();

    QString titleString_;
    QString detailsString_;
    QString titleFamily_;
    double padding_;
    QColor ink_;
    bool showDetails_ = true;
    double scale_ = 0;
    QSizeF natural_;  // the column at scale 1
    QPointer<MetaText> title_;
    QPointer<MetaText> details_;
    QWidget* titleHost_;
    QWidget* detailsHost_;
};

// Watches a page for press-and-hold inside banner rectangles (in `frame`'s coordinates) and
// calls back with the banner's surah; the page still receives every event.
class BannerLongPress : public QObject {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;
    BannerLongPress(QWidget* frame, QWidget* page, std::function<void(qint64 surah)> onLongPress);
    ~BannerLongPress() override;
    void setBanners(QList<std::pair<QRectF, qint64>> banners) { banners_ = std::move(banners); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* frame_;
    QPointer<QWidget> page_;
    std::function<void(qint64)> onLongPress_;
    QList<std::pair<QRectF, qint64>> banners_;
    std::unique_ptr<Timer> hold_;
    QPointF pressAt_;
};

}  // namespace norvex
