/*
 * Draws the downloads section in two languages, in light and night mode, and keeps three pictures
 * per combination: the library list, the plain list and the plain list under its question. A fresh
 * harness per combination gives the rows their states, first by installing two packs, then by
 * emitting progress for three more. The checks made before the pictures confirm that those states
 * reached the rows.
 */
#include "tafsir_downloads_window.h"

#include "core/ui/kit/kit_button.h"
#include "features/mushaf/packs/background_packs.h"

#include <QTest>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace tafsir_test;

// The fixture catalogue with a row in every state the list draws: installed, downloading,
// preparing and failed, in plain and library mode, with the "Download all" question.
TEST(TafsirDownloadsSectionPictures, BothModesInBothLanguagesAndLooks) {
    for (const bool arabic : {false, true})
        for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::night}) {
            const QString name = u"%1-%2"_s.arg(arabic ? u"ar"_s : u"en"_s, toName(mode));
            SCOPED_TRACE(name.toStdString());
            TafsirDownloadsHarness h({.language = arabic ? u"ar"_s : u"en"_s, .arabicTitles = arabic});
            h.install(kEarly);
            h.install(kBookTafsir);
            h.bump();
            // The notifiers follow what is published from their first read on.
            (void)h.items();
            const std::shared_ptr<BackgroundPacks> packs = h.container->read(backgroundPacksProvider);
            // Emitted by hand, these states stand still, so no transfer moves the bar between the
            // check and the picture; 38'000'000 of 95'174'656 bytes fills about 40% of it.
            Q_EMIT packs->progress(kLater, PackProgress::downloading(38'000'000, 95'174'656));
            Q_EMIT packs->progress(kSameYearSecond, PackProgress::verifying());
            Q_EMIT packs->progress(kAsbab, PackProgress::failed(u"The download is damaged. Please try again."_s,
                                                                u"التنزيل تالف. حاول مرة أخرى."_s));
            settle();

            SectionWindow library(h, true, arabic, {}, mode, {800, 1000});
            ASSERT_TRUE(library.row(kLater)->barShown());
            // With value_or(-1) a row without a fraction fails the comparison instead of throwing.
            EXPECT_EQ(library.row(kLater)->fraction().value_or(-1), 38'000'000.0 / 95'174'656.0);
            EXPECT_EQ(library.row(kSameYearSecond)->fraction(), std::nullopt);  // runs without a value
            EXPECT_TRUE(library.action(kAsbab, u"refresh"_s));
            library.keep(u"tafsir-downloads-library-"_s + name);

            SectionWindow plain(h, false, arabic, {}, mode, {800, 1800});
            plain.keep(u"tafsir-downloads-plain-"_s + name);
            QTest::mouseClick(plain.find<KitButton>(u"downloads-all-tafsir"_s), Qt::LeftButton);
            settle();
            AlertDialog* asked = plain.dialog(u"confirm-download-all"_s);
            ASSERT_TRUE(asked);
            plain.keep(u"tafsir-downloads-all-"_s + name);
            // Escape declines the question, so this combination ends without starting the
            // downloads.
            QTest::keyClick(asked, Qt::Key_Escape);
            settle();
        }
}

}  // namespace
}  // namespace norvex
