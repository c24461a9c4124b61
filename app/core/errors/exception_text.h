#pragma once

// The message of a caught failure, for one line of the debug log: a NorvexError's message, a
// standard exception's what(), else "unknown error".

#include <QString>

#include <exception>

namespace norvex {

QString exceptionText(const std::exception_ptr& error);

}  // namespace norvex
