/*
 * Builds its SQL from the content database's table descriptions and does the reading in jobs given
 * to the database's run(). The verse index is kept in a cache behind a mutex, and each job shares
 * ownership of that cache and carries its SQL as finished strings, so it does not touch the
 * repository object. For a range, the index picks the verses, the first and last of their ids
 * bound the text and page queries, and buildExpectedWords joins the rows verse by verse.
 */
#include "features/tasmee/data/tasmee_words_repository.h"

#include "core/async/future_utils.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <optional>

namespace norvex {

using sql::SqliteConnection;
using sql::SqliteStatement;

// Filled on the worker by the first read; the index never changes afterwards.
struct TasmeeVerseIndexCache {
    QMutex mutex;
    std::optional<QList<VerseIndexEntry>> index;
};

namespace {

// The column order is a contract with readIndex, which reads the columns by position 0 to 5;
// change both together.
QString indexSql(const ContentDatabase& db) {
    const AyahTable& a = db.ayah();
    return QLatin1String("SELECT ") + a.c(&AyahRow::id).sql() + QLatin1String(", ") + a.c(&AyahRow::surah).sql() +
           QLatin1String(", ") + a.c(&AyahRow::number).sql() + QLatin1String(", ") + a.c(&AyahRow::juz).sql() +
           QLatin1String(", ") + a.c(&AyahRow::hizbQuarter).sql() + QLatin1String(", ") + a.c(&AyahRow::page).sql() +
           QLatin1String(" FROM ") + a.fromSql() + QLatin1String(" ORDER BY ") + a.c(&AyahRow::id).sql();
}

// Both placeholders are inclusive verse ids. The rows need no order because wordsFor puts them in
// a hash by id.
QString textsSql(const ContentDatabase& db) {
    const AyahTable& a = db.ayah();
    return QLatin1String("SELECT ") + a.c(&AyahRow::id).sql() + QLatin1String(", ") + a.c(&AyahRow::displayText).sql() +
           QLatin1String(" FROM ") + a.fromSql() + QLatin1String(" WHERE ") + a.c(&AyahRow::id).sql() +
           QLatin1String(" BETWEEN ? AND ?");
}

// Gives one row per word box, with the verse id found by joining on surah and verse number. The
// final sort by word matters: a page's place in the verse's list is later paired with the word at
// the same place.
QString pagesSql(const ContentDatabase& db) {
    const WordBoxTable w = db.wordBox().aliased(QStringLiteral("w"));
    const AyahTable a = db.ayah().aliased(QStringLiteral("a"));
    return QLatin1String("SELECT ") + a.c(&AyahRow::id).sql() + QLatin1String(", ") + w.c(&WordBoxRow::page).sql() +
           QLatin1String(" FROM ") + w.fromSql() + QLatin1String(" JOIN ") + a.fromSql() + QLatin1String(" ON ") +
           (a.c(&AyahRow::surah) == w.c(&WordBoxRow::surah)).sql + QLatin1String(" AND ") +
           (a.c(&AyahRow::number) == w.c(&WordBoxRow::ayah)).sql + QLatin1String(" WHERE ") + a.c(&AyahRow::id).sql() +
           QLatin1String(" BETWEEN ? AND ? ORDER BY ") + a.c(&AyahRow::id).sql() + QLatin1String(", ") +
           w.c(&WordBoxRow::word).sql();
}

QList<VerseIndexEntry> readIndex(SqliteConnection& connection, const QString& sql) {
    QList<VerseIndexEntry> index;
    index.reserve(6236);
    connection.forEachRow(sql, {}, [&](SqliteStatement& s) {
        index.append(VerseIndexEntry{s.columnInt64(0), s.columnInt64(1), s.columnInt64(2), s.columnInt64(3),
                                     s.columnInt64(4), s.columnInt64(5)});
    });
    return index;
}

// The cached index, read on the worker the first time.
QList<VerseIndexEntry> cachedIndex(TasmeeVerseIndexCache& cache, SqliteConnection& connection, const QString& sql) {
    // The lock is held during the read, so a second job waits and then finds the index filled. If
    // the read throws, the cache stays empty and the next call tries again.
    QMutexLocker lock(&cache.mutex);
    if (!cache.index) cache.index = readIndex(connection, sql);
    return *cache.index;
}

}  // namespace

TasmeeWordsRepository::TasmeeWordsRepository(std::shared_ptr<ContentDatabase> db)
    : db_(std::move(db)), cache_(std::make_shared<TasmeeVerseIndexCache>()) {}

QFuture<QList<VerseIndexEntry>> TasmeeWordsRepository::verseIndex() const {
    {
        // The inner block releases the lock before run() is called, because the job locks the same
        // mutex.
        QMutexLocker lock(&cache_->mutex);
        if (cache_->index) return readyFuture(*cache_->index);
    }
    return db_->run([cache = cache_, sql = indexSql(*db_)](SqliteConnection& connection) {
        return cachedIndex(*cache, connection, sql);
    });
}

QFuture<QList<ExpectedWord>> TasmeeWordsRepository::wordsFor(const RecitationRange& range) const {
    return db_->run([cache = cache_, range, index = indexSql(*db_), texts = textsSql(*db_),
                     pages = pagesSql(*db_)](SqliteConnection& connection) {
        // An invalid range throws here, before any text or page is queried.
        const QList<VerseIndexEntry> entries = range.versesIn(cachedIndex(*cache, connection, index));
        // first() and last() below need at least one entry.
        if (entries.isEmpty()) return QList<ExpectedWord>();
        const qint64 first = entries.first().id;
        const qint64 last = entries.last().id;

        QHash<qint64, QString> displayTexts;
        connection.forEachRow(texts, {first, last},
                              [&](SqliteStatement& s) { displayTexts.insert(s.columnInt64(0), s.columnText(1)); });
        QHash<qint64, QList<qint64>> wordPages;
        connection.forEachRow(pages, {first, last},
                              [&](SqliteStatement& s) { wordPages[s.columnInt64(0)].append(s.columnInt64(1)); });

        QList<VerseSource> sources;
        sources.reserve(entries.size());
        for (const VerseIndexEntry& entry : entries) {
            const auto text = displayTexts.constFind(entry.id);
            if (text == displayTexts.cend())
                throw StateError(QStringLiteral("%1:%2 has no display text").arg(entry.surah).arg(entry.number));
            // A verse without word boxes gets an empty page list, which buildExpectedWords rejects
            // if the text has words.
            sources.append(VerseSource{entry, *text, wordPages.value(entry.id)});
        }
        return buildExpectedWords(range, sources);
    });
}

}  // namespace norvex
