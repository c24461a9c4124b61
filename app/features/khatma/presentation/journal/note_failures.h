#pragma once

// One log line for a note write that failed. Notes are the user's own words: the line names the
// action and the note's uuid, and the failure's text with the note's text (should a failure ever
// quote it) cut out, never the note itself.

#include <QString>

#include <exception>

namespace norvex {

void logNoteFailure(const QString& action, const QString& uuid, const QString& noteText,
                    const std::exception_ptr& error);

}  // namespace norvex
