// norvex_frames --render-svg IN.svg --size WxH --out OUT.png
//   draws a drawing with Qt Svg into a PNG of that size (the opening picture's asset).
// norvex_frames --art --size WxH --out-dir DIR
//   for every shipped style with theme art and every mode: the art frame at WxH, the header,
//   a marker with a three-digit number, and, for a style with an opening picture, the opening
//   body in a tall (WxH) and a short (W x 0.6H) box with Arabic and English cartouches. Prints
//   per style and mode "art: <style> <mode> <whole|tiled> placements: <n> insets: <l>,<t>,<r>,<b>".
// norvex_frames --page N ... --out FILE.png, norvex_frames --cover shamarly ... --out FILE.png
//   a page of the real program in its frame, or the Shamarly title page (page_frame_shot.h).

#include "core/quran/verse_key.h"  // before the provider container

#include "core/assets/asset_bundle.h"
#include "core/theme/theme_registry.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_context.h"
#include "features/mushaf/presentation/widgets/art/opening_art.h"
#include "features/mushaf/presentation/widgets/art/theme_art.h"
#include "page_frame_shot.h"
#include "support/await_future.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstring>

using namespace norvex;

namespace {

// Turns an asynchronous read into a plain call, so renderArt can run from top to bottom without
// callbacks.
template <typename T>
T wait(QFuture<T> future) {
    return testing::awaitFuture(std::move(future), 60000);
}

// Gives a size only when both sides are positive. "1000x700" passes; "1000" has one part and is
// refused, and "axb" is refused because toInt yields 0 for text that is no number.
std::optional<QSize> sizeArgument(const QStringList& args) {
    const qsizetype at = args.indexOf(QStringLiteral("--size"));
    if (at < 0 || at + 1 >= args.size()) return std::nullopt;
    const QStringList parts = args[at + 1].split(QLatin1Char('x'));
    if (parts.size() != 2) return std::nullopt;
    const QSize size(parts[0].toInt(), parts[1].toInt());
    if (size.width() <= 0 || size.height() <= 0) return std::nullopt;
    return size;
}

// An empty string means that the option is absent or is the last argument with no value after it.
QString valueOf(const QStringList& args, const QString& name) {
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

int renderSvg(const QString& in, QSize size, const QString& out) {
    QSvgRenderer renderer(in);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "not a drawing: %s\n", qPrintable(in));
        return 1;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be filled first; transparent keeps the
    // drawing's own alpha in the PNG.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The drawing is stretched to the whole image and does not keep its proportions: a square
        // one rendered at 200x100 comes out twice as wide as it is high.
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return image.save(out) ? 0 : 1;
}

// Accepts any type with a const paint(QPainter&, QSizeF), so the frame, header and marker painters
// need no common base here.
template <typename Painter>
QImage paintedImage(const Painter& painter, QSize size, const QColor& ground) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    painter.paint(p, QSizeF(size));
    return image;
}

QLabel* cartouche(const QString& text, bool arabic) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    QFont font;
    font.setFamilies(resolveFontFamilies({QString(arabic ? fontfamily::velunarNaskh : fontfamily::ibmPlexSans)}));
    // Pixels rather than points, so the text size does not depend on the screen's resolution
    // setting.
    font.setPixelSize(22);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The style must have an opening picture: `style.opening` is dereferenced without a test, and
// renderArt checks it before calling.
void renderOpening(const NorvexStyle& style, ThemeModeId mode, QSize box, bool arabic, const QString& file) {
    QWidget host;
    Theme theme;
    theme.tokens = NorvexTokens{style, mode, style.modes[mode]};
    // Installed on the host before the opening body is created as its child, so the body can find
    // the theme from the start.
    ThemeScope::install(&host, theme);
    host.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    const QString language = arabic ? QStringLiteral("ar") : QStringLiteral("en");
    auto* body = new QLabel;  // the page text is the page view's; a plain box stands in for it
    auto* footer = new QLabel(arabic ? QStringLiteral("١") : QStringLiteral("1"));
    footer->setAlignment(Qt::AlignCenter);
    // The second cartouche takes only the first two words of the description: "A quiet blue frame"
    // would give "A quiet".
    auto* opening = new OpeningArtBody(
        *style.opening, cartouche(style.displayName(language), arabic),
        cartouche(style.displayDescription(language).section(QLatin1Char(' '), 0, 1), arabic), body, footer, {}, &host);
    // The host has no layout, so the body does not follow its size and both are resized by hand.
    host.resize(box);
    opening->resize(box);
    host.show();
    QCoreApplication::processEvents();
    host.grab().toImage().save(file);
}

int renderArt(QSize size, const QString& outDir) {
    const AssetBundle assets = AssetBundle::forApplication();
    // Static, so the registration is kept until the program ends and is made once even if this
    // function runs again.
    static const FontRegistration fonts = registerBundledFonts(assets);
    const ThemeRegistry registry = loadThemeRegistrySync(assets);
    // Readers of the registry provider get the very registry that the loop below walks, so the
    // style ids asked for exist there.
    ProviderContainer container({overrideValue(themeRegistryProvider, registry)});
    QDir().mkpath(outDir);
    const QDir dir(outDir);
    for (const NorvexStyle& style : registry.styles()) {
        // A style without art gets no files and no printed line.
        if (!style.art) continue;
        for (const ThemeModeId mode :
             {ThemeModeId::light, ThemeModeId::white, ThemeModeId::night, ThemeModeId::black}) {
            const QString stem = style.id + QLatin1Char('-') + toName(mode);
            const ThemeArtPtr art = wait(container.read(themeArtProvider({mode, style.id})));
            const ModeTokens& tokens = style.modes[mode];
            const ArtFrameLayout layout = art->frameLayout(QSizeF(size));
            paintedImage(ArtFramePainter{art, tokens.paper}, size, tokens.bg)
                .save(dir.filePath(stem + QStringLiteral("-frame.png")));
            // Only the size of the fitted rectangle is used. Its position in the 400-high box is
            // dropped, so the header image has no empty margin around the picture.
            const QSizeF header = containedRect(art->header->picture.size, QRectF(0, 0, size.width(), 400)).size();
            paintedImage(ArtPicturePainter{art->header, tokens.bg}, header.toSize(), tokens.bg)
                .save(dir.filePath(stem + QStringLiteral("-header.png")));
            // The marker is always 160x160, whatever size was asked for.
            paintedImage(ArtMarkerPainter{art->marker, 114, tokens.ink}, QSize(160, 160), tokens.bg)
                .save(dir.filePath(stem + QStringLiteral("-marker.png")));
            const QMarginsF in = layout.insets;
            // The count is cast because %d reads an int, while Qt containers return the wider
            // qsizetype.
            std::printf("art: %s %s %s placements: %d insets: %g,%g,%g,%g\n", qPrintable(style.id),
                        qPrintable(toName(mode)), art->whole ? "whole" : "tiled", int(layout.placements.size()),
                        in.left(), in.top(), in.right(), in.bottom());
            // Stands after the frame, header and marker, so a style with art but no opening
            // picture still gets those three.
            if (!style.opening) continue;
            for (const bool arabic : {true, false}) {
                const QString language = arabic ? QStringLiteral("ar") : QStringLiteral("en");
                renderOpening(style, mode, size, arabic, dir.filePath(stem + "-opening-tall-" + language + ".png"));
                // The fraction is dropped: a height of 701 gives 420.6 and so a box 420 high.
                renderOpening(style, mode, QSize(size.width(), int(size.height() * 0.6)), arabic,
                              dir.filePath(stem + "-opening-short-" + language + ".png"));
            }
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Scanned before QApplication exists, so runPageFrameShot receives argc and argv with Qt's own
    // options still in them and with no application object made yet.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--page") == 0 || std::strcmp(argv[i], "--cover") == 0)
            return runPageFrameShot(argc, argv);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Empty for a missing or malformed size. Both modes below require it, so such a call falls
    // through to the usage text and status 2.
    const std::optional<QSize> size = sizeArgument(args);
    // Loading the assets, the theme or the art may throw; a standard exception then ends as one
    // line on stderr and status 1.
    try {
        if (args.contains(QStringLiteral("--render-svg")) && size) {
            return renderSvg(valueOf(args, QStringLiteral("--render-svg")), *size,
                             valueOf(args, QStringLiteral("--out")));
        }
        if (args.contains(QStringLiteral("--art")) && size) {
            return renderArt(*size, valueOf(args, QStringLiteral("--out-dir")));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "norvex_frames: %s\n", e.what());
        return 1;
    }
    std::fprintf(
        stderr,
        "usage: norvex_frames --render-svg IN.svg --size WxH --out OUT.png\n"
        "       norvex_frames --art --size WxH --out-dir DIR\n"
        "       norvex_frames --page N [--edition E] [--look STYLE:MODE] [--lang ar|en] [--size WxH]\n"
        "                     [--pref KEY=JSON ...] [--reading-bar] --out FILE.png\n"
        "       norvex_frames --cover shamarly [--look STYLE:MODE] [--lang ar|en] [--size WxH] --out FILE.png\n");
    return 2;
}
