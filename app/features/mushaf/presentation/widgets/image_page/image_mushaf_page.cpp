/*
 * Shows one scanned page with its selection, marks, covers and overlay, and passes pointer input
 * on to the gestures. State does the work: startLoad() gets the data from the warm cache or the
 * loader, deliver() stores it, and build() turns data, interaction and widget size into painters
 * and child widgets. paintEvent() only draws what build() left, through the painter caches. A new
 * interaction, a resize or a change of language builds again; a new page number also starts a
 * load, and the old page stays on screen until the new data arrives.
 */
#include "features/mushaf/presentation/widgets/image_page/image_mushaf_page.h"

#include "core/async/shared_future.h"
#include "core/async/when_finished.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/painters/painter_cache.h"
#include "features/mushaf/data/image_pages/image_page_loaders.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_text_block.h"
#include "features/mushaf/presentation/widgets/image_page/image_page_painters.h"
#include "features/mushaf/presentation/widgets/image_page/image_page_warm_cache.h"
#include "features/mushaf/presentation/widgets/page/follow_mark.h"
#include "features/mushaf/presentation/widgets/page/page_gestures.h"
#include "features/mushaf/presentation/widgets/page/page_ground.h"
#include "features/mushaf/presentation/widgets/page/page_texts.h"
#include "features/mushaf/presentation/widgets/page/page_turning.h"
#include "features/mushaf/presentation/widgets/page/selection_handle.h"
#include "features/mushaf/presentation/widgets/page/verse_semantics.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_swatch.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace norvex {

namespace {

// Follows a load through a watcher owned by `context` (whenFinished): a load that ends after
// the view has gone never reaches it, and its data (with the picture) is dropped with the future.
void follow(const QFuture<ImagePageData>& future, QObject* context, std::function<void(const ImagePageData&)> ok,
            std::function<void(const QString&)> fail) {
    whenFinished(future, context, [ok = std::move(ok), fail = std::move(fail)](const QFuture<ImagePageData>& done) {
        // The outcome is collected first and the callbacks run outside the try, so an exception
        // thrown by `ok` is not mistaken for a failed load.
        std::optional<ImagePageData> value;
        QString error;
        try {
            value = detail::outcomeOf(done);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        } catch (...) {
            error = QStringLiteral("unknown failure");
        }
        if (value)
            ok(*value);
        else
            fail(error);
    });
}

}  // namespace

// Everything the page keeps between events. `data` is the last page that loaded; `layout`, the
// painters and `built` are derived from it by build() and must be renewed together whenever the
// data, the interaction or the size changes.
class ImageMushafPage::State {
public:
    State(ImageMushafPage& view, ProviderContainer& container, int page, PageInteraction interaction,
          ImagePageLoader loader)
        : view(view),
          container(container),
          page(page),
          loader(loader),
          interaction(std::make_shared<const PageInteraction>(std::move(interaction))),
          gestures(PageTurning::instance().clock(), hits(), &view) {
        // `this->` is needed: the parameter of the same name has already been moved from.
        gestures.setInteraction(this->interaction);
    }

    // The closures look at `layout` when they are called, not when they are made, so they stay
    // right across rebuilds and answer with nothing while there is no layout. The first two take
    // view points, the third a page point.
    PageHits hits() {
        return PageHits{
            [this](QPointF v) { return toPage(v); },
            [this](QPointF v) -> std::optional<VerseKey> { return layout ? layout->verseAt(v) : std::nullopt; },
            [this](QPointF p) -> std::optional<VerseKey> { return layout ? layout->markerAtPage(p) : std::nullopt; },
        };
    }

    // Names the page on screen once there is data, and the requested page while the first one
    // loads. An unchanged name returns early, so it is not announced twice.
    void relabel() {
        const AppLocalizations& l10n = AppLocalizations::of(view);
        const QString name =
            l10n.pick(data ? page_texts::pageLabel : page_texts::loadingPage) + l10n.numbers()(data ? shownPage : page);
        if (view.accessibleName() == name) return;
        view.setAccessibleName(name);
        announceNameChange(&view);
    }

    // ----- load -----------------------------------------------------------------------------

    void startLoad() {
        // Each load takes a new number and late answers are compared with it. If page 5 is asked
        // for as load 1 and page 6 as load 2, an answer to load 1 finds generation 2 and is
        // dropped, whichever arrives first.
        const int gen = ++generation;
        const int wanted = page;
        const auto fromLoader = [this, gen, wanted] {
            // This may run long after startLoad(), when a warmed load fails, and another page may
            // have been asked for by then.
            if (gen != generation) return;
            QFuture<ImagePageData> load;
            try {
                load = loader(container, wanted);
            } catch (const std::exception& e) {
                loadFailed(gen, QString::fromUtf8(e.what()));
                return;
            }
            follow(
                load, &view, [this, gen, wanted](const ImagePageData& d) { deliver(gen, wanted, d); },
                [this, gen](const QString& error) { loadFailed(gen, error); });
        };
        // A warmed load that fails is not final: the loader is then asked afresh, and only its
        // failure reaches loadFailed().
        if (std::optional<QFuture<ImagePageData>> warm = ImagePageWarmCache::instance().take(loader, page)) {
            follow(
                *warm, &view, [this, gen, wanted](const ImagePageData& d) { deliver(gen, wanted, d); },
                [fromLoader](const QString&) { fromLoader(); });
        } else {
            fromLoader();
        }
    }

    void deliver(int gen, int forPage, const ImagePageData& arrived) {
        if (gen != generation) return;
        // The previous page's data (and its picture) goes with this assignment.
        data = std::make_shared<const ImagePageData>(arrived);
        // The number comes from the request that was answered, so it can lag behind `page` while
        // another load is running.
        shownPage = forPage;
        relabel();
        build();
        Q_EMIT view.loadFinished();
    }

    void loadFailed(int gen, const QString& error) {
        if (gen != generation) return;
        // Page packs are downloaded: a page that does not read keeps what is shown.
        qDebug().noquote() << QStringLiteral("ImageMushafPage: page %1 did not load: %2").arg(page).arg(error);
        // Emitted after a failure too, so the signal means the load has ended; isLoaded() and
        // shownPage() tell what is on screen.
        Q_EMIT view.loadFinished();
    }

    // ----- build ----------------------------------------------------------------------------

    void clearBuild() {
        for (QWidget* w : built) {
            // Hidden at once because deleteLater() leaves the widgets alive until the event loop
            // runs, and they would show beside their replacements.
            w->hide();
            w->deleteLater();
        }
        built.clear();
        layout.reset();
    }

    // Rebuilds everything from scratch rather than adjusting it. Without data it only clears the
    // page, so it can be called at any time, including before the first load ends.
    void build() {
        clearBuild();
        if (!data) {
            view.update();
            return;
        }
        const PageInteraction& I = *interaction;
        const QSizeF size = view.size();
        layout = std::make_shared<const ImagePageLayout>(size, data, I.pageFill, I.framedOpening);
        const StripLayout& strip = layout->strip();
        const ImagePageData& D = *data;

        // These pieces are in page units; the handles below map the first and the last of them to
        // the screen.
        const QList<QRectF> selected = layout->piecesOf([&](VerseKey v) { return I.selected.contains(v); });

        const TajweedModeLook look = tajweedModeLookAt(&view);
        // Kept so that paintEvent() can tell when the theme has moved on from what was built.
        builtDark = look.dark;
        builtInk = look.tokens.ink;
        ImagePagePainter p;
        p.picture = D.picture;
        p.plain = D.plain;
        p.layout = layout;
        // A plain picture in a light look keeps its own colours; in a dark look, or when the data
        // is not plain, the ink colour is applied.
        p.inkTint = (look.dark || !D.plain) ? std::optional(look.tokens.ink) : std::nullopt;
        p.selectionColour = look.tokens.highlight;
        p.selectionBars = strip.lineCover(selected);
        if (I.readingVerse)
            p.readingBars = strip.lineCover(layout->piecesOf([&](VerseKey v) { return v == *I.readingVerse; }));
        p.readingColour = I.readingColour;
        if (I.wordRect) {
            const QList<QRectF> bar = strip.lineCover({*I.wordRect});
            // Widened by 2 on each side: a bar from 100 to 150 runs from 98 to 152. Only the first
            // bar is used.
            if (!bar.isEmpty()) p.wordBar = bar.first().adjusted(-2, 0, 2, 0);
        }
        // Each marker yields a spot, but a ring is added only for a verse that has a mark colour.
        for (const auto& [verse, rect] : D.markers) {
            const std::optional<QColor> mark =
                I.markColours.contains(verse) ? std::optional(I.markColours.value(verse)) : std::nullopt;
            p.markerSpots.append({strip.toScreenRect(rect), verse.ayah, mark});
            if (mark) p.markRings.append({strip.toScreenRect(rect), *mark});
        }
        p.markerLook = I.markerLook;
        // Covers come from the listed verses only, while patches are made for all markers of the
        // page, each pairing the page rectangle with its place on the screen. A list that is set
        // but empty therefore still gives patches.
        if (I.maskedVerses) {
            for (const VerseKey& v : *I.maskedVerses) p.covers += layout->coverOf(v, I);
            for (const auto& [verse, rect] : D.markers) p.markerPatches.append({rect, strip.toScreenRect(rect)});
        }
        p.ground = PageGround::colourAt(&view);
        p.divineNameBoxes = I.divineNameBoxes;
        p.divineNameColour = I.divineNameColour;
        p.tajweedRects = I.tajweedRects();
        p.emphasisedLines = I.basmalaLines;
        pagePainter = std::move(p);

        // The overlay exists only for hidden words or a painter supplied by the interaction;
        // otherwise it is reset, so that one from an earlier build is not drawn again.
        if (!I.hiddenWords.isEmpty() || I.overlayPainter) {
            WordOverlayPainter o;
            for (const QRectF& r : I.hiddenWords) o.rects.append(strip.toScreenRect(r));
            o.ground = pagePainter.ground;
            o.dashColour = look.tokens.border;
            o.dashColour.setAlphaF(0.7f);
            o.overlayPainter = I.overlayPainter;
            // The address of the interaction stands for its painter. Each new interaction is
            // allocated while the previous one is still held, so the address differs from the one
            // before it.
            o.overlayIdentity = I.overlayPainter ? static_cast<const void*>(interaction.get()) : nullptr;
            // The closure holds the layout itself, since clearBuild() drops the member while a
            // copy of the painter may still be in use.
            const std::shared_ptr<const ImagePageLayout> keep = layout;
            o.toScreen = [keep](const QRectF& r) { return keep->strip().toScreenRect(r); };
            overlayPainter = std::move(o);
        } else {
            overlayPainter.reset();
        }

        // Children, bottom to top.
        auto* block = new FasilTextBlock(&view);
        block->setGeometry(view.rect());
        // The block covers the whole view, so without this it would take the presses meant for the
        // page.
        block->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The union of all text boxes on the screen; it stays unset on a page without boxes.
        std::optional<QRectF> text;
        for (const QRectF& rect : layout->boxRects()) {
            const QRectF mapped = strip.toScreenRect(rect);
            text = text ? text->united(mapped) : mapped;
        }
        // Lets the block begin at the top of the first line when that lies above the boxes. With
        // boxes from 80 and a line top at 60 the rectangle starts at 60 and its bottom stays; it
        // is never made smaller.
        if (text && strip.lineCount() > 0 && !D.geometry.tops.isEmpty()) {
            const double top = strip.toScreen(QPointF(0, D.geometry.tops.first()), 0).y();
            if (top < text->top()) text->setTop(top);
        }
        block->setRect(text);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        block->show();
        block->scheduleReport();
        built.append(block);

        QList<VerseRect> viewRects;
        for (const auto& [verse, rect] : D.boxes) viewRects.append({verse, strip.toScreenRect(rect)});
        const AppLocalizations& l10n = AppLocalizations::of(view);
        const VerseActionLabels labels{l10n.pick(page_texts::listenFromVerse), l10n.pick(page_texts::readingMarkAction),
                                       l10n.pick(page_texts::tafsirAction)};
        // Without a usable layout the conversion falls back to the view point itself, so the nodes
        // always receive a point.
        for (VerseNode* node : verseSemantics(
                 interaction, mergeVerseRects(viewRects), labels, [this](QPointF v) { return toPage(v).value_or(v); },
                 &view))
            built.append(node);

        if (I.showHandles && !selected.isEmpty()) {
            const QRectF first = strip.toScreenRect(selected.first());
            const QRectF last = strip.toScreenRect(selected.last());
            // The text runs from right to left, so the start handle sits at the right end of the
            // first piece and the end handle at the left end of the last. A first piece with right
            // 300 and top 100 puts the start handle at (278, 66); a last piece with left 40 and
            // bottom 200 puts the end handle at (18, 190).
            for (const bool isStart : {true, false}) {
                auto* handle = new SelectionHandle(
                    [this, isStart](QPoint global) { drag(isStart, global); },
                    l10n.pick(isStart ? page_texts::selectionStart : page_texts::selectionEnd), &view);
                const QPointF at = isStart ? QPointF(first.right() - 22, first.top() - 34)
                                           : QPointF(last.left() - 22, last.bottom() - 10);
                handle->move(int(std::lround(at.x())), int(std::lround(at.y())));
                handle->setObjectName(isStart ? QStringLiteral("selection-start") : QStringLiteral("selection-end"));
                handle->show();
                built.append(handle);
            }
        }
        // Created last, so it lies above the other children.
        if (I.followRect) {
            auto* mark = new FollowMark(&view);
            mark->place(strip.toScreenRect(*I.followRect));
            mark->show();
            built.append(mark);
        }
        view.update();
    }

    void drag(bool isStart, QPoint global) {
        if (!layout || !(layout->strip().scale() > 0)) return;
        const QPointF local = view.mapFromGlobal(QPointF(global));
        if (const std::optional<VerseKey> v = layout->verseAt(local)) {
            // The callback may set a new interaction on this page, which replaces the member
            // during the call; this reference keeps the running callback alive.
            const std::shared_ptr<const PageInteraction> hold = interaction;
            if (hold->onHandleDrag) hold->onHandleDrag(isStart, *v);
        }
    }

    std::optional<QPointF> toPage(QPointF viewPoint) const {
        // Written as a negated comparison so that a scale that is not a number is refused along
        // with zero and negative ones.
        if (!layout || !(layout->strip().scale() > 0)) return std::nullopt;
        return layout->strip().toPage(viewPoint);
    }

    ImageMushafPage& view;
    ProviderContainer& container;
    int page;
    ImagePageLoader loader;
    std::shared_ptr<const PageInteraction> interaction;
    // Counts the loads started; only answers that carry the current value are accepted.
    int generation = 0;

    std::shared_ptr<const ImagePageData> data;
    // 0 until the first page has been delivered.
    int shownPage = 0;
    std::shared_ptr<const ImagePageLayout> layout;
    ImagePagePainter pagePainter;
    std::optional<WordOverlayPainter> overlayPainter;
    PainterCache<ImagePagePainter> pageCache;
    PainterCache<WordOverlayPainter> overlayCache;
    bool builtDark = false;
    QColor builtInk;
    QList<QWidget*> built;

    // Declared last: its initialiser calls hits(), whose closures refer to the members above, and
    // it is destroyed before them.
    PageGestures gestures;
};

ImageMushafPage::ImageMushafPage(ProviderContainer& container, int page, PageInteraction interaction,
                                 ImagePageLoader loader, QWidget* parent)
    : QWidget(parent), state_(std::make_unique<State>(*this, container, page, std::move(interaction), loader)) {
    // Qt does not fill the background; the ground colour reaches the screen through the painters.
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleRole(this, QAccessible::Graphic);
    state_->relabel();
    state_->startLoad();
}

ImageMushafPage::~ImageMushafPage() = default;

// The cache is later asked with the loader and the page number, so warming helps only a page built
// with the same loader function and number.
QFuture<void> ImageMushafPage::prewarm(ImagePageLoader loader, int page,
                                       const std::function<QFuture<ImagePageData>()>& fetch) {
    return ImagePageWarmCache::instance().prewarm(loader, page, fetch);
}

int ImageMushafPage::page() const {
    return state_->page;
}

ImagePageLoader ImageMushafPage::loader() const {
    return state_->loader;
}

const PageInteraction& ImageMushafPage::interaction() const {
    return *state_->interaction;
}

void ImageMushafPage::setPage(int page) {
    // The interaction is copied into the parameter before the shared one is replaced, so passing
    // the current one back is fine.
    setPageAndInteraction(page, *state_->interaction);
}

void ImageMushafPage::setInteraction(PageInteraction interaction) {
    setPageAndInteraction(state_->page, std::move(interaction));
}

// Both setters end here, so a change of page and interaction together costs one build. The same
// page number does not load again.
void ImageMushafPage::setPageAndInteraction(int page, PageInteraction interaction) {
    State& s = *state_;
    const bool reload = page != s.page;
    s.page = page;
    // A new object each time and never a change in place: the gestures, the verse nodes and a
    // running handle drag may still hold the old one.
    s.interaction = std::make_shared<const PageInteraction>(std::move(interaction));
    s.gestures.setInteraction(s.interaction);
    if (reload) s.startLoad();
    // After a change of page this still works on the old data, which shows the old page under the
    // new interaction until deliver() builds again.
    s.build();
}

// Remains true while a further page loads or after it fails, since the earlier data is kept.
bool ImageMushafPage::isLoaded() const {
    return state_->data != nullptr;
}

int ImageMushafPage::shownPage() const {
    return state_->shownPage;
}

std::shared_ptr<const ImagePageData> ImageMushafPage::data() const {
    return state_->data;
}

std::shared_ptr<const ImagePageLayout> ImageMushafPage::layout() const {
    return state_->layout;
}

std::optional<VerseKey> ImageMushafPage::verseAt(QPointF viewPoint) const {
    return state_->layout ? state_->layout->verseAt(viewPoint) : std::nullopt;
}

// Takes a view point, unlike the marker test given to the gestures, which takes a page point.
std::optional<VerseKey> ImageMushafPage::markerAt(QPointF viewPoint) const {
    return state_->layout ? state_->layout->markerAt(viewPoint) : std::nullopt;
}

std::optional<QPointF> ImageMushafPage::toPage(QPointF viewPoint) const {
    return state_->toPage(viewPoint);
}

// Nothing before the first build with data; afterwards valid only until the next build, as the
// mapping depends on the widget's size.
std::optional<QRectF> ImageMushafPage::toViewRect(const QRectF& pageRect) const {
    if (!state_->layout) return std::nullopt;
    return state_->layout->strip().toScreenRect(pageRect);
}

const ImagePagePainter& ImageMushafPage::pagePainter() const {
    return state_->pagePainter;
}

int ImageMushafPage::pageRenders() const {
    return state_->pageCache.renders();
}

int ImageMushafPage::overlayRenders() const {
    return state_->overlayCache.renders();
}

void ImageMushafPage::paintEvent(QPaintEvent*) {
    State& s = *state_;
    if (!s.data || !s.layout) return;
    // A theme installed above changes the ink and the ground without telling the page.
    const TajweedModeLook look = tajweedModeLookAt(this);
    // The rebuild is queued because build() deletes and creates child widgets, which must not
    // happen during painting. This paint still uses the old colours; the build stores the new
    // look, so the next paint finds no difference. With the page as context, the call is dropped
    // if the page is destroyed first.
    if (look.dark != s.builtDark || look.tokens.ink != s.builtInk ||
        PageGround::colourAt(this) != s.pagePainter.ground || look.tokens.highlight != s.pagePainter.selectionColour)
        QMetaObject::invokeMethod(
            this, [this] { state_->build(); }, Qt::QueuedConnection);
    QPainter painter(this);
    const QRectF box(QPointF(0, 0), size());
    s.pageCache.draw(painter, s.pagePainter, box);
    if (s.overlayPainter) s.overlayCache.draw(painter, *s.overlayPainter, box);
}

void ImageMushafPage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Painter rectangles, child positions and hit areas are all computed for one widget size, so
    // they must be made again.
    state_->build();
}

void ImageMushafPage::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LanguageChange) {
        state_->relabel();
        // The verse nodes and handles carry translated labels that are set only when they are
        // built.
        if (state_->data) state_->build();
    }
    QWidget::changeEvent(e);
}

void ImageMushafPage::mousePressEvent(QMouseEvent* e) {
    // Other buttons start no gesture, yet the event is accepted below, so it does not travel on to
    // the parent widget.
    if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton)
        state_->gestures.press(e->position(), e->button() == Qt::RightButton);
    e->accept();
}

void ImageMushafPage::mouseMoveEvent(QMouseEvent* e) {
    state_->gestures.move(e->position());
    e->accept();
}

void ImageMushafPage::mouseReleaseEvent(QMouseEvent* e) {
    state_->gestures.release(e->position());
    e->accept();
}

// Differs from the base only in its loader, which is also the key under which its pages must be
// warmed.
ShamarlyMushafPage::ShamarlyMushafPage(ProviderContainer& container, int page, PageInteraction interaction,
                                       QWidget* parent)
    : ImageMushafPage(container, page, std::move(interaction), &loadShamarlyPage, parent) {}

OldMushafPage::OldMushafPage(ProviderContainer& container, int page, PageInteraction interaction, QWidget* parent)
    : ImageMushafPage(container, page, std::move(interaction), &loadOldPage, parent) {}

}  // namespace norvex
