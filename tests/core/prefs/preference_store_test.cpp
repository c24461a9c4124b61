/*
 * Checks PreferenceStore mostly against real files in a temporary folder: values come back with
 * their types, a damaged file is set aside, and a failed or killed save leaves the last good file
 * in place. A setter changes the values in memory and returns a future for the save, so tests wait
 * on that future or call flush before they look at the disk. The notice tests swap the file writer
 * for one that can fail on demand, and must also run the event loop, since the outcome of a save
 * reaches the store as an event.
 */
#include "core/prefs/preference_store.h"

#include "core/errors/errors.h"
#include "support/kill_at_random.h"
#include "core/prefs/preference_notice.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/snack_bar.h"
#include "support/await_future.h"
#include "support/small_disk.h"
#include "support/test_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <csignal>
#include <limits>
#include <random>

namespace norvex {
namespace {

// The parent folder must exist, since QFile does not create it. A failed ASSERT leaves only this
// helper: the test is marked as failed, but its next line still runs. The bytes are complete on
// disk once the QFile is destroyed at the end.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    // Each test gets its own folder, which is deleted with the fixture.
    QTemporaryDir dir;
    // The prefs subfolder does not exist at first. Tests that place a file here themselves must
    // call mkpath before, while a save by the store creates the folder on its own.
    QString path() const { return dir.filePath(QStringLiteral("prefs/shared_preferences.json")); }
};

TEST_F(PreferenceStoreTest, EveryTypeSurvivesARestartWithItsType) {
    {
        auto store = PreferenceStore::open(path());
        store->setBool(QStringLiteral("b"), true);
        store->setInt(QStringLiteral("i"), 12);
        // A whole number stored as a real is the hard case for types: written as plain 12 it would
        // look like an integer at the next open.
        store->setDouble(QStringLiteral("whole"), 12.0);
        store->setDouble(QStringLiteral("r"), 0.25);
        store->setInt(QStringLiteral("big"), Q_INT64_C(9007199254740993));  // not exact as a double
        store->setString(QStringLiteral("s"), QStringLiteral("بسم الله \"quoted\""));
        store->setStringList(QStringLiteral("l"), {QStringLiteral("a"), QString(), QStringLiteral("ج")});
        store->setStringList(QStringLiteral("empty"), {});
        // Waits for the saves, so that the second store reads a file that already holds all the
        // values.
        store->flush();
    }
    auto store = PreferenceStore::open(path());
    EXPECT_EQ(store->getBool(QStringLiteral("b")), true);
    EXPECT_EQ(store->getInt(QStringLiteral("i")), 12);
    EXPECT_EQ(store->getDouble(QStringLiteral("whole")), 12.0);
    EXPECT_EQ(store->getInt(QStringLiteral("whole")), std::nullopt);  // a real is not an integer
    EXPECT_EQ(store->getDouble(QStringLiteral("i")), std::nullopt);   // and an integer is not a real
    EXPECT_EQ(store->getDouble(QStringLiteral("r")), 0.25);
    // This is 2^53 + 1. Had it passed through a double on the way, it would come back as
    // 9007199254740992.
    EXPECT_EQ(store->getInt(QStringLiteral("big")), Q_INT64_C(9007199254740993));
    EXPECT_EQ(store->getString(QStringLiteral("s")), QStringLiteral("بسم الله \"quoted\""));
    // The middle entry was written as a null QString. Qt compares null and empty strings as equal,
    // so the list matches as long as the entry is not dropped.
    EXPECT_EQ(store->getStringList(QStringLiteral("l")), QStringList({"a", "", "ج"}));
    EXPECT_EQ(store->getStringList(QStringLiteral("empty")), QStringList());
    // The keys come back in the order of their first write, also after a restart, and are not
    // sorted.
    EXPECT_EQ(store->keys(), QStringList({"b", "i", "whole", "r", "big", "s", "l", "empty"}));
    EXPECT_TRUE(store->damagedCopyPath().isEmpty());
    // Looks at the raw text, because the decimal point is what sets the real 12.0 apart from the
    // integer 12.
    EXPECT_TRUE(testing::readFileBytes(path()).contains("\"whole\": 12.0"));
}

TEST_F(PreferenceStoreTest, RemoveAndOverwriteKeepFirstWrittenOrder) {
    // This store is given no path, so the test concerns only the values in memory.
    PreferenceStore store;
    store.setInt(QStringLiteral("a"), 1);
    store.setInt(QStringLiteral("b"), 2);
    // Overwriting changes the value and its type but not its place: "a" stays ahead of "b". The
    // integer getter then answers nullopt and does not try to convert the text.
    store.setString(QStringLiteral("a"), QStringLiteral("now a text"));
    EXPECT_EQ(store.keys(), QStringList({"a", "b"}));
    EXPECT_EQ(store.getInt(QStringLiteral("a")), std::nullopt);
    EXPECT_TRUE(std::holds_alternative<QString>(*store.get(QStringLiteral("a"))));
    store.remove(QStringLiteral("a"));
    EXPECT_FALSE(store.containsKey(QStringLiteral("a")));
    EXPECT_EQ(store.keys(), QStringList({"b"}));
}

TEST_F(PreferenceStoreTest, DamagedFilesOpenWithDefaultsAndAreKeptAside) {
    // One kind of damage: the bytes found on disk and the keys that must still be readable after
    // opening them.
    struct Case {
        const char* name;
        QByteArray content;
        // In file order, as keys() returns them. The list is empty when the document as a whole
        // cannot be read as an object.
        QStringList keptKeys;
    };
    // Damage is judged per member once the document parses. In "wrong member types" the null, the
    // object and the mixed list are dropped, while "a" and "s" stay. In the range case
    // 9223372036854775807 is the largest 64-bit integer and stays, while 9223372036854775808 is
    // dropped. The second case passes its length of 9 because the text begins with a zero byte,
    // where a plain C string would end.
    const std::vector<Case> cases = {
        {"truncated", QByteArray("{\"a\": 1, \"b\": tr"), {}},
        {"not json", QByteArray("\x00\x01garbage", 9), {}},
        {"not an object", QByteArray("[1, 2]"), {}},
        {"wrong member types",
         QByteArray(R"({"a": 1, "n": null, "o": {"x": 1}, "l": ["x", 2], "s": "ok"})"),
         {"a", "s"}},
        // Integers past the 64-bit range would come back as reals.
        {"integers out of range",
         QByteArray(R"({"low": -9223372036854775809, "max": 9223372036854775807, "high": 9223372036854775808,)"
                    R"( "huge": 18446744073709551616, "real": 2.5e3})"),
         {"max", "real"}},
        // The parser refuses a real beyond a double: the document reads as not JSON.
        {"a real beyond a double", QByteArray(R"({"a": 1, "inf": 1e999})"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder so that no damaged copy from the case before is left, then builds the
        // path again, because the temporary folder itself is removed too.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(QFileInfo(path()).absolutePath());
        writeAll(path(), c.content);

        auto store = PreferenceStore::open(path());
        EXPECT_EQ(store->keys(), c.keptKeys);
        // A copy is expected even where some keys were kept: losing a single member is enough to
        // set the original aside.
        ASSERT_FALSE(store->damagedCopyPath().isEmpty());
        EXPECT_EQ(testing::readFileBytes(store->damagedCopyPath()), c.content);
        // The next save rewrites the store; the damaged original stays beside it.
        store->setBool(QStringLiteral("fresh"), true).waitForFinished();
        EXPECT_EQ(testing::readFileBytes(store->damagedCopyPath()), c.content);
    }
}

// Whatever stands where the file belongs, the program starts: a folder is moved aside and the
// store saves as usual; where nothing can be moved (a folder of the kernel's), the store keeps
// its values in memory for the run and says so.
TEST_F(PreferenceStoreTest, AnUnreadableObstacleNeverStopsTheProgram) {
    // Makes a folder at the very path of the file. The file put inside shows later that the folder
    // was moved with its content and not emptied.
    QDir().mkpath(path());
    writeAll(path() + QStringLiteral("/inside"), "x");
    auto store = PreferenceStore::open(path());
    EXPECT_TRUE(store->keys().isEmpty());
    EXPECT_FALSE(store->isMemoryOnly());
    ASSERT_FALSE(store->damagedCopyPath().isEmpty());
    EXPECT_TRUE(store->damagedCopyPath().startsWith(path() + QStringLiteral(".damaged-")));
    EXPECT_EQ(testing::readFileBytes(store->damagedCopyPath() + QStringLiteral("/inside")), "x");
    store->setInt(QStringLiteral("k"), 7).waitForFinished();
    // A second store reads the value, so it reached the disk at the path that the folder had
    // blocked.
    EXPECT_EQ(PreferenceStore::open(path())->getInt(QStringLiteral("k")), 7);

    // The kernel does not let this folder be renamed, even by root, so it serves as the obstacle
    // that cannot be moved. The checks above have already run when the test is skipped here.
    if (!QFileInfo(QStringLiteral("/proc/self/fdinfo")).isDir()) GTEST_SKIP() << "no /proc here";
    auto stuck = PreferenceStore::open(QStringLiteral("/proc/self/fdinfo"));
    EXPECT_TRUE(stuck->isMemoryOnly());
    EXPECT_TRUE(stuck->damagedCopyPath().isEmpty());
    // A write to a store in memory still succeeds: a failed future would throw here and fail the
    // test.
    stuck->setString(QStringLiteral("s"), QStringLiteral("kept")).waitForFinished();
    EXPECT_EQ(stuck->getString(QStringLiteral("s")), QStringLiteral("kept"));
}

TEST_F(PreferenceStoreTest, RealsThatAreNotFiniteAreRefusedAndNothingChanges) {
    auto store = PreferenceStore::open(path());
    store->setDouble(QStringLiteral("r"), 1.5).waitForFinished();
    // JSON has no form for infinity or NaN, so such a value could not be read back from the file.
    for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        QFuture<void> write = store->setDouble(QStringLiteral("r"), bad);
        EXPECT_THROW(write.waitForFinished(), TypeError);
        // The general setter must refuse the value as well, and must not leave a new key behind.
        EXPECT_THROW(store->set(QStringLiteral("new"), PrefValue(bad)).waitForFinished(), TypeError);
    }
    // Lets any save still under way finish, so that the file is checked below as well as the
    // memory.
    store->flush();
    EXPECT_EQ(store->getDouble(QStringLiteral("r")), 1.5);
    EXPECT_FALSE(store->containsKey(QStringLiteral("new")));
    auto reopened = PreferenceStore::open(path());
    EXPECT_EQ(reopened->getDouble(QStringLiteral("r")), 1.5);
    EXPECT_TRUE(reopened->damagedCopyPath().isEmpty());
}

TEST_F(PreferenceStoreTest, TemporariesOfKilledSavesAreRemovedAtOpen) {
    QDir().mkpath(QFileInfo(path()).absolutePath());
    PreferenceStore::writeFileAtomically(path(), R"({"v": 1})");
    const QDir folder = QFileInfo(path()).absoluteDir();
    // A temporary is named after the file, with a dot and six more characters. This one is made an
    // hour old further down and must go.
    const QString stale = path() + QStringLiteral(".aB3dE9");
    // It has the same shape of name but keeps its present time, so only its age can spare it.
    const QString fresh = path() + QStringLiteral(".Zz0Zz0");
    // These are made old as well, so only their names can spare them: a damaged copy, a suffix of
    // eight characters instead of six, and a temporary that belongs to another file.
    const QStringList others = {path() + QStringLiteral(".damaged-20260101-101010"),
                                path() + QStringLiteral(".toolong1"),
                                folder.filePath(QStringLiteral("other.json.aB3dE9"))};
    for (const QString& file : QStringList{stale, fresh} + others) writeAll(file, "{");
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString& file : QStringList{stale} + others) {
        QFile f(file);
        // A file must be open before its time can be set. ReadWrite keeps the content, where
        // WriteOnly alone would empty the file.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    auto store = PreferenceStore::open(path());
    EXPECT_EQ(store->getInt(QStringLiteral("v")), 1);
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(fresh));  // perhaps a save running right now
    for (const QString& file : others) EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
}

// A full disk is named as such, and the file on disk stays the last one saved. Needs a small
// tmpfs (see small_disk.h).
TEST_F(PreferenceStoreTest, AFullDiskIsNamedAndTheOldFileStays) {
    const QString folder = dir.filePath(QStringLiteral("small"));
    const testing::SmallDiskRun run = testing::onSmallDisk(folder, 64, [&] {
        const QString file = QDir(folder).filePath(QStringLiteral("shared_preferences.json"));
        PreferenceStore::writeFileAtomically(file, R"({"v": 1})");
        try {
            // Over 200 KiB of text, meant to be more than the small disk holds. If the save went
            // through all the same, the result would be "saved" and the check below would fail.
            PreferenceStore::writeFileAtomically(file, "{\"v\": \"" + QByteArray(200 * 1024, 'x') + "\"}");
            return QStringLiteral("saved");
        } catch (const NorvexError& e) {
            // Joins the error text and the bytes still on disk with a bar, so that one returned
            // string proves both the message and the survival of the old file.
            return e.message() + u'|' + QString::fromUtf8(testing::readFileBytes(file));
        }
    });
    if (!run.result) GTEST_SKIP() << "no small disk here: " << run.reason.toStdString();
    EXPECT_TRUE(run.result->endsWith(QStringLiteral(": the disk is full|{\"v\": 1}"))) << run.result->toStdString();
}

TEST_F(PreferenceStoreTest, FailedSaveFailsTheWriteButKeepsTheValueInMemory) {
    // The parent "folder" is a regular file, so the save cannot create its file.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    writeAll(blocker, "x");
    auto store = PreferenceStore::open(blocker + QStringLiteral("/prefs.json"));
    QFuture<void> write = store->setInt(QStringLiteral("k"), 5);
    EXPECT_THROW(write.waitForFinished(), NorvexError);
    // A save that fails keeps the new value in memory, unlike a value that is refused, which
    // changes nothing.
    EXPECT_EQ(store->getInt(QStringLiteral("k")), 5);
}

// A child saves two documents in turn and reports each save on a pipe; it is killed at a random
// moment after its first save, 100 times. The file is always one of the two whole, and opens as
// sound.
TEST_F(PreferenceStoreTest, AKilledWriterLeavesTheOldOrTheNewFileNeverAMixture) {
    QDir().mkpath(QFileInfo(path()).absolutePath());
    // Two documents of different sizes; a torn write would parse as neither.
    const QByteArray small = R"({"v": "small"})";
    // 1 << 20 is 1048576 characters, so writing this document takes long enough for a kill to land
    // in the middle of it.
    const QByteArray large = "{\"v\": \"" + QByteArray(1 << 20, 'x') + "\"}";
    PreferenceStore::writeFileAtomically(path(), small);
    const unsigned seed = std::random_device{}();
    // Shown with a failure, so that the same series of delays can be drawn again.
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 30000);

    for (int trial = 0; trial < 100; ++trial) {
        SCOPED_TRACE(trial);
        const testing::KilledChild run = testing::killAfterFirstReport(
            [&](int reportEnd) {
                // The parent returns with the child's process id. The child must never return from
                // this lambda, or it would run the rest of the test a second time; it leaves the
                // loop only by being killed or through _exit.
                const pid_t child = fork();
                if (child != 0) return child;
                for (std::int32_t saves = 0;; ++saves) {
                    // Starts with the large document, since the small one is already on disk: save
                    // 0 writes large, save 1 small, save 2 large again.
                    PreferenceStore::writeFileAtomically(path(), saves % 2 ? small : large);
                    // Reports the save only after it is complete. If the pipe fails, _exit ends
                    // the child without running the exit handlers and static destructors it shares
                    // with the test program.
                    if (write(reportEnd, &saves, sizeof saves) != sizeof saves) _exit(3);
                }
            },
            static_cast<useconds_t>(delayUs(random)));
        // A child that ended by itself was not interrupted, so its trial would prove nothing.
        ASSERT_TRUE(run.started && run.killed) << "the writer ended by itself";

        const QByteArray now = testing::readFileBytes(path());
        EXPECT_TRUE(now == small || now == large) << now.size() << " bytes";
        auto store = PreferenceStore::open(path());
        EXPECT_TRUE(store->damagedCopyPath().isEmpty());
        EXPECT_TRUE(store->getString(QStringLiteral("v")).has_value());
        // One failure is enough; the trace already names the seed and the trial.
        if (::testing::Test::HasFailure()) break;
    }
}

// The notice of failed saves.
using namespace Qt::Literals::StringLiterals;

// A disk that is full while `full` holds: every save fails the way a short write does.
struct FullDisk {
    // Shared with the writers handed out, so a test can flip it while the store holds one. It is
    // atomic because a save may read it on another thread.
    std::shared_ptr<std::atomic_bool> full = std::make_shared<std::atomic_bool>(true);
    PreferenceStore::FileWriter writer() const {
        // Captures the flag and not the struct, so the writer stays valid after the FullDisk is
        // gone. While the flag is set it throws before it touches the path; otherwise it does a
        // real atomic save.
        return [full = full](const QString& path, const QByteArray& bytes) {
            if (*full) throw NorvexError(u"Cannot write the preference file "_s + path + u": the disk is full"_s);
            PreferenceStore::writeFileAtomically(path, bytes);
        };
    }
};

// The saves' outcomes reach the store on its own thread, after the writer.
void settle(PreferenceStore& store) {
    // The flush waits for the writer and the event rounds then deliver its outcomes. The second
    // round picks up what the first one posted.
    store.flush();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Looks the notices up by object name, so other snack bars of the window are not counted.
QList<SnackBar*> notices(QWidget& window) {
    return window.findChildren<SnackBar*>(u"settings-not-saved"_s);
}

TEST(PreferenceSaveNotice, AFailingSpellIsToldOnceAndTheValuesStayInMemory) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "Arabic" : "English");
        QTemporaryDir dir;
        const QString path = dir.filePath(u"shared_preferences.json"_s);
        auto store = PreferenceStore::open(path);
        FullDisk disk;
        store->replaceWriter(disk.writer());
        auto window = test::kitWindow({.arabic = arabic});
        window->show();
        tellWhenSavesFail(*store, window.get());
        int failures = 0;
        QObject::connect(store.get(), &PreferenceStore::saveFailed, [&failures] { ++failures; });

        // Three writes on a full disk: each fails to its writer, the user hears of it once.
        EXPECT_THROW(testing::awaitFuture(store->setInt(u"a"_s, 1)), NorvexError);
        (void)store->setInt(u"b"_s, 2);
        (void)store->setString(u"c"_s, u"three"_s);
        settle(*store);
        // The signal marks the start of a failing spell and not each failed save: three failures,
        // one signal.
        EXPECT_EQ(failures, 1);
        EXPECT_TRUE(store->isSaveFailing());
        ASSERT_EQ(notices(*window).size(), 1);
        EXPECT_EQ(notices(*window).first()->message(),
                  arabic ? u"تعذّر حفظ الإعدادات على هذا الجهاز، فستبقى تغييراتك حتى إغلاق التطبيق فقط."_s
                         : u"Settings could not be saved on this computer: your changes last only until the app is "
                           u"closed."_s);
        EXPECT_EQ(store->getInt(u"a"_s), 1);
        EXPECT_EQ(store->getString(u"c"_s), u"three"_s);
        EXPECT_FALSE(QFile::exists(path));

        // Space again: the next save writes every value, and the spell ends.
        *disk.full = false;
        // Only "d" is set here, yet "a", "b" and "c" must reach the file too, because a save
        // writes the whole document and not the latest change.
        testing::awaitFuture(store->setInt(u"d"_s, 4));
        settle(*store);
        EXPECT_FALSE(store->isSaveFailing());
        EXPECT_EQ(PreferenceStore::open(path)->keys(), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));

        // A new spell is told again.
        *disk.full = true;
        (void)store->remove(u"d"_s);
        settle(*store);
        // The successful save in between is what makes this failure count as new. The removal
        // holds in memory even though it could not be saved.
        EXPECT_EQ(failures, 2);
        EXPECT_FALSE(store->containsKey(u"d"_s));
    }
}

}  // namespace
}  // namespace norvex
