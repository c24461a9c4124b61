// norvex_page_view --page N [--size WxH] [--mode light|white|night|black] [--lang ar|en]
//                  [--select S:A,...] [--reading S:A] [--word S:A:W] [--mask S:A]
//                  [--blank S:A:W,...] [--divine] [--marker STYLE] [--tint ARGB] [--fill F]
//                  [--style ID] [--db FILE] --out file.png
//        norvex_page_view --turn STYLE --progress T [--back] [--ltr] ... (turn_view.h)
//
// Shows one page of the bundled Hafs edition through the program's own MushafPage, offscreen,
// in a window of the given size (1280x1800 by default) with the style's tokens of the mode and
// the interface language, an interaction built the way the reading screen builds one from the
// options (a masked verse hides all its words but the first), waits for the load and the bake
// and writes the window to a PNG. Prints
//   view: MushafPage page: <n> verses: <records> baked: <0|1>

#include "core/quran/verse_key.h"  // before the provider container

#include "image_edition_view.h"

#include "core/assets/asset_bundle.h"
#include "core/db/content/content_database.h"
#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/kit/kit_context.h"
#include "features/mushaf/data/divine_name_boxes.h"
#include "features/mushaf/data/frame_info.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/page_word_boxes.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/widgets/page/marker_images.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"
#include "features/mushaf/presentation/widgets/page/page_ground.h"
#include "turn_view.h"
#include "view_helpers.h"

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

using namespace norvex;
using namespace page_view;

namespace {

// Text that is not three numbers and a word that is not on this page both come back as an empty
// list, so callers test only for emptiness. One word can have more than one rectangle.
QList<QRectF> wordRects(const WordBoxes& boxes, const QString& text) {
    const auto n = numbers(text, 3);
    if (!n) return {};
    const QList<QRectF>* rects = boxes.find(WordKey{(*n)[0], (*n)[1], (*n)[2]});
    return rects ? *rects : QList<QRectF>();
}

// Gives the bounding box, gaps included: (0,0,10,10) and (20,0,10,10) become (0,0,30,10). An empty
// list gives a null rectangle.
QRectF unite(const QList<QRectF>& rects) {
    QRectF out;
    for (const QRectF& r : rects) out = out.isNull() ? r : out.united(r);
    return out;
}

}  // namespace

// Bad arguments end with status 2; a missing database, a failed write or a page that did not load
// end with 1. The image edition and turn modes return statuses of their own.
int main(int argc, char** argv) {
    // Read before QApplication, which would take "--style" for its own widget style.
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    // With a count of 1 Qt sees only the program name and leaves the options alone. QApplication
    // keeps a reference to this variable, so it must stay alive as long as app does.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // Both modes branch off before --page is checked, because they have their own rules for
    // arguments. When the arguments ask for both, the image edition wins.
    if (wantsImageEditionView(args)) return runImageEditionView(args);
    if (args.contains(QStringLiteral("--turn"))) return runTurnView(args);
    bool okPage = false;
    const int page = valueOf(args, QStringLiteral("--page")).toInt(&okPage);
    const QString out = valueOf(args, QStringLiteral("--out"));
    const QStringList wh = valueOf(args, QStringLiteral("--size"), QStringLiteral("1280x1800")).split(QLatin1Char('x'));
    // Each malformed size ends as an empty QSize, which the check below refuses: "1280" has one
    // part and gives the default QSize, and "ax900" gives a width of 0.
    const QSize size = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
    const std::optional<ThemeModeId> mode =
        tryFromName<ThemeModeId>(valueOf(args, QStringLiteral("--mode"), QStringLiteral("light")));
    const QString lang = valueOf(args, QStringLiteral("--lang"), QStringLiteral("ar"));
    // A missing --page is caught through okPage, since an empty string does not convert to a
    // number.
    if (!okPage || page < 1 || page > 604 || out.isEmpty() || size.isEmpty() || !mode ||
        (lang != u"ar" && lang != u"en")) {
        std::fprintf(stderr,
                     "usage: norvex_page_view --page N [--size WxH] [--mode M] [--lang ar|en] [--select S:A,...]\n"
                     "       [--reading S:A] [--word S:A:W] [--mask S:A] [--blank S:A:W,...] [--divine]\n"
                     "       [--marker STYLE] [--tint ARGB] [--fill F] [--style ID] [--db FILE] --out file.png\n");
        return 2;
    }
    const QString db = valueOf(args, QStringLiteral("--db"), QStringLiteral(NORVEX_BUILT_CONTENT_DB));
    if (!QFileInfo::exists(db)) {
        std::fprintf(stderr, "no content database %s\n", qPrintable(db));
        return 1;
    }

    const AssetBundle assets = AssetBundle::forApplication();
    static const FontRegistration fonts = registerBundledFonts(assets);
    const ThemeRegistry registry = loadThemeRegistrySync(assets);
    const NorvexStyle& style = registry.byId(valueOf(args, QStringLiteral("--style"), registry.defaultId()));
    const ModeTokens& tokens = style.modes[*mode];

    // Declared before the container, so the directory is removed only after the container that was
    // given its path is gone.
    QTemporaryDir packRoot;  // no packs: the bundled Hafs pages
    ProviderContainer container({overrideValue(themeRegistryProvider, registry),
                                 overrideValue(contentDatabaseProvider, ContentDatabase::forFile(db)),
                                 overrideValue(editionProvider, MushafEdition::madina1441),
                                 overrideValue(packRootProvider, packRoot.path())});
    // The interaction below is built from these boxes, so they are waited for before the page view
    // exists. They cover this page only: a --word or --blank naming a word elsewhere finds
    // nothing.
    const WordBoxes boxes = wait(container.read(pageWordBoxesProvider(page)));
    const std::optional<FrameInfo> frame = wait(container.read(frameInfoProvider(page)));

    PageInteraction interaction;
    interaction.onPageTap = [] {};
    interaction.onVerseLongPress = [](VerseKey) {};
    interaction.onMarkerTap = [](VerseKey) {};
    interaction.onHandleDrag = [](bool, VerseKey) {};
    interaction.verseLabel = [](VerseKey k) { return QStringLiteral("%1:%2").arg(k.surah).arg(k.ayah); };
    // Without frame information the set of basmala lines simply stays empty.
    if (frame)
        for (const qint64 line : frame->basmalaLines) interaction.basmalaLines.insert(int(line));
    // Entries that do not parse are skipped in silence: "2:255,x,2:256" selects two verses.
    // Nothing checks that a verse is on the page, so one from elsewhere still switches the handles
    // on below.
    for (const QString& s : valueOf(args, QStringLiteral("--select")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const auto v = verseOf(s)) interaction.selected.insert(*v);
    interaction.showHandles = !interaction.selected.isEmpty();
    if (const auto v = verseOf(valueOf(args, QStringLiteral("--reading")))) {
        interaction.readingVerse = v;
        // The first byte is the alpha: 0x40 is about a quarter opaque for dark modes, 0x33 a fifth
        // for light ones.
        interaction.readingColour = isDark(*mode) ? QColor::fromRgba(0x40FF8A80) : QColor::fromRgba(0x33D0453B);
    }
    const QList<QRectF> word = wordRects(boxes, valueOf(args, QStringLiteral("--word")));
    if (!word.isEmpty()) {
        interaction.wordRect = unite(word);
        interaction.followRect = interaction.wordRect;
    }
    // The verse's words from the second on are masked, and the first is looked up separately, as
    // "2:255:1" for 2:255. When the verse began on an earlier page, word 1 is not here: shownWords
    // gets no entry and the verse's words on this page are all masked.
    if (const auto v = verseOf(valueOf(args, QStringLiteral("--mask")))) {
        interaction.maskedVerses = QSet<VerseKey>{*v};
        interaction.maskedWords.insert(*v, verseWords(boxes, *v, true));
        const QList<QRectF> first = wordRects(boxes, QStringLiteral("%1:%2:1").arg(v->surah).arg(v->ayah));
        if (!first.isEmpty()) interaction.shownWords.insert(*v, first);
    }
    for (const QString& s : valueOf(args, QStringLiteral("--blank")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        interaction.hiddenWords += wordRects(boxes, s);
    if (args.contains(QStringLiteral("--divine"))) {
        interaction.divineNameBoxes = wait(container.read(divineNameBoxesProvider(page)));
        interaction.divineNameColour = isDark(*mode) ? QColor::fromRgba(0xFFFF8A80) : QColor::fromRgba(0xFFC62828);
    }
    const QString fill = valueOf(args, QStringLiteral("--fill"));
    // Unlike --mode, an unknown name is not a usage error; it assigns an empty optional.
    if (!fill.isEmpty()) interaction.pageFill = tryFromName<PageFill>(fill);
    const QString marker = valueOf(args, QStringLiteral("--marker"));
    const QString tint = valueOf(args, QStringLiteral("--tint"));
    // Either option is enough to build a look. With --tint alone the marker name is empty, matches
    // no style and falls back to traditional, as an unknown name does.
    if (!marker.isEmpty() || !tint.isEmpty()) {
        MarkerLook look;
        look.style = tryFromName<MarkerStyle>(marker).value_or(MarkerStyle::traditional);
        look.paper = tokens.paper;
        look.ink = tokens.ink;
        look.artTint = tokens.artTint;
        // Read as hexadecimal with the alpha first: FFC62828 is an opaque red, while C62828 leaves
        // the alpha at 0 and so is fully transparent.
        if (!tint.isEmpty()) look.tint = QColor::fromRgba(tint.toUInt(nullptr, 16));
        if (look.style == MarkerStyle::rosette7 || look.style == MarkerStyle::rosette9 ||
            look.style == MarkerStyle::rosette16)
            look.image = wait(container.read(markerImagesProvider)).value(look.style);
        // The art is keyed by mode and style together, and is read only for a style that has some.
        if (look.style == MarkerStyle::theme && style.art) {
            const ThemeArtPtr art = wait(container.read(themeArtProvider(ThemeArtKey{*mode, style.id})));
            if (art) look.art = art->marker;
        }
        // Only a warning: the page is still drawn, with look.art left unset.
        if (look.style == MarkerStyle::theme && !look.art)
            std::fprintf(stderr, "the style %s has no marker art\n", qPrintable(style.id));
        interaction.markerLook = look;
    }

    PageGround ground(tokens.paper);
    ground.resize(size);
    // Child widgets inherit locale and layout direction from their parent, so setting both on the
    // ground reaches the page placed in it.
    ground.setLocale(QLocale(lang == u"ar" ? QLocale::Arabic : QLocale::English));
    ground.setLayoutDirection(lang == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    Theme theme = appTheme(false, InterfaceStyle::handasi, *mode, style, UiFont::plex);
    ThemeScope::install(&ground, theme);
    auto* view = new MushafPage(container, page, interaction);
    ground.setChild(view);
    ground.show();
    bool loaded = false;
    // Connected before settle runs the event loop, so a load that finishes inside the loop is
    // noticed.
    QObject::connect(view, &MushafPage::loadFinished, [&] { loaded = true; });
    // The bake is waited for only after the load. The last wait has a condition that is never
    // true, so it runs the loop for its full 50 ms and lets pending repaints through. Running out
    // of time in any of them does not stop the picture from being taken.
    settle([&] { return loaded; }, 60000);
    settle([&] { return view->isBaked(); }, 10000);
    settle([] { return false; }, 50);
    const QPixmap shot = ground.grab();
    // QPixmap picks the image format from the suffix of the file name.
    if (!shot.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("view: MushafPage page: %d verses: %d baked: %d\n", page, view->verseCount(), view->isBaked() ? 1 : 0);
    // Only the load decides the status: an unfinished bake is printed as "baked: 0" but still ends
    // with 0.
    return view->isLoaded() ? 0 : 1;
}
