// Screens this version does not have yet are still answered: each opener says so in a short
// message in the interface language rather than leaving the press without a trace.

#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/snack_bar.h"
#include "features/books/presentation/book_section.h"
#include "features/share/presentation/share_preview.h"
#include "features/share_video/presentation/share_video_screen.h"
#include "features/tafsir/presentation/tafsir_sheet.h"
#include "features/tafsir/presentation/verse_meanings_sheet.h"
#include "features/word_study/presentation/word_study_sheet.h"

#include <functional>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// Opens six screens in both languages, twelve presses in all, and reads the notice back from the
// window. The expected texts are written out whole, so a reworded or untranslated message fails
// here.
TEST(UnfinishedScreens, EveryOpenerAnswersInTheInterfaceLanguage) {
    const QList<VerseKey> verses{{2, 255}};
    // One row per opener. The lambdas hide the different argument lists behind one signature;
    // those that pass verses capture it by reference, which holds because the list outlives the
    // table.
    const struct {
        const char* name;
        std::function<void(QWidget*)> open;
        QString english;
        QString arabic;
    } cases[] = {
        {"commentary", [](QWidget* w) { showTafsirSheet(w, 255, std::nullopt, std::nullopt, 2); },
         "Commentary is not available in this version yet.", "التفسير غير متاح في هذا الإصدار بعد."},
        {"book section", [](QWidget* w) { showBookSection(w, 2, QStringLiteral("asbab"), 255); },
         "Books are not available in this version yet.", "كتب التفسير غير متاحة في هذا الإصدار بعد."},
        {"share image", [&](QWidget* w) { showSharePreviewScreen(w, verses, std::nullopt); },
         "Sharing as an image is not available in this version yet.", "المشاركة كصورة غير متاحة في هذا الإصدار بعد."},
        {"share video", [&](QWidget* w) { showShareVideoScreen(w, verses); },
         "Sharing as a video is not available in this version yet.",
         "المشاركة كمقطع فيديو غير متاحة في هذا الإصدار بعد."},
        {"verse meanings", [&](QWidget* w) { showVerseMeaningsSheet(w, verses); },
         "Verse meanings are not available in this version yet.", "معاني الآيات غير متاحة في هذا الإصدار بعد."},
        {"word study", [](QWidget* w) { showWordStudySheet(w, 255, 2, 3); },
         "Word study is not available in this version yet.", "دراسة الكلمة غير متاحة في هذا الإصدار بعد."},
    };
    for (const auto& c : cases) {
        for (const bool arabic : {false, true}) {
            // A new window for each press: a notice left from the previous opener or language
            // would otherwise be found by the same name and hide a missing one.
            auto window = test::kitWindow({.arabic = arabic});
            c.open(window.get());
            // The lookup goes by object name as well as type, so another snack bar in the window
            // does not count as the answer.
            auto* snack = window->findChild<SnackBar*>(QStringLiteral("unavailable-notice"));
            // Must be an ASSERT, because the next check dereferences the pointer. The opener's
            // name tells which row failed.
            ASSERT_NE(snack, nullptr) << c.name;
            EXPECT_EQ(snack->message(), arabic ? c.arabic : c.english) << c.name;
        }
    }
}

}  // namespace
}  // namespace norvex
