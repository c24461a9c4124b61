/*
 * The settings give the answer; this code adds the default they are asked with, taken from the
 * edition's language and kind.
 */
#include "features/tafsir/data/commentary_providers.h"

namespace norvex {

bool isBuiltInShown(const AppSettings& settings, const CommentaryEditionRow& edition) {
    return settings.isCommentaryShown(edition.sourceId,
                                      AppSettings::defaultCommentaryShown(edition.language, edition.kind));
}

}  // namespace norvex
