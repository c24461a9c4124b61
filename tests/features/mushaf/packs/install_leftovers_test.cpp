// A kill during an install leaves its working folders (".<id>.installing", ".<id>.replaced")
// beside the pack folders; an installed pack is never installed again to clean its own. Any
// install removes those of every pack, except the ones of a pack whose install is running.

#include "features/mushaf/packs/install_folders.h"
#include "features/mushaf/packs/pack_installer_fixture.h"
#include "fixtures/texts/text_pack_builder.h"

#include <QDeadlineTimer>
#include <QThread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace norvex {
namespace {

class InstallLeftoversTest : public testing::PackInstallerFixture {
protected:
    // A file with a few bytes at `relative` under the temporary root, its folders made.
    void plant(const QString& relative) const {
        const QString path = QDir(root.path()).filePath(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left");
    }
    QStringList packsEntries() const {
        return QDir(packsDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                        QDir::Name);
    }
};

TEST_F(InstallLeftoversTest, AnInstallRemovesWhatKilledInstallsOfEveryPackLeft) {
    plant(QStringLiteral("packs/pages-warsh-v1/.installed"));
    plant(QStringLiteral("packs/pages-warsh-v1/001.svg.xz"));
    plant(QStringLiteral("packs/.pages-warsh-v1.replaced/001.svg.xz"));
    plant(QStringLiteral("packs/.pages-warsh-v1.installing/002.svg.xz"));
    plant(QStringLiteral("packs/.semantic-e5-small-v1.installing/model.onnx"));
    plant(QStringLiteral("packs/.tafsir-qp-4.replaced"));
    // A planted link is removed as a link: what it points to stays.
    plant(QStringLiteral("outside/keep.txt"));
    ASSERT_TRUE(QFile::link(QDir(root.path()).filePath(QStringLiteral("outside")),
                            QDir(packsDir).filePath(QStringLiteral(".linked.installing"))));

    const PagePackInstaller book =
        downloadFile(testing::bookPack({}).bytes(), PackFormat::book, QStringLiteral("book-test-v1"));
    ASSERT_EQ(install(book), QString());

    EXPECT_EQ(packsEntries(), (QStringList{QStringLiteral("book-test-v1"), QStringLiteral("pages-warsh-v1")}));
    EXPECT_EQ(
        allFiles(),
        (QStringList{QStringLiteral("outside/keep.txt"), QStringLiteral("packs/book-test-v1/.installed"),
                     QStringLiteral("packs/book-test-v1/book.db"), QStringLiteral("packs/pages-warsh-v1/.installed"),
                     QStringLiteral("packs/pages-warsh-v1/001.svg.xz")}));
}

#ifdef Q_OS_UNIX
// The download of a pack as a named pipe: its install reads the bytes once for the digest, then
// waits with its working folder made until they are written a second time.
class PipedDownload {
public:
    PipedDownload(QString path, QByteArray bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {
        ok_ = mkfifo(QFile::encodeName(path_).constData(), 0600) == 0;
    }
    // Never leaves the install waiting, whatever the test did.
    ~PipedDownload() {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK);
        if (fd < 0) return;
        (void)!::write(fd, bytes_.constData(), static_cast<size_t>(bytes_.size()));
        ::close(fd);
    }
    bool ok() const { return ok_; }
    // Waits for the reader, writes the bytes and closes the pipe.
    void feed() const {
        QFile pipe(path_);
        ASSERT_TRUE(pipe.open(QIODevice::WriteOnly));
        ASSERT_EQ(pipe.write(bytes_), bytes_.size());
    }

private:
    QString path_;
    QByteArray bytes_;
    bool ok_ = false;
};
#endif

TEST_F(InstallLeftoversTest, TheWorkingFolderOfARunningInstallIsKept) {
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "needs a named pipe";
#else
    const QByteArray bytes = testing::bookPack({}).bytes();
    PagePackSpec spec;
    spec.id = QStringLiteral("book-slow-v1");
    spec.format = PackFormat::book;
    spec.sha256 = testing::sha256Hex(bytes);
    spec.size = bytes.size();
    const PagePackInstaller slow{packsDir, spec};
    PipedDownload pipe(downloadPath(spec.id), bytes);
    ASSERT_TRUE(pipe.ok());
    QFuture<void> slowDone = slow.install(downloadPath(spec.id));
    pipe.feed();
    const QString working = stagingFolder(packsDir, spec.id);
    const QDeadlineTimer deadline(60000);
    while (!QFileInfo::exists(working) && !deadline.hasExpired()) QThread::msleep(5);
    ASSERT_TRUE(QFileInfo::exists(working)) << "the install did not reach its copy";
    plant(QStringLiteral("packs/.book-slow-v1.installing/probe"));
    plant(QStringLiteral("packs/.pages-warsh-v1.installing/001.svg.xz"));

    // Another pack is installed meanwhile (on this thread, so no pool thread is needed).
    const PagePackInstaller fast =
        downloadFile(testing::bookPack({}).bytes(), PackFormat::book, QStringLiteral("book-fast-v1"));
    EXPECT_NO_THROW(fast.installHere(downloadPath(fast.spec.id)));
    EXPECT_EQ(packsEntries(),
              (QStringList{QStringLiteral(".book-slow-v1.installing"), QStringLiteral("book-fast-v1")}));
    EXPECT_TRUE(QFileInfo::exists(QDir(working).filePath(QStringLiteral("probe"))));

    pipe.feed();
    EXPECT_NO_THROW(slowDone.waitForFinished());
    EXPECT_TRUE(slow.isInstalled());
    EXPECT_EQ(fileIn(slow, QStringLiteral("book.db")), bytes);
#endif
}

}  // namespace
}  // namespace norvex
