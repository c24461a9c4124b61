/*
 * Covers the picture of the last page from its key to its files: key equality and parsing, the
 * picture held in memory, the pair written to disk and the pair loaded at the next start. A store
 * puts a picture in memory first and writes it afterwards, so tests of the disk side destroy the
 * store, or write the files themselves, and then load through a new one. The picture and the key
 * are separate files, and the later tests break off a write part way to show that a new picture is
 * never left under an old key. Saves and loads return futures, which must be awaited before files
 * or loaded pictures are checked.
 */
#include "features/mushaf/presentation/continue_snapshot.h"
#include "core/json/json.h"
#include "features/mushaf/presentation/continue_snapshot_files.h"
#include "support/await_future.h"
#include "support/small_disk.h"
#include "support/test_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::spinUntil;

// The size matters to the tests below: pictures of 40 x 30 fit this key at ratio 1, and the width
// limits are worked out from its 40.
const SnapshotKey kKey{.edition = "warsh", .page = 12, .look = "light|x", .landscape = true, .width = 40, .height = 30};

QImage pictureOf(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The diagnostic lines printed while alive.
class Lines {
public:
    // A Qt message handler is a plain function and can capture nothing, so the lines go to one
    // static list. Creating a second object empties that list, so two must not be alive at once.
    Lines() {
        all().clear();
        previous_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { all().append(text); });
    }
    ~Lines() { qInstallMessageHandler(previous_); }
    static QStringList& all() {
        static QStringList lines;
        return lines;
    }
    // Filtering by prefix keeps lines printed by Qt or other code from upsetting the counts.
    QStringList starting(const QString& prefix) const {
        QStringList found;
        for (const QString& line : all())
            if (line.startsWith(prefix)) found.append(line);
        return found;
    }

private:
    QtMessageHandler previous_;
};

// ----- keys

TEST(SnapshotKey, IsEqualOnlyWhenAllSixFieldsAre) {
    EXPECT_EQ(kKey, SnapshotKey(kKey));
    const std::vector<std::pair<const char*, std::function<void(SnapshotKey&)>>> changes{
        {"edition", [](SnapshotKey& k) { k.edition = "madina1441"; }},
        {"page", [](SnapshotKey& k) { k.page = 13; }},
        {"look", [](SnapshotKey& k) { k.look = "dark|x"; }},
        {"landscape", [](SnapshotKey& k) { k.landscape = false; }},
        {"width", [](SnapshotKey& k) { k.width = 41; }},
        {"height", [](SnapshotKey& k) { k.height = 31; }},
    };
    for (const auto& [field, change] : changes) {
        // Each row starts from a fresh copy, so exactly one field differs and a field left out of
        // the comparison is named in the failure.
        SnapshotKey other = kKey;
        change(other);
        EXPECT_NE(kKey, other) << field;
    }
}

TEST(SnapshotKey, WritesItsTextFormAndCompactJsonInMemberOrder) {
    const SnapshotKey key{
        .edition = "warsh", .page = 12, .look = "a|b", .landscape = true, .width = 1280, .height = 820};
    EXPECT_EQ(key.text(), "SnapshotKey(warsh p12 1280x820 landscape a|b)");
    // Landscape is not set here: it defaults to false, which the text form writes as portrait.
    const SnapshotKey tall{.edition = "q", .page = 3, .look = "L", .width = 800, .height = 1000};
    EXPECT_EQ(tall.text(), "SnapshotKey(q p3 800x1000 portrait L)");
    EXPECT_EQ(snapshotKeyText(key),
              R"({"edition":"warsh","page":12,"look":"a|b","landscape":true,"width":1280,"height":820})");
    EXPECT_EQ(SnapshotKey::tryParse(key.toJson()), key);
}

TEST(SnapshotKey, TryParseRefusesValuesOfTheWrongShape) {
    const Json good = kKey.toJson();
    const auto with = [&](const char* member, const Json& value) {
        Json j = good;
        j[member] = value;
        return j;
    };
    const auto without = [&](const char* member) {
        Json j = good;
        j.erase(member);
        return j;
    };
    // Nothing is converted: 12.0 is refused although it is a whole number, and so is 1 for a truth
    // value. The last row is 2 to the power 40, which cut down to 32 bits would turn into a
    // harmless-looking 0, so the range has to be checked before narrowing.
    const std::vector<std::pair<const char*, Json>> cases{
        {"not a map", Json::array({1, 2})},
        {"a text", Json("warsh")},
        {"no edition", without("edition")},
        {"no page", without("page")},
        {"no look", without("look")},
        {"no landscape", without("landscape")},
        {"no width", without("width")},
        {"no height", without("height")},
        {"a real page", with("page", 12.0)},
        {"a text page", with("page", "12")},
        {"a real width", with("width", 40.5)},
        {"a text landscape", with("landscape", "true")},
        {"a number landscape", with("landscape", 1)},
        {"a number edition", with("edition", 7)},
        {"a page beyond int", with("page", qint64(1) << 40)},
    };
    for (const auto& [name, value] : cases) EXPECT_EQ(SnapshotKey::tryParse(value), std::nullopt) << name;
    // The unchanged key passes through text and back, which shows that the refusals above come
    // from the changed member and not from the base value.
    EXPECT_EQ(SnapshotKey::tryParse(parseJson(snapshotKeyText(kKey), "key")), kKey);
}

// ----- the store

struct Folder {
    // Only the outer directory exists at first; the "continue" folder inside it is made by
    // savePair or by the store's own save.
    QTemporaryDir dir;
    QString path() const { return dir.filePath("continue"); }
    QString picture() const { return QDir(path()).filePath(kSnapshotPictureFile); }
    QString key() const { return QDir(path()).filePath(kSnapshotKeyFile); }
    // The path is copied into the closure, so the function does not point back to this struct.
    std::function<QString()> fn() const {
        return [p = path()] { return p; };
    }
    // A saved pair as the files hold it.
    void savePair(const SnapshotKey& key, const QByteArray& png) const {
        QDir().mkpath(path());
        testing::writeFileBytes(picture(), png);
        // The parameter hides the method of the same name, hence this->.
        testing::writeFileBytes(this->key(), snapshotKeyText(key));
    }
};

TEST(ContinueSnapshots, KeepsARequestOnlyForTheExactKeyOfTheHeldPicture) {
    Folder folder;
    ContinueSnapshots store(folder.fn());
    store.request(kKey);
    EXPECT_FALSE(store.pendingKey()) << "nothing held";
    store.hold(kKey, pictureOf({4, 4}, Qt::red));
    SnapshotKey other = kKey;
    other.width = 41;
    // The order counts: the empty request comes after the one that was kept, and so shows that
    // asking for nothing drops an earlier request.
    for (const auto& [asked, kept] : {std::pair{std::optional(other), false}, std::pair{std::optional(kKey), true},
                                      std::pair{std::optional<SnapshotKey>(), false}}) {
        store.request(asked);
        EXPECT_EQ(store.pendingKey().has_value(), kept);
    }
    store.request(kKey);
    ASSERT_TRUE(store.requestedPicture());
    EXPECT_EQ(store.requestedPicture()->first, kKey);
    // Reading the mark uses it up: the first call after the picture was handed out answers true,
    // the second false.
    EXPECT_TRUE(store.takeServed());
    EXPECT_FALSE(store.takeServed());
    // Another picture taken since: the request gives nothing.
    store.hold(other, pictureOf({4, 4}, Qt::blue));
    EXPECT_FALSE(store.requestedPicture());
    store.clearRequest();
    EXPECT_FALSE(store.pendingKey());
}

TEST(ContinueSnapshots, SavesBothFilesAndTheNextStartLoadsThePairBack) {
    Folder folder;
    const QImage picture = pictureOf({60, 45}, Qt::darkGreen);
    {
        // The store lives only in this block, so the one created after it can know the picture
        // from the files alone.
        ContinueSnapshots store(folder.fn());
        const QFuture<void> saved = store.save(kKey, picture);
        // Held at once, before anything was written.
        EXPECT_TRUE(store.imageFor(kKey));
        awaitFuture(saved);
    }
    EXPECT_EQ(testing::readFileBytes(folder.key()), snapshotKeyText(kKey));
    ContinueSnapshots next(folder.fn());
    awaitFuture(next.ensureLoaded());
    const auto loaded = next.imageFor(kKey);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->size(), picture.size());
    EXPECT_EQ(loaded->pixelColor(3, 3), QColor(Qt::darkGreen));
    SnapshotKey resized = kKey;
    // One pixel less in height is already another key: a held picture is not offered for a window
    // of nearly the same size.
    resized.height = 29;
    EXPECT_FALSE(next.imageFor(resized));
}

TEST(ContinueSnapshots, APictureTakenBeforeTheLoadEndsWins) {
    Folder folder;
    SnapshotKey newer = kKey;
    newer.page = 13;
    {
        // Taken before the load starts: the saved picture is never read (it could not be decoded).
        folder.savePair(kKey, "not a png");
        Lines lines;
        ContinueSnapshots store(folder.fn());
        // The bytes on disk are no image, so trying to decode them would print a line. The absence
        // of any line below therefore shows that the load gave up before decoding.
        store.hold(newer, pictureOf({4, 4}, Qt::red));
        awaitFuture(store.ensureLoaded());
        EXPECT_TRUE(store.imageFor(newer));
        EXPECT_FALSE(store.imageFor(kKey));
        EXPECT_TRUE(lines.starting("ContinueSnapshots:").isEmpty()) << lines.all().join('\n').toStdString();
    }
    {
        // Taken while the saved picture is being decoded.
        folder.savePair(kKey, pngOf(pictureOf({40, 30}, Qt::blue)));
        ContinueSnapshots store(folder.fn());
        std::atomic<bool> decoding = false;
        QSemaphore go;
        // The hook stops the load just before decoding until the test has put in its own picture.
        // It has to run on another thread than the test: go.acquire() would otherwise block the
        // one thread that can release it. It must also be set before ensureLoaded() starts the
        // work.
        store.setBeforeDecodeForTesting([&] {
            decoding = true;
            go.acquire();
        });
        const QFuture<void> loading = store.ensureLoaded();
        ASSERT_TRUE(spinUntil([&] { return decoding.load(); }));
        store.hold(newer, pictureOf({4, 4}, Qt::red));
        go.release();
        awaitFuture(loading);
        EXPECT_TRUE(store.imageFor(newer));
        EXPECT_FALSE(store.imageFor(kKey));
    }
}

TEST(ContinueSnapshots, LoadsNothingFromHalfAPairOrAPictureThatCannotBeThisKeys) {
    const QByteArray good = pngOf(pictureOf({40, 30}, Qt::blue));
    struct Case {
        const char* name;
        bool picture;
        bool key;
        QByteArray png;
        const char* line;  // the start of the line printed, or none
    };
    // Half a pair counts as nothing saved and prints nothing; a whole pair that is refused prints
    // one line. A width of 62 is just over the limit of 61, and larger than any capture of this
    // key, which stops at 1.5 x 40 = 60.
    const std::vector<Case> cases{
        {"picture alone", true, false, good, nullptr},
        {"key alone", false, true, good, nullptr},
        // 1.5 x 40 + 1 = 61 pixels wide at most.
        {"oversized", true, true, pngOf(pictureOf({62, 30}, Qt::blue)), "ContinueSnapshots: no saved page ("},
        {"empty", true, true, QByteArray(), "ContinueSnapshots: no saved page ("},
    };
    for (const Case& c : cases) {
        Folder folder;
        QDir().mkpath(folder.path());
        if (c.picture) testing::writeFileBytes(folder.picture(), c.png);
        if (c.key) testing::writeFileBytes(folder.key(), snapshotKeyText(kKey));
        Lines lines;
        ContinueSnapshots store(folder.fn());
        awaitFuture(store.ensureLoaded());
        EXPECT_FALSE(store.imageFor(kKey)) << c.name;
        const QStringList printed = lines.starting("ContinueSnapshots:");
        if (c.line) {
            ASSERT_EQ(printed.size(), 1) << c.name;
            EXPECT_TRUE(printed[0].startsWith(c.line)) << printed[0].toStdString();
        } else {
            EXPECT_TRUE(printed.isEmpty()) << c.name;
        }
    }
    // A key file that is not JSON.
    Folder folder;
    folder.savePair(kKey, good);
    // The picture stays good, so only the cut-off key can stop this load.
    testing::writeFileBytes(folder.key(), "{\"edition\":");
    Lines lines;
    ContinueSnapshots store(folder.fn());
    awaitFuture(store.ensureLoaded());
    EXPECT_FALSE(store.imageFor(kKey));
    EXPECT_EQ(lines.starting("ContinueSnapshots: no saved page (").size(), 1);
}

TEST(ContinueSnapshots, AFailedWriteKeepsThePictureInMemory) {
    QTemporaryDir dir;
    // The folder cannot be made: a file stands where it would go.
    testing::writeFileBytes(dir.filePath("continue"), "a file");
    Lines lines;
    ContinueSnapshots store([p = dir.filePath("continue/inner")] { return p; });
    // The save still finishes although nothing could be written: the failure is printed, and the
    // picture stays usable for as long as this store lives.
    awaitFuture(store.save(kKey, pictureOf({40, 30}, Qt::red)));
    EXPECT_TRUE(store.imageFor(kKey));
    const QStringList printed = lines.starting("ContinueSnapshots:");
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].startsWith("ContinueSnapshots: not saved (")) << printed[0].toStdString();
}

TEST(ContinueSnapshots, AWriteThatRunsOutOfRoomKeepsTheOldPair) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("small");
    const QByteArray oldPng = pngOf(pictureOf({40, 30}, Qt::blue));
    // Noise does not compress: this picture cannot fit the small disk.
    QImage noise(400, 400, QImage::Format_ARGB32);
    // qRgba keeps the low 8 bits of each channel, so the growing products wrap round: pixel (1, 0)
    // has red 7919 mod 256 = 239. The raw pixels come to 400 x 400 x 4 = 640,000 bytes.
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgba((x * 7919) ^ (y * 104729), x * y, y * 31, 255));
    const QByteArray newPng = pngOf(noise);
    const testing::SmallDiskRun run = testing::onSmallDisk(folder, 64, [&] {
        SnapshotKey older = kKey;
        older.page = 11;
        writeSnapshotFiles(folder, oldPng, snapshotKeyText(older));
        // The exception is the expected way out, so it is swallowed and the files are judged
        // instead. Had the second write fitted after all, the result would be "written" and the
        // test would fail rather than pass without having run out of room.
        try {
            writeSnapshotFiles(folder, newPng, snapshotKeyText(kKey));
            return QStringLiteral("written");
        } catch (const std::exception&) {
        }
        const auto key = readSnapshotKey(folder);
        // Key and picture must both be the old ones; an old key over changed bytes counts as
        // damaged.
        return key && key->page == 11 && testing::readFileBytes(QDir(folder).filePath(kSnapshotPictureFile)) == oldPng
                   ? QStringLiteral("old pair")
                   : QStringLiteral("damaged");
    });
    // Where no small disk can be set up, the test is skipped with the reason given.
    if (!run.result) GTEST_SKIP() << run.reason.toStdString();
    EXPECT_EQ(*run.result, "old pair");
}

TEST(ContinueSnapshots, AWriterKilledBetweenTheRenamesLeavesNoNewPictureUnderAnOldKey) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("continue");
    SnapshotKey older = kKey;
    older.page = 11;
    const QByteArray oldPng = pngOf(pictureOf({40, 30}, Qt::blue));
    const QByteArray newPng = pngOf(pictureOf({40, 30}, Qt::red));
    writeSnapshotFiles(folder, oldPng, snapshotKeyText(older));
    // A forked child has only the thread that called fork(), so it calls the plain write function
    // and uses no store, whose work may need other threads.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child dies where a crash would hurt most: the new picture in place, its key not yet.
        writeSnapshotFiles(folder, newPng, snapshotKeyText(kKey), [] { raise(SIGKILL); });
        // Reached only if the hook was never called. _exit ends the child without running the
        // parent's exit handlers or the remaining tests, and the parent then sees a normal exit
        // and fails on the signal check.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const std::optional<SnapshotKey> key = readSnapshotKey(folder);
    const QByteArray png = testing::readFileBytes(QDir(folder).filePath(kSnapshotPictureFile));
    // Two states are allowed: no readable key, or the old pair untouched. The old key beside the
    // new picture would show the wrong page.
    EXPECT_TRUE(!key || (key == older && png == oldPng)) << (key ? key->text().toStdString() : "none");
    // And the next start shows no picture for it.
    ContinueSnapshots store([folder] { return folder; });
    awaitFuture(store.ensureLoaded());
    // This is stricter than the check above: not even the old pair may load, although both
    // pictures are valid and of the right size.
    EXPECT_FALSE(store.imageFor(older));
    EXPECT_FALSE(store.imageFor(kKey));
}

TEST(ContinueSnapshots, CapturesALaidOutColumnAtAClampedRatio) {
    Folder folder;
    {
        ContinueSnapshots store(folder.fn());
        QWidget column;
        column.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::darkCyan);
        column.setPalette(palette);
        store.capture(kKey, nullptr, 1.0);
        column.resize(0, 30);
        store.capture(kKey, &column, 1.0);
        EXPECT_FALSE(store.imageFor(kKey)) << "no column, or one without a size";
        column.resize(40, 30);
        // The ratio is held between 1 and 1.5: 0.5 becomes 1 and gives 40 pixels, 1.25 gives 40 x
        // 1.25 = 50, and 3 becomes 1.5 and gives 60. The column is never shown, so its size alone
        // has to be enough for a capture.
        for (const auto& [ratio, width] : {std::pair{0.5, 40}, std::pair{1.25, 50}, std::pair{3.0, 60}}) {
            store.capture(kKey, &column, ratio);
            const auto image = store.imageFor(kKey);
            ASSERT_TRUE(image) << ratio;
            EXPECT_EQ(image->width(), width) << ratio;
            EXPECT_EQ(image->pixelColor(5, 5), QColor(Qt::darkCyan));
        }
    }
    // The store waited for its writes as it went: the last capture is on disk.
    ContinueSnapshots next(folder.fn());
    awaitFuture(next.ensureLoaded());
    ASSERT_TRUE(next.imageFor(kKey));
    EXPECT_EQ(next.imageFor(kKey)->width(), 60);
}

}  // namespace
}  // namespace norvex
