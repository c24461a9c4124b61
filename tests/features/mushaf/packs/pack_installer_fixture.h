#pragma once

// A temporary root with a packs folder and a downloads folder, for the tests that install packs:
// downloads written there, installers whose spec expects the download's digest, the failure
// text of an install and the files an install leaves.

#include "core/errors/errors.h"
#include "features/mushaf/packs/pack_archives.h"
#include "features/mushaf/packs/page_pack_installer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex::testing {

inline const QString kTestPackId = QStringLiteral("pages-test-v1");

class PackInstallerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        packsDir = QDir(root.path()).filePath(QStringLiteral("packs"));
        downloads = QDir(root.path()).filePath(QStringLiteral("pack-downloads"));
        QDir().mkpath(downloads);
    }

    // Writes the archive as a download and gives an installer whose spec expects its digest.
    PagePackInstaller download(const QList<ZipEntry>& entries, PackFormat format, bool deflate = false) {
        writeZip(downloadPath(), entries, deflate);
        return installerFor(format);
    }
    // Writes the bytes as the download of the pack `id`; its spec expects their digest and size.
    PagePackInstaller downloadFile(const QByteArray& bytes, PackFormat format, const QString& id = kTestPackId) {
        QFile file(downloadPath(id));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        PagePackInstaller installer = installerFor(format, id);
        installer.spec.size = bytes.size();
        return installer;
    }
    PagePackInstaller installerFor(PackFormat format, const QString& id = kTestPackId) {
        PagePackSpec spec;
        spec.id = id;
        spec.format = format;
        spec.sha256 = sha256OfPath(downloadPath(id));
        return PagePackInstaller{packsDir, spec};
    }
    QString downloadPath(const QString& id = kTestPackId) const {
        return QDir(downloads).filePath(id + QStringLiteral(".zip"));
    }

    // The failure text of an install, empty when it succeeded.
    static QString install(const PagePackInstaller& installer, const QString& file) {
        QFuture<void> done = installer.install(file);
        try {
            done.waitForFinished();
            return {};
        } catch (const NorvexError& error) {
            return error.message();
        }
    }
    QString install(const PagePackInstaller& installer) { return install(installer, downloadPath(installer.spec.id)); }

    QByteArray fileIn(const PagePackInstaller& installer, const QString& name) const {
        QFile file(QDir(installer.directory()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every file under the temporary root, relative to it.
    QStringList allFiles() const {
        QStringList files;
        QDirIterator it(root.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) files << QDir(root.path()).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    QTemporaryDir root;
    QString packsDir;
    QString downloads;
};

}  // namespace norvex::testing
