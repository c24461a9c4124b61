#pragma once

// The journal's edit dialog: "Edit", one field holding the note's text (focused, 3 to 8 lines),
// Cancel and Save. It answers the field's text trimmed for Save, none for Cancel or a dismissal.

#include <QFuture>
#include <QString>
#include <QWidget>

#include <optional>

namespace norvex {

QFuture<std::optional<QString>> showNoteEditDialog(QWidget* context, const QString& text);

}  // namespace norvex
