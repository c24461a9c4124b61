/*
 * Builds the wording of surah banners, loads their fonts ahead of time, lays out the title and
 * details column, and turns a held press on the page into a callback. Font loading keeps its state
 * for the whole process, keyed by title family, and does its work by laying out a throwaway column
 * once the pages are quiet. A column is measured at scale 1 on construction, and each resize
 * derives a new scale from that measure. The press watcher works apart from the column, on
 * rectangles its owner hands over.
 */
#include "features/mushaf/presentation/widgets/frames/banner_parts.h"

#include "core/async/when_finished.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/meta_text.h"
#include "features/mushaf/presentation/widgets/frames/frame_texts.h"
#include "features/mushaf/presentation/widgets/page/page_bake.h"
#include "features/mushaf/presentation/widgets/page/page_turning.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"
#include "l10n/shared_formats.h"

#include <QMouseEvent>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace norvex {

// Only the opening parenthesis is added here, so the closing one has to come with the surah label.
QString surahBannerTitle(const AppLocalizations& l10n, const SurahBanner& banner) {
    const NumberFormatter n = l10n.numbers();
    return QStringLiteral("(") + n(banner.surah) + l10n.pick(frame_texts::surah) +
           nameByLocale(l10n, banner.nameAr, banner.nameEn) + l10n.pick(factSeparator) +
           l10n.pick(banner.meccan ? frame_texts::meccan : frame_texts::medinan);
}

QString surahBannerDetails(const AppLocalizations& l10n, const SurahBanner& banner) {
    const NumberFormatter n = l10n.numbers();
    QString details = l10n.pick(frame_texts::versesBefore) + n(banner.ayahCount) + l10n.pick(frame_texts::versesAfter) +
                      l10n.pick(frame_texts::revealedBefore) + n(banner.revelationOrder) +
                      l10n.pick(frame_texts::revealedAfter);
    // Without a name for the surah revealed before this one, the last part is dropped and the
    // details end at the revelation order.
    const std::optional<QString>& after = nameByLocale(l10n, banner.revealedAfter, banner.revealedAfterEn);
    if (after) details += l10n.pick(frame_texts::after) + *after;
    return details;
}

QString surahBannerSpoken(const AppLocalizations& l10n, const SurahBanner& banner) {
    return joinMetaSeparator(surahBannerTitle(l10n, banner) + QStringLiteral(". ") + surahBannerDetails(l10n, banner));
}

// Reaches only descendants that exist at the time of the call; texts that BannerTexts rebuilds
// later hide themselves in build().
void makeBannerHeading(QWidget* banner, const QString& spoken) {
    setAccessibleRole(banner, QAccessible::Heading);
    banner->setAccessibleName(spoken);
    for (QWidget* part : banner->findChildren<QWidget*>()) setAccessibleHidden(part);
}

// ----- the faces of the banners ---------------------------------------------------------------

namespace {

// A family enters asked at once and prepared only after its texts were laid out, so asked without
// prepared means a request is still pending.
struct BannerFaces {
    QSet<QString> prepared;
    QSet<QString> asked;
};

BannerFaces& bannerFaces() {
    static BannerFaces faces;
    return faces;
}

// Withdraws a request that its frame took with it, so that the next frame asks again.
class BannerFacesRequest : public QObject {
public:
    BannerFacesRequest(const QString& family, QObject* parent) : QObject(parent), family_(family) {}
    ~BannerFacesRequest() override {
        // Once the family is prepared, asked must keep it, or the next banner would load the faces
        // again.
        if (!bannerFaces().prepared.contains(family_)) bannerFaces().asked.remove(family_);
    }

private:
    QString family_;
};

// The texts run together without separators, since the result is only laid out to load glyphs and
// never read.
QString bothLanguages(std::initializer_list<BilingualText> texts) {
    QString out;
    for (const BilingualText& t : texts) out += t.arabic() + t.english();
    return out;
}

}  // namespace

void prepareBannerFaces(QWidget* where, const QString& titleFamily) {
    BannerFaces& faces = bannerFaces();
    if (!where || faces.asked.contains(titleFamily)) return;
    faces.asked.insert(titleFamily);
    // The banners' own labels in both languages and the digits of the interface: the scripts,
    // and so the faces and fallbacks, that every banner's texts take.
    const NumberFormatter n = AppLocalizations::of(*where).numbers();
    using namespace frame_texts;
    // 1234567890 holds each of the ten digits once, so no digit is left for a real banner to load
    // first.
    const QString title = QStringLiteral("(") + n(1234567890) + bothLanguages({surah, meccan, medinan});
    const QString details =
        n(1234567890) + bothLanguages({versesBefore, versesAfter, revealedBefore, revealedAfter, after});
    // As a child of `where`, the request is destroyed along with it, and its destructor then
    // reopens the family for another frame.
    auto* request = new BannerFacesRequest(titleFamily, where);
    whenFinished(waitForQuietPages(request, PageTurning::instance(), FrameScheduler::current()), request,
                 [where, request, title, details, titleFamily](const QFuture<void>&) {
                     { BannerTexts unseen(title, details, titleFamily, 0, Qt::black, where); }
                     // Must come before the request is deleted, because its destructor checks this
                     // set to decide whether the request was lost.
                     bannerFaces().prepared.insert(titleFamily);
                     request->deleteLater();
                 });
}

bool bannerFacesPrepared(const QString& titleFamily) {
    return bannerFaces().prepared.contains(titleFamily);
}

void resetBannerFacesForTesting() {
    bannerFaces() = {};
}

// ----- BannerTexts ----------------------------------------------------------------------------

QWidget* metaFamilyHost(const QString& family, QWidget* parent) {
    auto* host = new QWidget(parent);
    host->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The theme is derived from the surrounding one, so everything but the body family and its
    // fallbacks stays as it is there.
    ThemeScope::installDerived(host, [family](const Theme& around) {
        Theme t = around;
        t.text.bodyMedium.family = family;
        t.text.bodyMedium.fallback = QStringList{};
        return t;
    });
    return host;
}

void placeMetaLine(QWidget* host, MetaText* text, int across, int room, int y) {
    const QSize hint = text->sizeHint();
    const int w = std::max(room, hint.width());
    host->setGeometry(int(std::floor((across - w) / 2.0)), y, w, hint.height());
    text->setGeometry(0, 0, w, hint.height());
}

BannerTexts::BannerTexts(const QString& title, const QString& details, const QString& titleFamily, double padding,
                         const QColor& ink, QWidget* parent)
    : QWidget(parent),
      titleString_(title),
      detailsString_(details),
      titleFamily_(titleFamily),
      padding_(padding),
      ink_(ink),
      titleHost_(metaFamilyHost(titleFamily, this)),
      detailsHost_(metaFamilyHost(QString(fontfamily::kfgqpcAn), this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    build(1);
    // Taken once, at scale 1, so that later scales never build on one another. The height comes
    // from the line constants, 18 + 13.65 = 31.65, and not from the font's own height.
    const QSize t = title_->sizeHint(), d = details_->sizeHint();
    natural_ = QSizeF(std::max(t.width(), d.width()), kTitleLine * kTitleSize + kDetailsLine * kDetailsSize);
}

void BannerTexts::setShowDetails(bool show) {
    if (show == showDetails_) return;
    showDetails_ = show;
    place();
}

// A new scale replaces both texts, so pointers from titleText() and detailsText() don't outlive
// it; an unchanged scale keeps them. The initial scale_ of 0 makes the constructor's build(1) go
// through.
void BannerTexts::build(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    delete title_;
    delete details_;
    MetaTextOptions options;
    options.alignment = Qt::AlignHCenter;
    options.maxLines = 1;
    options.textScale = scale;
    options.fontWeight = 700;
    options.textDirection = MetaTextDirection::language;
    title_ = new MetaText(titleString_, ink_, kTitleSize, options, titleHost_);
    options.fontWeight = 0;
    details_ = new MetaText(detailsString_, ink_, kDetailsSize, options, detailsHost_);
    for (MetaText* text : {title_.data(), details_.data()}) {
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleHidden(text);  // the banner's heading speaks for them
        // A child added to a parent that is already visible stays hidden until it is shown.
        text->show();
    }
}

void BannerTexts::resizeEvent(QResizeEvent*) {
    place();
}

// Takes the tighter of the width and height scales. With a natural size of 240 x 31.65, a room of
// 180 gives 0.75 and a height of 20 gives about 0.63, so 0.63 is used. The natural width counts
// the details even while they are hidden.
void BannerTexts::place() {
    const double room = std::max(0.0, width() - 2 * padding_);
    const QSizeF natural(natural_.width(), showDetails_ ? natural_.height() : kTitleLine * kTitleSize);
    double k = 1;
    if (natural.width() > room) k = std::min(k, room / natural.width());
    if (natural.height() > height()) k = std::min(k, height() / std::max(1.0, natural.height()));
    // A scale of 0 would fall back to the full size; the smallest drawn scale stands in.
    build(std::max(0.01, k));
    // Uses scale_, not k, because build() may have received the 0.01 minimum instead.
    const double titleLine = kTitleLine * kTitleSize * scale_;
    const double detailsLine = showDetails_ ? kDetailsLine * kDetailsSize * scale_ : 0;
    const double top = (height() - titleLine - detailsLine) / 2;
    const auto centredOn = [](double lineTop, double line, const MetaText* text) {
        // A text taller than its line gets a negative offset and starts above it: 15 high on a
        // line of 11 begins 2 higher.
        return int(std::floor(lineTop + (line - text->sizeHint().height()) / 2));
    };
    placeMetaLine(titleHost_, title_, width(), int(room), centredOn(top, titleLine, title_));
    detailsHost_->setVisible(showDetails_);
    placeMetaLine(detailsHost_, details_, width(), int(room), centredOn(top + titleLine, detailsLine, details_));
}

// ----- BannerLongPress ------------------------------------------------------------------------

BannerLongPress::BannerLongPress(QWidget* frame, QWidget* page, std::function<void(qint64)> onLongPress)
    : QObject(frame), frame_(frame), page_(page), onLongPress_(std::move(onLongPress)) {
    // The filter is on the page widget itself, so events delivered to its children don't come
    // through here.
    if (page_) page_->installEventFilter(this);
}

BannerLongPress::~BannerLongPress() {
    if (page_) page_->removeEventFilter(this);
}

bool BannerLongPress::eventFilter(QObject* watched, QEvent* event) {
    if (watched != page_ || !onLongPress_) return false;
    const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
    if (!mouse) return false;
    // mapTo() requires frame_ to be an ancestor of page_. The result is in the same coordinates as
    // the banner rectangles.
    const QPointF at = page_->mapTo(frame_, mouse->position());
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            if (mouse->button() != Qt::LeftButton) break;
            // Where rectangles overlap, the first in the list wins.
            const auto hit = std::find_if(banners_.begin(), banners_.end(),
                                          [&](const auto& banner) { return banner.first.contains(at); });
            if (hit == banners_.end()) break;
            pressAt_ = at;
            if (!hold_) hold_ = PageTurning::instance().clock().createTimer();
            // The surah is fixed at the press, so replacing the banners during the hold doesn't
            // change which one is reported.
            const qint64 surah = hit->second;
            const QPointer<BannerLongPress> self(this);
            hold_->start(kLongPressMs, false, [self, surah] {
                if (self && self->onLongPress_) self->onLongPress_(surah);
            });
            break;
        }
        case QEvent::MouseMove:
            // The distance is the sum of both axes from the press point: a move of (5, 3) keeps
            // the hold, (5, 4) ends it. Moving back doesn't restart it; that takes a new press.
            if (hold_ && (at - pressAt_).manhattanLength() > 8) hold_->stop();
            break;
        case QEvent::MouseButtonRelease:
            // Releasing any button ends the hold, not just the left one.
            if (hold_) hold_->stop();
            break;
        default:
            break;
    }
    return false;  // the page below still sees every event
}

}  // namespace norvex
