/*
 * Cuts a page drawing by plain text search for the opening tags of its two groups, without parsing
 * the XML, so a drawing must spell those tags exactly as the constants below do. No function here
 * reports an error: a cut that cannot be made returns its input, and an unreadable view box gives
 * the fixed rectangle.
 */
#include "features/mushaf/presentation/widgets/page/page_svg_cuts.h"

#include <QRegularExpression>
#include <QStringList>

namespace norvex {

namespace {

const QLatin1String kMarkersTag{"<g id=\"ayah_markers\""};
const QLatin1String kContentTag{"<g id=\"content\""};

}  // namespace

QString svgWithoutMarkers(const QString& svg) {
    const qsizetype markers = svg.indexOf(kMarkersTag);
    const qsizetype content = svg.indexOf(kContentTag);
    // With the content group first, the two pieces would overlap and repeat the text between the
    // tags.
    if (markers < 0 || content < 0 || content < markers) return svg;
    return svg.left(markers) + svg.mid(content);
}

QString svgFrameOnly(const QString& svg) {
    const qsizetype content = svg.indexOf(kContentTag);
    if (content < 0) return svg;
    // Cutting drops the root's closing tag too, so it is put back; this balances only while the
    // content group sits directly under the root.
    return svg.left(content) + QStringLiteral("</svg>");
}

QRectF svgViewBox(const QString& svg) {
    static const QRegularExpression pattern(QStringLiteral(R"re(^viewBox="([0-9.\s-]*)"$)re"));
    const QRectF fallback(0, 0, 345, 550);
    // Each attribute is matched on its own text: a match over the whole drawing first checks
    // all of it, a page's worth on the UI thread for every page view built.
    const QLatin1String name("viewBox=\"");
    QRegularExpressionMatch match;
    for (qsizetype from = svg.indexOf(name); from >= 0; from = svg.indexOf(name, from + 1)) {
        const qsizetype end = svg.indexOf(u'"', from + name.size());
        if (end < 0) break;
        match = pattern.match(QStringView(svg).sliced(from, end + 1 - from));
        // The first well-formed attribute decides: "0 0 345" matches, then falls back for having
        // three parts, and no later one is tried.
        if (match.hasMatch()) break;
    }
    if (!match.hasMatch()) return fallback;
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList parts = match.captured(1).split(spaces, Qt::SkipEmptyParts);
    if (parts.size() != 4) return fallback;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].toDouble(&ok);
        if (!ok) return fallback;
    }
    return QRectF(v[0], v[1], v[2], v[3]);
}

}  // namespace norvex
