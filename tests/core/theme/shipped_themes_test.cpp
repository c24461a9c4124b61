// Checks of the styles the program ships: they load, and every mode of every style is legible.

#include "core/json/json.h"
#include "core/theme/theme_registry.h"

#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include "norvex_test_paths.h"

namespace norvex {
namespace {

// WCAG 2 relative luminance and contrast ratio; alpha is ignored.
double relativeLuminance(const QColor& colour) {
    // Turns an 8-bit channel into linear light. The straight part near black covers channels up to
    // 10, since 10 / 255 is about 0.0392, and from 11 on the power curve applies.
    const auto linear = [](int channel) {
        // The divisor must be a real: an integer division would give 0 for every channel below
        // 255.
        const double v = channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white has luminance 1 and black has 0.
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const AssetBundle& shippedAssets() {
    // Built on first use and kept until the program ends, so references into it stay valid in all
    // the tests. Asset keys such as "assets/themes/index.json" are resolved below the source
    // folder.
    static const AssetBundle bundle{QStringLiteral(NORVEX_SOURCE_DIR)};
    return bundle;
}

const ThemeRegistry& shippedRegistry() {
    // Loaded once and shared by the tests. If loading throws, the static stays unset and the next
    // call tries again, so broken assets fail each test that asks for the registry.
    static const ThemeRegistry registry = loadThemeRegistrySync(shippedAssets());
    return registry;
}

TEST(ShippedThemesTest, TheRegistryLoadsWithItsDefaultAndTheClassicStyle) {
    const ThemeRegistry& registry = shippedRegistry();
    // Stops here when styles are missing. The check on the art at the end relies on there being
    // some to look through.
    ASSERT_GE(registry.styles().size(), 3);
    EXPECT_TRUE(registry.hasStyle(registry.defaultId()));
    // Existing installations are moved to this style when they have none stored.
    EXPECT_TRUE(registry.hasStyle(QStringLiteral("zakhrafa")));

    // Each document carries the id it is listed under, once.
    const Json index =
        parseJson(shippedAssets().load(QStringLiteral("assets/themes/index.json")), QStringLiteral("index"));
    // The index is parsed a second time on its own, to compare what it lists with what the
    // registry holds, order included.
    QStringList listed;
    for (const Json& id : index["styles"]) listed.append(jsonString(id));
    EXPECT_EQ(registry.ids(), listed);
    // A set drops repeats, so equal sizes mean that no id is listed twice. The registry itself
    // accepts a repeated id, so this has to be checked here.
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()).size(), listed.size());

    // At least one style must have art, or ArtPiecesDrawAndMatchTheirColourMaps would skip them
    // all and pass without checking anything.
    EXPECT_TRUE(std::any_of(registry.styles().begin(), registry.styles().end(),
                            [](const NorvexStyle& s) { return s.art.has_value(); }));
}

TEST(ShippedThemesTest, NamesAndDescriptionsInArabicAndEnglish) {
    for (const NorvexStyle& style : shippedRegistry().styles()) {
        SCOPED_TRACE(style.id.toStdString());
        for (const char* language : {"ar", "en"}) {
            // value() gives an empty text for a missing key, so a missing translation and a blank
            // one both fail.
            EXPECT_FALSE(style.name.value(QString::fromLatin1(language)).isEmpty()) << language;
            EXPECT_FALSE(style.description.value(QString::fromLatin1(language)).isEmpty()) << language;
        }
    }
}

TEST(ShippedThemesTest, EveryModeOfEveryStyleIsLegible) {
    struct Pair {
        const char* text;
        QColor ModeTokens::*foreground;
        const char* on;
        QColor ModeTokens::*background;
        double minimum;
    };
    // Each row is a foreground, the surface it is read on and the least ratio allowed. Muted and
    // gold text need 3.0, the others 4.5. Ink, muted and gold text are tried on both the paper and
    // the background. A new text colour in ModeTokens is covered only once it has a row here.
    const Pair pairs[] = {
        {"ink", &ModeTokens::ink, "paper", &ModeTokens::paper, 4.5},
        {"ink", &ModeTokens::ink, "bg", &ModeTokens::bg, 4.5},
        {"muted", &ModeTokens::muted, "paper", &ModeTokens::paper, 3.0},
        {"muted", &ModeTokens::muted, "bg", &ModeTokens::bg, 3.0},
        {"goldText", &ModeTokens::goldText, "paper", &ModeTokens::paper, 3.0},
        {"goldText", &ModeTokens::goldText, "bg", &ModeTokens::bg, 3.0},
        {"onControl", &ModeTokens::onControl, "control", &ModeTokens::control, 4.5},
        {"headFg", &ModeTokens::headFg, "headBg", &ModeTokens::headBg, 4.5},
        {"accentFg", &ModeTokens::accentFg, "accent", &ModeTokens::accent, 4.5},
        {"playerFg", &ModeTokens::playerFg, "player", &ModeTokens::player, 4.5},
    };
    for (const NorvexStyle& style : shippedRegistry().styles()) {
        for (ThemeModeId mode : allValues<ThemeModeId>()) {
            const ModeTokens& tokens = style.modes[mode];
            for (const Pair& pair : pairs) {
                SCOPED_TRACE(QStringLiteral("%1 %2: %3 on %4")
                                 .arg(style.id, toName(mode), QLatin1String(pair.text), QLatin1String(pair.on))
                                 .toStdString());
                const QColor& fg = tokens.*pair.foreground;
                const QColor& bg = tokens.*pair.background;
                // A see-through text or surface colour would make the ratio meaningless.
                EXPECT_EQ(fg.alpha(), 255);
                EXPECT_EQ(bg.alpha(), 255);
                // EXPECT lets the loops go on, so one run lists all the pairs that fall short,
                // each with its style and mode in the trace.
                EXPECT_GE(contrastRatio(fg, bg), pair.minimum);
            }
        }
    }
}

// Builds a pattern for the opening tag of a group with this class. The whitespace after "g" keeps
// out longer tag names, "[^>]*" keeps the match inside one tag, and escape() makes special
// characters in the name literal. The class must be the attribute's whole value: for "ground",
// class="ground" matches and class="ground big" does not.
QString groupTagPattern(const QString& className) {
    return QStringLiteral("<g\\s[^>]*class=\"%1\"[^>]*>").arg(QRegularExpression::escape(className));
}

// Every art file loads as SVG; every class a colour map names is a group of the file it recolours
// and carries the attribute the recolouring replaces; header and marker say where text goes.
TEST(ShippedThemesTest, ArtPiecesDrawAndMatchTheirColourMaps) {
    // Matches four numbers separated by whitespace, as in data-slot="10 20 300 40". Commas between
    // them do not match.
    const QRegularExpression slot(
        QStringLiteral("data-slot=\"\\s*([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s*\""));
    for (const NorvexStyle& style : shippedRegistry().styles()) {
        if (!style.art) continue;
        const ThemeArt& art = *style.art;
        SCOPED_TRACE(style.id.toStdString());
        EXPECT_GT(art.band, 0);

        QStringList framePieces;
        // The tiles are dereferenced unchecked. That relies on the style reader, which requires
        // all three when there is no whole drawing.
        if (art.frame.whole)
            framePieces << *art.frame.whole;
        else
            framePieces << *art.frame.corner << *art.frame.edgeH << *art.frame.edgeV;

        // File names in a style are relative to the themes folder, while the bundle wants the full
        // key.
        const auto text = [](const QString& file) {
            return shippedAssets().loadString(QStringLiteral("assets/themes/") + file);
        };
        // Appends to a copy. framePieces must keep the frame's files only, since the frame's
        // colour map is checked against it below.
        const QStringList allPieces = QStringList(framePieces) << art.header << art.marker;
        for (const QString& file : allPieces) {
            SCOPED_TRACE(file.toStdString());
            QSvgRenderer renderer(text(file).toUtf8());
            EXPECT_TRUE(renderer.isValid());
        }
        for (const QString& file : {art.header, art.marker}) {
            SCOPED_TRACE(file.toStdString());
            EXPECT_TRUE(slot.match(text(file)).hasMatch());
        }
        if (art.frame.whole) {
            EXPECT_TRUE(slot.match(text(*art.frame.whole)).hasMatch());
        }

        for (ThemeModeId mode : allValues<ThemeModeId>()) {
            const ArtColours& colours = art.modes[mode];
            // Pairs each colour map with the files it recolours. The map is held by reference into
            // the shared registry, so nothing is copied.
            const struct {
                const QMap<QString, QColor>& map;
                QStringList files;
            } uses[] = {{colours.frame, framePieces}, {colours.header, {art.header}}, {colours.marker, {art.marker}}};
            for (const auto& use : uses) {
                for (auto it = use.map.begin(); it != use.map.end(); ++it) {
                    const QRegularExpression tag(groupTagPattern(it.key()));
                    // The class "line" is recoloured by its stroke and the others by their fill.
                    // The leading space ensures that the attribute's name starts there, so a
                    // longer name with the same ending does not count.
                    const QString attribute =
                        it.key() == QLatin1String("line") ? QStringLiteral(" stroke=\"") : QStringLiteral(" fill=\"");
                    // Kept across all the files of the map: a frame class may occur in just one of
                    // the tiles, but each group that has it must carry the attribute.
                    bool found = false;
                    for (const QString& file : use.files) {
                        auto matches = tag.globalMatch(text(file));
                        while (matches.hasNext()) {
                            found = true;
                            EXPECT_TRUE(matches.next().captured(0).contains(attribute))
                                << file.toStdString() << " class " << it.key().toStdString();
                        }
                    }
                    EXPECT_TRUE(found) << toName(mode).toStdString() << ": no group of class "
                                       << it.key().toStdString();
                }
            }

            // Text is written on the plates of the header and the marker.
            const ModeTokens& tokens = style.modes[mode];
            for (const auto* plates : {&colours.header, &colours.marker}) {
                // A plate colour is optional, and without one there is nothing to compare in this
                // mode.
                if (!plates->contains(QStringLiteral("plate"))) continue;
                EXPECT_GE(contrastRatio(tokens.ink, plates->value(QStringLiteral("plate"))), 4.5)
                    << toName(mode).toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace norvex
