#include "features/word_study/data/word_study_repository.h"

#include "core/db/content/content_queries.h"
#include "features/mushaf/data/mushaf_providers.h"

#include <QHash>

namespace norvex {

QFuture<std::optional<WordRootRow>> WordStudyRepository::wordRoot(qint64 surah, qint64 ayah, qint64 word) const {
    return content::wordRoot(*db_, surah, ayah, word);
}

QFuture<QList<GharibRow>> WordStudyRepository::verseGharib(qint64 surah, qint64 ayah) const {
    return content::gharibOfVerse(*db_, surah, ayah);
}

QFuture<RootOccurrences> WordStudyRepository::rootOccurrences(const QString& root) const {
    const ContentDatabase* db = db_;
    // The continuations run on the database's worker as each step finishes; nothing comes back
    // to the UI thread between the two reads.
    return content::rootOccurrences(*db, root)
        .then([db](const QList<content::RootOccurrence>& rows) {
            // Rows come by verse id, then word: grouping keeps both orders.
            QList<qint64> ids;
            QHash<qint64, QList<qint64>> words;
            for (const content::RootOccurrence& row : rows) {
                if (ids.isEmpty() || ids.last() != row.ayahId) ids.append(row.ayahId);
                words[row.ayahId].append(row.word);
            }
            const qint64 wordCount = rows.size();
            return content::versesWithIds(*db, ids).then([words, wordCount](const QList<AyahRow>& verses) {
                // An id without an `ayah` row has no verse to show and is left out; its words
                // still count.
                RootOccurrences result{{}, wordCount};
                result.verses.reserve(verses.size());
                for (const AyahRow& verse : verses) result.verses.append(RootOccurrence{verse, words.value(verse.id)});
                return result;
            });
        })
        .unwrap();
}

}  // namespace norvex
