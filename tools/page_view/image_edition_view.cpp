// norvex_page_view --edition shamarly|madina1405 --content DB --packs DIR --page N [--size WxH]
//                  [--mode M] [--lang ar|en] [--select S:A,...] [--reading S:A] [--word S:A:W]
//                  [--mask S:A] [--blank S:A:W,...] [--divine S:A:W,...] [--tajweed S:A:W,...]
//                  [--mark S:A] [--marker STYLE] [--fill F] [--catchword] --out file.png
// norvex_page_view --ornament-sheet file.png [--mode M]
//
// Shows one page of an image edition through ImageMushafPage, offscreen, over an installed
// pack root (the fixture packs of norvex_image_fixture serve), with the interaction the options
// describe: a masked verse hides all its words but the first; --divine and --tajweed recolour
// the named words as divine names and as tajweed letters; --mark puts a bookmark ring on a
// marker; --catchword shows the page's catchword under the page. Prints
//   view: ImageMushafPage page: <n> boxes: <b> markers: <m>
// The ornament sheet draws the nine ornament and marker assets untinted and tinted with the
// mode's art tint, each at device pixel ratios 1 and 2.

#include "image_edition_view.h"

#include "core/quran/verse_key.h"  // before the provider container

#include "core/assets/asset_bundle.h"
#include "core/db/content/content_database.h"
#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/kit/kit_context.h"
#include "features/mushaf/data/image_pages/image_page_loaders.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/page_word_boxes.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/widgets/art/theme_art.h"
#include "features/mushaf/presentation/widgets/image_page/catchword_view.h"
#include "features/mushaf/presentation/widgets/image_page/frame_images.h"
#include "features/mushaf/presentation/widgets/image_page/image_mushaf_page.h"
#include "features/mushaf/presentation/widgets/page/marker_images.h"
#include "features/mushaf/presentation/widgets/page/page_ground.h"
#include "view_helpers.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <cstdio>

using namespace norvex;
using namespace page_view;

namespace {

// Looks up the rectangles of each S:A:W item in list order; a word may add several. Items that do
// not parse and words without a box on the page are passed over, so a mistyped list gives fewer
// rectangles and not an error.
QList<QRectF> wordsOf(const WordBoxes& boxes, const QString& list) {
    QList<QRectF> out;
    for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const auto n = numbers(item, 3))
            if (const QList<QRectF>* rects = boxes.find(WordKey{(*n)[0], (*n)[1], (*n)[2]})) out += *rects;
    return out;
}

// Draws a grid of nine columns by four rows. It loads the frame pieces twice, once plain and once
// with the tint, while the markers are loaded once and tinted here.
int ornamentSheet(const QStringList& args, const NorvexStyle& style, ThemeModeId mode) {
    const QString out = valueOf(args, QStringLiteral("--ornament-sheet"));
    const AssetBundle assets = AssetBundle::forApplication();
    // The loaders take a shared bundle, so a second one is made over the same root directory.
    const auto bundle = std::make_shared<const AssetBundle>(assets.rootDir());
    const ModeTokens& tokens = style.modes[mode];
    const FrameImagesPtr plain = wait(loadFrameImages(bundle, {}));
    const FrameImagesPtr tinted = wait(loadFrameImages(bundle, {tokens.artTint}));
    const MarkerImages markers = wait(loadMarkerImages(bundle));
    const auto row = [&](const FrameImages& f, bool tint) {
        // The order fixes the columns. The loops below rely on index 1 being the horizontal edge
        // and index 2 the vertical one, the two pieces that are repeated.
        QList<QImage> images{f.corner, f.edgeH, f.edgeV, f.cartoucheRosette, f.marginRosette, f.mosaicTile};
        for (const MarkerStyle s : {MarkerStyle::rosette7, MarkerStyle::rosette9, MarkerStyle::rosette16}) {
            const QImage m = markers.value(s);
            // Frame pieces arrive already tinted from the loader, so the filter is applied to the
            // markers alone. A mode without an art tint leaves them plain in the tinted rows as
            // well.
            images << (tint && tokens.artTint ? applyColourMatrix(m, artTintFilter(*tokens.artTint)) : m);
        }
        return images;
    };
    const QList<QList<QImage>> rows{row(*plain, false), row(*tinted, true)};
    // Each picture in a 180-wide cell at ratio 1, then the same at ratio 2 (half the size drawn
    // from twice the pixels), on the mode's paper; repeatable pieces drawn three times.
    const int cell = 180;
    // Nine cells by four, 1620 by 720 pixels.
    QImage sheet(cell * 9, cell * 4, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(tokens.paper);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < 9; ++i) {
            // r % 2 picks plain or tinted and r < 2 picks the ratio: rows 0 and 1 are drawn at
            // ratio 1, rows 2 and 3 at ratio 2.
            QImage image = rows[r % 2][i];
            const double ratio = r < 2 ? 1.0 : 2.0;
            const QSizeF logical = QSizeF(image.size()) / ratio;
            // Shrinks a picture to fit its cell less a margin of 6 on each side, and the cap of 1
            // keeps small ones from being enlarged. The repeated pieces get a third of the room
            // along their run: an edge 120 wide gives 168 / 120 / 3 = 0.467, so it is drawn 56
            // wide and three of them fill the 168.
            const double k = std::min({1.0, (cell - 12) / logical.width() / (i == 1 ? 3 : 1),
                                       (cell - 12) / logical.height() / (i == 2 ? 3 : 1)});
            const QSizeF drawn = logical * k;
            const int repeats = (i == 1 || i == 2) ? 3 : 1;
            for (int n = 0; n < repeats; ++n) {
                // Copies are set end to end, the horizontal edge along x and the vertical edge
                // along y, so that the joins can be seen.
                const QPointF at(i * cell + 6 + (i == 1 ? n * drawn.width() : 0),
                                 r * cell + 6 + (i == 2 ? n * drawn.height() : 0));
                p.drawImage(QRectF(at, drawn), image);
            }
        }
    p.end();
    if (!sheet.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("sheet: %d ornaments, tinted and untinted, ratios 1 and 2\n", 9);
    return 0;
}

}  // namespace

// The presence of either option is enough to choose this view; their values are read in
// runImageEditionView.
bool wantsImageEditionView(const QStringList& args) {
    return args.contains(QStringLiteral("--edition")) || args.contains(QStringLiteral("--ornament-sheet"));
}

// Returns 2 for wrong arguments, 1 when the image cannot be written or the page did not load, and
// 0 otherwise.
int runImageEditionView(const QStringList& args) {
    const AssetBundle assets = AssetBundle::forApplication();
    // Static, so the fonts are registered once and the registration outlives the widgets made
    // below.
    static const FontRegistration fonts = registerBundledFonts(assets);
    const ThemeRegistry registry = loadThemeRegistrySync(assets);
    // style refers into registry, which therefore has to stay alive for the whole function.
    const NorvexStyle& style = registry.byId(valueOf(args, QStringLiteral("--style"), registry.defaultId()));
    const std::optional<ThemeModeId> mode =
        tryFromName<ThemeModeId>(valueOf(args, QStringLiteral("--mode"), QStringLiteral("light")));
    if (!mode) {
        std::fprintf(stderr, "unknown mode\n");
        return 2;
    }
    // The sheet needs neither a database nor packs, so it branches off before those options are
    // read and checked.
    if (args.contains(QStringLiteral("--ornament-sheet"))) return ornamentSheet(args, style, *mode);

    const QString editionName = valueOf(args, QStringLiteral("--edition"));
    const std::optional<MushafEdition> edition = tryFromName<MushafEdition>(editionName);
    bool okPage = false;
    const int page = valueOf(args, QStringLiteral("--page")).toInt(&okPage);
    const QString out = valueOf(args, QStringLiteral("--out"));
    const QString db = valueOf(args, QStringLiteral("--content"));
    const QString packs = valueOf(args, QStringLiteral("--packs"));
    const QStringList wh = valueOf(args, QStringLiteral("--size"), QStringLiteral("1280x1800")).split(QLatin1Char('x'));
    // Malformed sizes end up empty and are refused below: "1280" gives a default QSize, and
    // "1280xabc" gives a height of 0.
    const QSize size = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
    const QString lang = valueOf(args, QStringLiteral("--lang"), QStringLiteral("ar"));
    // The edition is tested for presence before it is dereferenced. Names of other editions may
    // parse as well, but just these two have a page widget here.
    if (!edition || (*edition != MushafEdition::shamarly && *edition != MushafEdition::madina1405) || !okPage ||
        page < 1 || out.isEmpty() || size.isEmpty() || !QFileInfo::exists(db) || packs.isEmpty() ||
        (lang != u"ar" && lang != u"en")) {
        std::fprintf(stderr,
                     "usage: norvex_page_view --edition shamarly|madina1405 --content DB --packs DIR --page N\n"
                     "       [--size WxH] [--mode M] [--lang ar|en] [--select S:A,...] [--reading S:A]\n"
                     "       [--word S:A:W] [--mask S:A] [--blank S:A:W,...] [--divine S:A:W,...]\n"
                     "       [--tajweed S:A:W,...] [--mark S:A] [--marker STYLE] [--fill F] [--catchword] --out F\n");
        return 2;
    }
    const ModeTokens& tokens = style.modes[*mode];
    // The overrides point the providers at the files and the edition from the command line, so the
    // page loads through the same container as the word boxes below.
    ProviderContainer container({overrideValue(themeRegistryProvider, registry),
                                 overrideValue(contentDatabaseProvider, ContentDatabase::forFile(db)),
                                 overrideValue(editionProvider, *edition), overrideValue(packRootProvider, packs)});
    const WordBoxes boxes = wait(container.read(pageWordBoxesProvider(page)));

    // Everything the page should show beyond its own drawing is collected here and handed to the
    // widget when it is constructed.
    PageInteraction interaction;
    // No input arrives in an offscreen picture, so the handlers do nothing.
    interaction.onPageTap = [] {};
    interaction.onVerseLongPress = [](VerseKey) {};
    interaction.onMarkerTap = [](VerseKey) {};
    interaction.onHandleDrag = [](bool, VerseKey) {};
    interaction.verseLabel = [](VerseKey k) { return QStringLiteral("%1:%2").arg(k.surah).arg(k.ayah); };
    for (const QString& s : valueOf(args, QStringLiteral("--select")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const auto v = verseOf(s)) interaction.selected.insert(*v);
    // Handles appear when at least one item of --select was a valid verse.
    interaction.showHandles = !interaction.selected.isEmpty();
    if (const auto v = verseOf(valueOf(args, QStringLiteral("--reading")))) {
        interaction.readingVerse = v;
        // The alpha byte makes this a wash over the text: 0x40 is about 25 percent in dark modes,
        // 0x33 is 20 percent in light ones.
        interaction.readingColour = isDark(*mode) ? QColor::fromRgba(0x40FF8A80) : QColor::fromRgba(0x33D0453B);
    }
    const QList<QRectF> word = wordsOf(boxes, valueOf(args, QStringLiteral("--word")));
    if (!word.isEmpty()) {
        QRectF united;
        // The first rectangle replaces the null one and the others extend it, so a word with
        // several rectangles gets a single box around them all.
        for (const QRectF& r : word) united = united.isNull() ? r : united.united(r);
        interaction.wordRect = united;
        interaction.followRect = united;
    }
    if (const auto v = verseOf(valueOf(args, QStringLiteral("--mask")))) {
        interaction.maskedVerses = QSet<VerseKey>{*v};
        // The whole verse is entered as masked first, and its opening word is then listed as
        // shown. Words count from 1, hence the ":1" in the lookup. If that word has no box on this
        // page, no entry is made.
        interaction.maskedWords.insert(*v, verseWords(boxes, *v, true));
        const QList<QRectF> first = wordsOf(boxes, QStringLiteral("%1:%2:1").arg(v->surah).arg(v->ayah));
        if (!first.isEmpty()) interaction.shownWords.insert(*v, first);
    }
    interaction.hiddenWords = wordsOf(boxes, valueOf(args, QStringLiteral("--blank")));
    interaction.divineNameBoxes = wordsOf(boxes, valueOf(args, QStringLiteral("--divine")));
    if (!interaction.divineNameBoxes.isEmpty())
        interaction.divineNameColour = isDark(*mode) ? QColor::fromRgba(0xFFFF8A80) : QColor::fromRgba(0xFFC62828);
    // Builds the text form that the interaction takes: rule, left, top, right and bottom joined by
    // commas, with entries separated by semicolons. The casts drop fractions, so a box from (10.7,
    // 20.2) to (50.9, 60.4) is written as 10,20,50,60. Every entry carries the same rule.
    QStringList tajweed;
    for (const QRectF& r : wordsOf(boxes, valueOf(args, QStringLiteral("--tajweed"))))
        tajweed << QStringLiteral("%1,%2,%3,%4,%5")
                       .arg(int(TajweedRule::ghunnah))
                       .arg(qint64(r.left()))
                       .arg(qint64(r.top()))
                       .arg(qint64(r.right()))
                       .arg(qint64(r.bottom()));
    if (!tajweed.isEmpty()) {
        interaction.tajweedText = tajweed.join(QLatin1Char(';'));
        // One colour answers for any rule, since the entries above all use ghunnah.
        interaction.tajweedColour = [](TajweedRule) -> std::optional<QColor> { return QColor(0x2E, 0x9D, 0x4A); };
    }
    if (const auto v = verseOf(valueOf(args, QStringLiteral("--mark"))))
        interaction.markColours.insert(*v, QColor(0xC6, 0x28, 0x28));
    const QString fill = valueOf(args, QStringLiteral("--fill"));
    // An unknown name does not stop the run; the interaction then gets whatever tryFromName
    // returns for it.
    if (!fill.isEmpty()) interaction.pageFill = tryFromName<PageFill>(fill);
    const QString marker = valueOf(args, QStringLiteral("--marker"));
    if (!marker.isEmpty()) {
        MarkerLook look;
        // Here an unknown name falls back to the traditional style.
        look.style = tryFromName<MarkerStyle>(marker).value_or(MarkerStyle::traditional);
        look.paper = tokens.paper;
        look.ink = tokens.ink;
        look.artTint = tokens.artTint;
        // The rosette styles are drawn from pictures, so their image is fetched; for the others it
        // stays at its default.
        if (look.style == MarkerStyle::rosette7 || look.style == MarkerStyle::rosette9 ||
            look.style == MarkerStyle::rosette16)
            look.image = wait(container.read(markerImagesProvider)).value(look.style);
        interaction.markerLook = look;
    }

    // Locale, direction and theme are put on the outer widget before the page exists, so the
    // widgets placed inside it take them from there.
    PageGround ground(tokens.paper);
    ground.resize(size);
    ground.setLocale(QLocale(lang == u"ar" ? QLocale::Arabic : QLocale::English));
    ground.setLayoutDirection(lang == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    ThemeScope::install(&ground, appTheme(false, InterfaceStyle::handasi, *mode, style, UiFont::plex));
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ImageMushafPage* view = *edition == MushafEdition::shamarly
                                ? static_cast<ImageMushafPage*>(new ShamarlyMushafPage(container, page, interaction))
                                : new OldMushafPage(container, page, interaction);
    // The stretch of 1 gives the page the height that is left once the catchword, if asked for,
    // has taken its fixed 48 pixels.
    layout->addWidget(view, 1);
    if (args.contains(QStringLiteral("--catchword"))) {
        TextStyle bar;
        bar.family = QStringLiteral("UthmanicHafs");
        bar.size = 15;
        bar.height = 1.4;
        bar.colour = tokens.muted;
        auto* catchword = new CatchwordView(container, page, std::nullopt, bar);
        catchword->setFixedHeight(48);
        layout->addWidget(catchword, 0, Qt::AlignHCenter);
    }
    ground.setChild(column);
    ground.show();
    bool loaded = false;
    QObject::connect(view, &ImageMushafPage::loadFinished, [&] { loaded = true; });
    // Waits for the load signal up to the limit. A page that does not load in time is still
    // grabbed and saved, and the exit code tells the two cases apart.
    settle([&] { return loaded; }, 60000);
    // The condition stays false, so this uses up its whole time and lets painting that follows the
    // load finish before the grab.
    settle([] { return false; }, 300);
    const QPixmap shot = ground.grab();
    if (!shot.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    // There may be no data if the page did not load; the counts are then printed as 0.
    const auto data = view->data();
    std::printf("view: ImageMushafPage page: %d boxes: %d markers: %d\n", page, data ? int(data->boxes.size()) : 0,
                data ? int(data->markers.size()) : 0);
    // A saved picture alone does not mean success: an unloaded page returns 1 even though the file
    // was written.
    return view->isLoaded() ? 0 : 1;
}
