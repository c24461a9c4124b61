/*
 * Maps an icon name to an SVG file below the current root, keeps one parsed renderer per name, and
 * paints the picture tinted into a box. The availability check and the painting share one lookup,
 * so they agree on which icons are missing. Setting the root drops the parsed renderers, and the
 * next lookup of each name loads it again.
 */
#include "core/ui/kit/kit_icon.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <memory>

namespace norvex {

namespace {

QString& rootRef() {
    static QString root;
    return root;
}

QHash<QString, std::shared_ptr<QSvgRenderer>>& renderers() {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
    return cache;
}

// "home_outlined" loses its 9-character suffix and becomes "outlined/home.svg"; "tune" has no
// suffix and becomes "filled/tune.svg".
QString fileOf(const QString& name) {
    static const QString suffix = QStringLiteral("_outlined");
    QString base = name;
    QString variant = QStringLiteral("filled");
    if (name.endsWith(suffix)) {
        base = name.left(name.size() - suffix.size());
        variant = QStringLiteral("outlined");
    }
    return QDir(iconRoot()).filePath(variant + u'/' + base + QStringLiteral(".svg"));
}

QSvgRenderer* rendererOf(const QString& name) {
    auto& cache = renderers();
    auto it = cache.find(name);
    if (it == cache.end()) {
        auto r = std::make_shared<QSvgRenderer>(fileOf(name));
        // A file that can't be loaded is stored as null, so a missing icon is tried once and not
        // on each paint. It stays missing until the root is set again.
        it = cache.insert(name, r->isValid() ? r : nullptr);
    }
    return it->get();
}

}  // namespace

void setIconRoot(const QString& directory) {
    rootRef() = directory;
    renderers().clear();
}

QString iconRoot() {
    if (rootRef().isEmpty()) return QCoreApplication::applicationDirPath() + QStringLiteral("/assets/icons");
    return rootRef();
}

bool iconAvailable(const QString& name) {
    return rendererOf(name) != nullptr;
}

void paintIcon(QPainter& painter, const QRectF& box, const QString& name, const QColor& colour) {
    QSvgRenderer* r = rendererOf(name);
    if (!r || box.isEmpty()) return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // A screen paints the same few icons in the same sizes and colours on every frame: each tinted
    // picture is kept (per thread, a bounded number) instead of rendering its SVG again.
    thread_local QHash<QString, QPixmap> tinted;
    // 17 significant digits tell any two doubles apart, so boxes of nearly equal size never share
    // a picture.
    const QString key = name + QLatin1Char('|') + QString::number(box.width(), 'g', 17) + QLatin1Char('x') +
                        QString::number(box.height(), 'g', 17) + QLatin1Char('|') + QString::number(ratio, 'g', 17) +
                        QLatin1Char('|') + QString::number(colour.rgba64(), 16);
    auto found = tinted.constFind(key);
    if (found == tinted.constEnd()) {
        // The pixmap is sized in device pixels: a 24 by 24 box at ratio 1.5 gets 36 by 36. With
        // its ratio set, the drawing below still uses the box's own units.
        QPixmap pm((box.size() * ratio).toSize());
        pm.setDevicePixelRatio(ratio);
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            r->render(&p, QRectF(QPointF(0, 0), box.size()));
            // SourceIn keeps the coverage of what was drawn and replaces its colour, so only the
            // shape of the SVG counts.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(QRectF(QPointF(0, 0), box.size()), colour);
        }
        // Emptying comes before the insertion because it invalidates iterators, and `found` must
        // stay usable for the drawing below.
        if (tinted.size() >= 512) tinted.clear();
        found = tinted.insert(key, pm);
    }
    painter.drawPixmap(box.topLeft(), *found);
}

}  // namespace norvex
