#pragma once

// How the player words and logs a failure: the failing operation's own text (a program error's
// message, else the exception's), with no message of the player's own.

#include <QString>

#include <exception>

namespace norvex {

QString recitationFailureText(std::exception_ptr failure);
// One warning line: "Recitation: <what>: <text>".
void logRecitationFailure(const char* what, std::exception_ptr failure);

}  // namespace norvex
