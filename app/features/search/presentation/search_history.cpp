/*
 * Loads and saves the recent searches under one preference key and leaves their cleaning and
 * cutting to the search rules.
 */
#include "features/search/presentation/search_history.h"

#include "features/search/presentation/search_rules.h"

namespace norvex {

QStringList readHistory(const PreferenceStore& preferences) {
    return soundHistory(preferences.get(kSearchHistoryKey));
}

QFuture<void> rememberQuery(PreferenceStore& preferences, const QString& text) {
    // The old list is cleaned by readHistory first, so entries it drops leave the store with this
    // write.
    const std::optional<QStringList> next = historyAfter(readHistory(preferences), text);
    if (!next) return QtFuture::makeReadyFuture();
    return preferences.setStringList(kSearchHistoryKey, *next);
}

QFuture<void> forgetHistory(PreferenceStore& preferences) {
    return preferences.remove(kSearchHistoryKey);
}

}  // namespace norvex
