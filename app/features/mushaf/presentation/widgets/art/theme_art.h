#pragma once

// The theme art of a style: vector drawings for the page frame, the surah header and the
// verse-end marker, recoloured per theme mode, compiled, cached for the run and drawn.
// - Each drawing's groups carry a `class` naming a colour role ("line" marks stroked shapes);
//   `recolourArt` writes the mode's colours into them. A drawing may declare its content
//   rectangle with a "data-slot" attribute (x y width height in its own units).
// - A frame is either one whole drawing cut into nine parts whose corners keep one scale, or a
//   corner and two edge tiles repeated (and mirrored) along the sides.
// - Pieces and piece sets are shared by pointer: painters tell a new picture by identity, and a
//   set's serial names it in raster keys.

#include "core/assets/asset_bundle.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "core/theme/mode_tokens.h"
#include "core/theme/theme_registry.h"
#include "core/ui/painters/colour_matrix.h"
#include "core/util/enum_names.h"
#include "features/mushaf/data/pages/svg_picture_codec.h"

#include <QColor>
#include <QFuture>
#include <QList>
#include <QMap>
#include <QMarginsF>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace norvex {

struct ArtPiece {
    LoadedSvgPicture picture;
    // The content rectangle in the drawing's units; none when the drawing declares none.
    std::optional<QRectF> slot;
};
using ArtPiecePtr = std::shared_ptr<const ArtPiece>;

enum class ArtFramePiece { corner, edgeH, edgeV, whole };

constexpr auto enumNames(ArtFramePiece) {
    return std::to_array<EnumName<ArtFramePiece>>({{ArtFramePiece::corner, "corner"},
                                                   {ArtFramePiece::edgeH, "edgeH"},
                                                   {ArtFramePiece::edgeV, "edgeV"},
                                                   {ArtFramePiece::whole, "whole"}});
}

// One draw of a frame piece.
struct ArtPlacement {
    ArtFramePiece piece = ArtFramePiece::corner;
    QRectF dest;
    std::optional<QRectF> src;  // inside the piece's picture; none for the whole picture
    bool flipX = false;
    bool flipY = false;

    bool operator==(const ArtPlacement&) const = default;
    // "ArtFramePiece.<piece> (left, top, right, bottom)" then " flipX" and " flipY" when set.
    QString toString() const;
};

struct ArtFrameLayout {
    QList<ArtPlacement> placements;  // in drawing order
    QMarginsF insets;                // how far the page content stays inside the frame
    bool operator==(const ArtFrameLayout&) const = default;
};

// The pieces of one style in one mode.
struct ThemeArtPictures {
    quint64 serial = 0;  // unique in the process
    double band = 0;
    ArtPiecePtr corner, edgeH, edgeV, whole;  // the frame: `whole` alone, or the three tiles
    ArtPiecePtr header;
    ArtPiecePtr marker;

    // The frame laid out for a page of `size`. A set with neither a whole drawing nor all three
    // tiles fails with StateError.
    ArtFrameLayout frameLayout(QSizeF size) const;
};
using ThemeArtPtr = std::shared_ptr<const ThemeArtPictures>;

// ----- drawing texts -------------------------------------------------------------------------

// The first "data-slot" rectangle of a drawing; none without one. A value that is not four
// decimal numbers fails with FormatError.
std::optional<QRectF> artSlotRect(const QString& svg);

// The drawing without its first metadata block (the shortest "<metadata>…</metadata>").
QString withoutArtMetadata(const QString& svg);

// Every group opening tag whose class has a colour in `colours` gets its first "fill" (its first
// "stroke" for the class "line") set to that colour as "#RRGGBB"; no attribute is added.
QString recolourArt(const QString& svg, const QMap<QString, QColor>& colours);

// The tint of raster ornaments and of the opening art in a mode: the duotone of the mode's
// art tint pair (black to its first colour, white to its second).
inline ColourMatrix artTintFilter(const std::pair<QColor, QColor>& tint) {
    return duotoneMatrix(tint.first, tint.second);
}

// ----- layouts --------------------------------------------------------------------------------

// One picture cut into nine parts, corners kept at one scale; insets from the slot's margins.
// A target or picture without area gives the empty layout.
ArtFrameLayout wholeFrameLayout(QSizeF target, QSizeF picture, const QRectF& slot, double band);

// Corner and edge tiles scaled so the top edge is `band` high, repeated along the sides (each
// count at most kMaxTiles) and mirrored on the right and at the bottom. Sizes without area give
// the empty layout.
inline constexpr int kMaxTiles = 1000;
ArtFrameLayout tiledFrameLayout(QSizeF target, QSizeF corner, QSizeF edgeH, QSizeF edgeV, double band);

// ----- drawing --------------------------------------------------------------------------------

// `src` of the picture (else all of it) stretched into `dest`, mirrored on request, clipped to
// `clip` (else to `dest`).
void drawArtPicture(QPainter& painter, const LoadedSvgPicture& picture, const QRectF& dest,
                    const std::optional<QRectF>& src = std::nullopt, bool flipX = false, bool flipY = false,
                    const std::optional<QRectF>& clip = std::nullopt);

// A slot of a picture placed in `dest`, in the units of `dest`.
QRectF mapArtSlot(const QRectF& slot, QSizeF picture, const QRectF& dest);

// The marker into `rect` and, inside its slot, the number (bold mushaf naskh, right to left) in
// Arabic-Indic digits, or in Western ones without `arabicDigits` (a page number for an English
// reader), shrunk to 1.1 × the slot's width when wider; on a disc of `fill` in white when a fill
// is given, else in `colour`.
void drawArtMarker(QPainter& painter, const ArtPiece& marker, const QRectF& rect, const QColor& colour, qint64 number,
                   const std::optional<QColor>& fill = std::nullopt, bool arabicDigits = true);

// The pixel size the marker writes `digits` at inside its slot box: 1.6 × the box's height, shrunk
// so the text is at most 1.1 × the box's width; `width` receives the text's width at that size.
double artMarkerNumberSize(const QString& digits, const QRectF& box, double* width = nullptr);

// The digits of a verse number as the marker writes them (U+0660 + digit).
QString arabicIndicDigits(qint64 number);

// The rectangle of `content` fitted inside `box` keeping its proportions, centred.
QRectF containedRect(QSizeF content, const QRectF& box);

// ----- loading --------------------------------------------------------------------------------

// The piece of "assets/themes/" + file, recoloured by `colours` and compiled under the file name;
// the raw text is read once per file for the run. A missing asset, a drawing that does not
// compile, a picture without area or a malformed slot fail the future. UI thread.
QFuture<ArtPiecePtr> loadArtPiece(const AssetBundle& assets, const QString& file, const QMap<QString, QColor>& colours);
// No piece, at once, without a file name.
QFuture<ArtPiecePtr> loadOptionalArtPiece(const AssetBundle& assets, const std::optional<QString>& file,
                                          const QMap<QString, QColor>& colours);

// The bundle art is read from: the program's own unless overridden (tests).
inline const Provider<std::shared_ptr<const AssetBundle>> themeArtAssetsProvider{
    "themeArtAssetsProvider",
    [](Ref&) { return std::make_shared<const AssetBundle>(AssetBundle::forApplication().rootDir()); }};

struct ThemeArtKey {
    ThemeModeId mode = ThemeModeId::light;
    QString style;
    bool operator==(const ThemeArtKey&) const = default;
    friend size_t qHash(const ThemeArtKey& key, size_t seed = 0) { return qHashMulti(seed, int(key.mode), key.style); }
};

// The pieces of a style in a mode, or null for a style without art. A built set serves every
// later request of its (style, mode) for the run, from any container; a failed build stores
// nothing, so a new container builds again.
QFuture<ThemeArtPtr> loadThemeArt(Ref& ref, const ThemeArtKey& key);
inline const Family<QFuture<ThemeArtPtr>, ThemeArtKey> themeArtProvider{"themeArtProvider", &loadThemeArt};

// The pieces for the style and mode in force at `widget`: null for a style without art and
// while they load (or after their build failed).
ThemeArtPtr themeArtOf(const QWidget* widget, ProviderContainer& container);

// ----- painters -------------------------------------------------------------------------------

struct ArtFramePainter {
    ThemeArtPtr pictures;  // may be null: the paper inside insets of 20
    QColor paperColor;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const ArtFramePainter& old) const {
        return pictures != old.pictures || paperColor != old.paperColor;
    }
};

struct ArtMarkerPainter {
    ArtPiecePtr piece;
    qint64 number = 0;
    QColor color;
    bool arabicDigits = true;  // else Western ones
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const ArtMarkerPainter& old) const {
        return piece != old.piece || number != old.number || color != old.color || arabicDigits != old.arabicDigits;
    }
};

struct ArtPicturePainter {
    ArtPiecePtr piece;
    std::optional<QColor> background;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const ArtPicturePainter& old) const {
        return piece != old.piece || background != old.background;
    }
};

struct PreviewPagePainter {
    std::shared_ptr<const LoadedSvgPicture> picture;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const PreviewPagePainter& old) const { return picture != old.picture; }
};

namespace theme_art_testing {
// The files whose text has been read, and the built (style, mode) sets.
QStringList readArtFiles();
QList<ThemeArtKey> builtArt();
void resetArtCaches();
}  // namespace theme_art_testing

}  // namespace norvex
