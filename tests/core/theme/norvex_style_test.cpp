/*
 * Checks the colour parser and the style reader against a valid document and against copies of it
 * with members removed or replaced. The tests take the document from validStyleDocument, alter it
 * at a dotted path with without or withValue, and pass it to NorvexStyle::fromJson together with
 * kWhere. Failures go through typeErrorOf or formatErrorOf, which hand back the message, so a test
 * can check the kind of error and its text in one expression. A wrong shape must be a TypeError
 * whose message starts with kWhere, while a bad colour text must be a FormatError that quotes the
 * text.
 */
#include "core/theme/norvex_style.h"

#include "core/errors/errors.h"
#include "core/json/json.h"
#include "core/theme/style_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvex {
namespace {

using test::validStyleDocument;
using test::without;
using test::withValue;

// Only a label for messages: the reader gets an already parsed document, and the tests look for
// this text at the start of its TypeErrors.
const QString kWhere = QStringLiteral("assets/themes/fixture.json");

// The order must match the values of ThemeModeId, because ReadsTheFixtureDocument turns an index
// into this list straight into a mode.
const std::vector<std::string> kModeNames{"light", "white", "night", "black"};
// The order must match the member pointers in ReadsTheFixtureDocument, which pairs the two lists
// by index. A key added here needs its field added at the same position there.
const std::vector<std::string> kColourKeys{"bg",     "paper",    "ink",       "muted",   "border",   "frame",
                                           "marker", "goldText", "headBg",    "headFg",  "accent",   "accentFg",
                                           "player", "playerFg", "highlight", "control", "onControl"};

// Runs the reader and gives the message of the TypeError it must raise.
QString typeErrorOf(const Json& document) {
    try {
        // The returned style is dropped, since only the exception matters here.
        NorvexStyle::fromJson(document, kWhere);
    } catch (const TypeError& e) {
        return e.message();
    } catch (const NorvexError& e) {
        // ADD_FAILURE records the failure without leaving the function, so a return has to follow.
        // The empty text then also fails the caller's check for the document or member name.
        ADD_FAILURE() << "expected a TypeError, got: " << e.what();
        return {};
    }
    ADD_FAILURE() << "the document was accepted";
    return {};
}

// The counterpart of typeErrorOf for colour texts. An error of the other kind counts as a failure,
// so a test using it also proves that the reader got as far as parsing the colour.
QString formatErrorOf(const Json& document) {
    try {
        NorvexStyle::fromJson(document, kWhere);
    } catch (const FormatError& e) {
        return e.message();
    } catch (const NorvexError& e) {
        ADD_FAILURE() << "expected a FormatError, got: " << e.what();
        return {};
    }
    ADD_FAILURE() << "the document was accepted";
    return {};
}

// ---------------------------------------------------------------------------------------------
// Colour text

TEST(NorvexStyleTest, ColourTexts) {
    struct Case {
        const char* text;
        QColor expected;
    };
    // Six digits mean an opaque colour, and eight digits carry the alpha last. "#1E6B5280" gives
    // red 0x1E, green 0x6B, blue 0x52 and alpha 0x80 = 128. "#FF000001" pins the order: with the
    // alpha read first, as QColor reads its own eight-digit names, it would be an opaque
    // near-black instead of a red with alpha 1.
    const Case cases[] = {
        {"#FFFFFF", QColor(255, 255, 255, 255)},
        {"ffffff", QColor(255, 255, 255, 255)},
        {"#00000000", QColor(0, 0, 0, 0)},
        {"#1E6B52", QColor(0x1E, 0x6B, 0x52, 255)},
        {"1E6B52", QColor(0x1E, 0x6B, 0x52, 255)},
        {"#1e6b52", QColor(0x1E, 0x6B, 0x52, 255)},
        {"#1E6B5280", QColor(0x1E, 0x6B, 0x52, 128)},
        {"1E6B5280", QColor(0x1E, 0x6B, 0x52, 128)},
        {"#FF000001", QColor(255, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QColor colour = parseColour(QString::fromLatin1(c.text));
        EXPECT_EQ(colour.rgba(), c.expected.rgba());
        // rgba() already covers the alpha, so this line only makes an alpha mismatch easy to read
        // in the output.
        EXPECT_EQ(colour.alpha(), c.expected.alpha());
    }
}

TEST(NorvexStyleTest, BadColourTextsFailWithTheTextAsGiven) {
    // Several of these have the right length and fail on their characters alone. "#-12345",
    // "#+12345" and "#0x1234" leave six characters after the "#", and a general number parser may
    // take a sign or a "0x" prefix, so a length check followed by a plain conversion would not be
    // enough.
    const char* cases[] = {
        "#fff",     "fff",     " #1E6B52",  // the leading space leaves seven characters
        "#1E6B52 ", "#12345",  "#1234567", "#123456789", "",        "#",
        "##123456",  // only the first "#" goes
        "#GG0000",  "#-12345", "#+12345",  "#0x1234",    "#12 456", "#1E6B5G80",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        try {
            parseColour(QString::fromLatin1(text));
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& e) {
            // The message quotes the input unchanged, with its "#" and its spaces, so that the
            // text can be found in the document.
            EXPECT_EQ(e.message(), QStringLiteral("Invalid colour: ") + QString::fromLatin1(text));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The whole document

TEST(NorvexStyleTest, ReadsTheFixtureDocument) {
    const Json document = validStyleDocument();
    const NorvexStyle style = NorvexStyle::fromJson(document, kWhere);

    EXPECT_EQ(style.id, QStringLiteral("fixture"));
    EXPECT_EQ(style.version, 3);
    EXPECT_EQ(style.name, (QMap<QString, QString>{{"ar", QStringLiteral("تجربة")}, {"en", "Fixture"}}));
    EXPECT_EQ(style.displayName(QStringLiteral("en")), QStringLiteral("Fixture"));
    // There is no "fr" entry in the map, so the Arabic name serves instead.
    EXPECT_EQ(style.displayName(QStringLiteral("fr")), QStringLiteral("تجربة"));
    EXPECT_EQ(style.displayDescription(QStringLiteral("en")), QStringLiteral("A style for tests"));
    EXPECT_EQ(style.frame.outerStyle, QStringLiteral("geometric"));
    EXPECT_DOUBLE_EQ(style.radii.card, 12.0);
    // An ASSERT, since reading an empty optional on the next line would be undefined behaviour.
    ASSERT_TRUE(style.opening.has_value());
    EXPECT_EQ(*style.opening, QStringLiteral("opening/cover.png"));

    // Every colour lands in its own field of its own mode.
    const std::vector<QColor ModeTokens::*> fields{&ModeTokens::bg,      &ModeTokens::paper,    &ModeTokens::ink,
                                                   &ModeTokens::muted,   &ModeTokens::border,   &ModeTokens::frame,
                                                   &ModeTokens::marker,  &ModeTokens::goldText, &ModeTokens::headBg,
                                                   &ModeTokens::headFg,  &ModeTokens::accent,   &ModeTokens::accentFg,
                                                   &ModeTokens::player,  &ModeTokens::playerFg, &ModeTokens::highlight,
                                                   &ModeTokens::control, &ModeTokens::onControl};
    for (std::size_t m = 0; m < kModeNames.size(); ++m) {
        // The index is cast to the mode, which holds only while kModeNames follows the order of
        // the enum.
        const ModeTokens& tokens = style.modes[ThemeModeId(m)];
        for (std::size_t k = 0; k < kColourKeys.size(); ++k) {
            SCOPED_TRACE(kModeNames[m] + "." + kColourKeys[k]);
            // The expected colour is taken from the document itself, so the fixture's colours can
            // change without touching this loop. Both sides go through parseColour, so the loop
            // proves where each colour lands, and ColourTexts proves how it is parsed.
            const QString text = jsonString(document["modes"][kModeNames[m]][kColourKeys[k]]);
            EXPECT_EQ(tokens.*fields[k], parseColour(text));
        }
    }
    EXPECT_EQ(style.modes[ThemeModeId::light].highlight.alpha(), 128);
    // The fixture gives a tint to night and none to light, so both outcomes are seen in one read.
    EXPECT_FALSE(style.modes[ThemeModeId::light].artTint.has_value());
    ASSERT_TRUE(style.modes[ThemeModeId::night].artTint.has_value());
    EXPECT_EQ(style.modes[ThemeModeId::night].artTint->first, parseColour(QStringLiteral("#102030")));
    EXPECT_EQ(style.modes[ThemeModeId::night].artTint->second, parseColour(QStringLiteral("#F0E0D0")));

    ASSERT_TRUE(style.art.has_value());
    const ThemeArt& art = *style.art;
    // The first member is the whole drawing, which is empty here because the fixture uses the
    // three tiles: corner, horizontal edge and vertical edge.
    EXPECT_EQ(art.frame, (ArtFrameFiles{std::nullopt, QStringLiteral("art/c.svg"), QStringLiteral("art/h.svg"),
                                        QStringLiteral("art/v.svg")}));
    EXPECT_EQ(art.header, QStringLiteral("art/header.svg"));
    EXPECT_EQ(art.marker, QStringLiteral("art/marker.svg"));
    EXPECT_DOUBLE_EQ(art.band, 28.5);
    const ArtColours& light = art.modes[ThemeModeId::light];
    EXPECT_EQ(light.frame, (QMap<QString, QColor>{{"ground", parseColour(QStringLiteral("#0F6660"))},
                                                  {"line", parseColour(QStringLiteral("#A67C2E"))}}));
    EXPECT_EQ(light.header.value(QStringLiteral("plate")), parseColour(QStringLiteral("#FFFCF5")));
    EXPECT_TRUE(light.marker.isEmpty());  // null reads as an empty map
    EXPECT_EQ(art.modes[ThemeModeId::white].frame.size(), 1);
    EXPECT_TRUE(art.modes[ThemeModeId::white].header.isEmpty());  // absent
    EXPECT_TRUE(art.modes[ThemeModeId::night].frame.isEmpty());   // {}
    EXPECT_EQ(art.modes[ThemeModeId::night].marker.value(QStringLiteral("plate")).alpha(), 128);
    // Compares with a default-made value, so all the colour maps of this mode must be empty.
    EXPECT_EQ(art.modes[ThemeModeId::black], ArtColours{});
}

// Every required member, removed in turn, fails the read with a TypeError naming the member and
// the document.
TEST(NorvexStyleTest, EveryRequiredMemberMissingFails) {
    // Members that may be left out are not listed: "art" itself, "opening", "art.frame.whole", the
    // tints and the colour maps inside an art mode. Parents stand beside their children because a
    // missing parent must be reported under its own name.
    std::vector<std::string> paths{
        "modes",
        "id",
        "version",
        "name",
        "description",
        "fonts",
        "fonts.surahHeader",
        "frame",
        "frame.outerWidth",
        "frame.outerStyle",
        "frame.innerWidth",
        "frame.gap",
        "frame.radius",
        "frame.innerRadius",
        "frame.corner",
        "ornaments",
        "ornaments.surahHeader",
        "ornaments.ayahMarker",
        "ornaments.density",
        "radii",
        "radii.card",
        "radii.sheet",
        "radii.chip",
        "radii.surahHeader",
        "art.frame",
        "art.frame.corner",
        "art.frame.edgeH",
        "art.frame.edgeV",
        "art.frame.band",
        "art.modes",
        "art.header",
        "art.marker",
    };
    // Each mode adds itself, its art entry and its 17 colours, which is 19 paths, or 76 for the
    // four modes. With the 32 listed above, 108 documents are tried.
    for (const std::string& mode : kModeNames) {
        paths.push_back("modes." + mode);
        paths.push_back("art.modes." + mode);
        for (const std::string& key : kColourKeys) paths.push_back("modes." + mode + "." + key);
    }

    const Json valid = validStyleDocument();
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // without works on a copy, so each round lacks one member only and the removals do not
        // pile up.
        const QString message = typeErrorOf(without(valid, path));
        EXPECT_TRUE(message.startsWith(kWhere)) << message.toStdString();
        // The quotes make the match exact. Without them a message about "art.frame.corner" would
        // also pass for "frame.corner".
        EXPECT_TRUE(message.contains(QLatin1Char('"') + QString::fromStdString(path) + QLatin1Char('"')))
            << message.toStdString();
    }
}

TEST(NorvexStyleTest, RequiredMemberThatIsNullFails) {
    // A sample of the levels: a top-level text, a nested number, a whole mode, a colour and an art
    // file. For a required member null must fail, whereas for "art" and "opening" it means the
    // same as absent.
    for (const std::string path : {"id", "radii.card", "modes.black", "modes.night.ink", "art.header"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(typeErrorOf(withValue(validStyleDocument(), path, nullptr)).contains(QString::fromStdString(path)));
    }
}

TEST(NorvexStyleTest, WrongTypesFail) {
    struct Case {
        std::string path;
        Json value;
    };
    // Numbers written as texts and texts written as numbers are both refused, so the reader does
    // not convert between them. A colour has to be a text too: 0x112233 arrives as an integer and
    // fails by its type, before any colour parsing.
    const std::vector<Case> cases{
        {"id", 5},
        {"version", 2.0},  // a real, even a whole one, is not an integer
        {"version", "3"},
        {"name", "Fixture"},
        {"name.en", 3},
        {"description.ar", nullptr},  // every value of the language maps must be a string
        {"fonts", Json::array()},
        {"fonts.surahHeader", 1},
        {"frame.outerWidth", "30"},
        {"frame.outerStyle", 1},
        {"frame.corner", true},
        {"ornaments.density", 2},
        {"radii.card", "12"},
        {"radii.surahHeader", Json::array({8})},
        {"modes", Json::array()},
        {"modes.night", "dark"},
        {"modes.light.ink", 0x112233},
        {"art", "yes"},
        {"art", Json::array()},
        {"art.frame", "art/frame.svg"},
        {"art.frame.band", "28"},
        {"art.frame.corner", 1},
        {"art.header", 1},
        {"art.modes.white", "none"},
        {"art.modes.white.frame", "#FFFFFF"},
        {"art.modes.white.frame.ground", 1},
        {"opening", 3},
        {"opening", Json::object()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " = " + c.value.dump());
        const QString message = typeErrorOf(withValue(validStyleDocument(), c.path, c.value));
        // The trace shows the path and the value, since several paths occur more than once in the
        // table.
        EXPECT_TRUE(message.startsWith(kWhere)) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromStdString(c.path))) << message.toStdString();
    }
}

TEST(NorvexStyleTest, BadColoursInTheDocumentFailWithTheColourMessage) {
    struct Case {
        std::string path;
        const char* text;
    };
    const Case cases[] = {
        {"modes.light.bg", "#12345"},
        {"modes.black.onControl", "#fff"},
        {"modes.white.highlight", "#1E6B52 80"},
        {"art.modes.night.marker.plate", "#12"},
        {"art.modes.light.frame.line", "#GGGGGG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The whole message is compared, which shows that the reader adds neither kWhere nor the
        // path to a colour failure. The file name is put in front later, when the registry is
        // loaded.
        EXPECT_EQ(formatErrorOf(withValue(validStyleDocument(), c.path, c.text)),
                  QStringLiteral("Invalid colour: ") + QString::fromLatin1(c.text));
    }
}

// All four modes are read at once, not when first asked for, so a missing one shows up on loading
// and not on a later switch of mode.
TEST(NorvexStyleTest, ModesLackingBlackFailsEvenUnused) {
    EXPECT_TRUE(typeErrorOf(without(validStyleDocument(), "modes.black")).contains(QStringLiteral("\"modes.black\"")));
}

TEST(NorvexStyleTest, ReadsInTheDocumentsOrder) {
    // "modes" is checked before "id"; "version" before any colour; light before white.
    struct Case {
        // Each document has two faults, and the one named in the error is the one the reader met
        // first.
        Json document;
        const char* named;
    };
    const Json valid = validStyleDocument();
    // In the second case the bad colour would raise a FormatError if it were read first, so
    // typeErrorOf would fail on the kind as well. The last two cases put the radii and the modes
    // before the art.
    const Case cases[] = {
        {without(without(valid, "id"), "modes"), "\"modes\""},
        {withValue(without(valid, "version"), "modes.light.bg", "#fff"), "\"version\""},
        {without(without(valid, "modes.white.ink"), "modes.light.paper"), "\"modes.light.paper\""},
        {without(without(valid, "art.header"), "radii.chip"), "\"radii.chip\""},
        {without(without(valid, "art.header"), "modes.black.bg"), "\"modes.black.bg\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        EXPECT_TRUE(typeErrorOf(c.document).contains(QString::fromLatin1(c.named)));
    }
}

TEST(NorvexStyleTest, CardRadiusIsARealWhetherWrittenWholeOrNot) {
    // The JSON library keeps integers and reals apart, and dump() shows them as 12 and 12.0. A
    // length takes either form, while "version" refuses a real.
    for (const Json& card : {Json(12), Json(12.0)}) {
        SCOPED_TRACE(card.dump());
        EXPECT_DOUBLE_EQ(NorvexStyle::fromJson(withValue(validStyleDocument(), "radii.card", card), kWhere).radii.card,
                         12.0);
    }
}

TEST(NorvexStyleTest, ArtTintIsAPairOnlyForExactlyTwoStrings) {
    struct Case {
        const char* label;
        std::optional<Json> value;  // nullopt: the member is absent
        bool pair;
    };
    // Any other shape reads as no tint and raises nothing. In [5, "nope"] the second text is no
    // colour, yet the read succeeds, so the types of both entries are checked before either colour
    // is parsed.
    const Case cases[] = {
        {"absent", std::nullopt, false},
        {"null", Json(nullptr), false},
        {"a string", Json("#102030"), false},
        {"an object", Json::object({{"a", "#102030"}}), false},
        {"one colour", Json::array({"#102030"}), false},
        {"three colours", Json::array({"#102030", "#F0E0D0", "#FFFFFF"}), false},
        {"a number among them", Json::array({"#102030", 5}), false},
        {"a number that is no colour", Json::array({5, "nope"}), false},
        {"two colours", Json::array({"#102030", "#F0E0D080"}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Night's tint is removed first, so the value set on light below is the only one in the
        // document.
        Json document = without(validStyleDocument(), "modes.night.artTint");
        if (c.value) document["modes"]["light"]["artTint"] = *c.value;
        const NorvexStyle style = NorvexStyle::fromJson(document, kWhere);
        const auto& tint = style.modes[ThemeModeId::light].artTint;
        // Stops the test on a mismatch, because the pair is read through the optional below.
        ASSERT_EQ(tint.has_value(), c.pair);
        if (c.pair) {
            EXPECT_EQ(tint->first, QColor(0x10, 0x20, 0x30));
            EXPECT_EQ(tint->second, QColor(0xF0, 0xE0, 0xD0, 0x80));
        }
    }
}

// Once both entries are texts the value counts as a pair, and a bad colour is then an error,
// unlike the shapes above that are passed over.
TEST(NorvexStyleTest, ArtTintOfTwoStringsWithABadColourFails) {
    EXPECT_EQ(formatErrorOf(withValue(validStyleDocument(), "modes.light.artTint", Json::array({"#102030", "nope"}))),
              QStringLiteral("Invalid colour: nope"));
}

TEST(NorvexStyleTest, ArtNullIsTheSameAsNoArt) {
    const NorvexStyle absent = NorvexStyle::fromJson(without(validStyleDocument(), "art"), kWhere);
    const NorvexStyle null = NorvexStyle::fromJson(withValue(validStyleDocument(), "art", nullptr), kWhere);
    EXPECT_FALSE(absent.art.has_value());
    // Compares the whole styles, so null may not leave a trace in any compared member. With the
    // check above it also shows that the null document has no art.
    EXPECT_EQ(null, absent);
}

TEST(NorvexStyleTest, OpeningMayBeAbsentOrNull) {
    EXPECT_FALSE(NorvexStyle::fromJson(without(validStyleDocument(), "opening"), kWhere).opening.has_value());
    EXPECT_FALSE(
        NorvexStyle::fromJson(withValue(validStyleDocument(), "opening", nullptr), kWhere).opening.has_value());
}

// The frame is either one drawing or three tiles, and "whole" decides which. Each form is tried
// with members missing to see what the reader then insists on.
TEST(NorvexStyleTest, WholeFrameDrawingOrThreeTiles) {
    // A whole drawing wins; the tiles are then not read at all.
    const NorvexStyle whole = NorvexStyle::fromJson(
        withValue(without(validStyleDocument(), "art.frame.edgeV"), "art.frame.whole", "art/w.svg"), kWhere);
    // The corner and the horizontal edge are still in the document but stay empty in the result,
    // and the removed vertical edge raises no error.
    EXPECT_EQ(whole.art->frame, (ArtFrameFiles{QStringLiteral("art/w.svg"), std::nullopt, std::nullopt, std::nullopt}));

    // "whole": null falls back to the tiles, which must then be there.
    const NorvexStyle tiles =
        NorvexStyle::fromJson(withValue(validStyleDocument(), "art.frame.whole", nullptr), kWhere);
    EXPECT_FALSE(tiles.art->frame.whole.has_value());
    EXPECT_EQ(tiles.art->frame.edgeV, QStringLiteral("art/v.svg"));
    EXPECT_TRUE(typeErrorOf(withValue(without(validStyleDocument(), "art.frame.corner"), "art.frame.whole", nullptr))
                    .contains(QStringLiteral("\"art.frame.corner\"")));

    // A "whole" of the wrong type is an error and does not fall back to the tiles, although the
    // fixture has all three.
    EXPECT_TRUE(
        typeErrorOf(withValue(validStyleDocument(), "art.frame.whole", 7)).contains(QStringLiteral("art.frame.whole")));
    // The band is required with either form.
    EXPECT_TRUE(typeErrorOf(without(withValue(validStyleDocument(), "art.frame.whole", "art/w.svg"), "art.frame.band"))
                    .contains(QStringLiteral("\"art.frame.band\"")));
}

TEST(NorvexStyleTest, DocumentThatIsNotAnObjectFails) {
    for (const Json& document : {Json::array(), Json("style"), Json(nullptr)}) {
        SCOPED_TRACE(document.dump());
        // The root has no member path to name, so only the document's label is checked.
        EXPECT_TRUE(typeErrorOf(document).startsWith(kWhere));
    }
}

}  // namespace
}  // namespace norvex
