/*
 * Cuts the note's words out of an exception's text before writing it as a warning.
 */
#include "features/khatma/presentation/journal/note_failures.h"

#include "core/errors/exception_text.h"

#include <QDebug>

namespace norvex {

void logNoteFailure(const QString& action, const QString& uuid, const QString& noteText,
                    const std::exception_ptr& error) {
    QString reason = exceptionText(error);
    const QString trimmed = noteText.trimmed();
    // Replacing an empty string would put the mark between all characters, hence both tests. The
    // trimmed form also catches a quote without the outer blanks.
    if (!trimmed.isEmpty()) reason.replace(trimmed, QStringLiteral("…"));
    if (!noteText.isEmpty()) reason.replace(noteText, QStringLiteral("…"));
    qWarning().noquote() << QStringLiteral("journal: %1 of note %2 failed (%3)")
                                .arg(action, uuid.isEmpty() ? QStringLiteral("-") : uuid, reason);
}

}  // namespace norvex
