#pragma once

// The short messages of the bookmark actions, shown in a snack bar of the window that opened
// the sheet: "Saved", the limit of eight, and what a failed write says.

#include "l10n/bilingual_text.h"

#include <QPointer>
#include <QWidget>

#include <exception>

namespace norvex {

class AppLocalizations;

// "You have reached the limit of 8 bookmarks, fixed marks included", in the interface's digits.
QString fasilLimitText(const AppLocalizations& l10n);

// What the user is told about `error`: the limit text for FawasilLimitReached, the message of a
// UserFacingError, else `fallback`.
QString fasilFailureText(const AppLocalizations& l10n, const std::exception_ptr& error, const BilingualText& fallback);

// A snack bar over the window of `host`; nothing once the host is gone.
void showFasilMessage(const QPointer<QWidget>& host, const QString& message);

}  // namespace norvex
