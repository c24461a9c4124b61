/*
 * Tests reading zip entries, unpacking xz and gzip streams, judging entry names and hashing files,
 * against inputs built on the spot. The zip tests write an archive into a temporary folder, then
 * step a ZipReader over it with next() and take an entry's content before moving on. The stream
 * tests compress bytes in memory and expect them back, or an ArchiveError when the input is plain,
 * cut short or larger than the limit. The name tests need no files, and the digest test compares
 * three ways of hashing one small file.
 */
#include "core/archive/zip_reader.h"
#include "core/archive/archive_errors.h"
#include "core/archive/compressed_stream.h"
#include "core/archive/entry_names.h"
#include "core/archive/file_digest.h"
#include "core/archive/test_archive_writer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::ZipEntry;

class ZipReaderTest : public ::testing::Test {
protected:
    // The file name is fixed, so a second call in one test would overwrite the first archive.
    QString zipOf(const QList<ZipEntry>& entries) {
        const QString path = dir.filePath(QStringLiteral("a.zip"));
        testing::writeZip(path, entries);
        return path;
    }
    // Deleted with its content when the fixture goes, after the readers local to the test body are
    // gone.
    QTemporaryDir dir;
};

TEST_F(ZipReaderTest, GivesEntriesInArchiveOrderWithTheirKindAndContent) {
    ZipReader zip(zipOf({{QStringLiteral("pages/"), {}, ZipEntry::folder},
                         {QStringLiteral("pages/001.svg.xz"), "one"},
                         {QStringLiteral("link"), {}, ZipEntry::symlink, QStringLiteral("/etc/passwd")},
                         {QStringLiteral("صفحة.txt"), "two"}}));
    QStringList names;
    QList<bool> files;
    QByteArrayList contents;
    while (zip.next()) {
        names << zip.name();
        files << zip.isFile();
        // The folder and the link add an empty array, so the three lists keep matching indexes:
        // the link is false in `files` and empty in `contents`.
        contents << (zip.isFile() ? zip.readAll(100) : QByteArray());
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("pages/"), QStringLiteral("pages/001.svg.xz"), QStringLiteral("link"),
                                  QStringLiteral("صفحة.txt")}));
    EXPECT_EQ(files, (QList<bool>{false, true, false, true}));
    EXPECT_EQ(contents, (QByteArrayList{{}, "one", {}, "two"}));
}

TEST_F(ZipReaderTest, ContentBeyondTheLimitFailsCleanly) {
    // 307200 bytes, which copyTo with chunks of 4096 would need 75 of to get through.
    const QByteArray big(300 * 1024, 'x');
    const QString path = zipOf({{QStringLiteral("big"), big}, {QStringLiteral("small"), "ok"}});
    {
        ZipReader zip(path);
        ASSERT_TRUE(zip.next());
        // The limit is inclusive: 307199 fails by one byte, while 307200 passes in the next block.
        EXPECT_THROW(zip.readAll(big.size() - 1), ArchiveError);
    }
    {
        ZipReader zip(path);
        ASSERT_TRUE(zip.next());
        EXPECT_EQ(zip.readAll(big.size()), big);
        // An entry read exactly to its end must leave the reader able to step to the next one.
        ASSERT_TRUE(zip.next());
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        // The return value is the number of bytes copied, here equal to the limit of 2.
        EXPECT_EQ(zip.copyTo(out, 2, 4096), 2);
        EXPECT_EQ(out.data(), QByteArray("ok"));
    }
    {
        ZipReader zip(path);
        ASSERT_TRUE(zip.next());
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        try {
            // The limit is smaller than one chunk, so a check made after writing whole chunks
            // would come too late.
            zip.copyTo(out, 1000, 4096);
            FAIL() << "expected a failure";
        } catch (const ArchiveError& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("Entry too large: big"))) << error.what();
        }
    }
}

TEST_F(ZipReaderTest, MissingOrForeignFilesFailToOpen) {
    EXPECT_THROW(ZipReader(dir.filePath(QStringLiteral("none.zip"))), ArchiveError);
    const QString text = dir.filePath(QStringLiteral("text.zip"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not an archive at all");
    file.close();
    // Opening and the first step stand in one statement, so the failure may come from either.
    EXPECT_THROW(
        {
            ZipReader zip(text);
            zip.next();
        },
        ArchiveError);
}

TEST(CompressedStreamTest, XzAndGzipRoundTripAndPlainOrDamagedBytesAreRefused) {
    const QByteArray page = QByteArray("<svg viewBox=\"0 0 345 550\">").repeated(200);
    EXPECT_EQ(decompressStream(testing::compressStream(page)), page);
    EXPECT_EQ(decompressStream(testing::compressStream(page, true)), page);
    EXPECT_THROW(decompressStream(page), ArchiveError);
    QByteArray damaged = testing::compressStream(page);
    // The start of the stream stays intact, so the failure has to come from noticing that the rest
    // is absent, not from an unknown format.
    damaged.truncate(damaged.size() / 2);
    EXPECT_THROW(decompressStream(damaged), ArchiveError);
}

TEST(CompressedStreamTest, OutputBeyondTheLimitFails) {
    // 8 MiB of zeros must pack into less than 64 KiB, a ratio above 128, so the limit has to apply
    // to the output and not to the packed size.
    const QByteArray bomb(8 * 1024 * 1024, '\0');
    const QByteArray packed = testing::compressStream(bomb);
    EXPECT_LT(packed.size(), 64 * 1024);
    EXPECT_THROW(decompressStream(packed, 1024 * 1024), ArchiveError);
    EXPECT_EQ(decompressStream(packed, bomb.size()).size(), bomb.size());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bomb.xz"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(packed);
    file.close();
    EXPECT_THROW(decompressFile(path, 1024 * 1024), ArchiveError);
    EXPECT_EQ(decompressFile(path, bomb.size()), bomb);
}

TEST(EntryNamesTest, OnlyPlainRelativeNamesAreSafe) {
    struct Row {
        QString name;
        bool safe;
    };
    // Dots inside a part are fine, as in a..b.png, but a part that is exactly .. or . is refused,
    // and so is an empty part. Backslashes and colons are refused on every platform, and a NUL
    // must not hide the text after it.
    const Row rows[] = {
        {QStringLiteral("001.svg.xz"), true},
        {QStringLiteral("width_1024/page001.png"), true},
        {QStringLiteral("a..b.png"), true},
        {QString(), false},
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("../001.svg.xz"), false},
        {QStringLiteral("pages/../../x"), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("./001.svg.xz"), false},
        {QStringLiteral("a//b"), false},
        {QStringLiteral("dir/"), false},
        {QStringLiteral("..\\..\\x"), false},
        {QStringLiteral("sub\\x"), false},
        {QStringLiteral("C:/Windows/x"), false},
        {QStringLiteral("C:x"), false},
        {QStringLiteral("001.svg.xz:stream"), false},
        {QStringLiteral("001") + QChar(u'\0') + QStringLiteral("/../x"), false},
    };
    for (const Row& row : rows) EXPECT_EQ(isSafeRelativeName(row.name), row.safe) << row.name.toStdString();
}

TEST(EntryNamesTest, ConfinedPathStaysInsideTheFolder) {
    EXPECT_EQ(
        QDir::fromNativeSeparators(confinedPath(QStringLiteral("/p/pack"), QStringLiteral("sub/001.png")).value()),
        QStringLiteral("/p/pack/sub/001.png"));
    // This would land in /p/pack2/x, which begins with the same text as /p/pack, so comparing bare
    // prefixes would wrongly accept it.
    EXPECT_FALSE(confinedPath(QStringLiteral("/p/pack"), QStringLiteral("../pack2/x")));
    // An absolute name is refused even when it points inside the folder.
    EXPECT_FALSE(confinedPath(QStringLiteral("/p/pack"), QStringLiteral("/p/pack/x")));
}

TEST(FileDigestTest, StreamedDigestMatchesWhateverTheChunkSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();
    const QString abc = QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256OfFile(path), abc);
    // Three reads of one byte must give the same digest as a single read.
    EXPECT_EQ(sha256OfFile(path, 1), abc);
    QFuture<QString> later = sha256OfFileAsync(path);
    later.waitForFinished();
    EXPECT_EQ(later.result(), abc);
    EXPECT_THROW(sha256OfFile(dir.filePath(QStringLiteral("missing"))), NorvexError);
}

}  // namespace
}  // namespace norvex
