/*
 * Takes the outlines a tajweed text names from a page drawing and delivers them as drawable pieces
 * through a future. tajweedPieces looks in a small cache first; on a miss it parses the records,
 * measures the outlines on a new thread and then converts them to painter paths with the scope
 * object. The cache holds futures, so a request made while the work still runs shares it. Cache,
 * serial counter and scope object are plain statics used without a lock, so calls must stay on the
 * UI thread.
 */
#include "features/mushaf/data/tajweed/tajweed_pieces.h"

#include "core/async/future_utils.h"
#include "core/async/shared_future.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <memory>

namespace norvex {
namespace {

using tajweed_testing::PiecesKey;

constexpr int kPiecesCacheSize = 6;
constexpr int kCurveSteps = 16;
// Computed curve points may miss an edge by rounding; within this distance they still count as
// inside.
constexpr double kEdgeTolerance = 1e-9;

struct PiecesEntry {
    PiecesKey key;
    quint64 serial = 0;
    QFuture<QList<TajweedPiece>> future;
};

QList<PiecesEntry>& piecesCache() {
    static QList<PiecesEntry> cache;
    return cache;
}

// The UI-thread object the conversions to pieces and the cache's failure watchers run with.
QObject* piecesScope() {
    // The application object owns the scope and destroys it; the guarded pointer then turns null
    // and a later call makes a new one.
    static QPointer<QObject> scope;
    if (!scope) scope = new QObject(QCoreApplication::instance());
    return scope;
}

// The box of the points of a contour that lie between two vertical edges, walked the way the
// contour is drawn: every step from the current point also takes where it crosses an edge.
class SlabWalk {
public:
    SlabWalk(double x0, double x1) : x0_(x0), x1_(x1) {}

    void take(double x, double y) {
        if (x < x0_ - kEdgeTolerance || x > x1_ + kEdgeTolerance) return;
        if (!any_) {
            left_ = right_ = x;
            top_ = bottom_ = y;
            any_ = true;
            return;
        }
        left_ = std::min(left_, x);
        right_ = std::max(right_, x);
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y);
    }

    void moveTo(double x, double y) {
        cx_ = sx_ = x;
        cy_ = sy_ = y;
        take(x, y);
    }

    void step(double x, double y) {
        take(x, y);
        for (const double edge : {x0_, x1_}) {
            // A negative product means the step passes strictly from one side of the edge to the
            // other, which also rules out x == cx_ in the division. For the slab 10 to 20, a step
            // from (0, 0) to (40, 40) has both ends outside, yet adds (10, 10) and (20, 20).
            if ((cx_ - edge) * (x - edge) < 0) take(edge, cy_ + (edge - cx_) * (y - cy_) / (x - cx_));
        }
        cx_ = x;
        cy_ = y;
    }

    void close() { step(sx_, sy_); }
    double cx() const { return cx_; }
    double cy() const { return cy_; }

    std::optional<QRectF> box() const {
        if (!any_) return std::nullopt;
        return QRectF(QPointF(left_, top_), QPointF(right_, bottom_));
    }

private:
    double x0_, x1_;
    double cx_ = 0, cy_ = 0, sx_ = 0, sy_ = 0;
    bool any_ = false;
    double left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

// Left, top, right and bottom of both, even when they do not overlap: the result then has no
// area but keeps its place, so the piece still sorts into the line it belongs to.
QRectF meetingOf(const QRectF& a, const QRectF& b) {
    return QRectF(QPointF(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
                  QPointF(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom())));
}

QList<TajweedPiece> piecesOf(const QList<TajweedOutline>& outlines) {
    QList<TajweedPiece> pieces;
    pieces.reserve(outlines.size());
    for (const TajweedOutline& o : outlines) pieces.append({o.rule, contourPath(o.contour), o.clip, o.bounds});
    return pieces;
}

QFuture<QList<TajweedOutline>> outlinesInThread(qint64 page, const QString& svg,
                                                const QList<TajweedContourRecord>& records) {
    auto promise = std::make_shared<QPromise<QList<TajweedOutline>>>();
    QFuture<QList<TajweedOutline>> future = promise->future();
    promise->start();
    QThread* thread = QThread::create([promise, svg, records] {
        // An exception must not leave the thread function, as that would end the program; it
        // travels through the promise instead, and finish() follows in both cases.
        try {
            promise->addResult(tajweedOutlines(svg, records));
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    thread->setObjectName(QStringLiteral("tajweed ") + QString::number(page));
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return future;
}

// Drops the key's entry when its future fails, unless a newer request replaced it meanwhile.
void forgetOnFailure(const QFuture<QList<TajweedPiece>>& future, quint64 serial) {
    auto* watcher = new QFutureWatcher<QList<TajweedPiece>>(piecesScope());
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, serial] {
        watcher->deleteLater();
        try {
            detail::outcomeOf(watcher->future());
            return;
        } catch (...) {
        }
        auto& cache = piecesCache();
        cache.removeIf([serial](const PiecesEntry& e) { return e.serial == serial; });
    });
    // Set after connecting, so that the signal of a future that has already finished is not
    // missed.
    watcher->setFuture(future);
}

}  // namespace

// Treats curve control points as if they lay on the outline, so the box may be larger than the
// drawn shape but does not cut into it.
QRectF contourBox(const ContourGeometry& contour) {
    const QList<double>& c = contour.coords;
    if (c.size() < 2) return QRectF(0, 0, 0, 0);
    double left = c[0], right = c[0], top = c[1], bottom = c[1];
    for (qsizetype i = 2; i + 1 < c.size(); i += 2) {
        left = std::min(left, c[i]);
        right = std::max(right, c[i]);
        top = std::min(top, c[i + 1]);
        bottom = std::max(bottom, c[i + 1]);
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

std::optional<QRectF> slabBox(const ContourGeometry& contour, double x0, double x1) {
    SlabWalk walk(x0, x1);
    contour.forEachCommand([&walk](quint8 kind, const double* p) {
        // The start of the curve is saved before the loops, because each step moves the walk's
        // current point while the weights still refer to where the curve began. At t = 1/2 a
        // quadratic weighs its three points 1/4, 1/2 and 1/4.
        const double sx = walk.cx(), sy = walk.cy();
        switch (kind) {
            case ContourGeometry::move:
                walk.moveTo(p[0], p[1]);
                break;
            case ContourGeometry::line:
                walk.step(p[0], p[1]);
                break;
            case ContourGeometry::quadratic:
                for (int k = 1; k <= kCurveSteps; ++k) {
                    const double t = double(k) / kCurveSteps, u = 1 - t;
                    const double a = u * u, b = 2 * u * t, c = t * t;
                    walk.step(a * sx + b * p[0] + c * p[2], a * sy + b * p[1] + c * p[3]);
                }
                break;
            case ContourGeometry::cubic:
                for (int k = 1; k <= kCurveSteps; ++k) {
                    const double t = double(k) / kCurveSteps, u = 1 - t;
                    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
                    walk.step(a * sx + b * p[0] + c * p[2] + d * p[4], a * sy + b * p[1] + c * p[3] + d * p[5]);
                }
                break;
            case ContourGeometry::close:
                walk.close();
                break;
            default:
                break;
        }
    });
    return walk.box();
}

QList<TajweedOutline> tajweedOutlines(const QString& svg, const QList<TajweedContourRecord>& records) {
    QSet<qint64> wanted;
    for (const TajweedContourRecord& r : records) wanted.insert(r.contour);
    const QMap<qint64, ContourGeometry> contours = readContours(svg, wanted);
    QList<TajweedOutline> outlines;
    for (const TajweedContourRecord& r : records) {
        const auto found = contours.constFind(r.contour);
        // Numbers without a sub-path in the drawing are left out silently. Several records may
        // name the same contour; each is then handled on its own, in record order.
        if (found == contours.constEnd()) continue;
        const QRectF box = contourBox(*found);
        if (!r.x0 || !r.x1) {
            outlines.append({box, std::nullopt, *found, r.rule});
            continue;
        }
        if (*r.x1 <= *r.x0) continue;
        // The clip is meant to cut at the two vertical edges; one unit to spare above and below
        // keeps it from trimming the top or bottom of the shape.
        const QRectF clip(QPointF(*r.x0, box.top() - 1), QPointF(*r.x1, box.bottom() + 1));
        const std::optional<QRectF> slab = slabBox(*found, *r.x0, *r.x1);
        outlines.append({slab ? *slab : meetingOf(box, clip), clip, *found, r.rule});
    }
    return outlines;
}

QFuture<QList<TajweedPiece>> tajweedPieces(qint64 page, const QString& svg, const QString& tajweedText) {
    auto& cache = piecesCache();
    const PiecesKey key{page, svg.size(), tajweedText};
    for (qsizetype i = 0; i < cache.size(); ++i) {
        if (cache[i].key == key) {
            // A hit moves to the end and eviction starts at the front, so the entry unused for
            // longest goes first.
            cache.move(i, cache.size() - 1);
            return cache.last().future;
        }
    }
    QList<TajweedContourRecord> records;
    try {
        records = parseTajweedContours(tajweedText);
    } catch (...) {
        // A parse failure reaches the caller through the future, like a failure on the thread, and
        // is not cached.
        return failedFuture<QList<TajweedPiece>>(std::current_exception());
    }
    static quint64 serials = 0;
    const quint64 serial = ++serials;
    QFuture<QList<TajweedPiece>> pieces = whenReady(outlinesInThread(page, svg, records), piecesScope(), piecesOf);
    cache.append({key, serial, pieces});
    while (cache.size() > kPiecesCacheSize) cache.removeFirst();
    forgetOnFailure(pieces, serial);
    return pieces;
}

namespace tajweed_testing {

QList<PiecesKey> cachedPieceKeys() {
    QList<PiecesKey> keys;
    for (const PiecesEntry& e : piecesCache()) keys.append(e.key);
    return keys;
}

// Work under way is not stopped; if it fails, its watcher finds no entry with its serial. The
// serials run on, so an old failure cannot remove a newer entry.
void resetPiecesCache() {
    piecesCache().clear();
}

}  // namespace tajweed_testing

}  // namespace norvex
