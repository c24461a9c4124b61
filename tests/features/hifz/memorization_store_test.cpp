/*
 * Runs the memorisation store and the content repository against temporary databases. Grading a
 * unit goes through reviewUnit, which commits the review and then writes the strengths of the
 * unit's verses, and each saved row also leaves an entry in the outbox. The tests read back all
 * three: the review row, the verse strengths and the outbox payload. Time moves only when a test
 * advances the manual clock, so due dates and stabilities can be compared with fixed numbers.
 */
#include "features/hifz/data/memorization_store.h"
#include "features/hifz/data/hifz_repository.h"
#include "features/hifz/domain/stable_uuid.h"
#include "features/hifz/hifz_test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace norvex {
namespace {

using testing::await;

// The repository is built on the content database of dbs, so it has to be declared after it.
class MemorizationStoreTest : public ::testing::Test {
protected:
    testing::HifzDatabases dbs;
    HifzRepository repository{*dbs.content()};

    // Searches the list the store itself returns, so a removed unit counts as not found although
    // its row still exists.
    std::optional<SrsItemRow> unitRow(const QString& from, const QString& to) {
        const auto rows = await(srsItems(dbs.user()));
        for (const SrsItemRow& row : rows)
            if (row.fromRef == from && row.toRef == to) return row;
        return std::nullopt;
    }
    VerseStrengthMap strengths() { return await(verseStrengths(dbs.user())); }
    // Without further arguments this grades the five verses 2:1 to 2:5 as a page unit. It returns
    // once both the review and the strengths have been written.
    Review grade(Grade g, const VerseMarks& marks = {}, const QString& from = "2:1", const QString& to = "2:5") {
        return await(reviewUnit(dbs.user(), from, g, HifzUnitKind::page, repository, marks, to));
    }
    Json outboxPayload(const QString& entity, const QString& uuid, QString* op = nullptr) {
        const auto rows = dbs.rows(QStringLiteral("SELECT op, payload FROM outbox WHERE table_name = ? AND row_id = ?"),
                                   {entity, uuid});
        // Several entries for one row are treated like none: the result is an empty value and op
        // keeps its old content, so a duplicate fails the comparison that follows.
        if (rows.size() != 1) return Json();
        if (op) *op = rows[0].text(u"op");
        return parseJson(rows[0].text(u"payload").toUtf8(), QStringLiteral("outbox"));
    }
};

TEST_F(MemorizationStoreTest, GradingCountsRepsAndLapsesAndRecordsTheOutbox) {
    const Review first = grade(Grade::good);
    auto row = unitRow("2:1", "2:5");
    ASSERT_TRUE(row);
    // The uuid is derived from the kind and the two ends, so grading the same unit again finds the
    // same identity.
    EXPECT_EQ(row->uuid, stableUuid(QStringLiteral("srs:page:2:1:2:5")));
    EXPECT_EQ(row->reps, 1);
    EXPECT_EQ(row->lapses, 0);
    EXPECT_DOUBLE_EQ(row->stability, 3.7145);
    // Reviewed on 10 March at 21:30, the unit falls due four days later at local midnight and not
    // at the hour of the review.
    EXPECT_EQ(row->dueAt, QDateTime(QDate(2024, 3, 14), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(first.due, row->dueAt);
    EXPECT_EQ(row->lastReviewAt, dbs.clock().now());
    QString op;
    const Json payload = outboxPayload(kSrsItemEntity, row->uuid, &op);
    EXPECT_EQ(op, QStringLiteral("upsert"));
    // The outbox carries the whole row as stored, not just the fields that changed.
    EXPECT_EQ(payload, sql::toJson(*row));
    EXPECT_EQ(payload["fromRef"], "2:1");

    // The clock counts in milliseconds. Four days bring it to the evening of the due date.
    dbs.clock().advance(4LL * 24 * 3600 * 1000);
    grade(Grade::again);
    row = unitRow("2:1", "2:5");
    EXPECT_EQ(row->reps, 2);
    // Reps grow with each review, while a lapse is added by again alone: the hard grade below
    // leaves the count at 1.
    EXPECT_EQ(row->lapses, 1);
    EXPECT_NEAR(row->stability, 1.433234, 5e-7);
    dbs.clock().advance(24LL * 3600 * 1000);
    grade(Grade::hard);
    row = unitRow("2:1", "2:5");
    EXPECT_EQ(row->reps, 3);
    EXPECT_EQ(row->lapses, 1);
    // Three reviews leave one entry, since a later write for the same row takes the place of the
    // earlier one.
    EXPECT_EQ(dbs.scalar(QStringLiteral("SELECT COUNT(*) FROM outbox WHERE table_name = 'srs_item'")), 1);
}

TEST_F(MemorizationStoreTest, RemovedUnitIsRevivedWithItsUuidAndCountsRestarted) {
    grade(Grade::good);
    dbs.clock().advance(3600 * 1000);
    grade(Grade::again);
    const SrsItemRow before = *unitRow("2:1", "2:5");
    const VerseStrengthMap strengthsBefore = strengths();
    // Removal marks the row as deleted and keeps it, which is what allows the revival below.
    await(removeSrsItem(dbs.user(), before.id));
    EXPECT_FALSE(unitRow("2:1", "2:5"));
    EXPECT_FALSE(await(findSrsItem(dbs.user(), "page", "2:1", "2:5")));
    EXPECT_EQ(strengths(), strengthsBefore);  // the verses keep their strengths
    QString op;
    const Json payload = outboxPayload(kSrsItemEntity, before.uuid, &op);
    EXPECT_EQ(op, QStringLiteral("delete"));
    // The delete entry still holds a payload, with the time of deletion filled in.
    EXPECT_FALSE(payload["deletedAt"].is_null());

    grade(Grade::hard);
    const auto revived = unitRow("2:1", "2:5");
    ASSERT_TRUE(revived);
    EXPECT_EQ(revived->uuid, before.uuid);
    // The old row is used again, so neither its id nor its uuid changes and no second row competes
    // for the same unit.
    EXPECT_EQ(revived->id, before.id);
    EXPECT_EQ(revived->deletedAt, std::nullopt);
    // The two reviews before the removal are forgotten: continuing the old counts would give 3
    // reps and 1 lapse.
    EXPECT_EQ(revived->reps, 1);
    EXPECT_EQ(revived->lapses, 0);
    EXPECT_DOUBLE_EQ(revived->stability, 1.4003);  // a first review again
    // Called for op alone: the pending delete has turned back into an upsert.
    outboxPayload(kSrsItemEntity, before.uuid, &op);
    EXPECT_EQ(op, QStringLiteral("upsert"));
}

TEST_F(MemorizationStoreTest, GradedUnitOverwritesEveryVerseAndMarksMissedOnesWeak) {
    // 2:3 lies inside the graded unit and will lose its strong value, while 2:9 lies outside and
    // must keep it.
    await(writeVerseStrengths(dbs.user(), {{"2:3", 4}, {"2:9", 4}}));
    const VerseMarks marks{{{2, 1}, VerseResult::remembered},
                           {{2, 2}, VerseResult::missed},
                           {{2, 9}, VerseResult::missed}};  // outside the unit: ignored
    grade(Grade::good, marks, "2:1", "2:3");
    // A first good review gives a stability of 3.7145 days, which is fair, stored as 2. The whole
    // unit takes that value, so 2:3 falls from 4 to 2, and the missed 2:2 is set to weak.
    const VerseStrengthMap expected{{"2:1", 2}, {"2:2", 1}, {"2:3", 2}, {"2:9", 4}};
    EXPECT_EQ(strengths(), expected);
    const QString uuid = stableUuid(QStringLiteral("memo:ayah:2:3"));
    const Json payload = outboxPayload(kMemorizationEntity, uuid);
    EXPECT_EQ(payload["ref"], "2:3");
    EXPECT_EQ(payload["strength"], 2);
    EXPECT_EQ(payload["unit"], "ayah");
}

TEST_F(MemorizationStoreTest, ReviewIsKeptWhenTheStrengthStepFails) {
    // 2:99 names no verse: the review is committed before the verses are read.
    EXPECT_THROW(grade(Grade::good, {}, "2:1", "2:99"), StateError);
    // The review survives the exception, but no strength is written, not even for the verses of
    // the range that do exist.
    EXPECT_TRUE(unitRow("2:1", "2:99"));
    EXPECT_TRUE(strengths().isEmpty());
}

TEST_F(MemorizationStoreTest, MarksMoveStrengthsAndRevivedRowsComeBack) {
    await(writeVerseStrengths(dbs.user(), {{"1:2", 4}, {"1:3", 4}, {"1:4", 1}}));
    await(applyVerseResults(dbs.user(), {{{1, 1}, VerseResult::remembered},
                                         {{1, 2}, VerseResult::remembered},
                                         {{1, 3}, VerseResult::missed},
                                         {{1, 4}, VerseResult::remembered}}));
    // 1:1 starts from nothing and reaches fair, 1:2 is already above fair and stays, 1:3 drops
    // from strong to weak, and 1:4 climbs from weak to fair.
    const VerseStrengthMap expected{{"1:1", 2}, {"1:2", 4}, {"1:3", 1}, {"1:4", 2}};
    EXPECT_EQ(strengths(), expected);
    await(applyVerseResults(dbs.user(), {}));
    EXPECT_EQ(strengths(), expected);

    // A deleted row is skipped by reads and brought back by a write with the same uuid.
    await(dbs.user().customStatement(QStringLiteral("UPDATE memorization SET deleted_at = 5 WHERE ref = '1:1'")));
    EXPECT_FALSE(await(readVerseStrengths(dbs.user(), {"1:1", "1:2"})).contains("1:1"));
    // An empty list of keys asks for no verses and must not be read as a request for all of them.
    EXPECT_TRUE(await(readVerseStrengths(dbs.user(), {})).isEmpty());
    await(writeVerseStrengths(dbs.user(), {{"1:1", 3}}));
    EXPECT_EQ(strengths().value("1:1"), 3);
    // Still one row: the write revives the deleted one instead of adding a second for the same
    // verse.
    EXPECT_EQ(dbs.scalar(QStringLiteral("SELECT COUNT(*) FROM memorization WHERE ref = '1:1'")), 1);
    EXPECT_EQ(dbs.scalar(QStringLiteral("SELECT COUNT(*) FROM memorization WHERE uuid = ?"),
                         {stableUuid(QStringLiteral("memo:ayah:1:1"))}),
              1);
}

TEST_F(MemorizationStoreTest, NonFiniteStateIsNeverStored) {
    const QDateTime now = dbs.clock().now();
    // Both numbers of the review state are tried in turn, since either one would spoil later
    // calculations if it were stored.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(await(saveSrsReview(dbs.user(), now, "1:1", false, now, "1:7", 5, bad, "page")), StateError);
        EXPECT_THROW(await(saveSrsReview(dbs.user(), now, "1:1", false, now, "1:7", bad, 3, "page")), StateError);
    }
    EXPECT_THROW(await(saveSrsReview(dbs.user(), QDateTime(), "1:1", false, now, "1:7", 5, 3, "page")), StateError);
    // The refusal comes before anything is written, so neither a review nor an outbox entry is
    // left behind.
    EXPECT_EQ(dbs.scalar(QStringLiteral("SELECT COUNT(*) FROM srs_item")), 0);
    EXPECT_EQ(dbs.scalar(QStringLiteral("SELECT COUNT(*) FROM outbox")), 0);
}

TEST_F(MemorizationStoreTest, WatchedUnitsFollowWritesInDueOrder) {
    QObject context;
    QList<QStringList> seen;
    // Records one list of keys per notification, so the test can check how often the watcher fired
    // as well as the order of the units.
    auto watch = watchSrsItems(dbs.user(), &context, [&](const QList<SrsItemRow>& rows) {
        QStringList refs;
        for (const SrsItemRow& row : rows) refs.append(row.fromRef);
        seen.append(refs);
    });
    // The first notification is the empty start state. Waiting after each step keeps the writes
    // apart, so that each one shows up as a list of its own.
    testing::processUntil([&] { return seen.size() == 1; });
    grade(Grade::easy, {}, "1:1", "1:7");
    testing::processUntil([&] { return seen.size() == 2; });
    grade(Grade::again, {}, "2:1", "2:5");
    testing::processUntil([&] { return seen.size() == 3; });
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen.last(), (QStringList{"2:1", "1:1"}));  // due in 1 day before due in 14
}

TEST_F(MemorizationStoreTest, UnitsOfTheContentDatabase) {
    struct Case {
        HifzUnitKind kind;
        qint64 number;
        MushafEdition edition;
        // Empty when the content database has no such unit.
        std::optional<std::pair<QString, QString>> refs;
    };
    // Page 3 starts at 2:11 except in the shamarly edition, where 2:10 runs over from page 2 and
    // belongs to both pages. Quarter 1 crosses from surah 1 into 2:5. The warsh edition yields no
    // page here yet finds surah 2, because surahs do not depend on page numbers.
    const Case cases[] = {
        {HifzUnitKind::page, 2, MushafEdition::madina1441, std::pair<QString, QString>{"2:1", "2:10"}},
        {HifzUnitKind::page, 3, MushafEdition::madina1405, std::pair<QString, QString>{"2:11", "2:20"}},
        {HifzUnitKind::page, 3, MushafEdition::shamarly, std::pair<QString, QString>{"2:10", "2:20"}},
        {HifzUnitKind::page, 2, MushafEdition::warsh, std::nullopt},
        {HifzUnitKind::page, 9, MushafEdition::madina1441, std::nullopt},
        {HifzUnitKind::quarter, 1, MushafEdition::madina1441, std::pair<QString, QString>{"1:1", "2:5"}},
        {HifzUnitKind::surah, 2, MushafEdition::warsh, std::pair<QString, QString>{"2:1", "2:20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toName(c.kind).toStdString() + " " + std::to_string(c.number) + " " +
                     toName(c.edition).toStdString());
        const auto unit = await(repository.unitAt(c.kind, c.number, c.edition));
        // Fails the test on a mismatch before refs is read, so the dereference below has a value
        // whenever a unit was found.
        ASSERT_EQ(unit.has_value(), c.refs.has_value());
        if (!unit) continue;
        EXPECT_EQ(unit->kind, c.kind);
        EXPECT_EQ(std::pair(unit->fromRef(), unit->toRef()), *c.refs);
    }
    // Both ends are included and the range crosses the surahs: 1:6, 1:7, 2:1 and 2:2.
    EXPECT_EQ(await(repository.ayahsBetween("1:6", "2:2")).size(), 4);
    // A reversed range is empty and not an error.
    EXPECT_TRUE(await(repository.unitVerses(9, 8)).isEmpty());
    EXPECT_EQ(await(repository.ayah(2, 20)).id, 27);
    // A well-formed key for a verse that does not exist and a text that is no key at all are told
    // apart by their exception types.
    EXPECT_THROW(await(repository.ayah(2, 21)), StateError);
    EXPECT_THROW(await(repository.ayahsBetween("2:1", "two")), FormatError);
}

}  // namespace
}  // namespace norvex
