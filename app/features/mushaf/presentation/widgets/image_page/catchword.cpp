/*
 * Cuts a page's catchword out of the scan of the page after it. shamarlyCatchwordOf() finds the
 * stored rectangle and the picture file, and cutCatchword() decodes the scan at a reduced size,
 * copies the rectangle and clears the marked areas within it. Rectangles are stored in full-size
 * scan pixels, so catchwordCutOf() scales them to the decoded picture.
 */
#include "features/mushaf/presentation/widgets/image_page/catchword.h"

#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/errors/errors.h"
#include "core/providers/provider_scope.h"
#include "features/mushaf/data/image_pages/image_page_loaders.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/widgets/layout/strip_layout.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace norvex {

CatchwordCut catchwordCutOf(const ShamarlyCatchwordRow& row, double s) {
    CatchwordCut cut;
    cut.rect = QRectF(QPointF(row.x0 * s, row.y0 * s), QPointF(row.x1 * s, row.y1 * s));
    // Groups are split by spaces and hold four whole numbers, the two corners. At s = 0.5,
    // "10,20,30,40" becomes the rectangle from (5, 10) to (15, 20). A group with another count or
    // a non-number is skipped and the others still apply.
    for (const QString& group : row.erase.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList fields = group.split(QLatin1Char(','));
        if (fields.size() != 4) continue;
        qint64 v[4];
        bool ok = true;
        for (int i = 0; i < 4 && ok; ++i) v[i] = fields[i].toLongLong(&ok);
        if (!ok) continue;
        cut.erased.append(QRectF(QPointF(v[0] * s, v[1] * s), QPointF(v[2] * s, v[3] * s)));
    }
    return cut;
}

QImage cutCatchword(const QString& nextScan, const ShamarlyCatchwordRow& row) {
    QImageReader reader(nextScan);
    reader.setAllocationLimit(kPagePictureAllocationMb);
    const QSize full = reader.size();
    if (!full.isValid() || full.width() <= 0 || full.height() <= 0)
        throw FormatError(QStringLiteral("catchword scan %1 did not decode: %2").arg(nextScan, reader.errorString()));
    // A scan of 1000 x 1500 is read at 300 x 450. The lower bound of 1 keeps a tiny scan from
    // rounding to nothing.
    const int width = std::max(1, int(std::lround(0.3 * full.width())));
    const int height = std::max(1, int(std::lround(double(full.height()) * width / full.width())));
    reader.setScaledSize(QSize(width, height));
    const QImage scaled = reader.read();
    if (scaled.isNull())
        throw FormatError(QStringLiteral("catchword scan %1 did not decode: %2").arg(nextScan, reader.errorString()));
    // Taken from the real width rather than 0.3, since rounding shifts it: 1001 pixels become 300,
    // a scale of about 0.2997.
    const double s = double(scaled.width()) / full.width();
    const CatchwordCut cut = catchwordCutOf(row, s);
    const QSize size(int(std::lround(cut.rect.width())), int(std::lround(cut.rect.height())));
    if (size.width() <= 0 || size.height() <= 0) throw FormatError(QStringLiteral("empty catchword rectangle"));
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    out.fill(Qt::transparent);
    QPainter p(&out);
    // Moves the origin so that the cut and the erased areas can both be given in the scaled scan's
    // coordinates.
    p.translate(-cut.rect.topLeft());
    p.setClipRect(cut.rect);
    p.drawImage(cut.rect, scaled, cut.rect);
    // Painting transparent in the default mode would change nothing; Clear wipes the pixels.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    for (const QRectF& erased : cut.erased) p.fillRect(erased, Qt::transparent);
    p.end();
    return out;
}

QFuture<std::optional<QImage>> shamarlyCatchwordOf(Ref& ref, qint64 page) {
    if (ref.watch(editionProvider) != MushafEdition::shamarly) return readyFuture(std::optional<QImage>());
    // The value is not used: watching it makes the result depend on the installed packs.
    ref.watch(packInstallsProvider);
    const QString next =
        QDir(ref.watch(pageInstallerProvider).directory()).filePath(shamarlyPictureName(int(page + 1)));
    // No row or no file gives an empty result, while a file that does not decode throws in
    // cutCatchword().
    return whenReady(ref.watch(mushafRepositoryProvider).shamarlyCatchword(page), providerScope(ref),
                     [next](const std::optional<ShamarlyCatchwordRow>& row) -> QFuture<std::optional<QImage>> {
                         if (!row || !QFileInfo::exists(next)) return readyFuture(std::optional<QImage>());
                         return runAsync(nullptr,
                                         [next, row = *row] { return std::optional<QImage>(cutCatchword(next, row)); });
                     });
}

QMarginsF shamarlyLinePadding(QSizeF size) {
    const StripPads pads = stripPads(size, QRectF(0, 0, 886, 1377), 15, 103, 89);
    // Only the vertical pads are passed on; the sides stay at 0.
    return QMarginsF(0, pads.top, 0, pads.bottom);
}

}  // namespace norvex
