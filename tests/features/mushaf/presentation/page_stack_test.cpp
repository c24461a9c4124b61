/*
 * Checks what the page stack builds for a page and when it builds it again. A StackReader opens
 * the mushaf screen in a harness; the tests change its state, settings, theme or player, then look
 * at the page's widget tree or its PageInteraction, the bundle of colours, verses and callbacks a
 * page view is given. A bundle can be asked from the stack directly or read from the view on
 * screen, and the second also proves that the change got there. The rebuild test goes through one
 * long list of changes and tells for both pages of a spread whether they were built anew.
 */
#include "features/mushaf/presentation/mushaf_screen_pages.h"

#include "core/async/ready_value.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "features/mushaf/data/frame_info.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/page_word_boxes.h"
#include "features/mushaf/domain/tajweed_hue.h"
#include "features/mushaf/presentation/mushaf_screen_bookmarks.h"
#include "features/mushaf/presentation/page_stack_rules.h"
#include "features/mushaf/presentation/pager_items.h"
#include "features/mushaf/presentation/reader_controls.h"
#include "features/mushaf/presentation/reader_harness.h"
#include "features/mushaf/presentation/recited_page.h"
#include "features/mushaf/presentation/widgets/frames/illuminated_frame.h"
#include "features/mushaf/presentation/widgets/frames/ornate_pages.h"
#include "features/mushaf/presentation/widgets/image_page/image_mushaf_page.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"
#include "features/mushaf/presentation/widgets/page/page_ground.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::ReaderHarness;
using testing::ReaderHarnessOptions;
using testing::spinFor;
using testing::spinUntil;

// The open screen with short ways to its pages. It owns the whole harness, so a test that needs a
// fresh state makes another one.
struct StackReader {
    explicit StackReader(ReaderHarnessOptions options = {.size = {820, 1180}}, std::vector<ProviderOverride> more = {})
        : h(options, std::move(more)) {}
    MushafScreenPages& pages() { return h.screen->pages(); }
    // Asks the page stack for the bundle as it stands now. The one the visible view holds is
    // shown(page)->interaction(), which may lag behind until a build has passed it on.
    PageInteraction bundle(int page) { return pages().interactionOf(page); }
    // Turns the event loop for a moment after the write, so the screen has heard of the new
    // setting before the test goes on.
    void save(const std::function<QFuture<void>(SettingsController&)>& write) {
        h.saveSettings(write);
        spinFor(20);
    }
    // The shown vector page view of `page`.
    MushafPage* shown(int page) { return h.window->findChild<MushafPage*>(pageViewKey(h.screen->edition(), page)); }
    ReaderHarness h;
};

// Puts the theme straight on the window, past the settings. A test that needs the shown pages to
// follow has to cause a screen build afterwards.
void setStackMode(QWidget* window, ThemeModeId mode) {
    ThemeScope::install(window, appTheme(false, InterfaceStyle::handasi, mode, test::sampleStyle(), UiFont::plex));
}

// Saved where NORVEX_SCREENSHOT_DIR points, for a look at them.
void keepStackShot(QWidget* window, const QString& name) {
    // Returns before the wait below, so a run without a picture folder loses no time here.
    const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    // Lets late builds and drawing come to rest, so the picture shows the finished state.
    spinFor(400);
    QDir().mkpath(dir);
    window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// ----- page kinds -------------------------------------------------------------------------------

TEST(PageStackKinds, CoverOpeningAndFramedPagesPerEditionInAndOutOfFocus) {
    enum class View { cover, vector, image };
    // The page numbers differ by edition: shamarly has its cover on page 1, its opening pages on 2
    // and 3 and the first framed page on 4, while madina1441 and warsh have the cover on 0 and a
    // framed page on 3. The opening column stays true in focus mode, as with madina1441 page 1,
    // although the ornate frame is gone then; framed turns false.
    const struct {
        MushafEdition edition;
        int page;
        bool focus;
        View view;
        bool opening;
        bool framed;
    } cases[] = {
        {MushafEdition::madina1441, 0, false, View::cover, false, false},
        {MushafEdition::madina1441, 1, false, View::vector, true, false},
        {MushafEdition::madina1441, 2, false, View::vector, true, false},
        {MushafEdition::madina1441, 3, false, View::vector, false, true},
        {MushafEdition::madina1441, 1, true, View::vector, true, false},
        {MushafEdition::madina1441, 3, true, View::vector, false, false},
        {MushafEdition::shamarly, 1, false, View::cover, false, false},
        {MushafEdition::shamarly, 2, false, View::image, true, false},
        {MushafEdition::shamarly, 3, false, View::image, true, false},
        {MushafEdition::shamarly, 4, false, View::image, false, true},
        {MushafEdition::shamarly, 4, true, View::image, false, false},
        {MushafEdition::madina1405, 5, false, View::image, false, true},
        {MushafEdition::warsh, 0, false, View::cover, false, false},
        {MushafEdition::warsh, 2, false, View::vector, true, false},
        {MushafEdition::warsh, 3, false, View::vector, false, true},
    };
    // One reader goes through all the cases, so each also tests the change from the one before.
    // The edition and focus mode are therefore set every time, even where they stay the same.
    StackReader r;
    r.h.open("/mushaf?page=3");
    for (const auto& c : cases) {
        SCOPED_TRACE(toName(c.edition).toStdString() + " page " + std::to_string(c.page) + (c.focus ? " focus" : ""));
        r.h.useEdition(c.edition);
        r.save([&c](SettingsController& s) { return s.setFocusMode(c.focus); });
        ASSERT_EQ(r.h.screen->edition(), c.edition);
        EXPECT_EQ(r.pages().isCover(c.page), c.view == View::cover);
        // The page is built apart from the window and belongs to the caller, hence the unique_ptr.
        const std::unique_ptr<QWidget> item(r.pages().bareOf(c.page));
        // The title page is its own view, with no page of text in it.
        EXPECT_EQ(qobject_cast<CoverPage*>(item.get()) != nullptr, c.view == View::cover);
        // A cover has no page view and no bundle worth checking, so the rest is skipped.
        if (c.view == View::cover) continue;
        // The opening pages wear their ornate frame, except in focus mode.
        EXPECT_EQ(item->findChild<OpeningPage*>() != nullptr, c.opening && !c.focus);
        // findChild looks below the item and not at the item itself, so a page view that is the
        // root has to be recognised by its own name first.
        QWidget* view = item->objectName() == pageViewKey(c.edition, c.page)
                            ? item.get()
                            : item->findChild<QWidget*>(pageViewKey(c.edition, c.page));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(qobject_cast<MushafPage*>(view) != nullptr, c.view == View::vector);
        EXPECT_EQ(qobject_cast<ImageMushafPage*>(view) != nullptr, c.view == View::image);
        EXPECT_EQ(item->findChild<IlluminatedFrame*>() != nullptr, c.framed);
        // In focus mode the root is the plain ground around the page; outside it the root is
        // something else.
        EXPECT_EQ(qobject_cast<PageGround*>(item.get()) != nullptr, c.focus);
        // The bundle still says that this is an opening page when focus mode has taken its frame
        // away, so this is compared without the focus flag.
        EXPECT_EQ(r.bundle(c.page).framedOpening, c.opening);
    }
}

TEST(PageStackKinds, PagesOfTwoEditionsWithOneNumberNeverShareAView) {
    StackReader r;
    r.h.open("/mushaf?page=3");
    // Kept alive across the change of edition, so both pages numbered 12 exist together. Their
    // views differ by object name, which carries the edition before the number.
    const std::unique_ptr<QWidget> hafs(r.pages().bareOf(12));
    r.h.useEdition(MushafEdition::warsh);
    const std::unique_ptr<QWidget> warsh(r.pages().bareOf(12));
    ASSERT_NE(hafs->findChild<MushafPage*>(QStringLiteral("madina1441/12")), nullptr);
    EXPECT_EQ(warsh->findChild<MushafPage*>(QStringLiteral("madina1441/12")), nullptr);
    EXPECT_NE(warsh->findChild<MushafPage*>(QStringLiteral("warsh/12")), nullptr);
}

// ----- the bundle -------------------------------------------------------------------------------

TEST(PageStackInteraction, TouchTintAndDivineNamesFollowTheModeFamily) {
    // Light and white share one pair of colours, night and black the other. The reading tint is
    // translucent (alpha 0x33 or 0x40), the colour of the divine names opaque. The last case
    // switches both settings off and expects neither colour.
    const struct {
        ThemeModeId mode;
        bool on;
        std::optional<QColor> tint;
        std::optional<QColor> divine;
    } cases[] = {
        {ThemeModeId::light, true, QColor::fromRgba(0x33D0453B), QColor::fromRgba(0xFFC62828)},
        {ThemeModeId::white, true, QColor::fromRgba(0x33D0453B), QColor::fromRgba(0xFFC62828)},
        {ThemeModeId::night, true, QColor::fromRgba(0x40FF8A80), QColor::fromRgba(0xFFFF8A80)},
        {ThemeModeId::black, true, QColor::fromRgba(0x40FF8A80), QColor::fromRgba(0xFFFF8A80)},
        {ThemeModeId::night, false, std::nullopt, std::nullopt},
    };
    StackReader r;
    r.h.open("/mushaf?page=3");
    // Set once for all the cases. It stays in the screen state when touch reading is off, so the
    // missing readingVerse in the last case comes from the setting.
    r.h.screen->update([](MushafScreenState& s) { s.touchVerse = VerseKey{2, 7}; });
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        setStackMode(r.h.window.get(), c.mode);
        r.save([&c](SettingsController& s) { return s.setTouchReading(c.on); });
        r.save([&c](SettingsController& s) { return s.setHighlightDivineNames(c.on); });
        const PageInteraction I = r.bundle(3);
        EXPECT_EQ(I.readingColour, c.tint);
        EXPECT_EQ(I.readingVerse, c.on ? std::optional(VerseKey{2, 7}) : std::nullopt);
        EXPECT_EQ(I.divineNameColour, c.divine);
    }
}

TEST(PageStackInteraction, TajweedHuesOverrideNameNoHueOrFallBackToTheDefault) {
    StackReader r;
    r.h.open("/mushaf?page=3");
    // With tajweed off the callback itself is empty, so a page can test it before asking for a
    // colour.
    EXPECT_FALSE(r.bundle(3).tajweedColour);
    r.save([](SettingsController& s) { return s.setTajweedColors(true); });
    r.save([](SettingsController& s) { return s.setTajweedHue(QStringLiteral("madd_6"), QStringLiteral("blue")); });
    // This name is no hue and leaves the rule without a colour. A rule with no saved hue differs:
    // madd2 below takes its default, amber.
    r.save([](SettingsController& s) { return s.setTajweedHue(QStringLiteral("ghunnah"), QStringLiteral("lilac")); });
    const PageInteraction I = r.bundle(3);
    ASSERT_TRUE(I.tajweedColour);
    EXPECT_EQ(I.tajweedColour(TajweedRule::madd6), tajweedHueColour(TajweedHue::blue, false));
    EXPECT_EQ(I.tajweedColour(TajweedRule::ghunnah), std::nullopt);
    EXPECT_EQ(I.tajweedColour(TajweedRule::madd2), tajweedHueColour(TajweedHue::amber, false));
    setStackMode(r.h.window.get(), ThemeModeId::night);
    // The hue is saved by name and its shade is chosen from the theme, so blue turns into its dark
    // form without another save.
    EXPECT_EQ(r.bundle(3).tajweedColour(TajweedRule::madd6), tajweedHueColour(TajweedHue::blue, true));
}

TEST(PageStackInteraction, WhileTheFrameInfoLoadsTheFrameHasNoneAndNoBasmalaLinesThenBoth) {
    // A promise the test finishes by hand keeps the frame info loading for as long as needed. The
    // override gives the same future for whatever page is asked.
    auto info = std::make_shared<QPromise<std::optional<FrameInfo>>>();
    info->start();
    StackReader r({.size = {820, 1180}},
                  {overrideFamily(frameInfoProvider, [info](Ref&, const qint64&) { return info->future(); })});
    r.h.open("/mushaf?page=3");
    // The same pointer is used again after the info has arrived, so the frame must take it in
    // place and not be replaced.
    IlluminatedFrame* frame = r.h.window->findChild<IlluminatedFrame*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->info().has_value());
    EXPECT_TRUE(r.bundle(3).basmalaLines.isEmpty());
    // The reader controls also report no frame while it loads, rather than one with made-up
    // values.
    EXPECT_FALSE(r.h.screen->controls()->frameOf(3).has_value());
    FrameInfo arrived;
    arrived.page = 3;
    arrived.juz = 1;
    arrived.basmalaLines = {1};
    info->addResult(std::optional(arrived));
    info->finish();
    // The value reaches the frame through the event loop, so it is waited for and not read at
    // once.
    ASSERT_TRUE(spinUntil([&] { return frame->info().has_value(); }));
    EXPECT_EQ(frame->info()->juz, 1);
    ASSERT_NE(r.shown(3), nullptr);
    // Read from the shown view: the line must get to the page that was already open, not just into
    // a bundle built now.
    EXPECT_EQ(r.shown(3)->interaction().basmalaLines, QSet<int>{1});
}

TEST(PageStackInteraction, SpokenLabelsInBothLanguagesAndSilentWithTheAnnouncementOff) {
    for (const bool arabic : {false, true}) {
        StackReader r({.arabic = arabic, .size = {820, 1180}});
        r.h.open("/mushaf?page=3");
        // The label contains the surah's name, so the list has to be loaded before the bundle is
        // asked.
        ASSERT_TRUE(spinUntil([&] { return readyValue(r.h.container->read(surahsProvider)).has_value(); }));
        // The list counts from 0, so index 1 is surah 2.
        const SurahRow second = readyValue(r.h.container->read(surahsProvider))->at(1);
        const QString name = arabic ? second.nameAr : second.nameEn;
        // The verse number follows the language too: 7 is written with the Arabic digit in the
        // Arabic label.
        EXPECT_EQ(r.bundle(3).verseLabel({2, 7}), arabic
                                                      ? QStringLiteral("سورة ") + name + QStringLiteral("، الآية ٧")
                                                      : QStringLiteral("Surah ") + name + QStringLiteral(", verse 7"));
        r.save([](SettingsController& s) { return s.setAnnounceVerseNumber(false); });
        // A verse of the loaded page goes unspoken; one it does not hold keeps its label.
        EXPECT_EQ(r.bundle(3).verseLabel({2, 7}), QString());
        // Page 3 holds verses 6 to 10 of surah 2, so verse 30 is not among the loaded ones.
        EXPECT_FALSE(r.bundle(3).verseLabel({2, 30}).isEmpty());
    }
}

TEST(PageStackInteraction, TheWordPickIsOnlyOnTheCurrentPageOfASpread) {
    // A window this wide shows two pages side by side; the next assertion stops the test if it
    // does not.
    StackReader r({.size = {1280, 820}});
    r.h.open("/mushaf?page=4");
    ASSERT_TRUE(r.h.screen->state().spreads);
    const QList<int> shown = r.h.screen->spreads().pagesAt(r.h.screen->spreads().indexOf(4));
    ASSERT_EQ(shown.size(), 2);
    const int current = r.h.screen->state().page;
    // The neighbour may stand first or last in the pair, so it is found by comparing and not by
    // position.
    const int other = shown.first() == current ? shown.last() : shown.first();
    EXPECT_FALSE(r.bundle(current).onPointTap);
    r.h.screen->update([](MushafScreenState& s) { s.wordPick = true; });
    EXPECT_TRUE(r.bundle(current).onPointTap);
    // The word pick belongs to the page the screen calls current, so its neighbour must stay
    // without the callback although both are visible.
    EXPECT_FALSE(r.bundle(other).onPointTap);
}

TEST(PageStackInteraction, ReciteModeHidesTheUnrevealedVersesAndASecondTapHidesOneAgain) {
    StackReader r;
    r.h.open("/mushaf?page=3");
    // The verses of page 3. With nothing revealed yet the mask has to cover exactly these.
    const QSet<VerseKey> all{{2, 6}, {2, 7}, {2, 8}, {2, 9}, {2, 10}};
    // No value at all, which differs from an empty set: outside recite mode the page has no mask.
    EXPECT_FALSE(r.bundle(3).maskedVerses.has_value());
    r.h.screen->update([](MushafScreenState& s) { s.reciteMode = true; });
    // The verses of the page may still be loading when the mode starts, so the full mask is waited
    // for.
    ASSERT_TRUE(spinUntil([&] { return r.bundle(3).maskedVerses == all; }));
    // The tap goes through the bundle the shown page holds.
    ASSERT_NE(r.shown(3), nullptr);
    r.shown(3)->interaction().onMaskedVerseTap({2, 7});
    QSet<VerseKey> rest = all;
    rest.remove({2, 7});
    // Read without waiting: the tap has to put the new bundle into the view before it returns.
    EXPECT_EQ(r.shown(3)->interaction().maskedVerses, rest);
    r.shown(3)->interaction().onMaskedVerseTap({2, 7});
    EXPECT_EQ(r.shown(3)->interaction().maskedVerses, all);
    // The second tap takes the verse out of the revealed set, so nothing remains there to affect
    // the next recitation.
    EXPECT_TRUE(r.h.screen->state().reciteRevealed.isEmpty());
}

TEST(PageStackInteraction, SelectedVersesSpanTheSelectionAndBookmarkTintsReachTheMarkers) {
    StackReader r;
    r.save([](SettingsController& s) { return s.setFasilStyle(FasilStyle::tint); });
    r.h.open("/mushaf?page=3");
    // The last three numbers are surah, verse and page: the bookmark stands on 2:9, page 3.
    awaitFuture(r.h.user->addBookmarkSet(QStringLiteral("Mine"), 0xFF2F5E9E, 2, 9, 3));
    // The write is done, but the screen learns of the bookmark a little later.
    ASSERT_TRUE(spinUntil([&] { return r.bundle(3).markColours.contains({2, 9}); }));
    // The start lies after the end, as when a selection is dragged backwards. It must still give
    // 2:6, 2:7 and 2:8.
    r.h.screen->update([](MushafScreenState& s) {
        s.selectionStart = VerseKey{2, 8};
        s.selectionEnd = VerseKey{2, 6};
        s.selectionStartPage = s.selectionEndPage = 3;
    });
    EXPECT_EQ(r.bundle(3).selected, (QSet<VerseKey>{{2, 6}, {2, 7}, {2, 8}}));
    // The colour arrives as it was saved, with its full alpha.
    EXPECT_EQ(r.shown(3)->interaction().markColours.value({2, 9}), QColor::fromRgba(0xFF2F5E9E));
}

TEST(PageStackInteraction, TheRecitedVerseAndWordReachTheShownPage) {
    // Verse 2:7 has two words on page 3.
    StackReader r({.size = {820, 1180}}, {overrideFamily(pageWordBoxesProvider, [](Ref&, qint64) {
                      // Fixed boxes in place of the measured ones, so the rectangles expected
                      // below are known exactly. The two words differ, which shows that the right
                      // one was taken.
                      WordBoxes boxes;
                      boxes.set({2, 7, 1}, {QRectF(300, 120, 40, 30)});
                      boxes.set({2, 7, 2}, {QRectF(240, 120, 50, 30)});
                      return QtFuture::makeReadyFuture(boxes);
                  })});
    r.h.open("/mushaf?page=3");
    ASSERT_NE(r.shown(3), nullptr);
    // The boxes are there, but without a recitation no word is marked.
    EXPECT_FALSE(r.shown(3)->interaction().wordRect.has_value());
    // Verse and word are functions, so the reader asks for the position and is not given a fixed
    // one.
    r.h.player->show({.active = true,
                      .surah = 2,
                      .ayah = [] { return std::optional<qint64>(7); },
                      .word = [] { return std::optional<qint64>(1); }});
    ASSERT_TRUE(spinUntil([&] { return r.shown(3)->interaction().wordRect.has_value(); }));
    // With nothing selected by the user, the recited verse takes the place of the selection.
    EXPECT_EQ(r.shown(3)->interaction().selected, (QSet<VerseKey>{{2, 7}}));
    EXPECT_EQ(r.shown(3)->interaction().wordRect, QRectF(300, 120, 40, 30));
    // The rectangle the view follows is that of the recited word, the same as the mark.
    EXPECT_EQ(r.shown(3)->interaction().followRect, QRectF(300, 120, 40, 30));
    keepStackShot(r.h.window.get(), QStringLiteral("stack-recited"));
    // The user's own verse stays selected; the word mark still follows the recitation.
    r.h.screen->update([](MushafScreenState& s) { s.menuVerse = VerseKey{2, 9}; });
    // The verse chosen by the user replaces the recited 2:7 and is not added to it.
    EXPECT_EQ(r.shown(3)->interaction().selected, (QSet<VerseKey>{{2, 9}}));
    EXPECT_TRUE(r.shown(3)->interaction().wordRect.has_value());
    r.h.player->show({.active = false});
    ASSERT_TRUE(spinUntil([&] { return !r.shown(3)->interaction().wordRect.has_value(); }));
    // The end of the recitation removes the word mark and must leave the user's verse alone.
    EXPECT_EQ(r.shown(3)->interaction().selected, (QSet<VerseKey>{{2, 9}}));
}

// ----- rebuilds ---------------------------------------------------------------------------------

// The wrapper of a shown page and how many bundles it had built, to tell whether a screen build
// handed it a new one (or the page was built anew).
struct PageBuilds {
    // Becomes null when the wrapper is deleted. A plain pointer could compare equal if a new
    // wrapper happened to get the old address, and the new page would go unnoticed.
    QPointer<RecitedPage> wrapper;
    int builds = 0;
};

TEST(PageStackRebuilds, AChangeABundleReadsReachesThePageAndOneItDoesNotLeavesItsView) {
    // A spread, so each step can tell whether a change reached the current page, its neighbour or
    // both.
    StackReader r({.size = {1280, 820}});
    r.save([](SettingsController& s) { return s.setFasilStyle(FasilStyle::tint); });
    r.h.open("/mushaf?page=4");
    ASSERT_TRUE(r.h.screen->state().spreads);
    const int current = r.h.screen->state().page;
    const QList<int> shown = r.h.screen->spreads().pagesAt(r.h.screen->spreads().indexOf(current));
    ASSERT_EQ(shown.size(), 2);
    const int other = shown.first() == current ? shown.last() : shown.first();
    ASSERT_TRUE(spinUntil([&] { return r.shown(current) && r.shown(other); }));
    // What the memorising hook fills is its own state, out of the page stack's sight.
    QList<QRectF> memorised{QRectF(10, 10, 20, 20)};
    // The hook reads the list by reference, so a later step can change what it fills in without
    // installing it again.
    r.pages().fillMemorize = [&memorised](int, PageInteraction& I) { I.hiddenWords = memorised; };

    // Wraps a change of the screen state as a step; the reader is passed in when the step runs.
    const auto update = [](std::function<void(MushafScreenState&)> change) {
        return [change](StackReader& on) { on.h.screen->update(change); };
    };
    // The same for a settings write, which goes through save() and so has the event loop turned
    // after it.
    const auto setting = [](std::function<QFuture<void>(SettingsController&)> write) {
        return [write](StackReader& on) { on.save(write); };
    };
    // A build that changes nothing the bundles read, after a change that no build followed.
    const auto thenSlider = [](std::function<void(StackReader&)> change) {
        return [change](StackReader& on) {
            change(on);
            // Adding one makes the state differ each time, for instance from 7 to 8, or to 2 when
            // no slider page is set. The first step shows that the slider alone rebuilds no page,
            // so a rebuild here comes from the change before it.
            on.h.screen->update([](MushafScreenState& s) { s.sliderPage = s.sliderPage.value_or(1) + 1; });
        };
    };
    const VerseKey verse{2, 12};  // on page 4
    // The steps run in order on one reader and build on each other: a touch verse is ignored
    // because the step before switched touch reading off. Moving or removing one changes what the
    // later ones test. The two flags say whether the current page and its neighbour must be built
    // anew, and the last function, which may be empty, checks what the current page then holds.
    const struct {
        const char* what;
        std::function<void(StackReader&)> change;
        bool currentAnew;
        bool otherAnew;
        std::function<bool(const PageInteraction&)> currentShows;
    } steps[] = {
        {"the slider moves", update([](auto& s) { s.sliderPage = 7; }), false, false, {}},
        {"the bars show", [](StackReader& on) { on.h.screen->setChromeVisible(true); }, false, false, {}},
        {"a touch verse", update([verse](auto& s) { s.touchVerse = verse; }), true, true,
         [verse](const PageInteraction& I) { return I.readingVerse == verse; }},
        {"touch reading off", setting([](auto& s) { return s.setTouchReading(false); }), true, true,
         [](const PageInteraction& I) { return !I.readingVerse && !I.readingColour; }},
        {"a touch verse with touch reading off",
         update([](auto& s) {
             // The verse does change in the state, but with touch reading off no bundle contains
             // it, so both pages must be left alone.
             s.touchVerse = VerseKey{2, 13};
         }),
         false,
         false,
         {}},
        {"revealed verses outside recite mode",
         update([](auto& s) {
             // Kept in the state without a rebuild; the next step reads it.
             s.reciteRevealed = {{2, 11}};
         }),
         false,
         false,
         {}},
        {"recite mode", update([](auto& s) { s.reciteMode = true; }), true, true,
         [](const PageInteraction& I) {
             // 2:11 was revealed before the mode began, so the very first mask already leaves it
             // out.
             return I.maskedVerses && !I.maskedVerses->contains({2, 11});
         }},
        {"a verse revealed", update([](auto& s) {
             s.reciteRevealed.insert({2, 12});
         }),
         true, true,
         [](const PageInteraction& I) {
             return I.maskedVerses && !I.maskedVerses->contains({2, 12});
         }},
        {"recite mode off", update([](auto& s) { s.reciteMode = false; }), true, true,
         [](const PageInteraction& I) { return !I.maskedVerses; }},
        {"a selection", update([](auto& s) {
             // 2:12 is named at neither end, so finding it selected shows that the range between
             // them is filled.
             s.selectionStart = VerseKey{2, 11};
             s.selectionEnd = VerseKey{2, 13};
         }),
         true, true,
         [](const PageInteraction& I) {
             return I.selected.contains({2, 12});
         }},
        {"multi-select", update([](auto& s) { s.multiSelect = true; }), true, true,
         [](const PageInteraction& I) { return I.showHandles; }},
        {"the selection cleared", update([](auto& s) {
             s.multiSelect = false;
             s.clearSelection();
         }),
         true, true, [](const PageInteraction& I) { return I.selected.isEmpty() && !I.showHandles; }},
        {"the word pick, on the current page only", update([](auto& s) { s.wordPick = true; }), true, false,
         [](const PageInteraction& I) { return bool(I.onPointTap); }},
        {"the page tools dialog's verse", update([verse](auto& s) {
             // The word pick ends in the same update. The neighbour is rebuilt as well, although
             // the verse is on the current page, because the selected verse is part of both
             // bundles.
             s.wordPick = false;
             s.menuVerse = verse;
         }),
         true, true, [verse](const PageInteraction& I) { return I.selected == QSet<VerseKey>{verse}; }},
        {"the night theme, then a build",
         thenSlider([](StackReader& on) { setStackMode(on.h.window.get(), ThemeModeId::night); }), true, true,
         [](const PageInteraction& I) { return I.divineNameColour == divineNameColourOf(true); }},
        {"a tinted bookmark placed",
         [verse](StackReader& on) {
             awaitFuture(on.h.user->addBookmarkSet(QStringLiteral("Mine"), 0xFF2F5E9E, verse.surah, verse.ayah, 4));
             // The pages take the tint from the screen's bookmarks, so the step ends once these
             // have it and not when the write is done.
             ASSERT_TRUE(spinUntil([&] { return on.h.screen->bookmarks().tints().contains(verse); }));
         },
         true, true, [verse](const PageInteraction& I) { return I.markColours.contains(verse); }},
        {"divine names off", setting([](auto& s) { return s.setHighlightDivineNames(false); }), true, true,
         [](const PageInteraction& I) { return !I.divineNameColour; }},
        {"tajweed on", setting([](auto& s) { return s.setTajweedColors(true); }), true, true,
         [](const PageInteraction& I) { return bool(I.tajweedColour); }},
        {"a hue with tajweed on",
         setting([](auto& s) { return s.setTajweedHue(QStringLiteral("madd_6"), QStringLiteral("blue")); }), true, true,
         [](const PageInteraction& I) {
             // The dark shade, because the night theme set several steps earlier is still on.
             return I.tajweedColour(TajweedRule::madd6) == tajweedHueColour(TajweedHue::blue, true);
         }},
        {"tajweed off", setting([](auto& s) { return s.setTajweedColors(false); }), true, true,
         [](const PageInteraction& I) { return !I.tajweedColour; }},
        {"a hue with tajweed off",
         setting([](auto& s) { return s.setTajweedHue(QStringLiteral("madd_6"), QStringLiteral("pink")); }),
         false,
         false,
         {}},
        {"memorising", update([](auto& s) { s.memo = MemorizeScope{}; }), true, true,
         [&memorised](const PageInteraction& I) { return I.hiddenWords == memorised; }},
        {"a build while memorising: the hook is asked again",
         thenSlider([&memorised](StackReader&) { memorised = {QRectF(40, 40, 20, 20)}; }), true, true,
         [&memorised](const PageInteraction& I) { return I.hiddenWords == memorised; }},
        {"memorising ends", update([](auto& s) { s.memo.reset(); }), true, true,
         [](const PageInteraction& I) { return I.hiddenWords.isEmpty(); }},
        {"the slider again", update([](auto& s) { s.sliderPage = 8; }), false, false, {}},
        {"focus mode", setting([](auto& s) { return s.setFocusMode(true); }), true, true,
         [](const PageInteraction& I) { return I.pageFill == PageFill::lines; }},
        {"the page fill", setting([](auto& s) { return s.setPageFill(PageFill::stretch); }), true, true,
         [](const PageInteraction& I) { return I.pageFill == PageFill::stretch; }},
        {"the focus menu style", setting([](auto& s) { return s.setFocusTools(FocusTools::menu); }), true, true,
         [](const PageInteraction& I) { return bool(I.onLongPressEmpty); }},
        {"the bars hide in focus mode",
         [](StackReader& on) { on.h.screen->setChromeVisible(false); },
         false,
         false,
         {}},
    };
    // The wrapper is the parent of the page view. When the view is not there, or its parent is
    // something else, the result is a null wrapper with 0 builds, which the step loop refuses.
    const auto buildsOf = [&r](int page) {
        MushafPage* view = r.shown(page);
        auto* wrapper = view ? qobject_cast<RecitedPage*>(view->parentWidget()) : nullptr;
        return PageBuilds{wrapper, wrapper ? wrapper->builds() : 0};
    };
    // The opening's own late builds (the bundles' inputs arriving one by one) settle first: on a
    // loaded machine they could still land during the first step and be taken for its rebuild.
    const auto builds = [&] { return std::pair(buildsOf(current).builds, buildsOf(other).builds); };
    auto last = builds();
    // Each turn waits for one more build and the loop ends at the first stretch of 300 without
    // any. The limit of 20 keeps a page that never settles from holding the test for ever.
    for (int turns = 0; turns < 20 && spinUntil([&] { return builds() != last; }, 300); ++turns) last = builds();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Taken before the change, so builds that happen during the step itself are counted.
        const PageBuilds before[] = {buildsOf(current), buildsOf(other)};
        step.change(r);
        // A change may replace a page altogether, so both views have to be back before they are
        // measured.
        ASSERT_TRUE(spinUntil([&] { return r.shown(current) && r.shown(other); }));
        const bool expected[] = {step.currentAnew, step.otherAnew};
        const int pages[] = {current, other};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(pages[i]);
            const PageBuilds after = buildsOf(pages[i]);
            // A missing wrapper differs from the earlier one and would pass for a rebuild, so it
            // ends the test first.
            ASSERT_NE(after.wrapper, nullptr);
            // Either sign counts: another wrapper means the page was made again, a higher count
            // that the same wrapper built a new bundle. Where no rebuild is expected, both must be
            // unchanged.
            EXPECT_EQ(after.wrapper != before[i].wrapper || after.builds != before[i].builds, expected[i]);
        }
        // An empty function is false here, so steps that change nothing visible give no check.
        if (step.currentShows) {
            EXPECT_TRUE(step.currentShows(r.shown(current)->interaction()));
        }
    }
}

// ----- pictures ---------------------------------------------------------------------------------

TEST(PageStackPictures, ReciteModeASelectionWithHandlesAndATintedBookmarkInLightAndNight) {
    // The pictures are for a look by eye and hardly anything is asserted, so without a folder
    // there is nothing to do.
    if (qEnvironmentVariable("NORVEX_SCREENSHOT_DIR").isEmpty()) GTEST_SKIP() << "no picture folder";
    for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::night}) {
        const QString look = mode == ThemeModeId::light ? QStringLiteral("light") : QStringLiteral("night");
        // A new reader for each theme, so the bookmark and the state of the first round do not
        // show in the second.
        StackReader r;
        // Set before the page opens, so the first picture is already drawn in this theme.
        setStackMode(r.h.window.get(), mode);
        r.save([](SettingsController& s) { return s.setFasilStyle(FasilStyle::tint); });
        r.h.open("/mushaf?page=3");
        awaitFuture(r.h.user->addBookmarkSet(QStringLiteral("Mine"), 0xFFB23A3A, 2, 9, 3));
        // The first picture is there to show the tint, so it waits until the marker has its
        // colour.
        ASSERT_TRUE(spinUntil([&] { return r.bundle(3).markColours.contains({2, 9}); }));
        keepStackShot(r.h.window.get(), QStringLiteral("stack-tint-") + look);
        r.h.screen->update([](MushafScreenState& s) {
            // The handles appear in multi-select, so a selection by itself would not draw them.
            s.multiSelect = true;
            s.selectionStart = VerseKey{2, 6};
            s.selectionEnd = VerseKey{2, 7};
            s.selectionStartPage = s.selectionEndPage = 3;
        });
        keepStackShot(r.h.window.get(), QStringLiteral("stack-selection-") + look);
        r.h.screen->update([](MushafScreenState& s) {
            // The selection is cleared in the same update that starts the recitation, so the
            // picture shows the mask alone: 2:6 is revealed and the other verses of the page are
            // hidden.
            s.multiSelect = false;
            s.clearSelection();
            s.reciteMode = true;
            s.reciteRevealed = {{2, 6}};
        });
        keepStackShot(r.h.window.get(), QStringLiteral("stack-recite-") + look);
    }
}

}  // namespace
}  // namespace norvex
