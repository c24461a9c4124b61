/*
 * Builds the two databases in dependency order: the clock before the user database that reads it,
 * the content rows before the content file is opened, and the index last, from the opened content.
 */
#include "features/hifz/hifz_test_support.h"

#include "core/db/user/user_defaults.h"
#include "features/khatma/domain/quran_index_loader.h"

namespace norvex::testing {

HifzDatabases::HifzDatabases()
    : clock_(std::make_shared<ManualClock>(QDateTime(QDate(2024, 3, 10), QTime(21, 30), Qt::LocalTime))) {
    user_ = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir_.path()), clock_);
    ContentFixture fixture(dir_.filePath(QStringLiteral("content.db")));
    fixture.addSurahWithVerses(1, 7, 1, 1);
    fixture.add(fixtureSurah(2, 20));
    QList<AyahRow> verses;
    for (qint64 number = 1; number <= 20; ++number) {
        // Positions continue after the seven verses of surah 1, so 2:1 is 8 and 2:20 is 27.
        AyahRow row = fixtureAyah(7 + number, 2, number, number <= 10 ? 2 : 3);
        // Page, juz and quarter change at different verses (after 10, 15 and 5), so a test can
        // tell which grouping was used.
        row.juz = number <= 15 ? 1 : 2;
        row.hizbQuarter = number <= 5 ? 1 : 2;
        if (number == 10) row.pageShamarlyEnd = 3;  // runs over two pages in that edition
        verses.append(row);
    }
    fixture.add(verses);
    content_ = fixture.open();
    index_ = await(loadQuranIndex(*content_));
}

HifzDatabases::~HifzDatabases() {
    // Closes the file while its folder still exists, since dir_ is destroyed after this body.
    await(user_->close());
    setUserDatabaseClock(nullptr);
}

sql::ResultRows HifzDatabases::rows(const QString& sql, const sql::SqlValues& binds) {
    return await(user_->customSelect(sql, binds));
}

qint64 HifzDatabases::scalar(const QString& sql, const sql::SqlValues& binds) {
    // Takes the first column of the first row, so the query must return a row and an integer, as
    // COUNT(*) does.
    return rows(sql, binds).first().values().at(0).integer();
}

}  // namespace norvex::testing
