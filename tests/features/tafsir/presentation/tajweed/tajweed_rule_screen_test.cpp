/*
 * Opens the page of one tajweed rule over a small content database in a temporary folder, and
 * checks what it shows across languages, editions and hue choices. RuleHarness ties the database,
 * the preferences and a settable edition into one container, and open puts a screen over it in a
 * window. The screen loads its places in the background, so a test waits for
 * loadedTajweedRuleScreen, or for the failure text, before it reads tiles; the counts line is
 * waited for on its own. The last test needs no screen and checks how a tile numbers and colours
 * words.
 */
#include "features/tafsir/presentation/tajweed/tajweed_rule_screen.h"

#include "core/db/content/content_queries.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/number_formatter.h"
#include "features/mushaf/domain/tajweed_hue.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_swatch.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_texts.h"
#include "features/tafsir/presentation/tajweed/place_tile.h"
#include "fixtures/db/real_content.h"
#include "fixtures/db/tajweed_rule_content.h"
#include "fixtures/mushaf/mushaf_container.h"
#include "fixtures/mushaf/settle.h"

#include <QDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <tuple>

namespace norvex {
namespace {

using test::waitFor;

// Counts the places queries the database runs from now on.
std::shared_ptr<std::atomic<int>> countPlacesQueries(const ContentDatabase& db) {
    // The caller shares the counter, while the hook below holds a bare pointer to it, so the
    // returned pointer has to be kept while statements may still run. It is atomic because the
    // hook runs on the thread that runs the statement.
    auto counter = std::make_shared<std::atomic<int>>(0);
    // Set from inside run, to reach the connection the queries use, and awaited, so that the hook
    // is in place before the caller goes on.
    testing::await(db.run([counter](sql::SqliteConnection& connection) {
        sqlite3_trace_v2(
            connection.handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* context, void*, void* sql) {
                // SQLite hands over the text of the statement about to run. The places query is
                // known by this piece of it, so the piece has to follow the query's wording, or
                // the count stays 0.
                if (std::strstr(static_cast<const char*>(sql), "FROM tajweed_letter t JOIN ayah"))
                    ++*static_cast<std::atomic<int>*>(context);
                return 0;
            },
            counter.get());
        return 0;
    }));
    return counter;
}

// A content database with the given letter rows, and a container whose edition can be changed
// under an open screen. extraSql adds to that database what the letter list cannot express, such
// as a row of the wrong type.
struct RuleHarness {
    explicit RuleHarness(const QList<TajweedLetterRow>& letters = testing::ruleLetters(),
                         const char* extraSql = nullptr)
        : content(testing::ruleContent(dir, letters, extraSql)),
          container({overrideValue(sharedPreferencesProvider, prefs),
                     overrideValue(themeRegistryProvider, testing::standardRegistry()),
                     overrideValue(contentDatabaseProvider, content), overrideValue(packRootProvider, dir.path()),
                     overrideFactory(editionProvider,
                                     [](Ref& ref) { return ref.watch(testing::testEditionProvider).state(); })}) {}

    // The container's editionProvider watches this one, so a screen that is already open follows
    // the change.
    void useEdition(MushafEdition edition) { container.read(testing::testEditionProvider).set(edition); }

    // Returns without waiting for the places to load. The window owns the screen, so the pointer
    // is good until the next open or the end of the harness.
    TajweedRuleScreen* open(TajweedRule rule, bool arabic = false, ThemeModeId mode = ThemeModeId::light,
                            QSize size = {700, 900}) {
        window = test::kitWindow({.arabic = arabic, .mode = mode, .size = size});
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        auto* screen = new TajweedRuleScreen(container, rule);
        column->addWidget(screen);
        window->show();
        return screen;
    }

    // Saved where NORVEX_SCREENSHOT_DIR points, for a look at it.
    void keep(const QString& name) {
        const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    // The order of the members matters: content and container are built from dir and prefs, and
    // the window, declared last, is destroyed first, so the screen is gone before the container it
    // was given.
    QTemporaryDir dir;
    std::shared_ptr<ContentDatabase> content;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    ProviderContainer container;
    std::unique_ptr<QWidget> window;
};

bool loadedTajweedRuleScreen(TajweedRuleScreen* screen) {
    return waitFor([screen] { return screen->placesLoaded(); });
}

QStringList tileNames(const TajweedRuleScreen* screen) {
    QStringList names;
    for (const PlaceTile* tile : screen->tiles()) names << tile->objectName();
    return names;
}

// The colours of a tile's coloured runs.
QList<QColor> colouredRuns(const PlaceTile* tile) {
    // Runs without a colour are left out and the words are joined into one list, so a list of one
    // colour means a single coloured run in the whole tile.
    QList<QColor> colours;
    for (const QList<TextRun>& runs : tile->tokenRuns())
        for (const TextRun& run : runs)
            if (run.colour) colours << *run.colour;
    return colours;
}

TEST(TajweedRuleScreen, ShowsThePlacesInMushafOrderUnderTheHeader) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        RuleHarness h;
        TajweedRuleScreen* screen = h.open(TajweedRule::madd6, arabic);
        ASSERT_TRUE(loadedTajweedRuleScreen(screen));
        EXPECT_EQ(tileNames(screen), (QStringList{"tajweed-place-1-1", "tajweed-place-1-7", "tajweed-place-2-1"}));
        EXPECT_EQ(screen->progress(), nullptr);
        EXPECT_EQ(screen->riwayaNotice(), nullptr);
        EXPECT_EQ(screen->marksNote(), nullptr);  // no mark-only letter in this rule
        // The places may be there before the tile's line has its wording, so the line is waited
        // for on its own.
        ASSERT_TRUE(waitFor([&] { return screen->tiles().first()->line().startsWith(arabic ? u"سورة" : u"Surah"); }));
        const qint64 page = testing::tasmeeVerse(1, 7).page;
        EXPECT_EQ(screen->tiles()[1]->line(), arabic
                                                  ? QStringLiteral("سورة 1 ٧ • الصفحة ") + NumberFormatter(true)(page)
                                                  : QStringLiteral("Surah 1 7 · page %1").arg(page));
        h.keep(arabic ? QStringLiteral("tajweed-rule-madd6-ar") : QStringLiteral("tajweed-rule-madd6-en"));
    }
}

// A tap on a place opens the reader at its verse's page in the current edition.
TEST(TajweedRuleScreen, ATapOpensTheVerseInTheReader) {
    RuleHarness h;
    (void)h.container.read(settingsProvider).completeOnboarding();
    // In the fixture this edition's pages are the tasmeeVerse pages plus 100, so a tap that used
    // the 1441 page would be seen.
    h.useEdition(MushafEdition::madina1405);
    TajweedRuleScreen* screen = h.open(TajweedRule::madd6);
    ASSERT_TRUE(loadedTajweedRuleScreen(screen));
    ASSERT_EQ(screen->tiles().size(), 3);
    screen->tiles()[2]->click();
    const QString page = QString::number(testing::tasmeeVerse(2, 1).page + 100);
    ASSERT_TRUE(waitFor([&] {
        // The & ends the number: without it, page 102 would also match 1020.
        return h.container.read(appRouterProvider)
            ->location()
            .startsWith(QStringLiteral("/mushaf?page=") + page + u'&');
    })) << h.container.read(appRouterProvider)->location().toStdString();
}

// The router hands an open page the next rule in place.
TEST(TajweedRuleScreen, TakesTheRuleOfANewMatch) {
    RuleHarness h;
    TajweedRuleScreen* screen = h.open(TajweedRule::qalqalah);
    ASSERT_TRUE(loadedTajweedRuleScreen(screen));
    ASSERT_EQ(screen->tiles().size(), 1);
    // Goes from the first rule's one tile to three, then none, then back to one, so tiles left
    // over from the rule before would show in the numbers.
    for (const auto& [argument, rule, tiles] :
         {std::tuple{"madd_6", TajweedRule::madd6, 3}, std::tuple{"ghunnah", TajweedRule::ghunnah, 0},
          std::tuple{"qalqalah", TajweedRule::qalqalah, 1}}) {
        SCOPED_TRACE(argument);
        RouteMatch match;
        match.screen = QStringLiteral("TajweedRuleScreen");
        match.arguments = {{QStringLiteral("rule"), QString::fromLatin1(argument)}};
        screen->setMatch(match);
        EXPECT_EQ(screen->rule(), rule);
        ASSERT_TRUE(loadedTajweedRuleScreen(screen));
        EXPECT_EQ(screen->tiles().size(), tiles);
        ASSERT_NE(screen->findChild<KitLabel*>(QStringLiteral("tajweed-rule-title")), nullptr);
        EXPECT_EQ(screen->findChild<KitLabel*>(QStringLiteral("tajweed-rule-title"))->text(),
                  tajweedRuleLabel(lookupAppLocalizations(AppLocale::en), rule));
    }
}

// One rule in one language, with the counts line and the number of tiles expected; a line without
// a value means that none may be shown.
struct CountsCase {
    TajweedRule rule;
    bool arabic;
    std::optional<QString> line;
    qsizetype tiles;
};

TEST(TajweedRuleScreen, CountsLineOnlyForARuleWithLetters) {
    // Verses and letters are counted apart: madd6 has 4 coloured letters in 3 verses, and a verse
    // gets one tile however many it holds, so 3 tiles. Qalqalah has 2 letters in one verse, so 1
    // tile.
    const CountsCase cases[] = {
        {TajweedRule::madd6, false, QStringLiteral("Verses: 3 · Coloured letters: 4"), 3},
        {TajweedRule::madd6, true, QStringLiteral("الآيات: ٣ • الحروف الملونة: ٤"), 3},
        {TajweedRule::qalqalah, true, QStringLiteral("الآيات: ١ • الحروف الملونة: ٢"), 1},
        {TajweedRule::ghunnah, false, std::nullopt, 0},
        {TajweedRule::ghunnah, true, std::nullopt, 0},
    };
    for (const CountsCase& c : cases) {
        SCOPED_TRACE(toName(c.rule).toStdString() + (c.arabic ? " ar" : " en"));
        RuleHarness h;
        TajweedRuleScreen* screen = h.open(c.rule, c.arabic);
        ASSERT_TRUE(loadedTajweedRuleScreen(screen));
        EXPECT_EQ(screen->tiles().size(), c.tiles);
        if (c.line) {
            ASSERT_TRUE(waitFor([&] { return screen->countsLine() != nullptr; }));
            EXPECT_EQ(screen->countsLine()->text(), *c.line);
        } else {
            // The counts have arrived once the other rules' line could show; this one stays hidden.
            testing::settle(h.container.read(tajweedRuleCountsProvider));
            // Gives the screen a turn to take in the counts, so that a missing line means it is
            // hidden and not merely late.
            QCoreApplication::processEvents();
            EXPECT_EQ(screen->countsLine(), nullptr);
        }
    }
}

// A riwaya edition shows a notice in place of tiles and does not query for places at all; the
// count of queries tells this apart from reading them and hiding the result.
TEST(TajweedRuleScreen, ARiwayaEditionReadsNoPlaces) {
    RuleHarness h;
    const auto queries = countPlacesQueries(*h.content);
    h.useEdition(MushafEdition::warsh);
    TajweedRuleScreen* screen = h.open(TajweedRule::madd6);
    ASSERT_TRUE(loadedTajweedRuleScreen(screen));
    ASSERT_NE(screen->riwayaNotice(), nullptr);
    EXPECT_TRUE(screen->riwayaNotice()->text().startsWith(u"No tajweed colouring in the riwaya mushafs"));
    EXPECT_TRUE(screen->tiles().isEmpty());
    EXPECT_EQ(screen->progress(), nullptr);
    // The counts still show: they are the Hafs data's.
    ASSERT_TRUE(waitFor([&] { return screen->countsLine() != nullptr; }));
    EXPECT_EQ(queries->load(), 0);

    h.useEdition(MushafEdition::shamarly);
    ASSERT_TRUE(waitFor([&] { return screen->tiles().size() == 3; }));
    EXPECT_EQ(screen->riwayaNotice(), nullptr);
    EXPECT_EQ(queries->load(), 1);
    h.useEdition(MushafEdition::qalun);
    ASSERT_TRUE(loadedTajweedRuleScreen(screen));
    EXPECT_TRUE(screen->tiles().isEmpty());
    EXPECT_NE(screen->riwayaNotice(), nullptr);
}

TEST(TajweedRuleScreen, ThePageIsTheCurrentEditions) {
    const TajweedPlace place{.surah = 1, .ayah = 2, .text = {}, .letters = {}, .p1441 = 1, .p1405 = 101, .psh = 201};
    // The riwaya editions take the 1441 page: warsh and shubah both give 1.
    const std::pair<MushafEdition, qint64> cases[] = {
        {MushafEdition::madina1441, 1}, {MushafEdition::madina1405, 101}, {MushafEdition::shamarly, 201},
        {MushafEdition::warsh, 1},      {MushafEdition::shubah, 1},
    };
    for (const auto& [edition, page] : cases) {
        SCOPED_TRACE(toName(edition).toStdString());
        EXPECT_EQ(placePage(place, edition), page);
    }
    // The same on the screen: under madina1405 the tile for 1:5 shows its tasmeeVerse page plus
    // 100.
    RuleHarness h;
    h.useEdition(MushafEdition::madina1405);
    TajweedRuleScreen* screen = h.open(TajweedRule::qalqalah);
    ASSERT_TRUE(loadedTajweedRuleScreen(screen));
    ASSERT_EQ(screen->tiles().size(), 1);
    ASSERT_TRUE(waitFor([&] { return screen->tiles()[0]->line().startsWith(u"Surah"); }));
    EXPECT_EQ(screen->tiles()[0]->line(),
              QStringLiteral("Surah 1 5 · page %1").arg(testing::tasmeeVerse(1, 5).page + 100));
}

// hues maps a rule's name to the name of a hue; an empty map leaves the rule its default.
struct TajweedRuleScreenColourCase {
    const char* name;
    TajweedHueMap hues;
    ThemeModeId mode;
    std::optional<QColor> colour;  // none: the rule has no colour, its letters take the ink
};

TEST(TajweedRuleScreen, SwatchAndLettersTakeTheRulesColour) {
    // An unknown hue name such as nosuch gives no colour; it does not fall back to the default
    // crimson.
    const TajweedRuleScreenColourCase cases[] = {
        {"default", {}, ThemeModeId::light, tajweedHueColour(TajweedHue::crimson, false)},
        {"teal",
         {{QStringLiteral("madd_6"), QStringLiteral("teal")}},
         ThemeModeId::light,
         tajweedHueColour(TajweedHue::teal, false)},
        {"teal at night",
         {{QStringLiteral("madd_6"), QStringLiteral("teal")}},
         ThemeModeId::night,
         tajweedHueColour(TajweedHue::teal, true)},
        {"no hue", {{QStringLiteral("madd_6"), QStringLiteral("nosuch")}}, ThemeModeId::light, std::nullopt},
    };
    for (const TajweedRuleScreenColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        RuleHarness h;
        (void)h.container.read(settingsProvider).setTajweedHues(c.hues);
        TajweedRuleScreen* screen = h.open(TajweedRule::madd6, false, c.mode);
        ASSERT_TRUE(loadedTajweedRuleScreen(screen));
        ASSERT_NE(screen->swatch(), nullptr);
        EXPECT_EQ(screen->swatch()->colour(), c.colour);
        // With no hue the swatch has no colour, but the letter still gets a coloured run, in the
        // ink, so colouredRuns finds one entry in all four cases.
        const QColor letters = c.colour.value_or(tajweedModeLookAt(screen).tokens.ink);
        // 1:7 word 3 letter 1 is one coloured cluster, followed by the uncoloured rest.
        ASSERT_EQ(screen->tiles().size(), 3);
        EXPECT_EQ(colouredRuns(screen->tiles()[1]), QList<QColor>{letters});
    }
    // A change of the choice shows at once on the open page.
    RuleHarness h;
    TajweedRuleScreen* screen = h.open(TajweedRule::madd6);
    ASSERT_TRUE(loadedTajweedRuleScreen(screen));
    (void)h.container.read(settingsProvider).setTajweedHue(QStringLiteral("madd_6"), QStringLiteral("teal"));
    ASSERT_TRUE(waitFor([&] { return screen->placesLoaded() && screen->swatch() && screen->tiles().size() == 3; }));
    EXPECT_EQ(screen->swatch()->colour(), tajweedHueColour(TajweedHue::teal, false));
    EXPECT_EQ(colouredRuns(screen->tiles()[1]), QList<QColor>{tajweedHueColour(TajweedHue::teal, false)});
}

TEST(TajweedRuleScreen, MarkOnlyLettersStayInkAndBringTheirNote) {
    RuleHarness h;
    TajweedRuleScreen* screen = h.open(TajweedRule::qalqalah);
    ASSERT_TRUE(loadedTajweedRuleScreen(screen));
    ASSERT_NE(screen->marksNote(), nullptr);
    EXPECT_TRUE(screen->marksNote()->text().startsWith(u"Where a rule falls on a mark alone"));
    ASSERT_EQ(screen->tiles().size(), 1);
    const PlaceTile* tile = screen->tiles()[0];
    // Word 1 holds only the mark-only letter: shown, uncoloured; word 2 has its first cluster coloured.
    ASSERT_EQ(tile->tokenRuns().size(), 2);
    // No colour at all, unlike a rule without a hue, whose letters get a run in the ink.
    for (const TextRun& run : tile->tokenRuns()[0]) EXPECT_EQ(run.colour, std::nullopt);
    EXPECT_EQ(colouredRuns(tile), QList<QColor>{tajweedHueColour(TajweedHue::blue, false)});
}

TEST(TajweedRuleScreen, AFailingPlacesQueryShowsTheMessageUnderTheHeader) {
    for (const bool arabic : {false, true}) {
        // The added row has the text 'first' in the letter column, where the other rows hold a
        // number, so reading the places fails.
        RuleHarness h(testing::ruleLetters(),
                      "INSERT INTO tajweed_letter (surah, ayah, word, letter, part, rule, riwaya) "
                      "VALUES (1, 2, 1, 'first', 'letter', 'madd_6', 'hafs')");
        TajweedRuleScreen* screen = h.open(TajweedRule::madd6, arabic);
        ASSERT_TRUE(waitFor([&] { return screen->failure() != nullptr; }));
        EXPECT_EQ(screen->failure()->text(), arabic ? QStringLiteral("تعذرت قراءة مواضع هذا الحكم.")
                                                    : QStringLiteral("The places of this rule could not be read."));
        EXPECT_EQ(screen->progress(), nullptr);
        EXPECT_TRUE(screen->tiles().isEmpty());
        // The header does not rest on the places query: the swatch and the counts line are there
        // despite the failure.
        ASSERT_NE(screen->swatch(), nullptr);
        ASSERT_TRUE(waitFor([&] { return screen->countsLine() != nullptr; }));
    }
}

TEST(TajweedRuleScreen, TheListGrowsAsItIsScrolled) {
    // One place per letter row of 1:1-7 and 2:1-5: more places than one step of tiles.
    QList<TajweedLetterRow> letters;
    for (const testing::TasmeeVerse& v : testing::tasmeeVerses())
        if (v.surah == 1 || (v.surah == 2 && v.number <= 5))
            letters << TajweedLetterRow{
                v.surah, v.number, 1, 0, QStringLiteral("letter"), QStringLiteral("ikhfa"), QStringLiteral("hafs")};
    ASSERT_EQ(letters.size(), 12);
    RuleHarness h(letters);
    TajweedRuleScreen* screen = h.open(TajweedRule::ikhfa, false, ThemeModeId::light, {700, 700});
    ASSERT_TRUE(loadedTajweedRuleScreen(screen));
    // The places are all known once loading ends; the tiles are built in steps, so they may reach
    // 12 later.
    ASSERT_EQ(screen->places().size(), 12);
    EXPECT_TRUE(waitFor([&] { return screen->tiles().size() == 12; }));
}

// Words are numbered without the rub el hizb sign, as the letters table numbers them: whether
// the sign is joined to the first word (as the bundled text has it) or stands apart.
TEST(PlaceTile, TheSignBeforeAWordKeepsTheWordNumbers) {
    // The verse is looked up by its text, whose first character is the sign, and not by a fixed
    // number, so the test follows the bundled text.
    QList<AyahRow> verses = testing::await(content::allVerses(*testing::openBuiltContentDatabase()));
    const auto marked = std::find_if(verses.begin(), verses.end(),
                                     [](const AyahRow& row) { return row.displayText.startsWith(u'\u06DE'); });
    ASSERT_NE(marked, verses.end());
    QString apart = marked->displayText;
    // The sign is a single character, so a space at index 1 goes right after it and makes the sign
    // a token of its own.
    apart.insert(1, u' ');
    const QColor red(200, 0, 0), ink(10, 10, 10), marker(0, 90, 0);
    // Word 2, and a letter beyond its clusters, which colours nothing.
    const QList<TajweedLetterMark> marks{{2, 0, false}, {2, 999, false}};
    for (const QString& text : {marked->displayText, apart}) {
        SCOPED_TRACE(text.left(12).toStdString());
        const QStringList tokens = text.split(u' ');
        // Split at spaces, the second word is token 1 when the sign is joined to the first word,
        // and token 2 when the sign stands alone as token 0.
        const QString word2 = text == apart ? tokens[2] : tokens[1];
        const QList<PlaceToken> shown = shownPlaceTokens(text, marks);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0], (PlaceToken{word2, false, 2}));
        const TajweedPlace place{.surah = marked->surah,
                                 .ayah = marked->number,
                                 .text = text,
                                 .letters = marks,
                                 .p1441 = 0,
                                 .p1405 = 0,
                                 .psh = 0};
        PlaceTile tile(place, red, ink, marker, QStringLiteral("line"));
        ASSERT_EQ(tile.tokenRuns().size(), 1);
        const QList<ClusterRange> clusters = letterClusters(word2);
        ASSERT_GE(clusters.size(), 2);
        // The word is cut at the end of cluster 0: the part before the cut is red and the rest
        // carries no colour. Letter 999 has no cluster and adds no run.
        EXPECT_EQ(tile.tokenRuns()[0],
                  (QList<TextRun>{{word2.left(clusters[0].end), red}, {word2.mid(clusters[0].end), std::nullopt}}));
        // The verse-number glyph takes no word number: a letter of the last word shows that word alone.
        const QList<PlaceToken> last = shownPlaceTokens(text, {{countWords(text, true), 0, false}});
        ASSERT_EQ(last.size(), 1);
        EXPECT_FALSE(last[0].verseEnd);
        // The last token is the verse number, so the last word is the one before it: with five
        // tokens, index 3.
        EXPECT_EQ(last[0].text, tokens[tokens.size() - 2]);
    }
}

}  // namespace
}  // namespace norvex
