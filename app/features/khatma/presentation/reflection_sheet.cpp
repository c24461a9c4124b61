/*
 * Wraps the note view in a bottom sheet and gives the caller a future for its closing. View and
 * sheet need each other, so the view is built first as content, then told its sheet, and the sheet
 * is opened last.
 */
#include "features/khatma/presentation/reflection_sheet.h"

#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/look_theme_scope.h"
#include "features/khatma/presentation/journal/note_field.h"
#include "features/khatma/presentation/journal/reflection_sheet_view.h"
#include "features/khatma/presentation/khatma_texts.h"
#include "l10n/app_localizations.h"

#include <QPlainTextEdit>

namespace norvex {

QFuture<void> showReflectionSheet(QWidget* context, ProviderContainer& container, qint64 surah, qint64 ayah) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    auto* view = new ReflectionSheetView(container, surah, ayah, context, context);
    // An explicitly set direction is not replaced by that of a later parent, so the view keeps the
    // context's direction inside its wrappers.
    view->setLayoutDirection(context->layoutDirection());
    auto* content = new LookTheme(view, context);
    // Scroll-controlled: the sheet may take the whole height the field grows into.
    auto* sheet = new BottomSheet(context, content,
                                  {.key = QStringLiteral("reflection-note-sheet"),
                                   .label = l10n.pick(khatma_screen_texts::reflectionNote),
                                   .maxHeightFraction = 1.0});
    view->setRoute(sheet);
    QFuture<QVariant> closed = sheet->result();
    sheet->open(view->field()->editor());
    // The sheet's result value is dropped; callers learn just that it ended.
    return closed.then([](const QVariant&) {});
}

}  // namespace norvex
