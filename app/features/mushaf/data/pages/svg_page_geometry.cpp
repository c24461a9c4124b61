/*
 * Builds the line geometry of one page from one of two sources. When the riwaya provider yields
 * data, everything is copied from it at once. When it yields null, the fixed madina1441 grid is
 * joined with three repository queries, gathered so that the result completes as one future.
 */
#include "features/mushaf/data/pages/svg_page_geometry.h"

#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/providers/provider_scope.h"
#include "features/mushaf/data/mushaf_providers.h"

#include <memory>

namespace norvex {

SvgPageGeometry riwayaPageGeometry(const RiwayaData& riwaya, qint64 page) {
    SvgPageGeometry g;
    const RiwayaPageLines lines = riwaya.linesOfPage(page);
    g.cuts = lines.cuts;
    g.overflows = lines.overflows;
    g.polygons = riwaya.polygonsOfPage(page);
    g.firstCentre = riwaya.firstCentre;
    g.pitch = riwaya.pitch;
    g.openingFrame = riwaya.openingFrameOf(page).value_or(QRectF());
    g.openingText = riwaya.openingTextOf(page).value_or(QRectF());
    return g;
}

QFuture<SvgPageGeometry> svgPageGeometryOf(Ref& ref, qint64 page) {
    const QFuture<RiwayaDataPtr> riwaya = ref.watch(riwayaDataProvider);
    const MushafRepository repository = ref.watch(mushafRepositoryProvider);
    QObject* scope = providerScope(ref);
    // This callback can run after the function has returned, so it captures the repository and
    // scope by value and leaves ref alone.
    return whenReady(riwaya, scope, [repository, page, scope](const RiwayaDataPtr& data) {
        if (data) return readyFuture(riwayaPageGeometry(*data, page));
        // Shared because the query callbacks below fill it after this lambda has returned. They
        // write to different fields, so they may finish in any order, and the copy is taken in
        // finish.
        auto g = std::make_shared<SvgPageGeometry>();
        g->firstCentre = SvgPageGeometry::kHafsFirstCentre;
        g->pitch = SvgPageGeometry::kHafsPitch;
        g->openingFrame = SvgPageGeometry::hafsOpeningFrame();
        g->openingText = SvgPageGeometry::hafsOpeningText();
        FutureGather gather(scope);
        gather.add(repository.ayahPolygons(page), [g](const QList<AyahPolygonRow>& rows) { g->polygons = rows; });
        gather.add(repository.lineCuts(QStringLiteral("madina1441"), page),
                   [g](const QList<double>& cuts) { g->cuts = cuts; });
        gather.add(repository.lineOverflows(page), [g](const QList<LineOverflowRow>& rows) {
            for (const LineOverflowRow& row : rows) g->overflows.append({row.line, row.path});
        });
        return gather.finish([g] { return *g; });
    });
}

}  // namespace norvex
