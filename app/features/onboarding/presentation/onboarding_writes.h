#pragma once

// A choice a first-run step writes the moment it is made. The settings record takes it at once;
// a write that fails (thrown, or carried by its future) is logged and never reaches the event
// loop, so the step goes on with the choice in force.

#include <QFuture>
#include <QString>

#include <exception>

#include <functional>

namespace norvex {

// Runs `write` and logs its failure as "onboarding: saving <what> failed (<error>)".
void writeStepChoice(const char* what, const std::function<QFuture<void>()>& write);

// Logs "onboarding: <what> failed (<error>)".
void logStepFailure(const QString& what, const std::exception_ptr& error);

}  // namespace norvex
