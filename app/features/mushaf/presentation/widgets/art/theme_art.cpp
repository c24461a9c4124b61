/*
 * Loads the SVG drawings of a theme, works out where the pieces of a page frame go, and paints
 * them. loadThemeArt gathers the pieces through loadArtPiece, which reads a file, finds its slot,
 * recolours the text and compiles it. Raw texts and finished sets are kept in one process-wide
 * cache, so a file is read once however many colourings use it. themeArtOf hands widgets a
 * finished set or null without waiting. The painters ask a set for its frame layout or fit a
 * single piece into their box, then draw through the helpers here.
 */
#include "features/mushaf/presentation/widgets/art/theme_art.h"

#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/errors/errors.h"
#include "core/providers/provider_scope.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/theme.h"
#include "features/mushaf/data/pages/compiled_svg.h"
#include "features/mushaf/domain/verse_polygons.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace norvex {
namespace {

// Uses the fewest digits that read back as the same double, so 20.0 gives 20 and 0.1 gives 0.1.
QString numberText(double v) {
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Guards the divisions by width and height in this code. NaN fails the comparisons, and infinity
// fails isfinite.
bool hasArea(QSizeF size) {
    return size.width() > 0 && size.height() > 0 && std::isfinite(size.width()) && std::isfinite(size.height());
}

// Takes four edges where QRectF's own four-number constructor takes a width and height. Edges in
// the wrong order give a negative size, which hasArea rejects.
QRectF ltrb(double left, double top, double right, double bottom) {
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// svg and read are filled together, as are built and builtOrder, so a change to one of a pair
// needs the other. Nothing here locks, so use must stay on one thread.
struct ArtCaches {
    QHash<QString, QString> svg;  // file -> raw text, for the run
    QStringList read;             // files in the order their text was read
    QHash<ThemeArtKey, ThemeArtPtr> built;
    QList<ThemeArtKey> builtOrder;
    quint64 serials = 0;
};

ArtCaches& artCaches() {
    static ArtCaches caches;
    return caches;
}

// Writes six upper-case hex digits and drops the alpha. The zero padding matters: a red of 0x0A
// must give #0A1B2C, not #A1B2C.
QString colourText(const QColor& colour) {
    return QStringLiteral("#%1").arg(colour.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// The number laid out right to left in the marker face at `size` pixels, bold.
struct MarkerNumber {
    // Width and ascent stay 0 if no line could be made.
    QTextLayout layout;
    double width = 0;
    double ascent = 0;

    MarkerNumber(const QString& digits, double size) : layout(digits) {
        QFont font;
        font.setFamilies(resolveFontFamilies({QString(fontfamily::velunarNaskh)}));
        font.setPixelSize(std::max(1, int(std::lround(size))));
        font.setWeight(QFont::Bold);
        layout.setFont(font);
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            // Measured unbounded, then laid into its own width so the line starts at x = 0.
            line.setLineWidth(1e6);
            width = line.naturalTextWidth();
            line.setLineWidth(width);
            line.setPosition(QPointF(0, 0));
            ascent = line.ascent();
        }
        layout.endLayout();
    }
};

}  // namespace

// ----- drawing texts -------------------------------------------------------------------------

QString ArtPlacement::toString() const {
    // The source rectangle is not part of the text, so placements that differ only there read the
    // same.
    QString text = QStringLiteral("ArtFramePiece.") + toName(piece) + QStringLiteral(" (") + numberText(dest.left()) +
                   QStringLiteral(", ") + numberText(dest.top()) + QStringLiteral(", ") + numberText(dest.right()) +
                   QStringLiteral(", ") + numberText(dest.bottom()) + QLatin1Char(')');
    if (flipX) text += QStringLiteral(" flipX");
    if (flipY) text += QStringLiteral(" flipY");
    return text;
}

// Reads the first data-slot as x, y, width and height and returns edges: "10 20 30 40" becomes
// left 10, top 20, right 40, bottom 60. A missing or empty attribute means no slot and is no
// error, while any count other than four throws FormatError.
std::optional<QRectF> artSlotRect(const QString& svg) {
    static const QRegularExpression slot(QStringLiteral(R"re(data-slot="([^"]+)")re"));
    static const QRegularExpression blanks(QStringLiteral(R"re(\s+)re"));
    const QRegularExpressionMatch match = slot.match(svg);
    if (!match.hasMatch()) return std::nullopt;
    const QString value = match.captured(1);
    const QStringList parts = value.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (parts.size() != 4) throw FormatError(QStringLiteral("a data-slot of four numbers expected: ") + value);
    const double x = parseDecimal(parts[0]), y = parseDecimal(parts[1]);
    const double w = parseDecimal(parts[2]), h = parseDecimal(parts[3]);
    return ltrb(x, y, x + w, y + h);
}

// Removes the first metadata element, even when it spans several lines. The opening tag must carry
// no attributes, otherwise the text comes back unchanged.
QString withoutArtMetadata(const QString& svg) {
    static const QRegularExpression metadata(QStringLiteral("<metadata>.*?</metadata>"),
                                             QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = metadata.match(svg);
    if (!match.hasMatch()) return svg;
    return svg.left(match.capturedStart()) + svg.mid(match.capturedEnd());
}

// Rewrites one attribute in the opening tag of each group whose class is a key of `colours`:
// stroke for the class "line", fill for the others. With "line" mapped to #0A1B2C, a group's
// stroke="#000000" becomes stroke="#0A1B2C". A group without that attribute keeps its tag as it
// is; none is added.
QString recolourArt(const QString& svg, const QMap<QString, QColor>& colours) {
    if (colours.isEmpty()) return svg;
    // The class must be a single name. A list such as "a b" does not match, since a space is not
    // in the allowed set.
    static const QRegularExpression groupTag(QStringLiteral(R"re(<g\s[^>]*?class="([A-Za-z0-9_-]+)"[^>]*>)re"));
    static const QRegularExpression fill(QStringLiteral(R"re(\bfill="[^"]*")re"));
    static const QRegularExpression stroke(QStringLiteral(R"re(\bstroke="[^"]*")re"));
    QString out;
    out.reserve(svg.size());
    // How far the input has been written to `out`. Skipped tags leave it alone, so the next slice,
    // or the final one, carries them over unchanged.
    qsizetype copied = 0;
    QRegularExpressionMatchIterator tags = groupTag.globalMatch(svg);
    while (tags.hasNext()) {
        const QRegularExpressionMatch tag = tags.next();
        const auto colour = colours.constFind(tag.captured(1));
        if (colour == colours.constEnd()) continue;
        const bool line = tag.capturedView(1) == u"line";
        const QRegularExpressionMatch attribute = (line ? stroke : fill).match(tag.capturedView(0));
        if (!attribute.hasMatch()) continue;
        // The attribute was matched within the tag alone, so its position counts from there: a tag
        // at 100 with the attribute at 17 gives 117.
        const qsizetype start = tag.capturedStart() + attribute.capturedStart();
        out += QStringView(svg).sliced(copied, start - copied);
        out +=
            (line ? QStringLiteral("stroke=\"") : QStringLiteral("fill=\"")) + colourText(*colour) + QLatin1Char('"');
        copied = tag.capturedStart() + attribute.capturedEnd();
    }
    out += QStringView(svg).sliced(copied);
    return out;
}

// ----- layouts --------------------------------------------------------------------------------

ArtFrameLayout wholeFrameLayout(QSizeF target, QSizeF picture, const QRectF& slot, double band) {
    // An empty layout has no placements and zero insets, so the paper then covers the full size.
    if (!hasArea(target) || !hasArea(picture)) return {};
    const double W = target.width(), H = target.height(), pw = picture.width(), ph = picture.height();
    // One scale for the corners and the insets: the picture must fit the target both ways, and the
    // left inset may reach at most 1.2 times the band. For a 1000 x 1500 picture, a 400 x 600
    // target, a slot starting at 100 and a band of 24, the limits are 0.4, 0.4 and 0.288, so k is
    // 0.288 and the left inset 28.8. A slot starting at 0 divides by 1 instead.
    const double k = std::max(0.0, std::min({W / pw, H / ph, 1.2 * band / (slot.left() > 0 ? slot.left() : 1.0)}));
    // The picture is cut three by three. In the same example cx is 300, so source columns 0, 300,
    // 700, 1000 map to 0, 86.4, 313.6, 400. Corners keep their proportions, the sides stretch
    // along their length and the centre stretches both ways. Staying 1 short of the half leaves
    // the middle strip a width.
    const double cx = std::min(pw / 2 - 1, 0.3 * pw);
    const double cy = std::min(ph / 2 - 1, 0.3 * pw);  // both cuts follow the picture's width
    const double sx[] = {0, cx, pw - cx, pw};
    const double sy[] = {0, cy, ph - cy, ph};
    const double dx[] = {0, cx * k, W - cx * k, W};
    const double dy[] = {0, cy * k, H - cy * k, H};
    ArtFrameLayout layout;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            layout.placements.append({ArtFramePiece::whole, ltrb(dx[c], dy[r], dx[c + 1], dy[r + 1]),
                                      ltrb(sx[c], sy[r], sx[c + 1], sy[r + 1])});
        }
    }
    layout.insets = QMarginsF(slot.left() * k, slot.top() * k, (pw - slot.right()) * k, (ph - slot.bottom()) * k);
    return layout;
}

namespace {

// No source rectangle is given, which drawArtPicture takes as the whole picture.
ArtPlacement placed(ArtFramePiece piece, const QRectF& dest, bool flipX = false, bool flipY = false) {
    return {piece, dest, std::nullopt, flipX, flipY};
}

// The nearest whole number of tiles (halves away from zero), 1 to kMaxTiles.
int tileCount(double span, double tile) {
    // A span of 250 with tiles of 40 gives 6.25, so 6 tiles. The caller then stretches each to
    // 41.67 so that they fill the span exactly.
    const double n = std::clamp(std::round(span / tile), 1.0, double(kMaxTiles));
    // NaN, as from 0 / 0, passes through the clamp and becomes one tile here. An infinite quotient
    // has already been clamped to kMaxTiles.
    return std::isfinite(n) ? int(n) : 1;
}

}  // namespace

ArtFrameLayout tiledFrameLayout(QSizeF target, QSizeF corner, QSizeF edgeH, QSizeF edgeV, double band) {
    // Written as !(band > 0) so that a NaN band is refused too.
    if (!hasArea(target) || !hasArea(corner) || !hasArea(edgeH) || !hasArea(edgeV) || !(band > 0)) return {};
    const double W = target.width(), H = target.height();
    // The horizontal edge sets the scale for all three pieces: with a band of 24 and an edge 48
    // high, s is 0.5, and a corner 100 wide takes 50.
    const double s = band / edgeH.height();
    const double cs = corner.width() * s, chs = corner.height() * s;
    const double side = edgeV.width() * s;
    ArtFrameLayout layout;
    const double X = W - 2 * cs;
    const int nX = tileCount(X, edgeH.width() * s);
    for (int i = 0; i < nX; ++i) {
        // Each start is computed from the index, not added up, so rounding errors do not build up
        // along the row.
        const double x0 = cs + i * X / nX, x1 = x0 + X / nX;
        layout.placements.append(placed(ArtFramePiece::edgeH, ltrb(x0, 0, x1, band)));
        // The same drawing serves both sides: the bottom edge is the top one mirrored vertically,
        // and below, the right edge is the left one mirrored horizontally.
        layout.placements.append(placed(ArtFramePiece::edgeH, ltrb(x0, H - band, x1, H), false, true));
    }
    const double Y = H - 2 * chs;
    const int nY = tileCount(Y, edgeV.height() * s);
    for (int i = 0; i < nY; ++i) {
        const double y0 = chs + i * Y / nY, y1 = y0 + Y / nY;
        layout.placements.append(placed(ArtFramePiece::edgeV, ltrb(0, y0, side, y1)));
        layout.placements.append(placed(ArtFramePiece::edgeV, ltrb(W - side, y0, W, y1), true, false));
    }
    // Corners come last because the painter draws in list order. They cover the half pixel by
    // which the end tiles reach into them.
    layout.placements.append(placed(ArtFramePiece::corner, ltrb(0, 0, cs, chs)));
    layout.placements.append(placed(ArtFramePiece::corner, ltrb(W - cs, 0, W, chs), true, false));
    layout.placements.append(placed(ArtFramePiece::corner, ltrb(0, H - chs, cs, H), false, true));
    layout.placements.append(placed(ArtFramePiece::corner, ltrb(W - cs, H - chs, W, H), true, true));
    // The sides use the vertical edge's own scaled width, which need not equal the band.
    layout.insets = QMarginsF(side, band, side, band);
    return layout;
}

ArtFrameLayout ThemeArtPictures::frameLayout(QSizeF size) const {
    // A whole frame wins over tiles when a set has both.
    if (whole) return wholeFrameLayout(size, whole->picture.size, whole->slot.value_or(QRectF(0, 0, 0, 0)), band);
    if (corner && edgeH && edgeV) {
        return tiledFrameLayout(size, corner->picture.size, edgeH->picture.size, edgeV->picture.size, band);
    }
    // Reached when there is no whole frame and at least one of the three tiles is missing.
    // ArtFramePainter::paint catches this and draws plain paper.
    throw StateError(QStringLiteral("theme art names neither a whole frame nor its three tiles"));
}

// ----- drawing --------------------------------------------------------------------------------

void drawArtPicture(QPainter& painter, const LoadedSvgPicture& picture, const QRectF& dest,
                    const std::optional<QRectF>& src, bool flipX, bool flipY, const std::optional<QRectF>& clip) {
    // A source rectangle selects by clipping: the whole picture is still drawn, and the clip hides
    // what falls outside.
    const QRectF source = src.value_or(QRectF(QPointF(0, 0), picture.size));
    if (!hasArea(source.size()) || !hasArea(dest.size())) return;
    painter.save();
    // Set before the transforms, because both `clip` and `dest` are in the caller's coordinates.
    // It only narrows a clip already in force.
    painter.setClipRect(clip.value_or(dest), Qt::IntersectClip);
    // Transforms apply to the picture in reverse order: its source centre moves to the origin, is
    // scaled or mirrored there, then moves to the centre of `dest`. Mirroring about the centre
    // keeps the result inside `dest`. Mapping source 300 to 700 onto 86.4 to 313.6 scales by
    // 0.568, and x = 300 lands on -200 * 0.568 + 200 = 86.4.
    painter.translate(dest.center());
    painter.scale((flipX ? -1 : 1) * dest.width() / source.width(), (flipY ? -1 : 1) * dest.height() / source.height());
    painter.translate(-source.center());
    picture.draw(painter);
    painter.restore();
}

// Scales each axis on its own, so the slot follows a stretched picture. With a 100 x 50 picture
// drawn 200 x 100 at (10, 10), a slot at (20, 10) of 30 x 20 lands at (50, 30), 60 x 40.
QRectF mapArtSlot(const QRectF& slot, QSizeF picture, const QRectF& dest) {
    if (!hasArea(picture)) return QRectF();
    const double sx = dest.width() / picture.width(), sy = dest.height() / picture.height();
    const double left = dest.left() + slot.left() * sx, top = dest.top() + slot.top() * sy;
    return ltrb(left, top, left + slot.width() * sx, top + slot.height() * sy);
}

QString arabicIndicDigits(qint64 number) {
    QString text;
    for (const QChar c : QString::number(number)) {
        // Shifts each digit into the block that starts at U+0660, so 2 becomes U+0662. A minus
        // sign is kept as it is.
        text += c.isDigit() ? QChar(char16_t(0x0660 + (c.unicode() - u'0'))) : c;
    }
    return text;
}

// The smaller of the two ratios keeps the proportions: 100 x 50 in an 80 x 80 box scales by 0.8 to
// 80 x 40, with 20 free above and below. Without area on either side the result is empty, which
// the painters take as nothing to draw.
QRectF containedRect(QSizeF content, const QRectF& box) {
    if (!hasArea(content) || !hasArea(box.size())) return QRectF();
    const double k = std::min(box.width() / content.width(), box.height() / content.height());
    const QSizeF size = content * k;
    return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// Starts from 1.6 times the box height and shrinks only if the number is wider than 1.1 times the
// box. For a 20 x 10 box the size is 16 and the limit 22, so a number 33 wide brings it to 10.67.
// `width` is optional and is left unwritten when the box has no height.
double artMarkerNumberSize(const QString& digits, const QRectF& box, double* width) {
    double size = box.height() * 1.6;
    if (!(size > 0)) return 0;
    double laid = MarkerNumber(digits, size).width;
    if (laid > box.width() * 1.1) {
        size *= box.width() * 1.1 / laid;
        // Measured again because the font is rounded to whole pixels, so its width does not shrink
        // in exact proportion.
        laid = MarkerNumber(digits, size).width;
    }
    if (width) *width = laid;
    return size;
}

void drawArtMarker(QPainter& painter, const ArtPiece& marker, const QRectF& rect, const QColor& colour, qint64 number,
                   const std::optional<QColor>& fill, bool arabicDigits) {
    // The clip is 1 wider on each side than the marker, leaving room for soft edges that spill
    // over `rect`.
    drawArtPicture(painter, marker.picture, rect, std::nullopt, false, false, rect.adjusted(-1, -1, 1, 1));
    // A marker without a slot has no place for a number, so only its picture is drawn.
    if (!marker.slot) return;
    const QRectF box = mapArtSlot(*marker.slot, marker.picture.size, rect);
    if (!hasArea(box.size())) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (fill) {
        // For a 20 x 10 box this is 0.55 * min(20, 16) = 8.8, so the disc may reach beyond the
        // box.
        const double radius = 0.55 * std::min(box.width(), box.height() * 1.6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(*fill);
        painter.drawEllipse(box.center(), radius, radius);
    }
    const QString digits = arabicDigits ? arabicIndicDigits(number) : QString::number(number);
    const double size = artMarkerNumberSize(digits, box);
    const MarkerNumber text(digits, size);
    // On a filled disc the number is white and `colour` goes unused.
    painter.setPen(fill ? QColor(Qt::white) : colour);
    const double baseline = box.center().y() + size * 0.2575;
    // QTextLayout draws from the top of the line, so the ascent is taken off to put the baseline
    // where it was computed.
    text.layout.draw(&painter, QPointF(box.center().x() - text.width / 2, baseline - text.ascent));
    painter.restore();
}

// ----- loading --------------------------------------------------------------------------------

QFuture<ArtPiecePtr> loadArtPiece(const AssetBundle& assets, const QString& file,
                                  const QMap<QString, QColor>& colours) {
    ArtCaches& caches = artCaches();
    QString raw;
    std::optional<QRectF> slot;
    // Errors from reading or parsing become a failed future, so the caller has one place to handle
    // them.
    try {
        const auto cached = caches.svg.constFind(file);
        if (cached != caches.svg.constEnd()) {
            raw = *cached;
        } else {
            raw = assets.loadString(QStringLiteral("assets/themes/") + file, false);
            // Stored only after a successful read, so a failed one is tried again next time. The
            // text is stored before recolouring, since other modes need the same file in other
            // colours.
            caches.svg.insert(file, raw);
            caches.read.append(file);
        }
        // Taken from the raw text, before the metadata is cut out.
        slot = artSlotRect(raw);
    } catch (...) {
        return failedFuture<ArtPiecePtr>(std::current_exception());
    }
    const QString text = recolourArt(withoutArtMetadata(raw), colours);
    return whenReady(loadCompiledSvg(text, file), QCoreApplication::instance(),
                     [slot, file](const LoadedSvgPicture& picture) -> ArtPiecePtr {
                         // Refused here so that a loaded piece has a size the layouts and painters
                         // can divide by.
                         if (!hasArea(picture.size)) {
                             throw FormatError(QStringLiteral("an art drawing without area: ") + file);
                         }
                         return std::make_shared<const ArtPiece>(ArtPiece{picture, slot});
                     });
}

QFuture<ArtPiecePtr> loadOptionalArtPiece(const AssetBundle& assets, const std::optional<QString>& file,
                                          const QMap<QString, QColor>& colours) {
    // A file that is not named yields a null piece, not an error, because a frame names either a
    // whole picture or tiles.
    if (!file) return readyFuture(ArtPiecePtr());
    return loadArtPiece(assets, *file, colours);
}

QFuture<ThemeArtPtr> loadThemeArt(Ref& ref, const ThemeArtKey& key) {
    const ThemeRegistry& registry = ref.watch(themeRegistryProvider);
    const std::shared_ptr<const AssetBundle> assets = ref.watch(themeArtAssetsProvider);
    const NorvexStyle* style = nullptr;
    try {
        style = &registry.byId(key.style);
    } catch (...) {
        return failedFuture<ThemeArtPtr>(std::current_exception());
    }
    // A style without art is a normal case and gives a null set.
    if (!style->art) return readyFuture(ThemeArtPtr());
    // Uses the id of the style found, not the one asked for, so requests that resolve to the same
    // style share one set.
    const ThemeArtKey builtKey{key.mode, style->id};
    if (const ThemeArtPtr built = artCaches().built.value(builtKey)) return readyFuture(built);

    const ThemeArt& art = *style->art;
    const ArtColours& colours = art.modes[key.mode];
    // Shared with the callbacks below, which fill it after this function has returned.
    auto pieces = std::make_shared<ThemeArtPictures>();
    pieces->band = art.band;
    FutureGather gather(providerScope(ref));
    // Takes a pointer to a member and returns the callback that stores a loaded piece there.
    const auto into = [pieces](ArtPiecePtr ThemeArtPictures::*slot) {
        return [pieces, slot](const ArtPiecePtr& piece) { (*pieces).*slot = piece; };
    };
    gather.add(loadArtPiece(*assets, art.header, colours.header), into(&ThemeArtPictures::header));
    gather.add(loadArtPiece(*assets, art.marker, colours.marker), into(&ThemeArtPictures::marker));
    gather.add(loadOptionalArtPiece(*assets, art.frame.corner, colours.frame), into(&ThemeArtPictures::corner));
    gather.add(loadOptionalArtPiece(*assets, art.frame.edgeH, colours.frame), into(&ThemeArtPictures::edgeH));
    gather.add(loadOptionalArtPiece(*assets, art.frame.edgeV, colours.frame), into(&ThemeArtPictures::edgeV));
    gather.add(loadOptionalArtPiece(*assets, art.frame.whole, colours.frame), into(&ThemeArtPictures::whole));
    return gather.finish([pieces, builtKey]() -> ThemeArtPtr {
        ArtCaches& caches = artCaches();
        // Another container may have finished the same build first: one set per key.
        if (const ThemeArtPtr built = caches.built.value(builtKey)) return built;
        // Numbered only when the set goes into the cache, so a duplicate build that is dropped
        // uses up no serial.
        pieces->serial = ++caches.serials;
        ThemeArtPtr done = pieces;
        caches.built.insert(builtKey, done);
        caches.builtOrder.append(builtKey);
        return done;
    });
}

ThemeArtPtr themeArtOf(const QWidget* widget, ProviderContainer& container) {
    const Theme& theme = ThemeScope::of(widget);
    if (!theme.tokens || !theme.tokens->style.art) return nullptr;
    const QFuture<ThemeArtPtr>& art =
        container.read(themeArtProvider(ThemeArtKey{theme.tokens->mode, theme.tokens->style.id}));
    // A failed or cancelled load is finished but has no result. Calling result() on it would
    // rethrow the error or fail, and on a running one it would block, so callers get null in these
    // cases.
    if (!art.isFinished() || art.resultCount() == 0) return nullptr;
    return art.result();
}

// ----- painters -------------------------------------------------------------------------------

void ArtFramePainter::paint(QPainter& painter, QSizeF size) const {
    std::optional<ArtFrameLayout> layout;
    if (pictures) {
        try {
            layout = pictures->frameLayout(size);
        } catch (const StateError&) {
            layout.reset();  // an incomplete set draws like no art
        }
    }
    // Without a layout the paper keeps a plain margin of 20.
    const QMarginsF insets = layout ? layout->insets : QMarginsF(20, 20, 20, 20);
    const auto under = [](double inset) { return std::max(0.0, inset - 1); };  // the paper reaches 1 under
    // With an inset of 28.8 the paper starts at 27.8, so no gap shows along the frame's inner
    // edge. It is filled first so that the frame lies over it.
    painter.fillRect(ltrb(under(insets.left()), under(insets.top()), size.width() - under(insets.right()),
                          size.height() - under(insets.bottom())),
                     paperColor);
    if (!layout) return;
    for (const ArtPlacement& p : layout->placements) {
        const ArtPiecePtr& piece = p.piece == ArtFramePiece::corner  ? pictures->corner
                                   : p.piece == ArtFramePiece::edgeH ? pictures->edgeH
                                   : p.piece == ArtFramePiece::edgeV ? pictures->edgeV
                                                                     : pictures->whole;
        if (!piece) continue;
        // Neighbouring parts overlap by half a pixel, so scaled tiles show no seams.
        const double h = p.piece == ArtFramePiece::edgeH || p.piece == ArtFramePiece::whole ? 0.5 : 0;
        const double v = p.piece == ArtFramePiece::edgeV || p.piece == ArtFramePiece::whole ? 0.5 : 0;
        // Only the clip grows; the destination, and with it the scale, stays the same. In a whole
        // frame the extra half pixel shows the adjoining part of the same picture.
        drawArtPicture(painter, piece->picture, p.dest, p.src, p.flipX, p.flipY, p.dest.adjusted(-h, -v, h, v));
    }
}

void ArtMarkerPainter::paint(QPainter& painter, QSizeF size) const {
    if (!piece) return;
    // Fitted and centred, so the marker keeps its proportions in a box of another shape.
    const QRectF rect = containedRect(piece->picture.size, QRectF(QPointF(0, 0), size));
    if (rect.isEmpty()) return;
    drawArtMarker(painter, *piece, rect, color, number, std::nullopt, arabicDigits);
}

void ArtPicturePainter::paint(QPainter& painter, QSizeF size) const {
    // Fills the full size, even when there is no piece to draw over it.
    if (background) painter.fillRect(QRectF(QPointF(0, 0), size), *background);
    if (!piece) return;
    const QRectF rect = containedRect(piece->picture.size, QRectF(QPointF(0, 0), size));
    if (rect.isEmpty()) return;
    drawArtPicture(painter, piece->picture, rect);
}

void PreviewPagePainter::paint(QPainter& painter, QSizeF size) const {
    if (!picture) return;
    const QRectF fitted = containedRect(picture->size, QRectF(QPointF(0, 0), size));
    if (fitted.isEmpty()) return;
    painter.save();
    painter.translate(fitted.topLeft());
    // `fitted` has the picture's proportions, so both factors are equal. An empty picture has
    // already returned above, which keeps the divisions valid.
    painter.scale(fitted.width() / picture->size.width(), fitted.height() / picture->size.height());
    picture->draw(painter);
    painter.restore();
}

namespace theme_art_testing {

// A file is listed once until a reset, because its name is added only when its text was not in the
// cache.
QStringList readArtFiles() {
    return artCaches().read;
}

// In the order the sets were finished, which may differ from the order they were asked for.
QList<ThemeArtKey> builtArt() {
    return artCaches().builtOrder;
}

// The serial counter is kept, so a set built after a reset never repeats an earlier number. Sets
// still held by others stay alive.
void resetArtCaches() {
    ArtCaches& caches = artCaches();
    caches.svg.clear();
    caches.read.clear();
    caches.built.clear();
    caches.builtOrder.clear();
}

}  // namespace theme_art_testing

}  // namespace norvex
