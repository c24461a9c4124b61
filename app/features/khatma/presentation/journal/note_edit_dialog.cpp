/*
 * Places a filled NoteField in a content dialog and turns the way it closes into an optional text,
 * reading the field only when Save asks for its result.
 */
#include "features/khatma/presentation/journal/note_edit_dialog.h"

#include "core/ui/kit/content_dialog.h"
#include "features/khatma/presentation/journal/note_field.h"
#include "features/khatma/presentation/khatma_pieces.h"
#include "features/khatma/presentation/khatma_texts.h"
#include "l10n/app_localizations.h"

#include <QPlainTextEdit>
#include <QPointer>

namespace norvex {

QFuture<std::optional<QString>> showNoteEditDialog(QWidget* context, const QString& text) {
    using namespace khatma_screen_texts;
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    auto* field = new NoteField(3, 8, context);
    field->setObjectName(QStringLiteral("note-edit-field"));
    field->setText(text);
    field->setMinimumWidth(320);
    const QString saveKey = QStringLiteral("note-edit-save");
    ContentDialog* dialog = nullptr;
    // The result callback outlives this function and may find the field already deleted; the
    // guarded pointer then yields an invalid QVariant.
    QPointer<NoteField> kept(field);
    const ContentDialogSpec spec{
        .key = QStringLiteral("note-edit-dialog"),
        .title = l10n.pick(editNote),
        .actions = {{.label = l10n.pick(cancel), .kind = ButtonKind::text, .key = QStringLiteral("note-edit-cancel")},
                    {.label = l10n.pick(saveNote), .kind = ButtonKind::filled, .key = saveKey}},
        .lookDressed = true};
    const QFuture<QVariant> closed = showContentDialog(context, spec, field, &dialog, field->editor());
    // This has to follow showContentDialog(), which sets `dialog`. A field holding only blanks
    // gives an empty text, which is still a valid QVariant and so differs from no answer.
    dialog->setActionResult(saveKey, [kept] { return kept ? QVariant(kept->text().trimmed()) : QVariant(); });
    return sheetAnswer<QString>(closed, context->window(),
                                [](const QVariant& value) -> std::optional<QString> { return value.toString(); });
}

}  // namespace norvex
