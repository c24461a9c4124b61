/*
 * Builds the two decorated pages that precede the running text: a cover and a surah opening, each
 * a set of text parts placed inside an ornate frame. The frame turns the theme in force into one
 * of three looks, builds the parts for it, and compares a signature of that choice at each paint
 * to learn when to build again. Pictures arrive later through callbacks tied to a generation
 * counter, so a load begun for an earlier look is dropped. The pages own the loading of texts:
 * every answer that arrives rewrites the cartouche lines, and the frame carries the same header,
 * footer and body from look to look.
 */
#include "features/mushaf/presentation/widgets/frames/ornate_pages.h"

#include "core/async/when_finished.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/norvex_tokens.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/riwaya_data.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/widgets/art/opening_art.h"
#include "features/mushaf/presentation/widgets/frames/art_frame.h"
#include "features/mushaf/presentation/widgets/frames/first_page_parts.h"
#include "features/mushaf/presentation/widgets/frames/first_pages_texts.h"
#include "features/mushaf/presentation/widgets/frames/frame_look.h"
#include "features/mushaf/presentation/widgets/frames/frame_texts.h"
#include "features/mushaf/presentation/widgets/frames/illuminated_frame.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace norvex {

namespace {

// Keeps the position and cuts a negative width or height to 0, so a nearly empty box gives an
// empty rectangle and not an inverted one.
QRectF nonNegative(double x, double y, double w, double h) {
    return QRectF(x, y, std::max(0.0, w), std::max(0.0, h));
}

// Its one child centred at the child's own size (a fixed-size cartouche in a wider band).
class CentredHost : public QWidget {
public:
    // Takes the child over by reparenting it. The position is worked out on resize alone, so a
    // child that changes its own size later stays where it was until the host is resized.
    CentredHost(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) { child_->setParent(this); }

protected:
    void resizeEvent(QResizeEvent*) override {
        if (!child_) return;
        const QSize s = child_->size();
        // A 74 x 30 child in a 300 x 50 host goes to (113, 10). A child larger than the host gets
        // a negative offset and overhangs both sides.
        child_->move((width() - s.width()) / 2, (height() - s.height()) / 2);
    }

private:
    // Guarded, since the child can be deleted ahead of the host; the resize then does nothing.
    QPointer<QWidget> child_;
};

// A tap target over a whole page.
class PageTapArea : public FrameTapTarget {
public:
    PageTapArea(std::function<void()> onTap, QWidget* parent) : FrameTapTarget(std::move(onTap), {}, {}, parent) {}
    // The natural size is whatever the page last gave it, so the target covers the page and has no
    // size of its own to ask for.
    QSizeF naturalSize() const override { return QSizeF(size()); }
};

// Reads a finished future without letting a failure out. A future that ended with no result gives
// the fallback before result() is called, and a std::exception rethrown by result() gives it too.
template <typename T>
T resultOr(const QFuture<T>& done, T fallback) {
    try {
        return done.resultCount() > 0 ? done.result() : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace

// ----- OrnateFrame ----------------------------------------------------------------------------

struct OrnateFrame::Choice {
    // Stays classic when the theme carries no tokens, or a style with neither art nor an opening.
    Look look = Look::classic;
    std::optional<QString> opening;
    FrameTint tint;
    // Everything the built parts depend on, in one string. Two equal signatures mean there is
    // nothing to rebuild, so a new input to the look has to be added here as well.
    QString signature;
};

OrnateFrame::OrnateFrame(ProviderContainer& container, QWidget* header, QWidget* footer, QWidget* body,
                         std::optional<qint64> pageNumber, std::function<void()> onPageNumberTap, QWidget* parent)
    : QWidget(parent),
      container_(container),
      header_(header ? header : new QWidget),
      footer_(footer ? footer : new QWidget),
      body_(body ? body : new QWidget),
      pageNumber_(pageNumber),
      onPageNumberTap_(std::move(onPageNumberTap)) {
    // A missing part was replaced by an empty widget in the initialisers, so all three can be
    // reparented here without a check.
    for (QWidget* part : {header_.data(), footer_.data(), body_.data()}) part->setParent(this);
    choose();
}

OrnateFrame::~OrnateFrame() = default;

// Pure geometry from the box size, used by build, place and paintEvent alike, so the widgets and
// the painted bands agree. The text block takes 57% of the height starting at 21.5%: for H = 800
// it runs from 172 to 628.
OrnateFrame::Layout OrnateFrame::classicLayout(QSizeF box) {
    const double W = box.width(), H = box.height();
    Layout l;
    // For a 400 x 800 box this is 250 x 68. The width stops at 160 for boxes up to 310 wide and at
    // 320 from 470 on; the height stays within 52 to 76.
    l.cartouche = QSizeF(std::clamp(W - 150, 160.0, 320.0), std::clamp(0.085 * H, 52.0, 76.0));
    // Midway between the inner edge of the outer band and the top edge of the inner frame; the
    // next line mirrors it below the text block.
    l.topCentre = (0.215 * H + kBand - kInnerBand) / 2;
    l.bottomCentre = (0.785 * H + kInnerBand + H - kBand) / 2;
    // A box too small for the layout keeps the places but gives the parts no size.
    if (W < 2 * kSide || H < 2 * (kBand + l.cartouche.height())) {
        l.cartouche = QSizeF(0, 0);
        // The three rectangles collapse to one empty point at the middle of the box, which
        // paintEvent recognises and then leaves the inner frame out.
        l.textBlock = QRectF(std::max(0.0, W) / 2, std::max(0.0, H) / 2, 0, 0);
        l.innerFrame = l.textBlock;
        l.body = l.textBlock;
        return l;
    }
    l.textBlock = nonNegative(kSide, 0.215 * H, W - 2 * kSide, 0.57 * H);
    // The inner band lies outside the text block, so the block keeps its full size and the frame
    // grows by kInnerBand on each side.
    l.innerFrame = l.textBlock.adjusted(-kInnerBand, -kInnerBand, kInnerBand, kInnerBand);
    l.body = nonNegative(l.textBlock.left() + kBodyInset, l.textBlock.top() + kBodyInset,
                         l.textBlock.width() - 2 * kBodyInset, l.textBlock.height() - 2 * kBodyInset);
    return l;
}

// Reads the theme at this widget's place in the tree and changes nothing, so paintEvent can call
// it each time.
OrnateFrame::Choice OrnateFrame::choiceNow() const {
    Choice choice;
    const Theme& theme = ThemeScope::of(this);
    const ModeTokens tokens = frameTokensAt(this);
    QString style;
    if (theme.tokens) {
        const NorvexTokens& t = *theme.tokens;
        // The mode is part of the key, so the same style in another mode counts as a different
        // look.
        style = t.style.id + u'|' + toName(t.mode);
        choice.opening = t.style.opening;
        // Art wins over an opening when a style has both; the opening is still recorded and handed
        // to the art frame.
        if (t.style.art)
            choice.look = Look::art;
        else if (t.style.opening)
            choice.look = Look::opening;
    }
    choice.tint = FrameTint{tokens.artTint};
    choice.signature = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                           .arg(int(choice.look))
                           .arg(style)
                           .arg(choice.opening.value_or(QString()))
                           .arg(tokens.paper.rgba())
                           .arg(tokens.marker.rgba())
                           .arg(tokens.ink.rgba())
                           .arg(tokens.frame.rgba())
                           .arg(qHash(choice.tint));
    return choice;
}

// The single way into a rebuild. With an unchanged signature it returns at once, so repeated calls
// cost little; clearing builtFor_ first forces a build.
void OrnateFrame::choose() {
    const Choice choice = choiceNow();
    if (choice.signature == builtFor_) return;
    // Stored before any part is built, so a call arriving during the build finds the signature
    // current and returns.
    builtFor_ = choice.signature;
    // Callbacks from earlier loads hold the old number and from here on do nothing.
    ++generation_;
    // The header, footer and body survive the change of look: they are taken out before the
    // old view goes.
    for (QWidget* part : {header_.data(), footer_.data(), body_.data()})
        if (part) part->setParent(this);
    // Must run before look_ is replaced, because it reads the old look to learn who owns the
    // page-number cartouche.
    retireParts();
    look_ = choice.look;
    opening_ = choice.opening;
    images_ = nullptr;
    art_ = nullptr;
    if (look_ == Look::art) {
        // Comes before the frame is made, since its constructor receives art_. While the art loads
        // this is null, and the frame is built a second time when the art arrives.
        watchArt();
        other_ = new ArtOrnateFrame(art_, opening_, header_, footer_, body_, pageNumber_, onPageNumberTap_, this);
        other_->setGeometry(rect());
        other_->show();
        // setParent hides a widget, so the parts need an explicit show after moving into the new
        // view.
        for (QWidget* part : {header_.data(), footer_.data(), body_.data()})
            if (part) part->show();
        // The art frame receives the page number and its tap directly, so no separate cartouche is
        // built for this look.
        return;
    }
    watchImages(choice.tint);
    build();
}

// Builds the opening or classic look. images_ may still be null here: the cartouches then start
// without rosettes, and the watchImages callback adds them in place without a rebuild.
void OrnateFrame::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    if (pageNumber_) pageCartouche_ = pageNumberCartouche(l10n, *pageNumber_, onPageNumberTap_, images_.get(), nullptr);
    if (look_ == Look::opening) {
        // The cartouche keeps its fixed size, so it is handed over inside a host that centres it
        // in whatever band the opening body gives it.
        QWidget* footer = pageCartouche_ ? new CentredHost(pageCartouche_, nullptr) : nullptr;
        // opening_ has a value here, as choiceNow picks this look only for a style that has one.
        other_ = new OpeningArtBody(*opening_, header_, footer_, body_, footer, {}, this);
        other_->setGeometry(rect());
        other_->show();
    } else {
        const Layout l = classicLayout(QSizeF(size()));
        const QImage rosette = images_ ? images_->cartoucheRosette : QImage();
        top_ = new Cartouche(l.cartouche.width(), l.cartouche.height(), std::nullopt, rosette, header_, this);
        bottom_ = new Cartouche(l.cartouche.width(), l.cartouche.height(), std::nullopt, rosette, footer_, this);
        top_->setObjectName(QStringLiteral("ornate-top"));
        bottom_->setObjectName(QStringLiteral("ornate-bottom"));
        if (body_) body_->setParent(this);
        if (pageCartouche_) pageCartouche_->setParent(this);
        for (QWidget* part : {static_cast<QWidget*>(top_.data()), static_cast<QWidget*>(bottom_.data()),
                              static_cast<QWidget*>(pageCartouche_.data())})
            if (part) part->show();
    }
    for (QWidget* part : {header_.data(), footer_.data(), body_.data()})
        if (part) part->show();
    place();
}

void OrnateFrame::retireParts() {
    retireFramePart(other_);
    retireFramePart(top_);
    retireFramePart(bottom_);
    // In this look the cartouche sat inside other_, retired above. Dropping the pointer keeps it
    // from being retired a second time on its own.
    if (pageCartouche_ && look_ == Look::opening) pageCartouche_ = nullptr;  // went with the opening body
    retireFramePart(pageCartouche_);
}

void OrnateFrame::watchImages(const FrameTint& tint) {
    const quint64 generation = generation_;
    // Reset first, because followFrameImages leaves the future alone when nothing is loading and
    // an old one would otherwise remain.
    loading_ = {};
    images_ = followFrameImages(
        container_, tint, this,
        [this, generation](FrameImagesPtr images) {
            if (generation != generation_ || look_ == Look::art) return;
            images_ = std::move(images);
            // Both are null in the opening look, so there only the page-number cartouche gets its
            // rosette.
            for (Cartouche* cartouche : {top_.data(), bottom_.data()})
                if (cartouche) cartouche->setOrnament(images_->cartoucheRosette);
            if (pageCartouche_) pageCartouche_->setOrnament(images_->marginRosette);
            update();
        },
        &loading_);
}

void OrnateFrame::watchArt() {
    const quint64 generation = generation_;
    loading_ = {};
    art_ = followThemeArt(
        container_, this,
        [this, generation] {
            if (generation != generation_ || look_ != Look::art) return;
            // The signature does not cover whether the art is loaded, so without this choose would
            // return and the frame would stay without pictures.
            builtFor_.clear();  // built again with the pictures
            choose();
        },
        &loading_);
}

QWidget* OrnateFrame::frameView() const {
    return other_ ? other_.data() : const_cast<OrnateFrame*>(this);
}

// Runs after a build and on each resize. The art and opening views fill the whole frame and lay
// out their own parts; the rest applies to the classic look.
void OrnateFrame::place() {
    if (other_) {
        other_->setGeometry(rect());
        return;
    }
    const Layout l = classicLayout(QSizeF(size()));
    if (body_) body_->setGeometry(l.body.toRect());
    const auto centreAt = [this](Cartouche* cartouche, double centre) {
        cartouche->move((width() - cartouche->width()) / 2, int(std::round(centre - cartouche->height() / 2.0)));
    };
    for (auto [cartouche, centre] : {std::pair{top_.data(), l.topCentre}, std::pair{bottom_.data(), l.bottomCentre}}) {
        if (!cartouche) continue;
        // The size is set before the move, because centring uses the cartouche's current width and
        // height.
        cartouche->setPlateSize(l.cartouche.width(), l.cartouche.height());
        centreAt(cartouche, centre);
    }
    if (pageCartouche_)
        pageCartouche_->move((width() - pageCartouche_->width()) / 2, height() - pageCartouche_->height());
    // The layers in their order, whatever was added or reparented since.
    for (QWidget* layer : {body_.data(), static_cast<QWidget*>(top_.data()), static_cast<QWidget*>(bottom_.data()),
                           static_cast<QWidget*>(pageCartouche_.data())})
        if (layer) layer->raise();
}

void OrnateFrame::resizeEvent(QResizeEvent*) {
    place();
}

// The rebuild is queued, since replacing child widgets in the middle of painting would disturb the
// paint under way. This pass still draws the old look. Several queued calls do no harm: the first
// rebuilds and the others find the signature equal.
void OrnateFrame::paintEvent(QPaintEvent*) {
    // A theme installed above changes the look without telling the frame.
    if (choiceNow().signature != builtFor_)
        QMetaObject::invokeMethod(
            this, [this] { choose(); }, Qt::QueuedConnection);
    if (look_ != Look::classic) return;
    const ModeTokens tokens = frameTokensAt(this);
    const Layout l = classicLayout(QSizeF(size()));
    QPainter p(this);
    if (images_) MosaicPainter{images_}.paint(p, QSizeF(size()));
    // The paper is filled only while there are no images; once they are loaded the fill would
    // cover the mosaic painted just before. The inner frame below does fill its paper, so the text
    // rests on a plain ground.
    FramePainter{images_, tokens.marker, tokens.paper, kBand, !images_}.paint(p, QSizeF(size()));
    if (l.innerFrame.isEmpty()) return;
    p.save();
    p.translate(l.innerFrame.topLeft());
    FramePainter{images_, tokens.marker, tokens.paper, kInnerBand, true}.paint(p, l.innerFrame.size());
    p.restore();
}

// The signature holds no language, so it is cleared to force the rebuild. Without a page number
// nothing the frame itself writes depends on the language, and the pages refresh their own lines.
void OrnateFrame::changeEvent(QEvent* e) {
    // The page number is written in the interface's digits.
    if ((e->type() == QEvent::LocaleChange || e->type() == QEvent::LanguageChange) && pageNumber_) {
        builtFor_.clear();
        choose();
    }
    QWidget::changeEvent(e);
}

// ----- CoverPage ------------------------------------------------------------------------------

CoverPage::CoverPage(ProviderContainer& container, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), container_(container), tapArea_(new PageTapArea(std::move(onTap), this)) {
    setObjectName(QStringLiteral("cover-page"));
    // Stands in when the edition cannot be read, so the body always has one to draw.
    MushafEdition edition = MushafEdition::madina1441;
    try {
        edition = container_.read(editionProvider);
    } catch (const std::exception&) {
    }
    header_ = new CartoucheLines({});
    footer_ = new CartoucheLines({});
    body_ = new CoverBody(edition);
    // The frame is a child of the tap area, not of the page, and has no page number, so it adds no
    // tap target of its own.
    frame_ = new OrnateFrame(container_, header_, footer_, body_, std::nullopt, {}, tapArea_);
    // The page's parts take no press of their own: every tap lands on the page.
    for (QWidget* part : {static_cast<QWidget*>(header_), static_cast<QWidget*>(footer_)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Fills the riwaya line at once with an empty basmala; loadBasmala calls it again when the
    // text is there.
    showEdition();
    loadBasmala();
    try {
        editionWatch_ = container_.listen(editionProvider, this, [this] { showEdition(); });
    } catch (const std::exception&) {
    }
}

CoverPage::~CoverPage() = default;

void CoverPage::loadBasmala() {
    QFuture<QString> future;
    try {
        future = container_.read(basmalaProvider);
    } catch (const std::exception&) {
        return;  // no basmala: an empty header
    }
    // A finished future is taken on the spot, so a basmala already loaded is shown before the
    // constructor returns; otherwise the same step runs when it finishes.
    const auto take = [this](const QFuture<QString>& done) {
        basmala_ = resultOr<QString>(done, QString());
        showEdition();
    };
    if (future.isFinished())
        take(future);
    else
        whenFinished(future, this, take);
}

// Rewrites both cartouches from the current state, and serves the edition, basmala and language
// changes alike. If the edition cannot be read, the one the body already shows is kept.
void CoverPage::showEdition() {
    MushafEdition edition = body_->edition();
    try {
        edition = container_.read(editionProvider);
    } catch (const std::exception&) {
    }
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    header_->setLines({CartoucheLine{basmala_, 17, false, QString(fontfamily::uthmanicHafs)}});
    footer_->setLines({CartoucheLine{riwayaLabel(l10n, riwayaOf(edition)), 16, true, {}}});
    // Set only on a real change, since this method also runs when just the basmala or the language
    // is new.
    if (edition != body_->edition()) body_->setEdition(edition);
}

void CoverPage::resizeEvent(QResizeEvent*) {
    tapArea_->setGeometry(rect());
    // The tap area starts at the page's own origin, so page coordinates hold here too. The frame
    // is inset at the sides and the top and reaches the bottom edge.
    frame_->setGeometry(kSideInset, kTopInset, std::max(0, width() - 2 * kSideInset),
                        std::max(0, height() - kTopInset));
}

void CoverPage::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LanguageChange) showEdition();
    QWidget::changeEvent(e);
}

// ----- OpeningPage ----------------------------------------------------------------------------

OpeningPage::OpeningPage(ProviderContainer& container, qint64 page, qint64 surah, QWidget* body,
                         std::function<void()> onPageNumberTap, std::function<void()> onSurahTap,
                         std::function<void()> onSurahLongPress, QWidget* parent)
    : QWidget(parent),
      container_(container),
      page_(page),
      surah_(surah),
      top_(new CartoucheLines({}, std::move(onSurahTap), std::move(onSurahLongPress))),
      bottom_(new CartoucheLines({})) {
    setObjectName(QStringLiteral("opening-page-%1").arg(page));
    // The revelation facts take no press: a tap there reaches the page around them.
    bottom_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The frame takes the two cartouches and the body as children and owns the page-number
    // cartouche, so the number's language change is handled there.
    frame_ = new OrnateFrame(container_, top_, bottom_, body, page, std::move(onPageNumberTap), this);
    // The rows and the count load independently and may finish in either order. Each calls
    // showTexts: a count that comes first is kept and used once the rows are in.
    loadRows();
    loadCount();
}

OpeningPage::~OpeningPage() = default;

void OpeningPage::loadRows() {
    QFuture<QList<SurahRow>> future;
    try {
        future = container_.read(surahsProvider);
    } catch (const std::exception&) {
        return;  // no surah list: empty cartouches
    }
    const auto take = [this](const QFuture<QList<SurahRow>>& done) {
        try {
            if (done.resultCount() > 0) rows_ = done.result();
        } catch (const std::exception&) {
            // A failed load leaves no list, and showTexts then empties both cartouches.
            rows_.reset();
        }
        showTexts();
    };
    if (future.isFinished())
        take(future);
    else
        whenFinished(future, this, take);
}

void OpeningPage::loadCount() {
    if (surah_ < 1 || surah_ > 114) return;  // a damaged route: nothing to count
    QFuture<qint64> future;
    try {
        future = container_.read(surahAyahCountProvider(surah_));
    } catch (const std::exception&) {
        return;  // the stored count stands
    }
    const auto take = [this](const QFuture<qint64>& done) {
        try {
            if (done.resultCount() > 0) count_ = done.result();
        } catch (const std::exception&) {
            count_.reset();
        }
        showTexts();
    };
    if (future.isFinished())
        take(future);
    else
        whenFinished(future, this, take);
}

// Rebuilds all lines from rows_ and count_, so it can run after either load or a language change.
// The row pointers refer into rows_ and are used only within this call.
void OpeningPage::showTexts() {
    const SurahRow* row = nullptr;
    if (rows_) {
        try {
            row = &surahRowAt(*rows_, surah_);
        } catch (const std::exception&) {
            row = nullptr;  // a surah outside the list: empty cartouches
        }
    }
    if (!row) {
        top_->setLines({});
        bottom_->setLines({});
        return;
    }
    const SurahRow* before = nullptr;
    for (const SurahRow& other : *rows_) {
        // Looks for the surah revealed just before: a row of order 5 searches for order 4. When
        // none has it, as for the first revealed, the last line stays empty.
        if (other.revelationOrder == row->revelationOrder - 1) {
            before = &other;
            break;
        }
    }
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const NumberFormatter n = l10n.numbers();
    namespace t = first_pages_texts;
    // Any value other than "meccan" is shown as medinan.
    const QString kind = l10n.pick(row->revelation == u"meccan" ? frame_texts::meccan : frame_texts::medinan);
    // The loaded count takes precedence over the one in the row: with count_ at 6 and ayahCount at
    // 7 the line says 6. Until it loads, or if it fails, the row's number is shown.
    top_->setLines({
        CartoucheLine{l10n.pick(t::surah) + nameByLocale(l10n, row->nameAr, row->nameEn), 18, true, {}},
        CartoucheLine{kind + l10n.pick(t::versesBefore) + n(count_.value_or(row->ayahCount)) +
                          l10n.pick(t::numberBefore) + n(surah_),
                      12,
                      false,
                      {}},
    });
    bottom_->setLines({
        CartoucheLine{
            l10n.pick(t::revealedBefore) + n(row->revelationOrder) + l10n.pick(t::revealedAfter), 13, false, {}},
        CartoucheLine{before ? l10n.pick(t::after) + nameByLocale(l10n, before->nameAr, before->nameEn) : QString(),
                      15,
                      true,
                      {}},
    });
}

void OpeningPage::resizeEvent(QResizeEvent*) {
    frame_->setGeometry(rect());
}

void OpeningPage::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LanguageChange) showTexts();
    QWidget::changeEvent(e);
}

}  // namespace norvex
