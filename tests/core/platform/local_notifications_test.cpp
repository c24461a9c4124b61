/*
 * Runs LocalNotifications on a manual clock with a notifier that records what is shown and closed,
 * and with a registry file in a temporary folder. A restart of the program is played by building a
 * new service on the same file, so anything it still knows afterwards must have come from disk.
 * The tests cover showing on time, catching up after a pause, replacing and cancelling by id, and
 * reading a registry that is wholly or partly unusable.
 */
#include "core/platform/local_notifications.h"

#include "core/async/clock.h"
#include "core/errors/value_errors.h"
#include "support/logged_lines.h"
#include "support/recording_desktop_notifier.h"
#include "support/test_files.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::RecordingDesktopNotifier;

const QDateTime kLocalNotificationsStart(QDate(2026, 3, 2), QTime(8, 0), QTimeZone::utc());
constexpr qint64 kMinute = 60'000;

class LocalNotificationsTest : public ::testing::Test {
protected:
    QString registry() const { return folder.filePath("scheduled_notifications.json"); }
    // A fresh start of the program on the same registry.
    LocalNotifications& start() {
        // The new service is built before the old one is destroyed, as assignment to a unique_ptr
        // does. A test that needs the program to be gone for a while has to reset the pointer
        // first.
        service = std::make_unique<LocalNotifications>(notifier, clock, registry());
        service->initialize();
        return *service;
    }
    // Odd ids are scheduled as silent and even ones with sound: 7201 is silent, 7600 is not.
    void scheduleAt(int id, const QDateTime& moment, const QString& payload = "norvex://khatmah/p/continue") {
        service->zonedSchedule(id, "Title " + QString::number(id), "Body", moment, {.silent = id % 2 == 1}, payload);
    }

    // The service is declared last and so destroyed first, before the notifier, clock and folder
    // it was given. The notifier is shared by all services of one test, so its records carry on
    // over a restart.
    QTemporaryDir folder;
    ManualClock clock{kLocalNotificationsStart};
    std::shared_ptr<RecordingDesktopNotifier> notifier = std::make_shared<RecordingDesktopNotifier>();
    std::unique_ptr<LocalNotifications> service;
};

TEST_F(LocalNotificationsTest, AnEntryIsShownAtItsMomentAndLeavesTheRegistry) {
    start();
    // Due after 330 seconds: nothing may show at 300, and the further 30 seconds reach the moment
    // exactly.
    scheduleAt(7201, kLocalNotificationsStart.addSecs(5 * 60 + 30));
    clock.advance(5 * kMinute);
    EXPECT_TRUE(notifier->shown.isEmpty());
    clock.advance(30'000);
    ASSERT_EQ(notifier->shown.size(), 1);
    EXPECT_EQ(notifier->shown[0], (DesktopNotice{.id = 7201, .title = "Title 7201", .body = "Body", .silent = true}));
    EXPECT_TRUE(service->pendingNotifications().isEmpty());
    // Reads the file again, which proves that the entry left the disk and not just the memory of
    // the running service.
    EXPECT_EQ(start().pendingNotifications().size(), 0);
}

TEST_F(LocalNotificationsTest, AClickOfAShownNoticeGivesItsPayloadAndCancelClosesIt) {
    start();
    QSignalSpy clicked(service.get(), &LocalNotifications::clicked);
    scheduleAt(7600, kLocalNotificationsStart.addSecs(60), "norvex://weekly");
    clock.advance(kMinute);
    notifier->click(7600);
    notifier->click(42);  // not ours
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toString(), "norvex://weekly");
    // The notice is already on screen and no longer pending, yet cancelling its id still has to
    // close it.
    service->cancel(7600);
    EXPECT_EQ(notifier->closed, QList<int>{7600});
}

TEST_F(LocalNotificationsTest, PendingEntriesSurviveARestartAsWritten) {
    start();
    const QDateTime riyadh(QDate(2026, 3, 3), QTime(20, 30), QTimeZone("Asia/Riyadh"));
    scheduleAt(7700, riyadh);
    scheduleAt(7203, kLocalNotificationsStart.addSecs(3600));
    // Riyadh is three hours ahead of UTC, so 20:31 there is written as 17:31Z, with the zone kept
    // beside it. Three calls leave two entries.
    scheduleAt(7700, riyadh.addSecs(60));  // the same id replaces its entry

    const auto written = nlohmann::ordered_json::parse(testing::readFileBytes(registry()).toStdString());
    ASSERT_EQ(written.size(), 2u);
    // ordered_json keeps the keys in file order, so this comparison fixes their order as well as
    // their values.
    EXPECT_EQ(written[1].dump(), R"({"id":7700,"at":"2026-03-03T17:31:00.000Z","zone":"Asia/Riyadh",)"
                                 R"("title":"Title 7700","body":"Body","payload":"norvex://khatmah/p/continue",)"
                                 R"("channel":"app.norvex.khatma","silent":false})");

    const QList<PendingNotification> before = service->pendingNotifications();
    EXPECT_EQ(start().pendingNotifications(), before);
    // Takes the clock from 08:00 to 09:01. The entry due at 09:00 is shown by the restarted
    // service, while the other is due only the next day.
    clock.advance(61 * kMinute);
    ASSERT_EQ(notifier->shown.size(), 1);
    EXPECT_EQ(notifier->shown[0].id, 7203);
}

TEST_F(LocalNotificationsTest, AnEntryMissedWhileNotRunningIsShownUpToTenMinutesLate) {
    struct Case {
        qint64 lateMs;
        bool shown;
    };
    // The entry is due at 08:01. A restart at 08:10 or 08:11 still shows it; one at 08:11:01 does
    // not. It leaves the registry in every case.
    for (const Case& c : {Case{9 * kMinute, true}, Case{10 * kMinute, true}, Case{10 * kMinute + 1000, false}}) {
        notifier->shown.clear();
        clock.setNow(kLocalNotificationsStart);
        start();
        scheduleAt(7300, kLocalNotificationsStart.addSecs(60));
        // Ends the service before the clock moves, so the entry can only be shown by the one
        // started afterwards.
        service.reset();  // the program ends
        clock.setNow(kLocalNotificationsStart.addMSecs(60'000 + c.lateMs));
        start();
        EXPECT_EQ(notifier->shown.size(), c.shown ? 1 : 0) << c.lateMs;
        EXPECT_TRUE(service->pendingNotifications().isEmpty());
    }
}

TEST_F(LocalNotificationsTest, ADamagedRegistryIsKeptAsideAndReadAsEmpty) {
    testing::LoggedLines log;
    // Text cut off in the middle, an object where a list belongs, and an entry with nothing but a
    // textual id: each makes the whole file count as damaged.
    for (const QByteArray& damaged :
         {QByteArray("[{\"id\": 7200, \"at\":"), QByteArray("{\"id\": 1}"), QByteArray("[{\"id\": \"x\"}]")}) {
        // Empties the folder so that the one file set aside is from this round.
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files)) QFile::remove(folder.filePath(name));
        testing::writeFileBytes(registry(), damaged);
        start();
        EXPECT_TRUE(service->pendingNotifications().isEmpty());
        const QStringList aside = QDir(folder.path()).entryList({"scheduled_notifications.json.damaged-*"});
        ASSERT_EQ(aside.size(), 1) << damaged.toStdString();
        EXPECT_EQ(testing::readFileBytes(folder.filePath(aside[0])), damaged);
        // The service must be able to write a new registry after the damaged one has been moved
        // away.
        scheduleAt(7200, kLocalNotificationsStart.addSecs(600));
        EXPECT_EQ(start().pendingNotifications().size(), 1);
    }
    EXPECT_TRUE(log.taken().join('\n').contains("unreadable registry"));
}

// An id that is not a whole number of the int range cannot be kept: cast, it would turn into
// another reminder's id (4294967297 into 1) and replace or cancel it. Only that entry goes.
TEST_F(LocalNotificationsTest, AnEntryWhoseIdIsNoIntIsDroppedAndTheOthersStay) {
    // The id goes in as raw JSON, so a quoted text or 1e300 can be tried. The minutes must be a
    // single digit because the template already holds the leading zero: 5 gives 08:05.
    const auto entry = [](const QByteArray& id, const QByteArray& title, int minutes) {
        return R"({"id": )" + id + R"(, "at": "2026-03-02T08:0)" + QByteArray::number(minutes) +
               R"(:00.000Z", "zone": "UTC", "title": ")" + title +
               R"(", "body": "Body", "payload": "norvex://weekly", "channel": "app.norvex.khatma", "silent": false})";
    };
    // A number far beyond any integer type, 2^32 + 1, one below the smallest int, a text and a
    // fraction. Each is tried alone, then all five together.
    const QList<QByteArray> badIds = {"1e300", "4294967297", "-2147483649", R"("7")", "3.5"};
    QList<QList<QByteArray>> cases;
    for (const QByteArray& id : badIds) cases.append({id});
    cases.append(badIds);
    const PendingNotification good{.id = 1,
                                   .at = kLocalNotificationsStart.addSecs(5 * 60),
                                   .zone = "UTC",
                                   .title = "Good",
                                   .body = "Body",
                                   .payload = "norvex://weekly",
                                   .channel = "app.norvex.khatma",
                                   .silent = false};
    for (const QList<QByteArray>& ids : cases) {
        const QByteArray trace = ids.join(", ");
        SCOPED_TRACE(trace.toStdString());
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files)) QFile::remove(folder.filePath(name));
        clock.setNow(kLocalNotificationsStart);
        notifier->shown.clear();
        QList<QByteArray> entries;
        for (const QByteArray& id : ids) entries.append(entry(id, "Damaged", 2));
        // With one bad entry the good one goes to index 0, before it; with five it goes to index
        // 2, so bad entries stand on both sides.
        entries.insert(entries.size() / 2, entry("1", "Good", 5));
        testing::writeFileBytes(registry(), '[' + entries.join(",\n") + ']');
        testing::LoggedLines log;
        start();
        QStringList pendingIds;
        for (const PendingNotification& n : service->pendingNotifications()) pendingIds.append(QString::number(n.id));
        EXPECT_EQ(service->pendingNotifications(), QList{good}) << "ids " << pendingIds.join(' ').toStdString();
        EXPECT_TRUE(QDir(folder.path()).entryList({"scheduled_notifications.json.damaged-*"}).isEmpty());
        EXPECT_TRUE(log.taken().join('\n').contains("dropped an entry"));
        // Passes 08:02, when the damaged entries would be due, as well as 08:05, so one kept under
        // a changed id would show up here.
        clock.advance(5 * kMinute);
        const DesktopNotice shownGood{.id = 1, .title = "Good", .body = "Body", .silent = false};
        QStringList shownIds;
        for (const DesktopNotice& n : notifier->shown) shownIds.append(QString::number(n.id));
        EXPECT_EQ(notifier->shown, QList{shownGood}) << "ids " << shownIds.join(' ').toStdString();
        // Dropping an entry must not close a notice under some other id.
        EXPECT_TRUE(notifier->closed.isEmpty());
    }
}

TEST_F(LocalNotificationsTest, AMomentNotInTheFutureFails) {
    start();
    // The present moment itself is refused too, as is an invalid date, and a refused call leaves
    // nothing pending.
    for (const QDateTime& moment : {kLocalNotificationsStart, kLocalNotificationsStart.addSecs(-1), QDateTime()})
        EXPECT_THROW(scheduleAt(7200, moment), ArgumentError);
    EXPECT_TRUE(service->pendingNotifications().isEmpty());
}

}  // namespace
}  // namespace norvex
