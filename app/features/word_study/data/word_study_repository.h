#pragma once

// Word study reads the morphology table (`word_root`), the rare-word dictionary (`gharib`) and
// the verses in which a root occurs. The repository holds only the content database; the
// providers below cache each answer per key for the life of the container.

#include "core/db/content/content_database.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

namespace norvex {

// A verse that holds a root, with the 1-based positions of its words that carry it, ascending.
struct RootOccurrence {
    AyahRow verse;
    QList<qint64> words;
    bool operator==(const RootOccurrence&) const = default;
};

struct RootOccurrences {
    QList<RootOccurrence> verses;  // in mushaf order
    // Every word of the Quran that carries the root, also one whose verse row is missing.
    qint64 wordCount = 0;
    bool operator==(const RootOccurrences&) const = default;
};

class WordStudyRepository {
public:
    // The database is owned by the provider container and outlives the repository.
    explicit WordStudyRepository(const ContentDatabase& contentDatabase) : db_(&contentDatabase) {}

    // The word's row; none when the table has no row for it. A null root comes back as it is.
    QFuture<std::optional<WordRootRow>> wordRoot(qint64 surah, qint64 ayah, qint64 word) const;
    // The verse's rare-word entries by `ord`; empty when there are none.
    QFuture<QList<GharibRow>> verseGharib(qint64 surah, qint64 ayah) const;
    // The verses of exactly this root text (nothing is normalised here).
    QFuture<RootOccurrences> rootOccurrences(const QString& root) const;

    const ContentDatabase& database() const { return *db_; }

private:
    const ContentDatabase* db_;
};

inline const Provider<WordStudyRepository> wordStudyRepositoryProvider{
    "wordStudyRepositoryProvider", [](Ref& ref) { return WordStudyRepository(ref.watch(contentDatabaseProvider)); }};

inline const Family<QFuture<std::optional<WordRootRow>>, WordKey> wordRootProvider{
    "wordRootProvider", [](Ref& ref, const WordKey& key) {
        return ref.watch(wordStudyRepositoryProvider).wordRoot(key.surah, key.ayah, key.word);
    }};

inline const Family<QFuture<QList<GharibRow>>, VerseKey> verseGharibProvider{
    "verseGharibProvider", [](Ref& ref, const VerseKey& key) {
        return ref.watch(wordStudyRepositoryProvider).verseGharib(key.surah, key.ayah);
    }};

inline const Family<QFuture<RootOccurrences>, QString> rootOccurrencesProvider{
    "rootOccurrencesProvider",
    [](Ref& ref, const QString& root) { return ref.watch(wordStudyRepositoryProvider).rootOccurrences(root); }};

}  // namespace norvex
