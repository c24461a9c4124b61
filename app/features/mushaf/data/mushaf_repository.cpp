/*
 * Answers reads of the content database as futures: verses and surahs, page geometry, recitation
 * timings, commentary and notes. Many methods forward to the query layer, while others reshape the
 * rows into lists or maps in a follower. Timings go through a chain of sources in which an
 * override comes before the database, and the first source that has a pack answers alone. A
 * repository holds a plain pointer to the database and shared pointers to the timing sources, so
 * it is cheap to copy, and the timing followers carry a copy of it.
 */
#include "features/mushaf/data/mushaf_repository.h"

#include "core/async/future_utils.h"
#include "core/db/content/content_queries.h"

#include <QDebug>
#include <QMutex>
#include <QSet>

namespace norvex {

using sql::SqliteConnection;
using sql::SqliteStatement;

namespace {

// Turns "no row" into a failed future: an exception thrown in a follower is stored in the future
// that `then` returns. `what` completes the message, as in "No element: ayah 2:300".
template <typename T>
QFuture<T> single(QFuture<std::optional<T>> found, QString what) {
    return found.then([what](const std::optional<T>& row) {
        if (!row) throw StateError(QStringLiteral("No element: ") + what);
        return *row;
    });
}

// Whether the file has the table. The tables read with plain SQL are not part of the checked
// schema, so an older or hand-made file may lack them; each missing one is reported once.
bool hasTable(SqliteConnection& connection, const QString& name) {
    const bool present =
        !connection.select(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {name})
             .isEmpty();
    if (!present) {
        // The set serves every call in the process, whichever thread the query runs on, so it is
        // read and changed under the lock.
        static QMutex mutex;
        static QSet<QString> reported;
        const QMutexLocker lock(&mutex);
        if (!reported.contains(name)) {
            reported.insert(name);
            qDebug().noquote() << QStringLiteral("MushafRepository: no table ") + name;
        }
    }
    return present;
}

}  // namespace

// The result is spliced into SQL text, since a column name cannot be bound, so it must only ever
// be one of these literals. Every edition not named, riwaya ones included, gets "page".
QString quarterPageColumn(MushafEdition edition) {
    switch (edition) {
        case MushafEdition::madina1405:
            return QStringLiteral("page_1405");
        case MushafEdition::shamarly:
            return QStringLiteral("page_shamarly");
        default:
            return QStringLiteral("page");
    }
}

// A null riwaya stands for the Hafs numbering, and the key comes back unchanged. Otherwise
// pageOfVerse gives the verse's key in the riwaya, not a page number.
VerseKey toRiwayaKey(const RiwayaData* riwaya, qint64 surah, qint64 ayah) {
    return riwaya ? riwaya->pageOfVerse(surah, ayah) : VerseKey{surah, ayah};
}

// Only the address of the database is kept, so it must outlive this repository, its copies and
// their pending futures.
MushafRepository::MushafRepository(const ContentDatabase& contentDatabase,
                                   std::shared_ptr<const TimingOverrides> timingOverrides,
                                   std::shared_ptr<const WordTimingPacks> wordTimingPacks)
    : db_(&contentDatabase), overrides_(std::move(timingOverrides)), packs_(std::move(wordTimingPacks)) {
    if (!overrides_) overrides_ = std::make_shared<NoTimingOverrides>();
}

// ----- verses and surahs -------------------------------------------------------------------------

QFuture<AyahRow> MushafRepository::ayah(qint64 surah, qint64 number) const {
    return single(content::ayah(*db_, surah, number), QStringLiteral("ayah %1:%2").arg(surah).arg(number));
}

QFuture<AyahRow> MushafRepository::ayahById(qint64 id) const {
    return single(content::ayahById(*db_, id), QStringLiteral("ayah id %1").arg(id));
}

QFuture<QList<AyahRow>> MushafRepository::allVerses() const {
    return content::allVerses(*db_);
}

QFuture<QList<AyahRow>> MushafRepository::surahVerses(qint64 surah) const {
    return content::surahVerses(*db_, surah);
}

QFuture<QList<AyahRow>> MushafRepository::hafsVersesOnPage(qint64 page, MushafEdition edition) const {
    // Riwaya editions have no page column here: the query layer answers them with no rows.
    return content::hafsVersesOnPage(*db_, toName(edition), page);
}

QFuture<QList<AyahRow>> MushafRepository::versesOnPage(qint64 page, MushafEdition edition,
                                                       std::shared_ptr<const RiwayaData> riwaya) const {
    // Hafs editions have their page in a column and ignore `riwaya`. For the others the page's
    // verses come from the riwaya data, and without it the answer is empty.
    if (!isNonHafsEdition(edition)) return hafsVersesOnPage(page, edition);
    if (!riwaya) return readyFuture(QList<AyahRow>());
    const QSet<VerseKey> shown = riwaya->versesOnPage(page);
    if (shown.isEmpty()) return readyFuture(QList<AyahRow>());
    QSet<qint64> surahSet;
    // Only the surahs narrow the query; isVerseOnPage then decides row by row. A page that shows
    // verses of surahs 2 and 3 loads both surahs whole and keeps the few that match.
    for (const VerseKey& key : shown) surahSet.insert(key.surah);
    QList<qint64> surahList(surahSet.begin(), surahSet.end());
    // A QSet has no fixed order; sorting makes the bound values the same on each run. The order of
    // the result comes from the ORDER BY on the id.
    std::sort(surahList.begin(), surahList.end());
    const auto& t = db_->ayah();
    // The follower captures the shared pointer, which keeps the riwaya data alive until the rows
    // have been filtered.
    return db_->select(t, {.where = t.c(&AyahRow::surah).isIn(surahList), .orderBy = {sql::asc(t.c(&AyahRow::id))}})
        .then([riwaya, shown](const QList<AyahRow>& rows) {
            QList<AyahRow> kept;
            for (const AyahRow& row : rows)
                if (riwaya->isVerseOnPage(row.surah, row.number, shown)) kept.append(row);
            return kept;
        });
}

QFuture<QList<AyahRow>> MushafRepository::sajdahVerses() const {
    return content::sajdahVerses(*db_);
}

// Joins each verse to the one before it by id - 1 and keeps it when there is none or its quarter
// differs. If ids 9 to 12 have quarters 4, 4, 4, 5, a page with verses 10 to 12 gives only 12.
// This relies on ids running without gaps in verse order: after a gap the join finds nothing and
// the verse counts as a start.
QFuture<QList<AyahRow>> MushafRepository::quarterStartsOnPage(qint64 page, MushafEdition edition) const {
    // The page column comes from a fixed table of editions; the page itself is bound.
    const QString idsSql = QStringLiteral(
                               "SELECT a.id AS id FROM ayah a LEFT JOIN ayah b ON b.id = a.id - 1 WHERE a.%1 = ? AND "
                               "(b.id IS NULL OR b.hizb_quarter <> a.hizb_quarter)")
                               .arg(quarterPageColumn(edition));
    const auto& t = db_->ayah();
    // The SQL pieces are copied out here so that the lambda, which runs later, carries all it
    // needs.
    const QString columns = t.selectColumnsSql();
    const QString from = t.fromSql();
    const sql::ColumnRef idColumn = t.c(&AyahRow::id);
    return db_->run([idsSql, page, columns, from, idColumn](SqliteConnection& connection) {
        QList<qint64> ids;
        for (const sql::ResultRow& row : connection.select(idsSql, {page})) ids.append(row.integer(u"id"));
        QList<AyahRow> rows;
        // No quarter starts on the page, so the second query is not run.
        if (ids.isEmpty()) return rows;
        sql::SqlValues binds;
        // selectSql fills `binds` to match the placeholders it writes, so the two must be passed
        // on together.
        const QString rowsSql = sql::selectSql(columns, from, {.where = idColumn.isIn(ids)}, binds);
        connection.forEachRow(rowsSql, binds, [&](SqliteStatement& s) { rows.append(sql::readRow(ayahTableDecl, s)); });
        return rows;
    });
}

QFuture<QList<AyahRow>> MushafRepository::hizbStarts() const {
    return content::hizbStarts(*db_);
}

QFuture<QList<JuzStart>> MushafRepository::juzStarts() const {
    return content::juzStarts(*db_).then([](const QList<AyahRow>& rows) {
        QList<JuzStart> starts;
        starts.reserve(rows.size());
        for (const AyahRow& row : rows) starts.append(JuzStart{row});
        return starts;
    });
}

QFuture<QList<SurahRow>> MushafRepository::surahs() const {
    return content::surahs(*db_);
}

// ----- page geometry ---------------------------------------------------------------------------

QFuture<QList<AyahPolygonRow>> MushafRepository::ayahPolygons(qint64 page) const {
    return content::ayahPolygons(*db_, page);
}

QFuture<QList<WordBoxRow>> MushafRepository::pageWordBoxes(qint64 page) const {
    return content::pageWordBoxes(*db_, page);
}

QFuture<QList<WordBoxRow>> MushafRepository::wordBoxes(qint64 surah, qint64 firstAyah, qint64 lastAyah) const {
    return content::wordBoxes(*db_, surah, firstAyah, lastAyah);
}

QFuture<QList<double>> MushafRepository::lineCuts(const QString& edition, qint64 page) const {
    return content::lineCuts(*db_, edition, page).then([](const QList<LineCutRow>& rows) {
        QList<double> ys;
        for (const LineCutRow& row : rows) ys.append(row.y);
        return ys;
    });
}

QFuture<QMap<qint64, QList<double>>> MushafRepository::lineCutsOfPages(qint64 firstPage, qint64 lastPage) const {
    return content::lineCutsOfPages(*db_, firstPage, lastPage).then([](const QList<LineCutRow>& rows) {
        QMap<qint64, QList<double>> byPage;
        // operator[] creates a page's list at its first cut, so a page without cuts is missing
        // from the map and not present with an empty list. Within a page the cuts keep the query's
        // order.
        for (const LineCutRow& row : rows) byPage[row.page].append(row.y);
        return byPage;
    });
}

QFuture<QList<LineOverflowRow>> MushafRepository::lineOverflows(qint64 page) const {
    return content::lineOverflows(*db_, page);
}

QFuture<QList<OldOverflowRow>> MushafRepository::oldLineOverflows(qint64 page) const {
    return content::oldLineOverflows(*db_, page);
}

QFuture<QString> MushafRepository::tajweedPageData(MushafEdition edition, qint64 page) const {
    const QString name = toName(edition);
    return db_->run([name, page](SqliteConnection& connection) {
        // A missing table, a missing row and a null column all give an empty string, so callers
        // cannot tell these cases apart.
        if (!hasTable(connection, QStringLiteral("tajweed_page"))) return QString();
        const sql::ResultRows rows = connection.select(
            QStringLiteral("SELECT data FROM tajweed_page WHERE edition = ? AND page = ?"), {name, page});
        if (rows.isEmpty()) return QString();
        return rows.first().optionalText(u"data").value_or(QString());
    });
}

// ----- Shamarly --------------------------------------------------------------------------------

QFuture<std::optional<ShamarlyPageRow>> MushafRepository::shamarlyPage(qint64 page) const {
    // A page without a row is an empty optional here, not a failure; shamarlyPageData is what
    // turns it into a StateError.
    return content::shamarlyPage(*db_, page);
}
QFuture<QList<ShamarlyLineRow>> MushafRepository::shamarlyLines(qint64 page) const {
    return content::shamarlyLines(*db_, page);
}
QFuture<QList<ShamarlyHeaderRow>> MushafRepository::shamarlyHeaders(qint64 page) const {
    return content::shamarlyHeaders(*db_, page);
}
QFuture<QList<ShamarlyMarkerRow>> MushafRepository::shamarlyMarkers(qint64 page) const {
    return content::shamarlyMarkers(*db_, page);
}
QFuture<QList<ShamarlyVerseBoxRow>> MushafRepository::shamarlyVerseBoxes(qint64 page) const {
    return content::shamarlyVerseBoxes(*db_, page);
}
QFuture<QList<ShamarlyOverflowRow>> MushafRepository::shamarlyLineOverflows(qint64 page) const {
    return content::shamarlyLineOverflows(*db_, page);
}
QFuture<std::optional<ShamarlyCatchwordRow>> MushafRepository::shamarlyCatchword(qint64 page) const {
    return content::shamarlyCatchword(*db_, page);
}
QFuture<QList<ShamarlyWordBoxRow>> MushafRepository::shamarlyPageWordBoxes(qint64 page) const {
    return content::shamarlyPageWordBoxes(*db_, page);
}
QFuture<QMap<qint64, qint64>> MushafRepository::shamarlyWordBoxes(qint64 surah, qint64 ayah) const {
    return content::shamarlyWordBoxes(*db_, surah, ayah);
}

// ----- recitation data ---------------------------------------------------------------------------

QFuture<QList<ReciterRow>> MushafRepository::reciters() const {
    return content::reciters(*db_);
}

QFuture<QList<AyahTimingRow>> MushafRepository::ayahTimings(qint64 reciterId, qint64 surah) const {
    // The follower may run after this object is gone, so it captures a copy and not `this`.
    const MushafRepository self = *this;
    // The follower itself returns a future, because the database may have to be asked next;
    // unwrap() flattens the nested result into one future.
    return overrides_->packFor(reciterId, surah)
        .then([self, reciterId, surah](const std::optional<TimingPack>& pack) {
            // An override answers alone: even if it has no rows for the surah, the database is not
            // asked.
            if (pack) return readyFuture(ayahTimingRowsOf(*pack, surah));
            return content::ayahTimings(*self.db_, reciterId, surah);
        })
        .unwrap();
}

// Tries three sources in order: the override, the stored word timing pack, then the database.
// Without a pack store the second step is left out.
QFuture<QList<WordTimingRow>> MushafRepository::wordTimings(qint64 reciterId, qint64 surah) const {
    const MushafRepository self = *this;
    return overrides_->packFor(reciterId, surah)
        .then([self, reciterId, surah](const std::optional<TimingPack>& pack) {
            if (pack) return readyFuture(pack->wordRows(surah));
            if (!self.packs_) return content::wordTimings(*self.db_, reciterId, surah);
            return self.packs_->load(reciterId)
                .then([self, reciterId, surah](const std::optional<TimingPack>& stored) {
                    // A loaded pack answers alone, even when it lacks the surah.
                    if (stored) return readyFuture(stored->wordRows(surah));
                    return content::wordTimings(*self.db_, reciterId, surah);
                })
                .unwrap();
        })
        .unwrap();
}

std::optional<QFuture<QList<WordTimingRow>>> MushafRepository::fetchWordTimings(qint64 reciterId, qint64 surah) const {
    // Nothing means there is nothing to fetch: no pack store, no pack published for this reciter,
    // or one already held, which wordTimings reads by itself. A future with an empty list means
    // that a fetch was tried and did not arrive. The null test must stay first, as the other two
    // go through the pointer.
    if (!packs_ || !packs_->publishes(reciterId) || packs_->has(reciterId)) return std::nullopt;
    const MushafRepository self = *this;
    return packs_->ensure(reciterId)
        .then([self, reciterId, surah](bool arrived) {
            if (!arrived) return readyFuture(QList<WordTimingRow>());
            // Goes through the whole chain again and does not read the new pack directly, so an
            // override still wins over what was just fetched.
            return self.wordTimings(reciterId, surah);
        })
        .unwrap();
}

QFuture<QList<AyahSpeechRow>> MushafRepository::ayahSpeech(qint64 reciterId, qint64 surah) const {
    return content::ayahSpeech(*db_, reciterId, surah);
}

// ----- commentary, sources and notes ----------------------------------------------------------------

QFuture<QList<CommentaryEditionRow>> MushafRepository::commentaryEditions() const {
    return content::commentaryEditions(*db_);
}

QFuture<QList<CommentaryRow>> MushafRepository::sourceCommentaries(const QList<qint64>& sourceIds) const {
    // An empty IN list matches nothing; the query still runs and answers no rows.
    const auto& t = db_->commentary();
    return db_->select(t, {.where = t.c(&CommentaryRow::sourceId).isIn(sourceIds)});
}

QFuture<QMap<QPair<qint64, qint64>, CommentaryRow>> MushafRepository::surahCommentaries(
    qint64 surah, const QList<qint64>& sourceIds) const {
    using Map = QMap<QPair<qint64, qint64>, CommentaryRow>;
    // Without sources no row can match, so the query is spared.
    if (sourceIds.isEmpty()) return readyFuture(Map());
    const auto& t = db_->commentary();
    return db_
        ->select(t, {.where = t.c(&CommentaryRow::surah) == surah && t.c(&CommentaryRow::sourceId).isIn(sourceIds)})
        .then([](const QList<CommentaryRow>& rows) {
            Map map;
            // The key is the source first, then the verse: a row of source 3 for verse 7 is found
            // under {3, 7}, and iteration gives all verses of one source together. insert()
            // replaces, so of two rows with the same key the later one stays.
            for (const CommentaryRow& row : rows) map.insert({row.sourceId, row.ayah}, row);
            return map;
        });
}

QFuture<QMap<qint64, CommentaryRow>> MushafRepository::verseCommentaries(qint64 surah, qint64 ayah) const {
    return content::verseCommentaries(*db_, surah, ayah).then([](const QList<CommentaryRow>& rows) {
        QMap<qint64, CommentaryRow> map;
        // The verse is fixed by the query, so the source id alone is the key. If a source has
        // several rows for the verse, the last one stays.
        for (const CommentaryRow& row : rows) map.insert(row.sourceId, row);
        return map;
    });
}

QFuture<QList<SourceRow>> MushafRepository::sources() const {
    return content::sources(*db_);
}

QFuture<qint64> MushafRepository::reviewNoteCount() const {
    return db_->run([](SqliteConnection& connection) -> qint64 {
        // The table is optional, and without it the count is zero rather than a failed query.
        if (!hasTable(connection, QStringLiteral("review_note"))) return 0;
        // COUNT(*) gives exactly one row even when nothing matches, so first() needs no test for
        // an empty result. Only notes whose decision is still NULL are counted.
        return connection.select(QStringLiteral("SELECT COUNT(*) AS n FROM review_note WHERE decision IS NULL"))
            .first()
            .integer(u"n");
    });
}

}  // namespace norvex
