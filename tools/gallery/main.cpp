// The gallery of the UI kit: every component on one page, for every interface style, theme
// mode and direction, plus the overlays (dialog, sheet, snack bar, menu, date and time
// pickers), rendered offscreen to PNG files to look at after a change. Run it from the build's
// bin folder (fonts and theme documents are read from "assets/" beside it):
//   QT_QPA_PLATFORM=offscreen bin/norvex_gallery <out-dir> [icon-dir]
// Icons come from "assets/icons" beside it (the build fetches them); `icon-dir` is another folder
// of the Material icon SVGs (with filled/ and outlined/ inside).

#include "beads_page.h"
#include "core/assets/asset_bundle.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_enums.h"
#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/kit/alert_dialog.h"
#include "core/ui/kit/anchored_menu.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/date_time_pickers.h"
#include "core/ui/kit/expandable_card.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_dropdown.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_slider.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/look_cards.h"
#include "core/ui/kit/look_ornaments.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/look_theme_scope.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/kit/overlay_layer.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/kit/radio_tile.h"
#include "core/ui/kit/reorderable_list.h"
#include "core/ui/kit/segmented_choice.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/number_formatter.h"
#include "counters_page.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_mark_host.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_page_layer.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_text_block.h"
#include "features/settings/presentation/fasil_style_card.h"
#include "l10n/bilingual_text.h"
#include "panels_page.h"
#include "reciters_page.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cstdio>

using namespace norvex;

namespace {

// Picks one of two texts. Both must be null-terminated, as fromUtf16 without a length reads up to
// the terminator; the u"" literals are.
QString t(bool ar, const char16_t* arabic, const char16_t* english) {
    return QString::fromUtf16(ar ? arabic : english);
}

// Puts the items side by side in a new widget, which becomes their parent through the layout. The
// stretch at the end keeps them together at the leading side, which is the right one in Arabic.
QWidget* row(QWidget* parent, std::initializer_list<QWidget*> items) {
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(16);
    for (QWidget* item : items) l->addWidget(item, 0, Qt::AlignVCenter);
    l->addStretch(1);
    return w;
}

// Builds the whole component page in one language and returns it without a parent; main hands it
// to the scaffold. The look `l` is used for the star badges' colours alone, as they take colours
// as arguments. States and values are fixed, so two runs can be compared picture by picture.
QWidget* page(bool ar, const UiLook& l) {
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(24, 0, 24, 24);
    col->setSpacing(14);
    auto* bar = new LookTopBar({.title = t(ar, u"معرض المكوّنات", u"Component gallery"),
                                .actions = {new KitIconButton(QStringLiteral("search"), t(ar, u"بحث", u"Search"))},
                                .canPop = [] { return true; }},
                               body);
    col->addWidget(bar);

    auto* tiles = new QWidget(body);
    auto* tl = new QHBoxLayout(tiles);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(12);
    // The tiles are made without a parent; adding them to the layout gives them one, here and for
    // the other parentless widgets on this page.
    tl->addWidget(new LookTile({.icon = QStringLiteral("menu_book_outlined"),
                                .title = t(ar, u"المصحف", u"Mushaf"),
                                .subtitle = t(ar, u"تابع من الصفحة ٣", u"Continue from page 3")}));
    tl->addWidget(new LookTile({.icon = QStringLiteral("headphones_outlined"),
                                .title = t(ar, u"الاستماع", u"Listen"),
                                .subtitle = t(ar, u"القارئ المختار", u"Chosen reciter")}));
    auto* card = new LookCard({.label = t(ar, u"بطاقة", u"Card"), .innerFrame = true, .bottomBand = true});
    auto* cardBody = new QWidget;
    auto* cb = new QVBoxLayout(cardBody);
    cb->setContentsMargins(24, 20, 24, 24);
    cb->addWidget(new LookHalo(QStringLiteral("mosque_outlined"), 42), 0, Qt::AlignLeading);
    cb->addWidget(new MetaText(t(ar, u"مكية · ٧ آيات · الجزء ١", u"Meccan · 7 verses · Juz 1"), QColor()));
    auto* cut = new MetaText(t(ar, u"مدنية · ٢٨٦ آية · الجزء ١ · الصفحة ٢ · نزلت بعد المطففين",
                               u"Medinan · 286 verses · Juz 1 · Page 2 · Revealed after Al-Mutaffifin"),
                             QColor(), 0, MetaTextOptions{.maxLines = 1});
    // Narrower than the long line above needs, and with maxLines at 1 the text has to be
    // shortened; this is the page's sample of cut text.
    cut->setFixedWidth(210);
    cb->addWidget(cut);
    card->setContent(cardBody);
    card->setMinimumSize(260, 170);
    tl->addWidget(card);
    auto* hero = new QWidget;
    hero->setFixedSize(150, 170);
    auto* arch = new HeroArch(hero);
    // Placed by hand, as the holder has no layout: 130 wide from x = 10 leaves 10 on either side
    // of the 150, and 150 high from y = 6 leaves 14 below in the 170.
    arch->setGeometry(10, 6, 130, 150);
    tl->addWidget(hero);
    tl->addStretch(1);
    tiles->setFixedHeight(180);
    col->addWidget(tiles);

    auto* lower = new QWidget(body);
    auto* ll = new QHBoxLayout(lower);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->setSpacing(20);
    auto* group = new LookGroup(QStringLiteral("tune"), t(ar, u"الإعدادات", u"Settings"));
    auto* r1 = new RadioTile(t(ar, u"الوضع الفاتح", u"Light mode"), t(ar, u"للنهار", u"For the day"));
    // One tile is checked and the next is not, so both states are in the picture; the switches and
    // chips below are paired the same way.
    r1->setChecked(true);
    group->addChild(r1);
    group->addChild(new RadioTile(t(ar, u"الوضع الليلي", u"Night mode")));
    auto* sw = new QWidget;
    auto* swl = new QHBoxLayout(sw);
    swl->setContentsMargins(16, 8, 16, 8);
    swl->addWidget(
        new KitLabel(t(ar, u"إظهار الترجمة", u"Show translation"), [](const Theme& th) { return th.text.bodyLarge; }));
    swl->addStretch(1);
    auto* s1 = new KitSwitch(t(ar, u"إظهار الترجمة", u"Show translation"));
    s1->setChecked(true);
    swl->addWidget(s1);
    swl->addWidget(new KitSwitch(QStringLiteral("off")));
    group->addChild(sw);
    group->setFixedWidth(380);
    ll->addWidget(group, 0, Qt::AlignTop);

    auto* controls = new QWidget;
    auto* cl = new QVBoxLayout(controls);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(12);
    auto* c1 = new ChoiceChip(t(ar, u"مكية", u"Meccan"));
    c1->setChecked(true);
    cl->addWidget(row(controls, {c1, new ChoiceChip(t(ar, u"مدنية", u"Medinan"))}));
    cl->addWidget(new SegmentedChoice({t(ar, u"يوم", u"Day"), t(ar, u"أسبوع", u"Week"), t(ar, u"شهر", u"Month")}, 1));
    auto* slider = new KitSlider(t(ar, u"السرعة", u"Speed"));
    // The range is set before the value, so that 35 is taken on the scale from 0 to 100.
    slider->setRange(0, 100);
    slider->setValue(35);
    slider->setFixedWidth(320);
    cl->addWidget(slider);
    auto* line = new ProgressLine;
    line->setValue(0.6);
    line->setFixedWidth(320);
    cl->addWidget(line);
    auto* ring = new ProgressRing;
    ring->setValue(0.25);
    // A two-digit and a three-digit number in badges of the same size show how each fits. The
    // formatter is given the page's language.
    cl->addWidget(row(
        controls, {ring, new StarBadge(NumberFormatter(ar)(12), l.band, l.gold, l.onBand, 40),
                   new StarBadge(NumberFormatter(ar)(114), l.band, l.gold, l.onBand, 40), new RevelationMark(true, 30),
                   new RevelationMark(false, 30), new LookEmblem(QStringLiteral("flag_outlined"), 46)}));
    cl->addWidget(row(controls, {new KitButton(ButtonKind::filled, t(ar, u"حفظ", u"Save")),
                                 new KitButton(ButtonKind::outlined, t(ar, u"تعديل", u"Edit")),
                                 new KitButton(ButtonKind::text, t(ar, u"إلغاء", u"Cancel")),
                                 new KitButton(ButtonKind::danger, t(ar, u"حذف", u"Delete"))}));
    auto* band = new TazhibBand(10);
    band->setFixedWidth(320);
    cl->addWidget(band);
    ll->addWidget(controls, 1, Qt::AlignTop);
    col->addWidget(lower);

    // Drop-down, expandable card and reorderable list, in a subtree dressed by the look.
    auto* more = new QWidget;
    auto* ml = new QHBoxLayout(more);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->setSpacing(20);
    auto* dropdown =
        new KitDropdown(t(ar, u"القارئ", u"Reciter"),
                        {t(ar, u"القارئ الأول", u"First reciter"), t(ar, u"القارئ الثاني", u"Second reciter"),
                         t(ar, u"القارئ الثالث", u"Third reciter")},
                        0);
    // main looks the drop-down up by this name to open its menu. Change it in both places: when
    // nothing is found, main skips the opening and saves the menu picture without a menu.
    dropdown->setObjectName(QStringLiteral("gallery-dropdown"));
    dropdown->setFixedWidth(240);
    ml->addWidget(dropdown, 0, Qt::AlignTop);
    auto* details = new KitLabel(t(ar, u"تُحفظ التنزيلات على هذا الجهاز وتبقى متاحة دون اتصال.",
                                   u"Downloads are kept on this device and stay available offline."),
                                 [](const Theme& th) { return th.text.bodyMedium; });
    // The sentence is longer than the 320 pixels of the card around it, so it needs to wrap.
    details->setWordWrap(true);
    details->setContentsMargins(16, 12, 16, 16);
    auto* expandable =
        new ExpandableCard(t(ar, u"التنزيلات", u"Downloads"), t(ar, u"٣ عناصر", u"3 items"), details, true);
    expandable->setFixedWidth(320);
    ml->addWidget(expandable, 0, Qt::AlignTop);
    auto* list = new ReorderableList(t(ar, u"ترتيب الصلوات", u"Prayer order"),
                                     {{QStringLiteral("fajr"), t(ar, u"الفجر", u"Fajr")},
                                      {QStringLiteral("dhuhr"), t(ar, u"الظهر", u"Dhuhr")},
                                      {QStringLiteral("asr"), t(ar, u"العصر", u"Asr")}});
    list->setFixedWidth(280);
    ml->addWidget(list, 0, Qt::AlignTop);
    ml->addStretch(1);
    col->addWidget(new LookTheme(more));
    // Takes the height that is left over, so the sections above are not pulled apart.
    col->addStretch(1);
    return body;
}

// The bookmark look card in its three styles, and a strip of ribbons and tabs in every cloth.
int writeFasilPictures(const QString& out, const ThemeRegistry& registry, const NorvexStyle& style) {
    // For each mode this saves two card windows, one sheet of pieces painted without widgets, and
    // one spread of pages: four files a mode, eight in all. Returns how many were really saved.
    int written = 0;
    for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::night}) {
        for (const bool ar : {true, false}) {
            const QString suffix =
                QStringLiteral("%1_%2").arg(toName(mode), ar ? QStringLiteral("ar") : QStringLiteral("en"));
            const Theme theme = appTheme(false, InterfaceStyle::handasi, mode, style, UiFont::plex);
            // One store per card, each holding one style; they outlive the window.
            std::vector<std::unique_ptr<ProviderContainer>> containers;
            QWidget window;
            window.setLocale(ar ? QLocale(QLocale::Arabic) : QLocale(QLocale::English));
            window.setLayoutDirection(ar ? Qt::RightToLeft : Qt::LeftToRight);
            ThemeScope::install(&window, theme);
            ThemeScope::setReduceMotion(&window, true);
            window.setAutoFillBackground(true);
            window.setPalette(toPalette(theme));
            auto* column = new QHBoxLayout(&window);
            column->setContentsMargins(16, 16, 16, 16);
            column->setSpacing(16);
            for (const FasilStyle fs : allValues<FasilStyle>()) {
                // Each container sits on the heap behind its pointer, so the reference a card
                // holds stays good when the vector grows and moves its elements.
                containers.push_back(std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
                    overrideValue(sharedPreferencesProvider, std::make_shared<PreferenceStore>()),
                    overrideValue(themeRegistryProvider, registry)}));
                (void)containers.back()->read(settingsProvider).setFasilStyle(fs);
                // Built after the style is set, so the card starts out showing it.
                auto* card = new FasilStyleCard(*containers.back(), &window);
                card->setFixedWidth(380);
                column->addWidget(card, 0, Qt::AlignTop);
            }
            // Three cards of 380, two gaps of 16 and two margins of 16 come to 1204, which fits
            // the 1220. A further style would need a wider window.
            window.resize(1220, 560);
            window.show();
            // More than one round, since layouts and repaints can post further events; the grab
            // should come after them.
            for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
            written += window.grab().save(QStringLiteral("%1/fasil_card_%2.png").arg(out, suffix)) ? 1 : 0;
        }

        // Ribbons in the three cloths with and without tassels, a folded ribbon, and tabs.
        const Theme theme = appTheme(false, InterfaceStyle::handasi, mode, style, UiFont::plex);
        QImage sheet(700, 300, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(theme.tokens->tokens.paper);
        QPainter p(&sheet);
        p.setRenderHint(QPainter::Antialiasing);
        // The shared starting point: the loop copies it and changes cloth and tassel, and the
        // folded ribbon uses it as it is.
        const FasilLook base{.style = FasilStyle::ribbon, .dark = isDark(mode)};
        const QList<QColor> colours{QColor::fromRgba(0xFF2F5E9E), QColor::fromRgba(0xFF7A2E2E),
                                    QColor::fromRgba(0xFF2E6B4F), QColor::fromRgba(0xFFEFE3C6)};
        // The left edge of the next piece, moved on by drawAt. Six ribbons at 50, the folded one
        // at 40 and four tabs at 72 take it from 20 to 648, inside the sheet's 700.
        double x = 20;
        // Draws one piece at x, unturned and unclipped, then moves x on by `advance`.
        const auto drawAt = [&](const FasilPiece& piece, double advance) {
            FasilPlacement placed;
            placed.piece = piece;
            placed.box = pieceSize(piece);
            // Saved and restored around each piece because x counts from the sheet's edge; without
            // this the translations would add up.
            p.save();
            p.translate(x, 10);
            FasilMarkHost::paintPlaced(p, placed, theme);
            p.restore();
            x += advance;
        };
        // Serves as the ribbon's id and picks its colour. Counting 0 to 5 over four colours, the
        // last two ribbons take the first two colours again.
        int n = 0;
        for (const FasilMaterial material : allValues<FasilMaterial>()) {
            for (const bool tassel : {true, false}) {
                FasilLook look = base;
                look.material = material;
                look.tassel = tassel;
                drawAt(FasilRibbon{{.id = n, .name = QStringLiteral("Review مراجعة"), .color = colours[n % 4]},
                                   look,
                                   220,
                                   30,
                                   false,
                                   true},
                       50);
                ++n;
            }
        }
        drawAt(FasilRibbon{{.name = QStringLiteral("x"), .color = colours[0]}, base, 40, 19.2, true, true}, 40);
        // Tabs 0 and 2 carry Latin text and tabs 1 and 3 Arabic, so both scripts are seen in a
        // tab; the last flag is set for tab 1 alone.
        for (int i = 0; i < 4; ++i)
            drawAt(FasilTab{{.name = i % 2 ? QStringLiteral("مراجعة") : QStringLiteral("Juz 30"), .color = colours[i]},
                            {.style = FasilStyle::tab, .dark = isDark(mode)},
                            62.0,
                            false,
                            i == 1},
                   72);
        // The painter is ended before the image is saved, so it is no longer active on it.
        p.end();
        written += sheet.save(QStringLiteral("%1/fasil_pieces_%2.png").arg(out, toName(mode))) ? 1 : 0;

        // Two pages of a spread: side tabs on the left page, ribbons beside the text block of the
        // right page, and peeking tabs where the margin is too narrow for ribbons.
        QWidget spread;
        ThemeScope::install(&spread, theme);
        spread.setAutoFillBackground(true);
        spread.setPalette(toPalette(theme));
        // Three pages of 300 start at 10, 320 and 630, so the last ends at 930 and leaves 10 of
        // the 940. The height is likewise 420 with 10 above and below.
        spread.resize(3 * 300 + 40, 440);
        // On a page 300 wide the text rectangles decide the margins: 40 at the left on the first
        // page, 80 at the right on the second, and 30 at the right on the third, which is the
        // narrow case.
        const struct {
            FasilLook look;
            bool rightEdge;
            QRectF text;
        } pages[] = {
            {{.style = FasilStyle::tab, .place = FasilPlace::side, .dark = isDark(mode)}, false, {40, 60, 240, 330}},
            {{.style = FasilStyle::ribbon, .dark = isDark(mode)}, true, {20, 60, 200, 330}},
            {{.style = FasilStyle::ribbon, .dark = isDark(mode)}, true, {20, 60, 250, 330}}};
        int column = 0;
        for (const auto& pg : pages) {
            auto* paper = new QWidget;
            paper->setAutoFillBackground(true);
            QPalette palette;
            palette.setColor(QPalette::Window, theme.tokens->tokens.paper);
            paper->setPalette(palette);
            auto* block = new FasilTextBlock(paper);
            // The block covers the whole page, while setRect says where in it the text stands; the
            // margins the marks use come from that inner rectangle.
            block->setGeometry(0, 0, 300, 420);
            block->setRect(pg.text);
            // The layer is the spread's child and is given the paper, which was made without a
            // parent.
            auto* layer = new FasilPageLayer(paper, &spread);
            layer->setGeometry(10 + column * 310, 10, 300, 420);
            layer->setLook(pg.look);
            layer->setRightEdge(pg.rightEdge);
            // The same three marks go on each page, so the differences in the picture come from
            // look, edge and margin.
            layer->setMarks({{.id = 1, .name = QStringLiteral("Juz 30"), .color = colours[0]},
                             {.id = 2, .name = QStringLiteral("مراجعة"), .color = colours[1]},
                             {.id = 3, .name = QStringLiteral("Hifz"), .color = colours[3]}});
            ++column;
        }
        // Shown after all layers are in place, so they become visible together with their parent.
        spread.show();
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        written += spread.grab().save(QStringLiteral("%1/fasil_pages_%2.png").arg(out, toName(mode))) ? 1 : 0;
    }
    return written;
}

}  // namespace

// Exits with 2 when the folder is missing from the command line, 0 when at least one picture was
// saved and 1 when none was. The printed count is what tells a partial run from a full one.
int main(int argc, char** argv) {
    // Must come before QApplication, which chooses its platform while it is constructed. It
    // replaces any value the caller has set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Tested after QApplication is made, which takes the options it knows out of argc and argv, so
    // what is left are the gallery's own arguments.
    if (argc < 2) {
        std::fprintf(stderr, "usage: norvex_gallery <out-dir> [icon-dir]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // Makes missing parent folders too and accepts a folder that already exists; the saves below
    // do not create folders.
    QDir().mkpath(out);
    if (argc > 2) setIconRoot(QString::fromLocal8Bit(argv[2]));
    const AssetBundle bundle = AssetBundle::forApplication();
    // Fonts are registered before any widget exists, so text is measured and drawn with them from
    // the first picture on.
    registerBundledFonts(bundle);
    const ThemeRegistry registry = loadThemeRegistrySync(bundle);
    // A reference into the registry, which therefore has to stay alive as long as the style is
    // used, here to the end of main.
    const NorvexStyle& style = registry.byId(registry.defaultId());

    // NORVEX_GALLERY_PAGE=beads writes the bead chain's pictures alone.
    if (qgetenv("NORVEX_GALLERY_PAGE") == "beads") {
        const int beads = writeBeadsPictures(out, style);
        std::printf("wrote %d pictures to %s\n", beads, qPrintable(out));
        return beads > 0 ? 0 : 1;
    }
    // NORVEX_GALLERY_PAGE=counters writes the plain counter looks and the counter's settings alone.
    if (qgetenv("NORVEX_GALLERY_PAGE") == "counters") {
        const int counters = writeCountersPictures(out, style);
        std::printf("wrote %d pictures to %s\n", counters, qPrintable(out));
        return counters > 0 ? 0 : 1;
    }
    // Each look, mode and language gives five pictures from one window: the page, the overlays,
    // the menu, the date picker and the time picker.
    int written = 0;
    for (const InterfaceStyle look : allValues<InterfaceStyle>()) {
        for (const ThemeModeId mode : allValues<ThemeModeId>()) {
            for (const bool ar : {true, false}) {
                // The path without its ending; the pictures of one round add .png, _overlays.png,
                // _menu.png, _date.png and _time.png to it.
                const QString name =
                    QStringLiteral("%1/%2_%3_%4")
                        .arg(out, toName(look), toName(mode), ar ? QStringLiteral("ar") : QStringLiteral("en"));
                // A new window each round. Leaving the scope destroys it with its page and
                // overlays, so nothing reaches the next combination.
                QWidget window;
                window.setLocale(ar ? QLocale(QLocale::Arabic) : QLocale(QLocale::English));
                window.setLayoutDirection(ar ? Qt::RightToLeft : Qt::LeftToRight);
                // Language, direction and theme are set before the page is put in, so its widgets
                // are first laid out with the right ones.
                ThemeScope::install(&window, appTheme(false, look, mode, style, UiFont::plex));
                ThemeScope::setReduceMotion(&window, true);
                window.resize(1280, 860);
                const Theme theme = appTheme(false, look, mode, style, UiFont::plex);
                auto* scaffold = new LookScaffold(page(ar, UiLook::of(theme)), {.maxWidth = 1080, .pattern = true},
                                                  nullptr, &window);
                scaffold->setLocation(QStringLiteral("/settings"));
                // The window has no layout, so the scaffold is stretched over it by hand; this
                // comes after the resize, whose size it copies.
                scaffold->setGeometry(window.rect());
                window.show();
                QApplication::processEvents();
                written += window.grab().save(name + QStringLiteral(".png")) ? 1 : 0;

                // The overlays: a sheet with a header, a dialog above it and a snack bar.
                auto* sheetBody = new QWidget;
                auto* sl = new QVBoxLayout(sheetBody);
                sl->setContentsMargins(24, 0, 24, 24);
                sl->addWidget(new LookSheetHeader(t(ar, u"اختيار القارئ", u"Choose a reciter"),
                                                  QStringLiteral("headphones_outlined")));
                auto* r = new RadioTile(t(ar, u"القارئ الأول", u"First reciter"));
                r->setChecked(true);
                sl->addWidget(r);
                sl->addWidget(new RadioTile(t(ar, u"القارئ الثاني", u"Second reciter")));
                // Sheet, dialog and snack bar are opened in this order, and the events run once
                // after all three, so a single grab shows them together.
                showBottomSheet(&window, sheetBody, {.key = QStringLiteral("gallery-sheet")});
                AlertDialogSpec spec{QStringLiteral("gallery-dialog"),
                                     t(ar, u"حذف «الجزء ٣٠»؟", u"Delete “Juz 30”?"),
                                     t(ar, u"سيُحذف من جهازك ويمكنك تنزيله مرة أخرى في أي وقت.",
                                       u"It will be removed from your device. You can download it again at any time."),
                                     {{t(ar, u"إلغاء", u"Cancel"), ButtonKind::text, false, true, {}},
                                      {t(ar, u"حذف", u"Delete"), ButtonKind::danger, true, false, {}}}};
                showAlertDialog(&window, spec);
                showSnackBar(&window, {t(ar, u"حُذف التنزيل", u"Download deleted"), t(ar, u"تراجع", u"Undo"), {}});
                QApplication::processEvents();
                written += window.grab().save(name + QStringLiteral("_overlays.png")) ? 1 : 0;
                // The layer holds different kinds of entries. The cast gives null for the others,
                // so this pass closes modal routes and the next one dismisses snack bars.
                for (QWidget* entry : OverlayLayer::of(&window)->entries())
                    if (auto* route = qobject_cast<ModalRoute*>(entry)) route->close();
                for (QWidget* entry : OverlayLayer::of(&window)->entries())
                    if (auto* bar = qobject_cast<SnackBar*>(entry)) bar->dismiss();
                // Lets the closing take effect, so the next picture starts from the bare page.
                QApplication::processEvents();

                // The drop-down's menu, then the date and the time pickers.
                if (auto* dd = window.findChild<KitDropdown*>(QStringLiteral("gallery-dropdown"))) dd->openMenu();
                QApplication::processEvents();
                written += window.grab().save(name + QStringLiteral("_menu.png")) ? 1 : 0;
                // The menu has to go before the date picker opens, or both would be in the next
                // picture. The events run after the picker is shown handle the closing and the
                // opening together.
                for (QWidget* entry : OverlayLayer::of(&window)->entries())
                    if (auto* route = qobject_cast<ModalRoute*>(entry)) route->close();
                // Fixed days, so the picture does not change with the calendar. The initial day
                // lies between first and last, and both limits fall inside a month, which leaves
                // days of those months out of range.
                showDatePicker(&window, {.title = t(ar, u"تاريخ البدء", u"Start date"),
                                         .initial = QDate(2026, 3, 14),
                                         .first = QDate(2026, 3, 3),
                                         .last = QDate(2026, 4, 20)});
                QApplication::processEvents();
                written += window.grab().save(name + QStringLiteral("_date.png")) ? 1 : 0;
                for (QWidget* entry : OverlayLayer::of(&window)->entries())
                    if (auto* route = qobject_cast<ModalRoute*>(entry)) route->close();
                // The last overlay of the round; it is not closed, as the window goes at the end
                // of the scope.
                showTimePicker(&window, {.title = t(ar, u"وقت التذكير", u"Reminder time"), .initial = QTime(5, 30)});
                QApplication::processEvents();
                written += window.grab().save(name + QStringLiteral("_time.png")) ? 1 : 0;
            }
        }
    }
    // The remaining sections build their own windows and images and share just the output folder,
    // the style and, for two of them, the registry. The bead and counter pictures made here are
    // the same ones NORVEX_GALLERY_PAGE can ask for alone.
    written += writeFasilPictures(out, registry, style);
    written += writePanelsPictures(out, registry, style);
    written += writeRecitersPictures(out, style);
    written += writeBeadsPictures(out, style);
    written += writeCountersPictures(out, style);
    std::printf("wrote %d pictures to %s\n", written, qPrintable(out));
    return written > 0 ? 0 : 1;
}
