/*
 * Builds what the frame tests share: styles for the different looks, a shown and themed window,
 * plain-coloured pictures, and promises that a test fulfils itself. frameStyle makes a style,
 * dress puts it on a widget together with a locale and a direction, and frameWindow does this for
 * a fresh window. HeldArt goes into a container as overrides, so a frame begins without its
 * pictures and gets them when the test adds a result to a promise.
 */
#pragma once

// A themed window and a container whose frame images and theme art arrive when the test says.

#include "core/settings/settings_enums.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/ui_test_support.h"
#include "features/mushaf/presentation/widgets/art/theme_art.h"
#include "features/mushaf/presentation/widgets/frames/frame_parts.h"
#include "features/mushaf/presentation/widgets/image_page/frame_images.h"

#include <QLocale>
#include <QPromise>
#include <QWidget>

#include <memory>

namespace norvex::test {

enum class FrameStyle { ornate, plain, art };

// A paper of 0 leaves the sample style's own papers alone; any other value replaces the paper of
// every mode, so a test finds it whichever mode is active.
inline NorvexStyle frameStyle(FrameStyle kind, QRgb paper = 0) {
    NorvexStyle style = sampleStyle();
    if (kind == FrameStyle::plain) style.frame.outerStyle = QStringLiteral("plain");
    if (kind == FrameStyle::art) {
        style.id = QStringLiteral("artful");
        style.art = ThemeArt{};
    }
    if (paper)
        for (const ThemeModeId mode : allValues<ThemeModeId>()) style.modes[mode].paper = QColor::fromRgb(paper);
    return style;
}

// Calling it again on a window already shown is how the tests change a theme under a living frame.
inline void dress(QWidget* w, const NorvexStyle& style, bool elderly = false, bool arabic = false) {
    w->setLocale(arabic ? QLocale(QLocale::Arabic) : QLocale(QLocale::English));
    w->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    ThemeScope::install(w, appTheme(elderly, InterfaceStyle::handasi, ThemeModeId::light, style, UiFont::plex));
}

inline std::unique_ptr<QWidget> frameWindow(const NorvexStyle& style, bool elderly = false, bool arabic = false) {
    auto w = std::make_unique<QWidget>();
    dress(w.get(), style, elderly, arabic);
    w->resize(700, 1000);
    w->show();
    return w;
}

inline QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Ornaments in plain colours: a red corner, a green top edge, a blue side edge.
inline FrameImagesPtr sampleFrameImages(quint64 serial = 77) {
    auto images = std::make_shared<FrameImages>();
    images->corner = filled({40, 40}, Qt::red);
    images->edgeH = filled({20, 10}, Qt::green);
    images->edgeV = filled({10, 20}, Qt::blue);
    images->cartoucheRosette = filled({8, 8}, Qt::magenta);
    images->marginRosette = filled({8, 8}, Qt::cyan);
    images->mosaicTile = filled({6, 6}, Qt::yellow);
    // The serial ends up as the last part of a frame's raster id, so sets with different serials
    // get different rasters.
    images->serial = serial;
    return images;
}

inline ArtPiecePtr artPiece(QSizeF size, std::optional<QRectF> slot = std::nullopt) {
    auto piece = std::make_shared<ArtPiece>();
    piece->picture.size = size;
    piece->slot = slot;
    return piece;
}

// The texts of the labels below `root`, a star as "✦".
inline QStringList labelTexts(const QWidget* root) {
    // The order is that of the object tree, not of positions on the screen, so expected lists read
    // the same in either layout direction.
    QStringList out;
    for (const FrameLabel* label : root->findChildren<FrameLabel*>()) {
        if (auto* tap = qobject_cast<const FrameTap*>(label))
            out << tap->text();
        else
            out << QStringLiteral("✦");
    }
    return out;
}

// The container's frame images and theme art come from these promises.
struct HeldArt {
    QPromise<FrameImagesPtr> images;
    QPromise<ThemeArtPtr> art;
    // Both promises are started but not finished, so their futures stay pending until a test adds
    // a result.
    HeldArt() {
        images.start();
        art.start();
    }
    // The lambdas hold `this`: the object must stay in place and outlive the container. Every key
    // of a family gets the same future, so one result serves all tints.
    std::vector<ProviderOverride> overrides() {
        return {overrideFamily(frameImagesProvider, [this](Ref&, const FrameTint&) { return images.future(); }),
                overrideFamily(themeArtProvider, [this](Ref&, const ThemeArtKey&) { return art.future(); })};
    }
};

}  // namespace norvex::test
