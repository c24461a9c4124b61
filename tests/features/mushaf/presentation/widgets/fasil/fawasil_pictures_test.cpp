// Pictures of the bookmark limit sheet, the move dialog and a full bookmarks tab in Arabic, in a
// light and a black look, kept where NORVEX_SCREENSHOT_DIR points (nothing is written otherwise).

#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/content_dialog.h"
#include "features/mushaf/presentation/index/fawasil_tab.h"
#include "features/mushaf/presentation/index/fawasil_test_support.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_move_dialog.h"
#include "features/mushaf/presentation/widgets/fasil/fawasil_manage_sheet.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(FawasilPictures, LimitSheetMoveDialogAndAFullTabInArabic) {
    for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::black}) {
        const QString suffix = u"-ar-"_s + toName(mode);
        SCOPED_TRACE(suffix.toStdString());
        // Built inside the loop, so the black pass starts without the bookmarks of the light one.
        test::FawasilWorld w(test::FawasilWorld::Options{.arabic = true, .mode = mode});
        // Names as a reader would give them, at places over several surahs.
        const QStringList names{u"حفظ الجزء الثلاثين"_s, u"تلاوة الفجر"_s, u"مراجعة"_s, u"تدبر"_s, u"الكهف"_s};
        QList<qint64> ids;
        // Five bookmarks at 2:10 on page 3, 3:11 on page 23 and so on to 6:14 on page 83. With the
        // three fixed marks below they make the eight rows waited for.
        for (int i = 0; i < names.size(); ++i) ids << w.add(names[i], 2 + i, 10 + i, 3 + 20 * i);
        for (MarkKind kind : {MarkKind::reading, MarkKind::hifz, MarkKind::review})
            test::await(w.user->setMark(kind, u"علامة"_s, 1, 1, 1));
        ASSERT_TRUE(w.listed(8));

        BottomSheet* sheet = nullptr;
        (void)showFawasilManageSheet(w.window.get(), w.container, {2, 255}, 42, &sheet);
        ASSERT_NE(sheet, nullptr);
        // The sheet fills in after it opens, so the picture has to wait. Equality with ids also
        // shows that the fixed marks are left out and the order of adding is kept.
        ASSERT_TRUE(test::waitUntil([&] {
            auto* content = sheet->findChild<FawasilManageSheet*>();
            return content && content->shownIds() == ids;
        }));
        w.keep(*w.window, u"fawasil-limit-sheet"_s + suffix);
        sheet->close();
        // The condition never holds, so this wait runs to its limit and lets the closing be
        // processed before the next picture.
        test::waitUntil([] { return false; }, 50);

        ContentDialog* dialog = nullptr;
        (void)pickAndMoveBookmark(w.window.get(), w.container, *w.row(ids[1]), &dialog);
        ASSERT_NE(dialog, nullptr);
        auto* form = qobject_cast<FasilMoveDialog*>(dialog->content());
        // The form gets its surah box some time after the dialog exists; a picture taken earlier
        // would show it unfinished.
        ASSERT_TRUE(test::waitUntil([&] { return form->surahBox() != nullptr; }));
        w.keep(*w.window, u"move-dialog"_s + suffix);
        dialog->close();
        test::waitUntil([] { return false; }, 50);

        auto* tab = static_cast<FawasilIndexTab*>(
            test::fill(w, new FawasilIndexTab(
                              w.container, [](const BookmarkSetRow&) {}, w.window.get())));
        // Unlike the limit sheet, the tab shows the fixed marks too, hence eight tiles and not
        // five.
        ASSERT_TRUE(test::waitUntil([&] { return !tab->showsLoading() && tab->tiles().size() == 8; }));
        w.keep(*w.window, u"fawasil-tab"_s + suffix);
    }
}

}  // namespace
}  // namespace norvex
