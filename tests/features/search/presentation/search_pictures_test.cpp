/*
 * Takes one screen through word results, a place, the scope sheet, a root and the stages of
 * meaning search, and saves a picture of each. It does so in two languages and two themes, which
 * makes 4 rounds of 7 pictures. The steps share one screen in a round, so each must clear the
 * field and close what it opened before the next. Checks in between make sure that the state has
 * come up before it is saved.
 */
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/progress_indicators.h"
#include "features/mushaf/packs/background_packs.h"
#include "features/search/presentation/meaning_results.h"
#include "features/search/presentation/pack_card.h"
#include "features/search/presentation/result_list.h"
#include "search_screen_support.h"

#include <gtest/gtest.h>

namespace norvex::search_test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Each state of the screen in both languages and both modes, saved where NORVEX_SCREENSHOT_DIR
// points; every state must also come up with its widgets in place.
TEST(SearchScreenPictures, EveryStateInBothLanguagesLightAndNight) {
    for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::night}) {
        for (const bool arabic : {false, true}) {
            // The suffix, such as "-ar-" followed by the theme's name, keeps the pictures of the
            // four rounds from overwriting each other. It also names the round when a check fails.
            const QString suffix = (arabic ? u"-ar-"_s : u"-en-"_s) + toName(mode);
            SCOPED_TRACE(suffix.toStdString());
            SearchHarness h({.arabic = arabic, .size = {1280, 820}, .mode = mode});
            const AyahRow& verse = h.content->verse(112, 1);
            // Searches for a word taken from the test's own verse, so there is at least one result
            // to show in either language.
            h.type(QStringView(verse.textSearch).split(u' ').last().toString());
            EXPECT_FALSE(h.screen->results()->built().isEmpty());
            test::keepPicture(*h.window, u"search-words"_s + suffix);
            h.screen->clearField();
            // Surah 2 has 286 verses, so this asks for a place that does not exist and shows how
            // the screen answers it.
            h.type(u"2:300"_s);
            test::keepPicture(*h.window, u"search-place"_s + suffix);

            BottomSheet* sheet = nullptr;
            // The screen hands the sheet back through the pointer. The test needs it to close the
            // sheet again, and stops here if none was opened.
            h.screen->openScopeSheet(&sheet);
            h.settle();
            ASSERT_NE(sheet, nullptr);
            test::keepPicture(*h.window, u"search-scope-sheet"_s + suffix);
            // Closed and settled before the mode changes, or the sheet would still cover the
            // pictures that follow.
            sheet->close();
            h.settle();

            h.screen->chooseMode(SearchMode::root);
            h.screen->clearField();
            h.type(u"كتب"_s);
            // The root is looked up asynchronously. Waiting for three built entries keeps the
            // picture from being taken while the list is still empty.
            ASSERT_TRUE(test::spinFor([&] { return h.screen->results()->built().size() >= 3; }));
            test::keepPicture(*h.window, u"search-root"_s + suffix);

            h.screen->chooseMode(SearchMode::meaning);
            h.screen->clearField();
            h.type(u"gratitude"_s);
            MeaningResults* results = h.screen->meaning();
            // The pack is not installed, so these are keyword results under the pack card, and the
            // card is there for the next two pictures.
            ASSERT_TRUE(test::spinFor([&] { return !results->cards().isEmpty(); }));
            h.settle();
            test::keepPicture(*h.window, u"search-meaning-keywords"_s + suffix);
            // The progress signal is sent by hand, with no download running. 40,000,000 of
            // 134,489,900 bytes is a little under 30%, so the bar is visibly part full.
            Q_EMIT h.container->read(backgroundPacksProvider)
                ->progress(u"semantic-e5-small-v1"_s, PackProgress::downloading(40'000'000, 134'489'900));
            h.settle();
            EXPECT_TRUE(results->packCard()->bar()->isVisible());
            test::keepPicture(*h.window, u"search-meaning-downloading"_s + suffix);
            // Follows the downloading state on the same card, so the picture also shows that the
            // failure has replaced the progress.
            Q_EMIT h.container->read(backgroundPacksProvider)
                ->progress(u"semantic-e5-small-v1"_s, PackProgress::of(PackPhase::failed));
            h.settle();
            test::keepPicture(*h.window, u"search-meaning-failed"_s + suffix);
        }
    }
}

}  // namespace
}  // namespace norvex::search_test
