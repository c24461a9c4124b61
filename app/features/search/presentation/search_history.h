#pragma once

// The recent searches in the preference store, newest first: read in their sound form, a query
// remembered at the front, and all of them forgotten.

#include "core/prefs/preference_store.h"

#include <QFuture>
#include <QString>
#include <QStringList>

namespace norvex {

QStringList readHistory(const PreferenceStore& preferences);
// Nothing is stored for a text shorter than two code units once trimmed.
QFuture<void> rememberQuery(PreferenceStore& preferences, const QString& text);
QFuture<void> forgetHistory(PreferenceStore& preferences);

}  // namespace norvex
