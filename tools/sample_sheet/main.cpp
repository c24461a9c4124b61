// Draws a sample sheet of the interface looks: every interface style in every theme mode, the
// elderly variants, the ornaments and the bundled faces, into one PNG. Run it offscreen from the
// build's bin folder (the fonts and theme documents are read from "assets/" beside it):
//   QT_QPA_PLATFORM=offscreen bin/norvex_sample_sheet [out.png]

#include "core/assets/asset_bundle.h"
#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/contrast.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/painters/arch_painters.h"
#include "core/ui/painters/dome_painter.h"
#include "core/ui/painters/girih_painter.h"
#include "core/ui/painters/kaaba_painter.h"
#include "core/ui/painters/ring_painter.h"
#include "core/ui/painters/sky_painter.h"
#include "core/ui/painters/star_painter.h"
#include "core/ui/painters/tazhib_painter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

#include <cstdio>

using namespace norvex;

namespace {

// Size of one grid cell and the outer margin in pixels. drawCell places its rows at fixed steps
// that add up to 332 of the card's 384 pixels (440 less 40 above and 16 below), so a smaller
// kCellH soon cuts into the ornaments.
constexpr int kCellW = 600;
constexpr int kCellH = 440;
constexpr int kMargin = 24;

// Draws one line of text in box. Unless align centres it horizontally, the text goes to the side
// where its direction starts. An align given without a vertical flag, such as the plain
// AlignHCenter of the ornament captions, sets the text at the top of the box.
void text(QPainter& p, const QRectF& box, const QString& s, const QFont& font, const QColor& colour, bool rtl,
          Qt::Alignment align = Qt::AlignVCenter) {
    p.save();
    p.setFont(font);
    p.setPen(colour);
    QTextOption option;
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    // Absolute: in a right-to-left option Qt would otherwise swap left and right.
    if (!(align & Qt::AlignHCenter)) align |= Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    option.setAlignment(align);
    // A long text runs on past its box instead of breaking into a second line, which would fall on
    // the row below.
    option.setWrapMode(QTextOption::NoWrap);
    p.drawText(box, s, option);
    p.restore();
}

// The painters take only a size and draw from the origin, so the box's corner is moved there
// first. restore() undoes the move along with any pen, brush or clip the painter leaves set.
template <typename P>
void paintAt(QPainter& p, const P& painter, const QRectF& box) {
    p.save();
    p.translate(box.topLeft());
    painter.paint(p, box.size());
    p.restore();
}

// Without an edge the pen is switched off, as QPainter would otherwise outline the box with its
// current pen. A pen runs centred on the outline, so half of the edge's width lies outside r.
void roundedBox(QPainter& p, const QRectF& r, double radius, const QColor& fill, const std::optional<Side>& edge) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(fill);
    if (edge)
        p.setPen(QPen(edge->colour, edge->width));
    else
        p.setPen(Qt::NoPen);
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}

// One look in one mode: page, card, title, texts, swatches, controls and small ornaments.
void drawCell(QPainter& p, const QRectF& cell, const Theme& theme, const QString& caption) {
    const UiLook& l = *theme.look;
    // Only the "tokens" chip is drawn from these; everything else in the cell takes its colours
    // from the look, so the two sources can be compared side by side.
    const ModeTokens& t = theme.tokens->tokens;
    p.fillRect(cell, l.bg);
    // The 40 pixels above the card hold the caption, which takes up 6 to 34 of them.
    const QRectF card = cell.adjusted(16, 40, -16, -16);
    roundedBox(p, card, l.radius, l.paper, Side{l.border, l.style == InterfaceStyle::makhtuta ? 1.4 : 1.0});

    const QFont small = theme.font(theme.text.labelMedium);
    text(p, QRectF(cell.left() + 16, cell.top() + 6, cell.width() - 32, 28), caption, small, l.muted, false);

    // Header band with its content.
    const QRectF band(card.left(), card.top(), card.width(), 44);
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(card, l.radius, l.radius);
    // The band is a plain rectangle, so it is clipped to the card's rounded outline; otherwise its
    // two upper corners would stick out beyond the card. The clip is dropped again before the
    // titles are drawn.
    p.setClipPath(clip);
    p.fillRect(band, l.band);
    p.restore();
    const TextStyle titleAr = lookTitleStyle(l, true, 24).withColour(l.onBand);
    // Both titles use the same box: the Arabic one starts at the right and the Latin one at the
    // left, so they share the band without any measuring.
    text(p, band.adjusted(14, 0, -14, 0), QString::fromUtf8("المصحف الشريف"), theme.font(titleAr), l.onBand, true);
    text(p, band.adjusted(14, 0, -14, 0), QStringLiteral("Norvex"), theme.font(lookTitleStyle(l, false, 18)), l.onBand,
         false);

    double y = band.bottom() + 12;
    // row stays at the first line; each later text is drawn in a copy moved down by y - row.top(),
    // for example 34 for the second line and 64 for the third.
    const QRectF row(card.left() + 16, y, card.width() - 32, 34);
    text(p, row, QString::fromUtf8("واصل القراءة: سورة البقرة، الآية ٢٥٥ — صفحة ٤٢"), theme.font(theme.text.bodyLarge),
         l.ink, true);
    y += 34;
    text(p, row.translated(0, y - row.top()), QStringLiteral("Continue reading: Al-Baqarah 2:255, page 42"),
         theme.font(theme.text.bodyLarge), l.ink, false);
    y += 30;
    text(p, row.translated(0, y - row.top()), QString::fromUtf8("نص ثانوي ١٢٣٤٥٦٧٨٩٠ · Secondary 1234567890"),
         theme.font(theme.text.bodyMedium), l.muted, true);
    y += 28;
    text(p, row.translated(0, y - row.top()), QString::fromUtf8("ذهبي للنص"), theme.font(theme.text.bodyMedium),
         l.goldText, true);
    // Same y as the text before it: that one is right-aligned and this one left-aligned, so they
    // share a line.
    text(p, row.translated(0, y - row.top()), QStringLiteral("accent2 text"), theme.font(theme.text.bodyMedium),
         l.accent2, false);
    y += 36;

    // Controls: filled, outlined, a chip of the accent pair.
    const QRectF filled(card.right() - 16 - 170, y, 170, 44);
    roundedBox(p, filled, l.style == InterfaceStyle::makhtuta ? 4 : 12, l.control, std::nullopt);
    text(p, filled, QString::fromUtf8("متابعة ٣"), theme.font(largeLabelStyle(theme).withSize(16)), l.onControl, true,
         Qt::AlignCenter);
    const QRectF outlined(filled.left() - 16 - 150, y, 150, 44);
    // The dark layli look draws its outlined control with a gold edge and gold text; every other
    // look uses the control colour for both.
    const bool layliDark = l.style == InterfaceStyle::layli && l.dark;
    roundedBox(p, outlined, l.style == InterfaceStyle::makhtuta ? 4 : 12, Qt::transparent,
               Side{layliDark ? l.gold : l.control, 1});
    text(p, outlined, QStringLiteral("Listen"), theme.font(theme.text.labelLarge), layliDark ? l.goldText : l.control,
         false, Qt::AlignCenter);
    // The chip is 32 high beside controls of 44, so 6 pixels down puts it on their middle line.
    const QRectF accent(card.left() + 16, y + 6, 120, 32);
    roundedBox(p, accent, 16, t.accent, std::nullopt);
    text(p, accent, QStringLiteral("tokens"), theme.font(theme.text.labelMedium), t.accentFg, false, Qt::AlignCenter);
    y += 60;

    // Swatches of the look.
    const QList<QPair<QString, QColor>> swatches{
        {"bg", l.bg},         {"paper", l.paper},     {"raised", l.raised},    {"ink", l.ink},      {"muted", l.muted},
        {"gold", l.gold},     {"goldTx", l.goldText}, {"accent", l.accent},    {"acc2", l.accent2}, {"band", l.band},
        {"onBand", l.onBand}, {"ctrl", l.control},    {"onCtrl", l.onControl}, {"border", l.border}};
    // Each swatch gets an equal share of the card's inner width, so another entry in the list
    // narrows them all. With 14 entries a share is (568 - 32) / 14, about 38 pixels, of which 4
    // stay free as a gap.
    const double sw = (card.width() - 32) / swatches.size();
    for (int i = 0; i < swatches.size(); ++i) {
        const QRectF s(card.left() + 16 + i * sw, y, sw - 4, 26);
        roundedBox(p, s, 3, swatches[i].second, Side{l.border, 1});
        QFont tiny = theme.font(theme.text.labelSmall.withSize(9));
        // The label is drawn in the 14 pixels below the swatch and may use the gap to the next
        // one, hence the 4 added to its width.
        text(p, QRectF(s.left(), s.bottom() + 2, s.width() + 4, 14), swatches[i].first, tiny, l.muted, false);
    }
    y += 48;

    // Ornaments in the look's colours.
    paintAt(p, StarPainter{l.paper, l.gold}, QRectF(card.left() + 16, y, 40, 40));
    // The arc's 0.62 and the ٦٢ drawn over it are separate constants; change them together.
    paintAt(p, Ring{0.62, 5, l.control, l.border}, QRectF(card.left() + 70, y, 40, 40));
    text(p, QRectF(card.left() + 70, y, 40, 40), QString::fromUtf8("٦٢"), theme.font(theme.text.labelSmall), l.ink,
         true, Qt::AlignCenter);
    paintAt(p, KaabaPainter{}, QRectF(card.left() + 124, y, 36, 40));
    paintAt(p, DomePainter{}, QRectF(card.left() + 170, y, 36, 40));
    // Fills what is left of the row, from 220 to 32 pixels short of the card's right edge. At 12
    // high and 14 down it lies midway in the 40-pixel row.
    paintAt(p, TazhibPainter{l.gold, l.accent}, QRectF(card.left() + 220, y + 14, card.width() - 252, 12));
}

// Shows the painters large, in fixed colours. The theme supplies only the fonts, so this part
// looks the same whichever style document is loaded. x moves right by each ornament's width plus a
// gap, and all of them share the same top.
void drawOrnaments(QPainter& p, const QRectF& area, const Theme& theme) {
    const QColor navy = rgb(0x0B1424);
    const QColor gold = rgb(0xDDB665);
    const QFont label = theme.font(theme.text.labelMedium);
    p.fillRect(area, rgb(0xF6F1E8));
    double x = area.left() + 20;
    const double top = area.top() + 20;
    // Captions start 186 below top, just under ornaments that are 180 high, and are centred over
    // the width given for the ornament.
    const auto caption = [&](const QString& s, double left, double width) {
        text(p, QRectF(left, top + 186, width, 20), s, label, rgb(0x1E1915), false, Qt::AlignHCenter);
    };

    // Stars at two sizes.
    paintAt(p, StarPainter{rgb(0x0F6660), gold}, QRectF(x, top, 180, 180));
    // The small star is set over the lower right part of the large one's box, at 130 to 156 of its
    // 180 pixels, so it needs no column of its own.
    paintAt(p, StarPainter{rgb(0x7A4A26), rgb(0xF0CF83)}, QRectF(x + 130, top + 130, 26, 26));
    caption(QStringLiteral("StarPainter 180 / 26"), x, 180);
    x += 200;

    paintAt(p, KaabaPainter{}, QRectF(x, top, 160, 180));
    caption(QStringLiteral("KaabaPainter"), x, 160);
    x += 170;
    paintAt(p, DomePainter{rgb(0x1E1915)}, QRectF(x, top, 160, 180));
    caption(QStringLiteral("DomePainter + outline"), x, 160);
    x += 180;

    p.fillRect(QRectF(x, top, 260, 180), rgb(0x152627));
    p.save();
    // Holds the pattern to its 260 by 180 ground, whatever the painter draws at the edges.
    p.setClipRect(QRectF(x, top, 260, 180));
    paintAt(p, GirihPainter{withOpacity(rgb(0xD9B266), 0.6), 56, 1}, QRectF(x, top, 260, 180));
    p.restore();
    caption(QStringLiteral("GirihPainter cell 56"), x, 260);
    x += 280;

    // Hero arch: shadow, clip filled with a sky, double border.
    const QRectF arch(x + 20, top, 180, 180);
    // The order matters: the shadow lies beneath, the sky covers the arch's inside, and the border
    // goes last over the sky's edge. Shadow and border are drawn outside the clip, which would cut
    // off whatever lies beyond the arch. All three parts are given the same 0.3, so that their
    // outlines agree.
    paintAt(p, ArchShadow{{QColor(0, 0, 0, 110), QPointF(0, 8), 14}, 0.3}, arch);
    p.save();
    // The clip path is built from a size alone and so starts at the origin. The move has to come
    // before setClipPath, and the fill and the sky below use the same local coordinates.
    p.translate(arch.topLeft());
    p.setClipPath(ArchClipper{0.3}.clip(arch.size()));
    p.fillRect(QRectF(QPointF(0, 0), arch.size()), navy);
    // Called directly and not through paintAt, because the painter is already moved to the arch's
    // corner.
    SkyPainter{gold}.paint(p, arch.size());
    p.restore();
    paintAt(p, ArchBorder{gold, 0.3, 6}, arch);
    caption(QStringLiteral("Arch: shadow, clip, sky, border"), x, 220);
    x += 240;

    for (double progress : {0.0, 0.25, 0.6, 1.0}) {
        paintAt(p, Ring{progress, 5, rgb(0x0F6660), rgb(0xDCD5C8)}, QRectF(x, top + 40, 90, 90));
        // The label is centred in the ring's own box; the four values give 0, 25, 60 and 100.
        text(p, QRectF(x, top + 40, 90, 90), QString::number(int(progress * 100)) + QLatin1Char('%'),
             theme.font(theme.text.titleMedium), rgb(0x1E1915), false, Qt::AlignCenter);
        x += 100;
    }
    // The loop has moved x on by four steps of 100, so x - 400 is the left edge of the first ring.
    // Another number of rings changes both numbers here.
    caption(QStringLiteral("Ring 0 / 25 / 60 / 100 %"), x - 400, 400);

    // Starts below the captions, which end at top + 206. The second band ends at top + 268, inside
    // the 280 pixels that remain of the area's 300.
    const QRectF band(area.left() + 20, top + 220, area.width() - 40, 24);
    paintAt(p, TazhibPainter{rgb(0xA9781F), rgb(0x7A4A26)}, band);
    paintAt(p, TazhibPainter{rgb(0xA9781F), rgb(0x0F6660)}, QRectF(band.left(), band.bottom() + 14, band.width(), 10));
}

// Draws one row for each bundled family: its name and the face registered for it at the left, a
// sample at the right. The step of 52 and the 16 pixels above the first row are also written into
// facesH in main, which has to change with them.
void drawFaces(QPainter& p, const QRectF& area, const Theme& theme, const FontRegistration& registration) {
    p.fillRect(area, rgb(0xFFFCF6));
    const QString arabic = QString::fromUtf8("بسم الله الرحمن الرحيم ١٢٣ — 123");
    const QString latin = QStringLiteral("The quick brown fox 0123456789");
    double y = area.top() + 16;
    const QFont label = theme.font(theme.text.labelMedium);
    for (const BundledFontFamily& entry : bundledFontFamilies()) {
        // A family without a registered face is still listed. Qt draws a family it does not have
        // with some other font, so this label is what tells a missing face from a real sample.
        const QString face = registration.faces.value(entry.family, QStringLiteral("(missing)"));
        text(p, QRectF(area.left() + 20, y, 420, 40),
             entry.family + QStringLiteral("  →  ") + face +
                 (entry.standIn ? QStringLiteral("  (stand-in)") : QString()),
             label, rgb(0x5E5A52), false);
        QFont font(entry.family);
        font.setPixelSize(26);
        QString sample = arabic;
        if (entry.family == fontfamily::qcf4Qbsml) {
            sample.clear();
            // This family's sample is made of private-use characters, one for each surah, counted
            // from U+F100: surah 1 is U+F100 and surah 114 is U+F100 + 113, which is U+F171. The
            // ordinary Arabic sample is not used for it.
            for (int surah : {1, 2, 18, 36, 67, 112, 113, 114})
                sample += QChar(char16_t(0xF100 + surah - 1)) + QString(QLatin1Char(' '));
        } else if (entry.family == fontfamily::uthmanicHafs || entry.family == fontfamily::kfgqpcHafsUthmanicScript) {
            // A sample with full Quranic marks, which the plain sentence used for the other Arabic
            // faces does not have.
            sample = QString::fromUtf8("بِسۡمِ ٱللَّهِ ٱلرَّحۡمَٰنِ ٱلرَّحِيمِ ١");
        } else if (entry.family == fontfamily::ibmPlexSans) {
            sample = latin;
        } else if (entry.family == fontfamily::norvexNumerals || entry.family == fontfamily::norvexDigits) {
            // The same ten digits in three sets: European, Arabic-Indic and the extended
            // Arabic-Indic ones used for Persian and Urdu.
            sample = QString::fromUtf8("0123456789 ٠١٢٣٤٥٦٧٨٩ ۰۱۲۳۴۵۶۷۸۹");
        }
        // The box starts 6 higher and is 12 taller than the label's, so both have their middle at
        // y + 20. Every sample is drawn right to left, the Latin one included, and so ends up at
        // the right edge.
        text(p, QRectF(area.left() + 440, y - 6, area.width() - 460, 52), sample, font, rgb(0x1E1915), true);
        y += 52;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Has to happen before QGuiApplication is constructed, which reads the variable to choose its
    // platform plugin. A platform set by the caller is kept; an empty value counts as unset.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("sample_sheet.png");

    const AssetBundle bundle = AssetBundle::forApplication();
    // Needs the application object above, since Qt's font database works only once it exists, and
    // must come before the first text is drawn with these families.
    const FontRegistration fonts = registerBundledFonts(bundle);
    // Missing fonts do not stop the run. The sheet is still drawn and saved, and the last return
    // reports them through the exit code.
    for (const QString& key : fonts.missingAssets) std::fprintf(stderr, "missing font: %s\n", qPrintable(key));
    const ThemeRegistry registry = loadThemeRegistrySync(bundle);
    const NorvexStyle& style = registry.byId(registry.defaultId());

    const QList<ThemeModeId> modes{ThemeModeId::light, ThemeModeId::white, ThemeModeId::night, ThemeModeId::black};
    const int columns = int(modes.size());
    // Columns have 12 pixels between them and none after the last: for four modes, 48 + 2400 + 36
    // = 2484.
    const int width = kMargin * 2 + columns * kCellW + (columns - 1) * 12;
    // Must be the number of interface styles plus one. The loop below draws a row for each value
    // of InterfaceStyle, so a new style without a change here would push the last parts off the
    // image.
    const int gridRows = 4;  // three styles, then the elderly row
    const int ornamentsH = 300;
    const int facesH = 16 + int(bundledFontFamilies().size()) * 52 + 16;
    // Repeats the steps by which y advances below: the heading's 40, each grid row with its gap,
    // the ornaments with theirs, then the faces. The two have to be changed together.
    const int height = kMargin + 40 + gridRows * (kCellH + 12) + ornamentsH + 12 + facesH + kMargin;

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(rgb(0xDDDDDD));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Besides the title, this one theme supplies the label fonts of the ornament and face
    // sections.
    const Theme heading = appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, style, UiFont::plex);
    text(p, QRectF(kMargin, kMargin, width - 2 * kMargin, 36),
         QStringLiteral("Interface looks · style document \"%1\"").arg(style.id), heading.font(heading.text.titleLarge),
         rgb(0x1E1915), false);

    double y = kMargin + 40;
    // Each style fills a row and each mode a column, so reading down a column compares the styles
    // in one mode.
    for (const InterfaceStyle s : allValues<InterfaceStyle>()) {
        for (int c = 0; c < columns; ++c) {
            const Theme theme = appTheme(false, s, modes[c], style, UiFont::plex);
            drawCell(p, QRectF(kMargin + c * (kCellW + 12), y, kCellW, kCellH), theme,
                     toName(s) + QLatin1Char(' ') + toName(modes[c]));
        }
        y += kCellH + 12;
    }
    // Elderly: light and night of two styles, with other interface fonts.
    const struct {
        InterfaceStyle style;
        ThemeModeId mode;
        UiFont font;
    } elderly[] = {{InterfaceStyle::makhtuta, ThemeModeId::light, UiFont::kfgqpcAn},
                   {InterfaceStyle::handasi, ThemeModeId::night, UiFont::changa},
                   {InterfaceStyle::layli, ThemeModeId::light, UiFont::changa},
                   {InterfaceStyle::layli, ThemeModeId::black, UiFont::plex}};
    for (int c = 0; c < columns; ++c) {
        // The first argument is what sets this row apart from the grid above, which passes false.
        const Theme theme = appTheme(true, elderly[c].style, elderly[c].mode, style, elderly[c].font);
        drawCell(p, QRectF(kMargin + c * (kCellW + 12), y, kCellW, kCellH), theme,
                 QStringLiteral("elderly ") + toName(elderly[c].style) + QLatin1Char(' ') + toName(elderly[c].mode) +
                     QStringLiteral(" · font ") + toName(elderly[c].font));
    }
    y += kCellH + 12;

    drawOrnaments(p, QRectF(kMargin, y, width - 2 * kMargin, ornamentsH), heading);
    y += ornamentsH + 12;
    drawFaces(p, QRectF(kMargin, y, width - 2 * kMargin, facesH), heading, fonts);
    // Painting has to be finished before the image is saved, since the painter outlives this block
    // and would otherwise still be active on it.
    p.end();

    if (!image.save(out)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s\n", qPrintable(out));
    // 2 means that the sheet was written but some bundled fonts were missing; 1 means that no
    // image could be saved. The path goes to standard output and the problems to standard error,
    // so a script can read the path alone.
    return fonts.complete() ? 0 : 2;
}
