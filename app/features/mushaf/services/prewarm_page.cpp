/*
 * Starts the loads for one page and folds them into a single future that carries no value. Verse
 * rows and frame data are read for whichever edition is given; the edition then decides between an
 * image load and a vector drawing. The results themselves are dropped, since the reads are made
 * for what they leave in the caches.
 */
#include "features/mushaf/services/prewarm_page.h"

#include "core/async/shared_future.h"
#include "core/providers/provider_container.h"
#include "features/mushaf/data/frame_info.h"
#include "features/mushaf/data/image_pages/image_page_loaders.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/pages/page_store.h"
#include "features/mushaf/data/pages/svg_compiler.h"
#include "features/mushaf/data/pages/svg_page_geometry.h"
#include "features/mushaf/presentation/widgets/image_page/image_mushaf_page.h"
#include "features/mushaf/presentation/widgets/page/page_svg_cuts.h"

#include <QCoreApplication>

namespace norvex {

namespace {

// A future of no value as one of `true`, for FutureGather.
QFuture<bool> done(QFuture<void> future) {
    // The continuation runs when the future succeeds; a failure skips it and passes on to the
    // returned future, so a gather still sees it.
    return future.then([] { return true; });
}

// The drawing: its text compiled ahead whole and as its marker layer, and its geometry.
QFuture<void> prewarmDrawing(ProviderContainer& container, qint64 page, QObject* context) {
    // The drawing's text has to arrive before anything can be compiled, so the rest hangs on this
    // read. For page 12 it then waits for three parts: the whole text, the marker layer and the
    // geometry.
    const std::shared_ptr<PageStore> store = container.read(pageStoreProvider);
    ProviderContainer* c = &container;
    return whenReady(store->svg(page), context,
                     [c, page, context](const QString& svg) {
                         const QString key = QStringLiteral("page %1").arg(page);
                         FutureGather parts(context);
                         parts.add(done(SvgCompiler::warm(svg, key)), [](bool) {});
                         parts.add(done(SvgCompiler::warm(svgFrameOnly(svg), key + QStringLiteral(" markers"))),
                                   [](bool) {});
                         parts.add(c->read(svgPageGeometryProvider(page)), [](const SvgPageGeometry&) {});
                         return parts.finish([] { return true; });
                     })
        .then([](bool) {});
}

// The loader is a template argument, so one body serves both image editions; the closure binds it
// to the container and page for prewarm to call.
template <ImagePageLoader Loader>
QFuture<void> prewarmImage(ProviderContainer& container, qint64 page) {
    ProviderContainer* c = &container;
    return ImageMushafPage::prewarm(Loader, int(page), [c, page] { return Loader(*c, int(page)); });
}

}  // namespace

QFuture<void> prewarmPage(ProviderContainer& container, MushafEdition edition, qint64 page) {
    QObject* context = QCoreApplication::instance();
    FutureGather gather(context);
    gather.add(container.read(pageAyahsProvider(page)), [](const QList<AyahRow>&) {});
    gather.add(container.read(frameInfoProvider(page)), [](const std::optional<FrameInfo>&) {});
    // Two editions have image pages; any other value, madina1441 among them, takes the vector path
    // in the last branch.
    if (edition == MushafEdition::shamarly)
        gather.add(done(prewarmImage<&loadShamarlyPage>(container, page)), [](bool) {});
    else if (edition == MushafEdition::madina1405)
        gather.add(done(prewarmImage<&loadOldPage>(container, page)), [](bool) {});
    else
        gather.add(done(prewarmDrawing(container, page, context)), [](bool) {});
    return gather.finish([] { return true; }).then([](bool) {});
}

}  // namespace norvex
