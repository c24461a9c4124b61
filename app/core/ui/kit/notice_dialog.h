#pragma once

// A message the program owes the user once, shown as an alert dialog with one "OK": for
// problems start-up dealt with by itself (a damaged file moved aside, an update put off for want
// of space), whose text is longer than a snack bar holds and may name a path.

#include "core/errors/errors.h"
#include "l10n/bilingual_text.h"

#include <QFuture>
#include <QVariant>

class QWidget;

namespace norvex {

// Shows `title` and `notice` in the interface language of `context` over its window; `key`
// names the dialog.
QFuture<QVariant> showNoticeDialog(QWidget* context, const BilingualText& title, const UserFacingError& notice,
                                   const QString& key);

}  // namespace norvex
