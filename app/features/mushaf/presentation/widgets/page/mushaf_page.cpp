/*
 * Shows one page: it loads the drawing and geometry, works out verse outlines, and builds the
 * paint data, child widgets and hit-test layouts from them. A load runs through several futures,
 * and their callbacks compare a generation number so that results of an abandoned load are
 * dropped. Each build derives a key from what shapes the page's picture, and a new key asks for a
 * bake, an image rendered in a worker that then replaces drawing from outlines. Highlights stay
 * out of that key, so moving them needs no new bake. The state is changed on the view's thread;
 * workers fill objects handed to them.
 */
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"

#include "core/async/background_release.h"
#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/ui/frame_scheduler.h"
#include "core/ui/kit/kit_accessible.h"
#include "features/mushaf/data/page_word_boxes.h"
#include "features/mushaf/data/pages/compiled_svg.h"
#include "features/mushaf/data/pages/page_store.h"
#include "features/mushaf/data/pages/svg_page_geometry.h"
#include "features/mushaf/data/tajweed/tajweed_pieces.h"
#include "features/mushaf/data/tajweed/tajweed_providers.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_text_block.h"
#include "features/mushaf/presentation/widgets/layout/strip_layout.h"
#include "features/mushaf/presentation/widgets/page/follow_mark.h"
#include "features/mushaf/presentation/widgets/page/page_bake.h"
#include "features/mushaf/presentation/widgets/page/page_gestures.h"
#include "features/mushaf/presentation/widgets/page/page_ground.h"
#include "features/mushaf/presentation/widgets/page/page_painting.h"
#include "features/mushaf/presentation/widgets/page/page_svg_cuts.h"
#include "features/mushaf/presentation/widgets/page/page_texts.h"
#include "features/mushaf/presentation/widgets/page/selection_handle.h"
#include "features/mushaf/presentation/widgets/page/verse_records.h"
#include "features/mushaf/presentation/widgets/page/verse_semantics.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_swatch.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QFutureWatcher>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace norvex {

namespace {

// Follows a future with a watcher owned by `context`: late results die with the view.
template <typename T, typename Ok, typename Fail>
void followPage(const QFuture<T>& future, QObject* context, Ok ok, Fail fail) {
    // Parented to the context, the watcher is destroyed with it, so the callbacks may capture the
    // view's state by plain pointer. It is connected before the future is set, so that a future
    // already finished is still reported.
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, ok = std::move(ok), fail = std::move(fail)]() mutable {
                         watcher->deleteLater();
                         // Stays empty when the future failed; the callbacks run outside the try
                         // block, so an exception of theirs is not mistaken for a failed load.
                         std::optional<T> value;
                         QString error;
                         try {
                             value = detail::outcomeOf(watcher->future());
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
    watcher->setFuture(future);
}

QString pageColourText(const std::optional<QColor>& colour) {
    return colour ? QString::number(colour->rgba()) : QStringLiteral("null");
}

// The 32-bit ARGB of a colour as a decimal, or "null".
QString tajweedColourSignature(const PageInteraction& interaction, qsizetype pieces) {
    if (!interaction.tajweedColour) return {};
    QStringList colours;
    // Relies on qalqalah being the highest rule: the colour of a rule numbered above it would be
    // left out, and a change to it would reuse old groups and bakes.
    for (int rule = 0; rule <= int(TajweedRule::qalqalah); ++rule)
        colours << pageColourText(interaction.tajweedColour(TajweedRule(rule)));
    // Three pieces with opaque red for the first rule and no colour for the second begin
    // "3:4294901760,null".
    return QString::number(pieces) + QLatin1Char(':') + colours.join(QLatin1Char(','));
}

// The parts of one load, filled in step by step by the gather callbacks and a worker. It is shared
// through a pointer and becomes the view's `loaded` only when complete, so a build never sees half
// a page.
struct LoadedPage {
    QString svg;
    std::shared_ptr<const LoadedSvgPicture> content;
    std::shared_ptr<const LoadedSvgPicture> markers;
    QRectF viewBox;
    SvgPageGeometry geometry;
    QList<QPainterPath> lineClips;
    PageLineBands bands;
    std::shared_ptr<const QList<VerseRecord>> records;
    // Leads the bake key, so that images made from one store's drawing are not taken for
    // another's.
    quint64 storeSerial = 0;
    // What the load was made for (the view may have moved on while it ran).
    int page = 0;
    int generation = 0;
    bool markersHidden = false;
};

}  // namespace

// Everything behind the widget: the load, the tajweed pieces, the bake, the last build and the
// gestures. Results may arrive in different orders, so each kind of work has its own token to tell
// late ones: `generation` for loads, `tajweedKey` for pieces and `lastBakeKey` for bakes.
class MushafPage::State {
public:
    State(MushafPage& view, ProviderContainer& container, int page, PageInteraction interaction)
        : view(view),
          container(container),
          page(page),
          interaction(std::make_shared<const PageInteraction>(std::move(interaction))),
          gestures(PageTurning::instance().clock(), hits(), &view) {
        // The parameter of the same name has been moved from by now, so the field is read through
        // `this`.
        markersHidden = this->interaction->markersHidden();
        gestures.setInteraction(this->interaction);
    }

    // The first two callbacks take points of the view, the third a point already in page units.
    PageHits hits() {
        return PageHits{
            [this](QPointF v) { return toPage(v); },
            [this](QPointF v) { return verseAt(v); },
            [this](QPointF p) { return markerAt(p); },
        };
    }

    // ----- labels ---------------------------------------------------------------------------

    void relabel() {
        const AppLocalizations& l10n = AppLocalizations::of(view);
        const QString name = l10n.pick(loaded ? page_texts::pageLabel : page_texts::loadingPage) + l10n.numbers()(page);
        // An unchanged name is not announced again, which would make a screen reader repeat it.
        if (view.accessibleName() == name) return;
        view.setAccessibleName(name);
        announceNameChange(&view);
    }

    // ----- load -----------------------------------------------------------------------------

    void startLoad() {
        // Raising the number makes the callbacks of the load before return early. A load parked
        // for its tajweed has passed those checks already, so it is dropped here by hand.
        const int gen = ++generation;
        awaitingTajweed = false;
        pendingLoad.reset();
        std::shared_ptr<PageStore> store;
        try {
            store = container.read(pageStoreProvider);
        } catch (const std::exception& e) {
            loadFailed(gen, QString::fromUtf8(e.what()));
            return;
        }
        followPage(
            store->svg(page), &view,
            [this, gen, serial = store->serial()](const QString& svg) { drawingRead(gen, serial, svg); },
            [this, gen](const QString& error) { loadFailed(gen, error); });
    }

    void drawingRead(int gen, quint64 serial, const QString& svg) {
        if (gen != generation) return;
        // Started before the other parts so that its work runs beside theirs; `outlined` later
        // waits for it if it is still pending.
        startTajweedFromLoad(gen, svg);
        const QString key = QStringLiteral("page %1").arg(page);
        auto result = std::make_shared<LoadedPage>();
        result->svg = svg;
        result->storeSerial = serial;
        result->page = page;
        result->generation = gen;
        // Copied from the view now, because the settings may change before the load ends and the
        // bake key must describe what was really loaded.
        result->markersHidden = markersHidden;
        result->viewBox = svgViewBox(svg);
        FutureGather gather(&view);
        gather.add(loadCompiledSvg(markersHidden ? svgWithoutMarkers(svg) : svg, key),
                   [result](const LoadedSvgPicture& p) { result->content = std::make_shared<LoadedSvgPicture>(p); });
        // Printed markers are compiled a second time as a picture of their own, so that they can
        // be painted apart from the content. With markers hidden this pointer stays null and build
        // sets no markers drawing.
        if (!markersHidden)
            gather.add(
                loadCompiledSvg(svgFrameOnly(svg), key + QStringLiteral(" markers")),
                [result](const LoadedSvgPicture& p) { result->markers = std::make_shared<LoadedSvgPicture>(p); });
        gather.add(container.read(svgPageGeometryProvider(page)),
                   [result](const SvgPageGeometry& g) { result->geometry = g; });
        followPage(
            gather.finish([] { return true; }), &view, [this, gen, result](bool) { partsArrived(gen, result); },
            [this, gen](const QString& error) { loadFailed(gen, error); });
    }

    void partsArrived(int gen, const std::shared_ptr<LoadedPage>& result) {
        if (gen != generation) return;
        // The line clips and verse outlines are path arithmetic over the whole page (tens of
        // milliseconds): made in a worker, so a page built while others turn costs no frame.
        followPage(
            runAsync(nullptr,
                     [result] {
                         result->lineClips = lineClips(result->viewBox, result->geometry);
                         result->bands = PageLineBands{result->viewBox, result->geometry.cuts,
                                                       result->geometry.firstCentre, result->geometry.pitch};
                         // The records take the bands, so those are made first. The view's thread
                         // does not touch the result until this worker's future has finished.
                         result->records = std::make_shared<const QList<VerseRecord>>(
                             norvex::verseRecords(result->geometry.polygons, result->bands, result->page < 3));
                         return true;
                     }),
            &view, [this, gen, result](bool) { outlined(gen, result); },
            [this, gen](const QString& error) { loadFailed(gen, error); });
    }

    void outlined(int gen, const std::shared_ptr<LoadedPage>& result) {
        if (gen != generation) return;
        // Showing the page now would draw it plain and then once more in colour, so the load is
        // parked. The settle step of runTajweed hands it over, also when the pieces fail.
        if (tajweedPending) {
            // The load delivers once the tajweed pieces it asked for are in.
            pendingLoad = result;
            awaitingTajweed = true;
            return;
        }
        deliver(result);
    }

    void deliver(const std::shared_ptr<LoadedPage>& result) {
        pendingLoad.reset();
        awaitingTajweed = false;
        // The old pictures are handed to retire before the pointer is replaced, and `loaded` is
        // set before relabel and build, which both read it.
        if (loaded) retire(loaded->content, loaded->markers);
        loaded = result;
        // The first two pages, the opening, take their highlights from word boxes. These may come
        // later than the page, so a build must not depend on them.
        if (result->page < 3) watchWordBoxes(generation);
        relabel();
        build();
        Q_EMIT view.loadFinished();
    }

    void loadFailed(int gen, const QString& error) {
        if (gen != generation) return;
        // Page packs are downloaded: a page that does not read keeps the placeholder.
        qDebug().noquote() << QStringLiteral("MushafPage: page %1 did not load: %2").arg(page).arg(error);
        // Sent on failure as well, so a listener waiting for the load is not left waiting;
        // isLoaded tells whether there is a page to show.
        Q_EMIT view.loadFinished();
    }

    void watchWordBoxes(int gen) {
        wordBoxes.reset();
        followPage(
            container.read(pageWordBoxesProvider(page)), &view,
            [this, gen](const WordBoxes& boxes) {
                if (gen != generation) return;
                // The boxes change the shape of the covers, so the page is built again. If they
                // fail, openingRects goes on using the verses' own rectangles.
                wordBoxes = boxes;
                build();
            },
            [](const QString&) {});
    }

    // Keeps pictures and images a frame may still draw until the next frame is over.
    template <typename... Held>
    void retire(Held... held) {
        // The lambda does nothing: its captured copies keep the data alive, and it is their
        // release after the frame that matters.
        FrameScheduler::current().afterNextFrame(&view, [held...] {});
    }

    // ----- tajweed --------------------------------------------------------------------------

    void startTajweedFromLoad(int gen, const QString& svg) {
        tajweedFromProvider = false;
        if (!interaction->tajweedColour) return;
        // Text supplied with the interaction wins. The provider is asked only when that text is
        // empty, and the page does not wait for its answer before it is delivered.
        if (!interaction->tajweedText.isEmpty()) {
            runTajweed(interaction->tajweedText, svg);
            return;
        }
        followPage(
            container.read(tajweedPageProvider(page)), &view,
            [this, gen, svg](const QString& text) {
                // Asked again because the tajweed colours may have been switched off, or another
                // load begun, while the text was on its way.
                if (gen != generation || text.isEmpty() || !interaction->tajweedColour) return;
                tajweedFromProvider = true;
                runTajweed(text, svg);
                // When runTajweed leaves nothing pending no settle step will follow, so a parked
                // load has to be handed over here.
                if (!tajweedPending && awaitingTajweed && pendingLoad) deliver(pendingLoad);
            },
            [](const QString&) {});
    }

    void runTajweed(const QString& text, std::optional<QString> svg) {
        if (!interaction->tajweedColour) return;
        const std::pair<int, QString> key{page, text};
        // The same page and text are worked on once, however often build asks. The key is set
        // before the work starts, so a failed attempt is not repeated either.
        if (tajweedKey == key) return;
        tajweedKey = key;
        pieces.clear();
        ++piecesSerial;
        // Set while pieces are being made: it holds back both the delivery of a load and the
        // request for a bake. Empty text means no pieces, and nothing is pending.
        tajweedPending = !text.isEmpty();
        if (text.isEmpty()) return;
        // Ends a run, with pieces or without them after a failure. A run whose key has been
        // replaced changes nothing; otherwise deliver builds the parked page, or the page already
        // shown is built again.
        const auto settle = [this, key](std::optional<QList<TajweedPiece>> made) {
            if (tajweedKey != key) return;
            if (made) {
                pieces = *made;
                ++piecesSerial;
            }
            tajweedPending = false;
            if (awaitingTajweed && pendingLoad)
                deliver(pendingLoad);
            else
                build();
        };
        const auto withDrawing = [this, key, text, settle](const QString& drawing) {
            if (tajweedKey != key) return;
            QFuture<QList<TajweedPiece>> made;
            try {
                made = tajweedPieces(page, drawing, text);
            } catch (const std::exception& e) {
                qDebug().noquote() << QStringLiteral("MushafPage: tajweed of page %1: %2").arg(page).arg(e.what());
                settle(std::nullopt);
                return;
            }
            followPage(
                made, &view, [settle](const QList<TajweedPiece>& p) { settle(p); },
                [settle](const QString&) { settle(std::nullopt); });
        };
        if (svg) {
            withDrawing(*svg);
        } else if (loaded) {
            withDrawing(loaded->svg);
        } else {
            followPage(container.read(pageStoreProvider)->svg(page), &view, withDrawing,
                       [settle](const QString&) { settle(std::nullopt); });
        }
    }

    // ----- build ----------------------------------------------------------------------------

    void clearBuild() {
        for (QWidget* w : built) {
            // Hidden at once because the deletion waits for the event loop. Deleting directly
            // could destroy a child that is still handling the event which led to this build.
            w->hide();
            w->deleteLater();
        }
        built.clear();
        nodes.clear();
        layout.reset();
        strip.reset();
        allRects.clear();
        allKeys.clear();
    }

    // Remakes everything derived from the loaded page, the interaction, the size and the theme,
    // and may be called at any change of these. Without a loaded page it just clears. The order
    // matters: layouts come first, then the verse rectangles, the paint data, the bake request and
    // last the children, which are placed through the layout.
    void build() {
        clearBuild();
        if (!loaded) {
            view.update();
            return;
        }
        const LoadedPage& L = *loaded;
        const PageInteraction& I = *interaction;
        // Taken from the load and not from the view, whose page number may already have moved on
        // while the earlier drawing is still shown.
        const bool opening = L.page < 3;
        const QSizeF size = view.size();
        layout = std::make_shared<const VectorPageLayout>(size, L.geometry, L.viewBox, L.lineClips, I.pageFill, opening,
                                                          I.framedOpening);
        strip.emplace(size, stripGeometry(L.viewBox, L.geometry, opening), I.pageFill, I.framedOpening);

        const QList<VerseRecord>& records = *L.records;
        for (const VerseRecord& r : records)
            for (const QRectF& rect : r.rects) {
                // The two lists run in parallel: a verse with three rectangles adds its key three
                // times, so the index of a rectangle also finds its verse.
                allRects.append(rect);
                allKeys.append(r.key);
            }

        // Covers.
        QList<const VerseRecord*> selectedRecords;
        for (const VerseRecord& r : records)
            if (I.selected.contains(r.key) && !r.rects.isEmpty()) selectedRecords.append(&r);
        // On the opening pages the covers follow the rows of words, elsewhere the lines of the
        // page, where neighbouring rectangles are worked into covers together.
        const auto coversOf = [&](const QList<const VerseRecord*>& of) {
            QList<QRectF> out;
            if (opening) {
                for (const VerseRecord* r : of) out += openingRects(*r);
                return out;
            }
            QList<QRectF> rects;
            for (const VerseRecord* r : of) rects += r->rects;
            return lineCovers(rects, L.bands, 0.42, true);
        };
        PagePaint paint;
        paint.layout = layout;
        paint.records = L.records;
        paint.interaction = interaction;
        paint.opening = opening;
        paint.selectionRects = coversOf(selectedRecords);
        if (I.readingVerse) {
            for (const VerseRecord& r : records)
                if (r.key == *I.readingVerse && !r.rects.isEmpty()) {
                    // The verse is covered on its own, so its boxes do not merge with those of a
                    // selection beside it.
                    paint.readingRects = coversOf({&r});
                    break;
                }
        }
        if (I.wordRect) {
            if (opening) {
                // A word 10 units wide gets a box of 11.2 here and in the line-based case; only
                // the opening pages add the margin to the height too.
                paint.wordCover = I.wordRect->adjusted(-0.6, -0.6, 0.6, 0.6);
            } else {
                const QList<QRectF> cover = lineCovers({*I.wordRect}, L.bands, 0.42, true);
                if (!cover.isEmpty()) paint.wordCover = cover.first().adjusted(-0.6, 0, 0.6, 0);
            }
        }

        // Colours of the mode.
        const TajweedModeLook look = tajweedModeLookAt(&view);
        paint.highlight = look.tokens.highlight;
        paint.border = look.tokens.border;
        paint.ground = PageGround::colourAt(&view);
        // In a light mode no tint is set, and the null also enters the bake key; a change of the
        // light ink therefore asks for no bake.
        const std::optional<QColor> inkTint = look.dark ? std::optional(look.tokens.ink) : std::nullopt;
        // What this build assumed about the theme. paintEvent compares these with the current
        // values and queues a build when they differ.
        builtDark = look.dark;
        builtInk = look.tokens.ink;
        builtPaper = PageGround::paperUnder(&view);

        // Content.
        paint.content.picture = L.content;
        paint.content.viewBox = L.viewBox;
        paint.content.inkTint = inkTint;
        paint.content.lineClips = L.lineClips;
        paint.content.divineNameColour = I.divineNameColour;
        if (I.divineNameColour)
            for (const QRectF& box : I.divineNameBoxes)
                paint.content.divineByLine[L.bands.lineOf(box.center().y())] << box;
        // A record still without the page's text keeps the pieces the load fetched itself.
        if (I.tajweedColour && !(I.tajweedText.isEmpty() && tajweedFromProvider))
            runTajweed(I.tajweedText, std::nullopt);
        // Has to follow runTajweed, which may just have emptied the pieces: the signature carries
        // their count and goes into both keys below.
        const QString signature = tajweedColourSignature(I, pieces.size());
        const auto groupKey = std::make_tuple(piecesSerial, size, signature);
        // Sorting the pieces into lines and colours is skipped when pieces, size and colours are
        // as before, as when just a highlight moves.
        if (groupKey != groupedFor) {
            groupedFor = groupKey;
            tajweedGroups.clear();
            if (I.tajweedColour) {
                for (const TajweedPiece& piece : pieces) {
                    const std::optional<QColor> colour = I.tajweedColour(piece.rule);
                    if (!colour) continue;
                    QList<TajweedGroup>& line = tajweedGroups[L.bands.lineOf(piece.bounds.center().y())];
                    // Rules that share a colour fall into one group, and a rule without a colour
                    // is left out of the groups.
                    auto it = std::find_if(line.begin(), line.end(),
                                           [&](const TajweedGroup& g) { return g.colour == *colour; });
                    if (it == line.end())
                        line.append({*colour, {piece}});
                    else
                        it->pieces.append(piece);
                }
            }
        }
        paint.content.tajweedByLine = tajweedGroups;
        if (L.markers) paint.markers = MarkersDrawing{L.markers, L.viewBox, inkTint, L.lineClips};
        // A bake on another paper (or on none where there is one now) would lay the wrong ground.
        if (baked.paper == builtPaper) {
            paint.baked = baked.content;
            paint.bakedPaper = baked.paper;
            paint.bakedInkAlpha = baked.inkAlpha;
        }
        paint.bakedMarkers = baked.markers;
        painted = std::move(paint);

        // Bake.
        QList<int> basmala(I.basmalaLines.begin(), I.basmalaLines.end());
        // Sorted so that the same lines give the same key in whatever order the container yields
        // them.
        std::sort(basmala.begin(), basmala.end());
        QStringList basmalaText;
        for (const int line : basmala) basmalaText << QString::number(line);
        const double ratio = view.devicePixelRatioF();
        // Anything that changes the baked pixels has to appear here, or an image made for another
        // look would be taken as current. Page 5 at 600 by 900 and ratio 2 begins "5|600x900|2|".
        // Selection, reading verse and recited word are absent because they are not part of the
        // bake job.
        const QString keyText = QStringList{QString::number(L.page),
                                            QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                                            QString::number(ratio),
                                            pageColourText(inkTint),
                                            pageColourText(I.divineNameColour),
                                            QString::number(I.divineNameBoxes.size()),
                                            L.markersHidden ? QStringLiteral("true") : QStringLiteral("false"),
                                            QString::number(L.generation),
                                            basmalaText.join(QLatin1Char(',')),
                                            signature,
                                            I.pageFill ? toName(*I.pageFill) : QStringLiteral("null"),
                                            QStringLiteral("paper:") + pageColourText(builtPaper)}
                                    .join(QLatin1Char('|'));
        // Comes after `painted` is assigned: the job copies its content and markers from there,
        // and a cache hit writes its images into it.
        requestBake(QString::number(L.storeSerial) + QLatin1Char('|') + keyText, ratio);

        // Children, in stacking order.
        auto* block = new FasilTextBlock(&view);
        block->setGeometry(view.rect());
        block->setAttribute(Qt::WA_TransparentForMouseEvents);
        std::optional<QRectF> text;
        for (const QRectF& rect : allRects) {
            const QRectF mapped = layout->toScreenRect(rect);
            text = text ? text->united(mapped) : mapped;
        }
        if (text && !opening) {
            // Raises the reported text block to the top of the drawing, so that it includes what
            // stands above the first verse rectangle.
            const double top = layout->toScreen(QPointF(L.viewBox.left(), L.viewBox.top()), 0).y();
            if (top < text->top()) text->setTop(top);
        }
        block->setRect(text);
        block->show();
        block->scheduleReport();
        built.append(block);

        QList<VerseRect> viewRects;
        for (qsizetype i = 0; i < allRects.size(); ++i)
            viewRects.append({allKeys[i], layout->toScreenRect(allRects[i])});
        const AppLocalizations& l10n = AppLocalizations::of(view);
        const VerseActionLabels labels{l10n.pick(page_texts::listenFromVerse), l10n.pick(page_texts::readingMarkAction),
                                       l10n.pick(page_texts::tafsirAction)};
        nodes = verseSemantics(
            interaction, mergeVerseRects(viewRects), labels, [this](QPointF v) { return toPage(v).value_or(v); },
            &view);
        for (VerseNode* node : nodes) built.append(node);

        if (I.showHandles && !selectedRecords.isEmpty()) {
            // The selected records are in page order. Text runs from right to left, so a selection
            // starts at the top right of its first rectangle and ends at the bottom left of its
            // last.
            const QRectF first = selectedRecords.first()->rects.first();
            const QRectF last = selectedRecords.last()->rects.last();
            const QPointF start = layout->toScreen(first.topRight(), L.bands.lineOf(first.center().y()));
            const QPointF end = layout->toScreen(last.bottomLeft(), L.bands.lineOf(last.center().y()));
            for (const bool isStart : {true, false}) {
                auto* handle = new SelectionHandle(
                    [this, isStart](QPoint global) { gestures.handleDrag(isStart, view.mapFromGlobal(global)); },
                    l10n.pick(isStart ? page_texts::selectionStart : page_texts::selectionEnd), &view);
                const QPointF at = isStart ? start : end;
                // The point (22, 34) of the start handle, or (22, 10) of the end handle, lands on
                // the corner. For a corner at (100, 200) the handles move to (78, 166) and (78,
                // 190).
                handle->move(int(std::lround(at.x() - 22)), int(std::lround(at.y() - (isStart ? 34 : 10))));
                handle->setObjectName(isStart ? QStringLiteral("selection-start") : QStringLiteral("selection-end"));
                handle->show();
                built.append(handle);
            }
        }
        if (I.followRect) {
            auto* mark = new FollowMark(&view);
            const QRectF& f = *I.followRect;
            // Each corner is mapped with the line it lies on, as lines may be shifted differently;
            // normalizing keeps width and height positive if the corners change sides.
            mark->place(QRectF(layout->toScreen(f.topLeft(), L.bands.lineOf(f.top())),
                               layout->toScreen(f.bottomRight(), L.bands.lineOf(f.bottom())))
                            .normalized());
            mark->show();
            built.append(mark);
        }
        view.update();
    }

    QList<QRectF> openingRects(const VerseRecord& record) const {
        QList<QRectF> words;
        if (wordBoxes) {
            const QList<WordKey>& keys = wordBoxes->keys();
            // keys[i] and rectsAt(i) belong together. A verse without word boxes, or boxes not yet
            // loaded, falls back to the record's rectangles.
            for (qsizetype i = 0; i < keys.size(); ++i)
                if (keys[i].verse() == record.key) words += wordBoxes->rectsAt(i);
        }
        QList<QRectF> rows = words.isEmpty() ? record.rects : rowsOf(words);
        for (QRectF& r : rows) r.adjust(-1, -1, 1, 1);
        return rows;
    }

    // ----- bake -----------------------------------------------------------------------------

    void requestBake(const QString& key, double ratio) {
        // While pieces are pending a bake would lack their colours, and the settle step leads to
        // another build that asks again. An unchanged key means the image is there or already
        // asked for.
        if (tajweedPending || key == lastBakeKey) return;
        if (!layout || !(layout->scale() > 0)) return;
        // From here on, results for any other key are out of date. Clearing `startedKey` lets a
        // key that comes back after another one start again.
        lastBakeKey = key;
        startedKey.clear();
        pendingBake.reset();
        // A page seen before at the same size and look gets its images at once, without a worker.
        if (std::optional<BakedImages> hit = BakedPageCache::instance().take(key)) {
            takeBaked(*hit);
            return;
        }
        // The job holds its own copy of what it needs, so the worker does not read the view, which
        // may be rebuilt or destroyed meanwhile.
        auto job = std::make_shared<BakeJob>(
            BakeJob{*layout, interaction->basmalaLines, painted.content, painted.markers, ratio, builtPaper});
        // A page out of view (the pager's next item, built ahead of the turn that brings it in)
        // bakes at once: no frame draws it meanwhile, and it comes in as a picture instead of
        // being drawn from its outlines. A page on screen is drawn first and bakes once the
        // pages are quiet.
        if (view.visibleRegion().isEmpty()) {
            startBake(key, job);
            return;
        }
        pendingBake = job;
        FrameScheduler::current().afterNextFrame(&view, [this, key, job] {
            // Visibility is asked again after the frame: a page that has left the view by then has
            // no reason to wait.
            QFuture<void> quiet = view.visibleRegion().isEmpty()
                                      ? QtFuture::makeReadyFuture()
                                      : waitForQuietPages(&view, PageTurning::instance(), FrameScheduler::current());
            followPage(
                quiet.then([] { return true; }), &view, [this, key, job](bool) { startBake(key, job); },
                [](const QString&) {});
        });
    }

    // The bake put off for quiet starts now.
    void bakeAhead() {
        // The callback that was waiting for quiet still comes later; startBake ignores it because
        // the key is by then the started one.
        if (pendingBake) startBake(QString(lastBakeKey), pendingBake);
    }

    // The one way into the worker, reached directly, after the quiet wait or through bakeAhead.
    // The job comes by value, so resetting `pendingBake` does not release it.
    void startBake(const QString& key, std::shared_ptr<BakeJob> job) {
        if (key != lastBakeKey || key == startedKey) return;
        pendingBake.reset();
        startedKey = key;
        bakingKey = key;
        followPage(
            runAsync(nullptr, [job] { return renderBake(*job); }), &view,
            [this, key](const BakedImages& images) {
                // An outdated image is dropped without touching `bakingKey`, which may already
                // name a newer bake.
                if (key != lastBakeKey) return;
                bakingKey.clear();
                // A null image counts as no bake: the page goes on as it was, but listeners hear
                // that the work is over.
                if (images.content.isNull()) {
                    Q_EMIT view.bakedChanged();
                    return;
                }
                BakedPageCache::instance().store(key, images);
                takeBaked(images);
            },
            [this, key](const QString& error) {
                qDebug().noquote() << QStringLiteral("MushafPage: bake of page %1 failed: %2").arg(page).arg(error);
                if (key != lastBakeKey) return;
                bakingKey.clear();
                Q_EMIT view.bakedChanged();
            });
    }

    // Writes the images into the existing paint data, so their arrival costs a repaint and not a
    // build. The old ones are retired first, since a frame may still be using them.
    void takeBaked(const BakedImages& images) {
        retire(baked.content, baked.markers);
        baked = images;
        painted.baked = baked.content;
        painted.bakedMarkers = baked.markers;
        painted.bakedPaper = baked.paper;
        painted.bakedInkAlpha = baked.inkAlpha;
        view.update();
        Q_EMIT view.bakedChanged();
    }

    // ----- hit tests ------------------------------------------------------------------------

    std::optional<QPointF> toPage(QPointF viewPoint) const {
        // A view without a size has no usable scale, and mapping back through it would divide by
        // zero or give meaningless points.
        if (!strip || !(strip->scale() > 0)) return std::nullopt;
        return strip->toPage(viewPoint);
    }

    std::optional<VerseKey> verseAt(QPointF viewPoint) const {
        if (!loaded || !strip || !(strip->scale() > 0)) return std::nullopt;
        if (loaded->page >= 3) {
            // Ordinary pages are looked up by rectangle, with an index into the parallel key list;
            // the opening pages below test the verse outlines exactly.
            const std::optional<qsizetype> index = strip->indexAt(viewPoint, allRects, 2);
            if (!index || *index >= allKeys.size()) return std::nullopt;
            return allKeys[*index];
        }
        const QPointF p = strip->toPage(viewPoint);
        for (const VerseRecord& r : *loaded->records)
            if (!r.rects.isEmpty() && r.path.contains(p)) return r.key;
        return std::nullopt;
    }

    std::optional<VerseKey> markerAt(QPointF pagePoint) const {
        if (!loaded) return std::nullopt;
        // The reach is 3 page units wider than the marker, which makes a small target easier to
        // hit. Where two reaches overlap, the first verse in page order wins.
        const double reach = markerRadius(loaded->page < 3) + 3;
        for (const VerseRecord& r : *loaded->records)
            if (r.marker && QLineF(*r.marker, pagePoint).length() <= reach) return r.key;
        return std::nullopt;
    }

    // ----- fields ---------------------------------------------------------------------------

    MushafPage& view;
    // Held by reference, so the container has to outlive the view.
    ProviderContainer& container;
    int page;
    std::shared_ptr<const PageInteraction> interaction;
    bool markersHidden = false;
    int generation = 0;

    std::shared_ptr<LoadedPage> loaded;
    // A complete load waiting for its tajweed pieces, meaningful together with `awaitingTajweed`.
    std::shared_ptr<LoadedPage> pendingLoad;
    bool awaitingTajweed = false;
    std::optional<WordBoxes> wordBoxes;

    QList<TajweedPiece> pieces;
    // Raised whenever `pieces` changes, so groupings can be compared by number and not by content.
    quint64 piecesSerial = 0;
    std::optional<std::pair<int, QString>> tajweedKey;
    bool tajweedPending = false;
    bool tajweedFromProvider = false;
    // Starts with the largest serial while `piecesSerial` starts at 0, so the first build does not
    // take the empty groups for current.
    std::tuple<quint64, QSizeF, QString> groupedFor{~quint64(0), QSizeF(), QString()};
    QHash<int, QList<TajweedGroup>> tajweedGroups;

    BakedImages baked;
    QString lastBakeKey;
    // The key of the bake running in a worker, empty when none runs.
    QString bakingKey;
    // The key of the last bake started, and the bake of the last key while it waits for quiet.
    QString startedKey;
    std::shared_ptr<BakeJob> pendingBake;

    // `layout` maps page points to the screen for painting and children, `strip` maps view points
    // back to the page for hit tests. Both are made by build from the same size and fill, and have
    // to change together.
    std::shared_ptr<const VectorPageLayout> layout;
    std::optional<StripLayout> strip;
    QList<QRectF> allRects;
    QList<VerseKey> allKeys;
    PagePaint painted;
    bool builtDark = false;
    QColor builtInk;
    std::optional<QColor> builtPaper;  // the paper under the page, laid by the page itself
    QList<QWidget*> built;
    // The same widgets are also in `built`, which clearBuild deletes from; this list must not be
    // used to delete them again.
    QList<VerseNode*> nodes;

    // Declared last, so the fields its callbacks read are constructed before it and destroyed
    // after it.
    PageGestures gestures;
};

MushafPage::MushafPage(ProviderContainer& container, int page, PageInteraction interaction, QWidget* parent)
    : QWidget(parent), state_(std::make_unique<State>(*this, container, page, std::move(interaction))) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleRole(this, QAccessible::Graphic);
    state_->relabel();
    state_->startLoad();
}

MushafPage::~MushafPage() {
    // The drawing, its outlines and the bakes go on a background thread (see
    // releaseInBackground); the interaction, which may hold the screen's callbacks, stays here.
    State& s = *state_;
    // The paint data shares the interaction. Left in place, it could drop the last reference on
    // the background thread and destroy the callbacks there.
    s.painted.interaction.reset();
    releaseInBackground(std::move(s.loaded), std::move(s.pendingLoad), std::move(s.layout), std::move(s.painted),
                        std::move(s.baked), std::move(s.pendingBake), std::move(s.pieces), std::move(s.tajweedGroups),
                        std::move(s.wordBoxes), std::move(s.allRects), std::move(s.allKeys));
}

int MushafPage::page() const {
    return state_->page;
}

const PageInteraction& MushafPage::interaction() const {
    return *state_->interaction;
}

void MushafPage::setPage(int page) {
    setPageAndInteraction(page, *state_->interaction);
}

void MushafPage::setInteraction(PageInteraction interaction) {
    setPageAndInteraction(state_->page, std::move(interaction));
}

void MushafPage::setPageAndInteraction(int page, PageInteraction interaction) {
    State& s = *state_;
    const bool hidden = interaction.markersHidden();
    // Hidden markers need a drawing compiled without them, so that switch reloads just as a new
    // page does. Other changes of the interaction are met by a build alone.
    const bool reload = page != s.page || hidden != s.markersHidden;
    s.page = page;
    s.interaction = std::make_shared<const PageInteraction>(std::move(interaction));
    s.gestures.setInteraction(s.interaction);
    s.markersHidden = hidden;
    if (reload) {
        // The page, interaction and marker fields are set above because the load reads them as it
        // starts and when its drawing arrives.
        s.startLoad();
        s.relabel();
    }
    s.build();
}

bool MushafPage::isLoaded() const {
    return state_->loaded != nullptr;
}

bool MushafPage::isBaked() const {
    return !state_->baked.content.isNull();
}

bool MushafPage::isBaking() const {
    // A bake for an older key may still be running in the worker; it does not count, as its result
    // will be dropped.
    return !state_->bakingKey.isEmpty() && state_->bakingKey == state_->lastBakeKey;
}

void MushafPage::bakeAhead() {
    state_->bakeAhead();
}

QString MushafPage::drawnKey() const {
    return state_->lastBakeKey;
}

int MushafPage::verseCount() const {
    return state_->loaded ? int(state_->loaded->records->size()) : 0;
}

std::optional<VerseKey> MushafPage::verseAt(QPointF viewPoint) const {
    return state_->verseAt(viewPoint);
}

std::optional<VerseKey> MushafPage::markerAt(QPointF pagePoint) const {
    return state_->markerAt(pagePoint);
}

std::optional<QPointF> MushafPage::toPage(QPointF viewPoint) const {
    return state_->toPage(viewPoint);
}

std::optional<QRectF> MushafPage::toViewRect(const QRectF& pageRect) const {
    if (!state_->layout) return std::nullopt;
    return state_->layout->toScreenRect(pageRect);
}

std::optional<QRectF> MushafPage::drawnRect() const {
    if (!state_->layout) return std::nullopt;
    return state_->layout->toScreenRect(state_->layout->viewBox());
}

QList<QRectF> MushafPage::openingRects(const VerseRecord& record) const {
    return state_->openingRects(record);
}

const QList<VerseRecord>& MushafPage::verseRecords() const {
    // Lets the method return a reference before anything is loaded. A reference to real records
    // lasts only until another load takes their place.
    static const QList<VerseRecord> none;
    return state_->loaded ? *state_->loaded->records : none;
}

void MushafPage::paintEvent(QPaintEvent*) {
    State& s = *state_;
    // Over a frame's paper the page paints that paper itself, so the frame and everything under
    // the page skip its area; the view is opaque exactly while it does.
    const std::optional<QColor> paper = PageGround::paperUnder(this);
    if (testAttribute(Qt::WA_OpaquePaintEvent) != paper.has_value())
        setAttribute(Qt::WA_OpaquePaintEvent, paper.has_value());
    // Without paper of its own and without a page it paints nothing, and what lies beneath shows
    // through.
    if (!paper && (!s.loaded || !s.layout)) return;
    QPainter painter(this);
    // A bake made on the paper lays it with the ink.
    const bool laidByBake = s.loaded && s.layout && !s.painted.baked.isNull() && s.painted.bakedPaper == paper &&
                            QSizeF(size()) == s.layout->size();
    if (paper && !laidByBake) painter.fillRect(rect(), *paper);
    if (!s.loaded || !s.layout) return;
    // While the pages turn, a page whose bake is under way shows its paper until the bake lands,
    // a frame or two later: drawn from its outlines meanwhile, it would hold up a turn frame
    // several times over (a turn renders the page it brings in as soon as it comes beneath).
    if (s.painted.baked.isNull() && isBaking() && PageTurning::instance().turning()) return;
    // A theme installed above changes the ink and the ground without telling the page.
    const TajweedModeLook look = tajweedModeLookAt(this);
    if (look.dark != s.builtDark || (look.dark && look.tokens.ink != s.builtInk) || paper != s.builtPaper ||
        PageGround::colourAt(this) != s.painted.ground || look.tokens.highlight != s.painted.highlight) {
        // Queued because a build deletes and creates child widgets, which must not happen during
        // painting. This frame still shows the earlier colours, and the call is dropped if the
        // view is destroyed first.
        QMetaObject::invokeMethod(
            this, [this] { state_->build(); }, Qt::QueuedConnection);
    }
    paintPage(painter, s.painted);
}

void MushafPage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    state_->build();
}

void MushafPage::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LanguageChange) {
        state_->relabel();
        // The handles and verse nodes carry translated labels, so they are made anew.
        if (state_->loaded) state_->build();
    }
    QWidget::changeEvent(e);
}

void MushafPage::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton)
        state_->gestures.press(e->position(), e->button() == Qt::RightButton);
    // Accepted for other buttons as well, so that the press does not travel on to the parent
    // widget.
    e->accept();
}

void MushafPage::mouseMoveEvent(QMouseEvent* e) {
    state_->gestures.move(e->position());
    e->accept();
}

void MushafPage::mouseReleaseEvent(QMouseEvent* e) {
    state_->gestures.release(e->position());
    e->accept();
}

}  // namespace norvex
