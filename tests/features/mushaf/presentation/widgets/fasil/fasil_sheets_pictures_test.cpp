// Pictures of the bookmark sheets in both languages, light and night, kept where
// NORVEX_SCREENSHOT_DIR points (nothing is written otherwise).

#include "features/mushaf/presentation/widgets/fasil/fasil_dialogs.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_sheet.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_sheets_test_support.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_style_chooser.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using test::FasilHarness;

// Nothing is compared with stored images: the test passes when the marks are stored and the first
// sheet opens, and the pictures are for people to look at.
TEST(FasilSheetPictures, SaveMarkNameAndChooser) {
    for (const bool arabic : {true, false}) {
        for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::night}) {
            const QString suffix = QStringLiteral("_%1_%2").arg(arabic ? "ar" : "en", toName(mode));
            SCOPED_TRACE(suffix.toStdString());
            // Each language and mode gets its own harness, so stored marks and open routes do not
            // carry over into the next set of pictures.
            FasilHarness h(arabic, mode);
            // Names as a reader would give them.
            const QStringList names = arabic ? QStringList{QStringLiteral("حفظ الجزء الثلاثين"),
                                                           QStringLiteral("تلاوة الفجر"), QStringLiteral("مراجعة")}
                                             : QStringList{QStringLiteral("Juz Amma"),
                                                           QStringLiteral("Dawn recitation"), QStringLiteral("Review")};
            const quint32 colours[] = {0xFFB23A3A, 0xFF2E7D5B, 0xFFC69A3A};
            // The marks land on pages 40, 41 and 42, so the last one is already on the page the
            // save sheet is opened for.
            for (int i = 0; i < 3; ++i) h.add(names[i], colours[i], 40 + i);
            ASSERT_TRUE(h.providerHas(3));

            BottomSheet* sheet = nullptr;
            (void)showFasilSheet(h.window.get(), h.container, 42, {2, 255}, &sheet);
            // The returned future is ignored because nobody answers the sheet; the out pointer is
            // the way to reach it.
            ASSERT_NE(sheet, nullptr);
            h.keep(*h.window, QStringLiteral("fasil_sheet") + suffix);
            sheet->close();

            // A row read back from the store has its id and the other stored fields, which the
            // mark sheet works from.
            const BookmarkSetRow row = h.rows().first();
            (void)showFasilMarkSheet(h.window.get(), h.container, row, FasilTarget{{2, 255}, 42},
                                     AppLocalizations::of(*h.window).numbers()(row.page), &sheet);
            h.keep(*h.window, QStringLiteral("fasil_mark_sheet") + suffix);
            sheet->close();

            ContentDialog* dialog = nullptr;
            (void)showFasilNameDialog(h.window.get(), std::nullopt, &dialog);
            h.keep(*h.window, QStringLiteral("fasil_name_dialog") + suffix);
            dialog->close();

            (void)showFasilStyleChooser(h.window.get(), h.container, &sheet);
            h.keep(*h.window, QStringLiteral("fasil_style_chooser") + suffix);
            sheet->close();
            // The condition is never true, so this spends the full 50 ms.
            test::waitUntil([] { return false; }, 50);  // let the closed routes go
        }
    }
}

}  // namespace
}  // namespace norvex
