/*
 * Checks how a page pack archive becomes a pack folder with a marker, for vector, image and model
 * packs, and which failures keep the download. A test builds its entries in memory, has them
 * written as a zip at the download path and gets an installer whose spec holds that zip's digest,
 * so later failures come from the content and not from the outer check. That order matters: the
 * digest is read from the file on disk, and the archive must be written again after a successful
 * install, which deletes it. Results are read as failure texts, with an empty text for success,
 * and as files left under the temporary root. The last two tests stand apart and cover the
 * marker's time text and the removal of packs the app already ships.
 */
#include "features/mushaf/packs/page_pack_installer.h"
#include "core/archive/zip_reader.h"
#include "core/assets/asset_bundle.h"
#include "core/errors/errors.h"
#include "features/mushaf/packs/pack_installer_fixture.h"
#include "support/small_disk.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::VectorPack;
using testing::ZipEntry;

// Builds the pages 1 to `count`, each with its own number in its bytes: page 604 holds "png604". A
// test can thus tell from the content which entry ended up under an installed name.
QList<ZipEntry> imagePages(int count, const char* prefix, const char* suffix = ".png") {
    QList<ZipEntry> entries;
    for (int page = 1; page <= count; ++page)
        entries.append({testing::pageName(page, prefix, suffix), QByteArray("png") + QByteArray::number(page)});
    return entries;
}

class PagePackInstallerTest : public testing::PackInstallerFixture {};

// The plain success path of a vector pack: the pages and the manifest are written unchanged, the
// marker appears and the download goes.
TEST_F(PagePackInstallerTest, VectorPackIsVerifiedExtractedAndMarked) {
    VectorPack pack = testing::vectorPack(3);
    // The folder entry goes in front and must not disturb the install. It also shifts the pages by
    // one, so `entries[2]` below is page 2 and not page 3.
    pack.entries.prepend({QStringLiteral("riwaya/"), {}, ZipEntry::folder});
    const PagePackInstaller installer = download(pack.withManifest(), PackFormat::svgXz);
    EXPECT_EQ(install(installer), QString());

    EXPECT_TRUE(installer.isInstalled());
    EXPECT_FALSE(QFileInfo::exists(downloadPath()));
    EXPECT_EQ(fileIn(installer, QStringLiteral("002.svg.xz")), pack.entries[2].bytes);
    EXPECT_EQ(fileIn(installer, QStringLiteral("manifest.json")), dumpJson(pack.manifest));
    const QString marker = QString::fromUtf8(fileIn(installer, QStringLiteral(".installed")));
    // The marker holds a local date and time with three decimals, or six when the microseconds
    // within the millisecond are not zero, so both lengths have to match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}(\\d{3})?$"))
                    .match(marker)
                    .hasMatch())
        << marker.toStdString();
}

// A wrong digest of the whole archive is the case where a failed install deletes the download: the
// bytes themselves are bad, so another try with them could not succeed. The missing pack folder
// shows that the digest is checked before anything is created.
TEST_F(PagePackInstallerTest, DamagedDownloadIsDeletedAndNothingIsCreated) {
    PagePackInstaller installer = download(testing::vectorPack(2).withManifest(), PackFormat::svgXz);
    // The spec is changed after `download` has filled in the true digest, so the file on disk
    // stays intact and only the expectation is wrong.
    installer.spec.sha256 = QString(64, u'0');
    EXPECT_EQ(install(installer), QStringLiteral("The download is damaged. Please try again."));
    EXPECT_FALSE(QFileInfo::exists(downloadPath()));
    EXPECT_FALSE(QFileInfo::exists(installer.directory()));
    EXPECT_FALSE(installer.isInstalled());
}

// Archives whose outer digest is right but whose manifest or pages are not. A bad page is named in
// the message, while a manifest that cannot be read ends in the general damage message.
TEST_F(PagePackInstallerTest, VectorPackFailures) {
    struct Row {
        const char* what;
        std::function<QList<ZipEntry>()> entries;
        QString failure;
    };
    const Row rows[] = {
        {"a page the manifest does not list",
         [] {
             VectorPack pack = testing::vectorPack(2);
             // The last argument keeps the page out of the manifest, so there is no digest to
             // compare it with, and that counts as damage.
             pack.addPage(QStringLiteral("extra.svg.xz"), "x", false);
             return pack.withManifest();
         },
         QStringLiteral("Page file damaged: extra.svg.xz")},
        {"a page whose bytes differ from its digest",
         [] {
             VectorPack pack = testing::vectorPack(3);
             // `vectorPack` has already listed the digest of the page, so the byte added
             // afterwards makes the two differ. Index 1 is page 2, as no folder entry stands in
             // front here.
             pack.entries[1].bytes.append('!');
             return pack.withManifest();
         },
         QStringLiteral("Page file damaged: 002.svg.xz")},
        {"no manifest", [] { return testing::vectorPack(2).entries; }, QStringLiteral("Missing manifest")},
        {"a digest that is not text",
         [] {
             VectorPack pack = testing::vectorPack(1);
             // A number where the digest text belongs is valid JSON of the wrong type. It has to
             // end in a readable failure too, and not in an error of the JSON library.
             pack.manifest["files"][0]["xz_sha256"] = 12;
             return pack.withManifest();
         },
         QStringLiteral("The download is damaged. Please try again.")},
        {"a manifest that is not JSON",
         [] {
             QList<ZipEntry> entries = testing::vectorPack(1).entries;
             entries.append({QStringLiteral("manifest.json"), "{files: ["});
             return entries;
         },
         QStringLiteral("The download is damaged. Please try again.")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const PagePackInstaller installer = download(row.entries(), PackFormat::svgXz);
        EXPECT_EQ(install(installer), row.failure);
        EXPECT_FALSE(installer.isInstalled());
        // A failed extraction keeps the download for another try.
        EXPECT_TRUE(QFileInfo::exists(downloadPath()));
    }
}

TEST_F(PagePackInstallerTest, ManifestEntryWithoutFileLeavesThePackIncomplete) {
    VectorPack pack = testing::vectorPack(2);
    // The manifest now lists three pages while the archive holds two. No stored page is wrong, so
    // the failure can only show once the listed names are compared with what was extracted.
    pack.list(QStringLiteral("003.svg.xz"), QString(64, u'1'));
    const PagePackInstaller installer = download(pack.withManifest(), PackFormat::svgXz);
    EXPECT_EQ(install(installer), QStringLiteral("The page pack is incomplete."));
    EXPECT_FALSE(installer.isInstalled());
}

// Archives made to hurt: each fails with a message the user can read, writes nothing into the
// pack folder (nor leaves the folder it was put together in), and keeps the download, whose
// digest was right, for another try.
TEST_F(PagePackInstallerTest, HostileArchivesFailAndLeaveNothingInThePackFolder) {
    const QString damaged = QStringLiteral("The download is damaged. Please try again.");
    const QString incomplete = QStringLiteral("The page pack is incomplete.");
    struct Row {
        const char* what;
        // A row writes its own file instead of giving entries, since the last two rows need bytes
        // that are not a whole zip.
        std::function<void(const QString& path)> write;
        PackFormat format = PackFormat::svgXz;
        qint64 declaredSize = 0;  // the spec's size, 0 for unknown
        QString failure;
    };
    // Wraps a builder of entries so that the archive is built only when its row runs. The returned
    // function holds copies of both arguments, because it is called long after this one has
    // returned.
    const auto zipOf = [](std::function<QList<ZipEntry>()> entries, bool deflate = false) {
        return [entries, deflate](const QString& path) { testing::writeZip(path, entries(), deflate); };
    };
    const Row rows[] = {
        {"a page the manifest lists but the archive lacks", zipOf([] {
             VectorPack pack = testing::vectorPack(3);
             pack.entries.removeAt(1);
             return pack.withManifest();
         }),
         PackFormat::svgXz, 0, incomplete},
        {"forty pages of one mebibyte each in a pack declared as 64 KiB",
         zipOf(
             [] {
                 // The pages carry their true digests and are small one by one, so only the total
                 // can fail: 40 MiB of zeros unpack from an archive whose spec declares 64 KiB.
                 VectorPack pack;
                 const QByteArray zeros(1024 * 1024, '\0');
                 for (int page = 1; page <= 40; ++page) {
                     pack.entries.append({testing::pageName(page), zeros});
                     pack.list(testing::pageName(page), testing::sha256Hex(zeros));
                 }
                 return pack.withManifest();
             },
             true),
         PackFormat::svgXz, 64 * 1024, damaged},
        {"more entries than any pack has", zipOf([] {
             QList<ZipEntry> entries = testing::vectorPack(1).withManifest();
             // The loop includes 20000, which gives 20001 folders. With the one page and the
             // manifest the archive has 20003 entries, though the pack itself is complete and
             // correct.
             for (int i = 0; i <= 20000; ++i) entries.append({QStringLiteral("d%1/").arg(i), {}, ZipEntry::folder});
             return entries;
         }),
         PackFormat::svgXz, 0, damaged},
        {"a second manifest with other content", zipOf([] {
             VectorPack pack = testing::vectorPack(2);
             QList<ZipEntry> entries = pack.withManifest();
             // `entries` already holds the first manifest. Listing page 3 afterwards changes only
             // the second copy, so the archive has two manifests of the same name that disagree.
             pack.list(QStringLiteral("003.svg.xz"), QString(64, u'3'));
             entries.append({QStringLiteral("manifest.json"), dumpJson(pack.manifest)});
             return entries;
         }),
         PackFormat::svgXz, 0, damaged},
        {"one page twice with other content", zipOf([] {
             // All 604 pages and the database are there, so the pack would be complete without the
             // second page 7. That one holds "other" instead of "png7", and the conflict is
             // reported as damage rather than resolved in favour of either.
             QList<ZipEntry> entries = imagePages(604, "width_1024/page");
             entries.append({QStringLiteral("width_1024/page007.png"), "other"});
             entries.append({QStringLiteral("databases/ayahinfo_1024.db"), "sqlite"});
             return entries;
         }),
         PackFormat::pngLumora, 0, damaged},
        {"a truncated archive",
         [](const QString& path) {
             testing::writeZip(path, testing::vectorPack(20).withManifest());
             QFile file(path);
             file.open(QIODevice::ReadWrite);
             // A zip keeps its directory of entries at the end, so cutting the file in half loses
             // it along with the later pages.
             file.resize(file.size() / 2);
         },
         PackFormat::svgXz, 0, damaged},
        {"not an archive at all",
         [](const QString& path) {
             QFile file(path);
             file.open(QIODevice::WriteOnly);
             file.write("<html>Not found</html>");
         },
         PackFormat::svgXz, 0, damaged},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The packs folder is emptied before each row, so that whatever is found in it afterwards
        // comes from this row's install.
        QDir(packsDir).removeRecursively();
        row.write(downloadPath());
        // The installer has to be made after the row has written its file, because the spec takes
        // its digest from that file. Even the truncated archive and the HTML text therefore pass
        // the digest check.
        PagePackInstaller installer = installerFor(row.format);
        installer.spec.size = row.declaredSize;
        EXPECT_EQ(install(installer), row.failure);
        EXPECT_FALSE(installer.isInstalled());
        EXPECT_EQ(allFiles(), QStringList{QStringLiteral("pack-downloads/pages-test-v1.zip")});
        // `allFiles` sees files only. This second look finds empty folders as well, hidden ones
        // included, such as a working folder left behind. A packs folder that does not exist also
        // gives an empty list.
        EXPECT_TRUE(QDir(packsDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
}

// After a failed reinstall the pages of the earlier install are on disk again but the marker is
// not, so the pack counts as not installed.
TEST_F(PagePackInstallerTest, AFailedReinstallPutsTheFormerFilesBackAndKillLeftoversGo) {
    const QList<ZipEntry> good = testing::vectorPack(2).withManifest();
    PagePackInstaller installer = download(good, PackFormat::svgXz);
    ASSERT_EQ(install(installer), QString());
    // What an install killed halfway leaves: the folders it works in.
    const QString staging = QDir(packsDir).filePath(QStringLiteral(".pages-test-v1.installing"));
    // The name is the one the installer uses for its working folder of this pack, so the next
    // install meets a folder that already has a file in it.
    QDir().mkpath(staging);
    testing::writeZip(QDir(staging).filePath(QStringLiteral("junk.zip")), {});

    VectorPack missing = testing::vectorPack(3);
    // Only the entry of page 3 goes; the manifest still lists it.
    missing.entries.removeLast();
    installer = download(missing.withManifest(), PackFormat::svgXz);
    EXPECT_EQ(install(installer), QStringLiteral("The page pack is incomplete."));
    EXPECT_FALSE(installer.isInstalled());
    // The exact list proves three things: pages 1 and 2 are back, page 3 and the junk file are
    // nowhere, and there is no ".installed" among the files.
    EXPECT_EQ(allFiles(), (QStringList{QStringLiteral("pack-downloads/pages-test-v1.zip"),
                                       QStringLiteral("packs/pages-test-v1/001.svg.xz"),
                                       QStringLiteral("packs/pages-test-v1/002.svg.xz"),
                                       QStringLiteral("packs/pages-test-v1/manifest.json")}));
    // `good` has two pages followed by the manifest, so index 2 is the manifest of the first
    // install. The failed one listed three pages and would differ.
    EXPECT_EQ(fileIn(installer, QStringLiteral("manifest.json")), good[2].bytes);
}

// A full disk while the pack is written ends in the message that says so, in both languages,
// with nothing of the pack left behind. Needs a small tmpfs (see small_disk.h).
TEST_F(PagePackInstallerTest, AFullDiskSaysSoAndLeavesNothingBehind) {
    VectorPack pack;
    for (int page = 1; page <= 8; ++page) {
        QByteArray noise(64 * 1024, '\0');
        // The bytes depend on the page as well as the position, so no two pages start alike: the
        // first byte is 35 for page 1 and 70 for page 2.
        for (qsizetype i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919 + page * 104729) >> 3);
        pack.entries.append({testing::pageName(page), noise});
        pack.list(testing::pageName(page), testing::sha256Hex(noise));
    }
    const PagePackInstaller installer = download(pack.withManifest(), PackFormat::svgXz);
    const testing::SmallDiskRun run = testing::onSmallDisk(packsDir, 256, [&] {
        try {
            // Calls the installing step directly instead of through the fixture's `install`, which
            // passes on a single message. Here the exception itself is needed for its text in both
            // languages.
            installer.installHere(downloadPath());
            return QStringLiteral("installed");
        } catch (const UserFacingError& e) {
            // The names left in the packs folder become the third part of the result. The expected
            // text ends right after the second bar, so a single leftover would break the
            // comparison.
            const QStringList left = QDir(packsDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            return e.english() + u'|' + e.arabic() + u'|' + left.join(u',');
        } catch (const std::exception& e) {
            return QStringLiteral("other failure: ") + QString::fromUtf8(e.what());
        }
    });
    if (!run.result) GTEST_SKIP() << "no small disk here: " << run.reason.toStdString();
    EXPECT_EQ(
        *run.result,
        QStringLiteral("There is not enough free space on the disk to install the pack. Free up some space and try "
                       "again.|لا توجد مساحة فارغة كافية على القرص لتثبيت الحزمة. حرِّر بعض المساحة ثم حاول مرة "
                       "أخرى.|"));
    // The download lies beside the packs folder and not in it, so it survives the failure and can
    // be used once there is space.
    EXPECT_TRUE(QFileInfo::exists(downloadPath()));
}

TEST_F(PagePackInstallerTest, HostileEntryNamesAreRefusedAndNothingIsWrittenOutsideThePack) {
    // Ways out of the pack folder: a parent step at the start or in the middle, an absolute path,
    // backslashes as separators and a drive letter.
    const QString names[] = {QStringLiteral("../evil.svg.xz"),   QStringLiteral("../../evil.svg.xz"),
                             QStringLiteral("/tmp/evil.svg.xz"), QStringLiteral("sub/../../evil.svg.xz"),
                             QStringLiteral("..\\evil.svg.xz"),  QStringLiteral("C:/evil.svg.xz")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        VectorPack pack = testing::vectorPack(1);
        // Listed with its true digest: only the name is wrong.
        pack.addPage(name, "evil");
        const PagePackInstaller installer = download(pack.withManifest(), PackFormat::svgXz);
        // The reader gives the name as stored, except that zip readers turn backslashes into
        // folder separators.
        const QString seen = QString(name).replace(u'\\', u'/');
        {
            // Makes sure the bad name really reached the archive. If it had been cleaned on
            // writing or reading, the refusal below would prove nothing. The block closes the
            // reader before the install opens the same file.
            ZipReader zip(downloadPath());
            QStringList stored;
            while (zip.next()) stored << zip.name();
            ASSERT_TRUE(stored.contains(seen)) << stored.join(u' ').toStdString();
        }
        // The message shows the name as the reader gives it, so "..\evil.svg.xz" is reported as
        // "../evil.svg.xz".
        EXPECT_EQ(install(installer), QStringLiteral("Unsafe file name in the pack: ") + seen);
        EXPECT_FALSE(installer.isInstalled());
        for (const QString& file : allFiles())
            EXPECT_TRUE(file.startsWith(QStringLiteral("packs/pages-test-v1/")) ||
                        file == QStringLiteral("pack-downloads/pages-test-v1.zip"))
                << file.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/evil.svg.xz")));
    }
}

// A link entry is skipped, not refused: the install succeeds although the manifest does not list
// the name, which for an ordinary page would be a failure.
TEST_F(PagePackInstallerTest, LinksInTheArchiveAreNeverCreated) {
    VectorPack pack = testing::vectorPack(1);
    pack.entries.append({QStringLiteral("002.svg.xz"), {}, ZipEntry::symlink, QStringLiteral("/etc/passwd")});
    const PagePackInstaller installer = download(pack.withManifest(), PackFormat::svgXz);
    EXPECT_EQ(install(installer), QString());
    EXPECT_FALSE(QFileInfo(QDir(installer.directory()).filePath(QStringLiteral("002.svg.xz"))).exists());
    // `exists` follows a link and is false for one whose target is missing, so the link itself is
    // asked about separately.
    EXPECT_FALSE(QFileInfo(QDir(installer.directory()).filePath(QStringLiteral("002.svg.xz"))).isSymLink());
}

TEST_F(PagePackInstallerTest, EntryBeyondTheDecompressionLimitFailsCleanly) {
    VectorPack pack = testing::vectorPack(1);
    // One byte more than 64 MiB. The digest listed for it is correct, so the size is the only
    // thing wrong with the entry.
    const QByteArray huge(64 * 1024 * 1024 + 1, '\0');
    pack.entries.append({QStringLiteral("002.svg.xz"), huge});
    pack.list(QStringLiteral("002.svg.xz"), testing::sha256Hex(huge));
    const PagePackInstaller installer = download(pack.withManifest(), PackFormat::svgXz, true);
    // Zeros deflate to almost nothing. The check confirms that the archive stays under 1 MiB, so
    // its size on disk gives no hint and the limit has to act on the unpacked bytes.
    EXPECT_LT(QFileInfo(downloadPath()).size(), 1024 * 1024);
    EXPECT_EQ(install(installer), QStringLiteral("The download is damaged. Please try again."));
    EXPECT_FALSE(installer.isInstalled());
}

TEST_F(PagePackInstallerTest, ReinstallRenewsTheMarkerAndAFailedReinstallLeavesThePackNotInstalled) {
    const QList<ZipEntry> good = testing::vectorPack(2).withManifest();
    PagePackInstaller installer = download(good, PackFormat::svgXz);
    ASSERT_EQ(install(installer), QString());
    const QByteArray firstMarker = fileIn(installer, QStringLiteral(".installed"));

    // The first install deleted its download, so the same archive has to be written again. The new
    // marker must differ even though the content does not.
    installer = download(good, PackFormat::svgXz);
    ASSERT_EQ(install(installer), QString());
    EXPECT_NE(fileIn(installer, QStringLiteral(".installed")), firstMarker);
    EXPECT_EQ(fileIn(installer, QStringLiteral("001.svg.xz")), good[0].bytes);

    VectorPack broken = testing::vectorPack(2);
    broken.entries[1].bytes.append('!');
    installer = download(broken.withManifest(), PackFormat::svgXz);
    EXPECT_EQ(install(installer), QStringLiteral("Page file damaged: 002.svg.xz"));
    // The marker of the two good installs must not outlive the failed one, or the pack would still
    // count as installed.
    EXPECT_FALSE(installer.isInstalled());
}

// Pages in the 1024 folder are stored under short names, "page604.png" as "p604.png", and the
// database loses its width in the same way. Entries of another width are left out without failing
// the install.
TEST_F(PagePackInstallerTest, ClassicEditionPackNeedsAllPagesAndTheGlyphDatabase) {
    QList<ZipEntry> entries = imagePages(604, "width_1024/page");
    entries.append({QStringLiteral("width_512/page001.png"), "small"});
    entries.append({QStringLiteral("databases/ayahinfo_1024.db"), "sqlite"});
    const PagePackInstaller installer = download(entries, PackFormat::pngLumora);
    EXPECT_EQ(install(installer), QString());
    EXPECT_EQ(fileIn(installer, QStringLiteral("p604.png")), QByteArray("png604"));
    EXPECT_EQ(fileIn(installer, QStringLiteral("ayahinfo.db")), QByteArray("sqlite"));
    EXPECT_FALSE(QFileInfo::exists(QDir(installer.directory()).filePath(QStringLiteral("width_512"))));

    struct Row {
        const char* what;
        QList<ZipEntry> entries;
    };
    // 603 pages and a repeated page 1 make 604 page entries but only 603 different pages, so
    // counting entries would wrongly accept the pack. The repeat has the same bytes as the first,
    // "png1", and so leads to "incomplete" and not to the damage message.
    QList<ZipEntry> withDuplicate = imagePages(603, "width_1024/page");
    withDuplicate.append({QStringLiteral("width_1024/page001.png"), "png1"});
    withDuplicate.append({QStringLiteral("databases/ayahinfo_1024.db"), "sqlite"});
    const Row rows[] = {{"no glyph database", imagePages(604, "width_1024/page")},
                        {"603 pages and one twice", withDuplicate}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(install(download(row.entries, PackFormat::pngLumora)),
                  QStringLiteral("The page pack is incomplete."));
    }
}

// The pages must lie at the top of the archive, 522 of them. Other files are ignored, a full set
// inside a folder counts as no pages at all, and 521 are one too few.
TEST_F(PagePackInstallerTest, ShamarlyPackTakesPagesAtTheTopLevelOnly) {
    QList<ZipEntry> entries = imagePages(522, "");
    entries.append({QStringLiteral("readme.txt"), "hi"});
    const PagePackInstaller installer = download(entries, PackFormat::pngShamarly);
    EXPECT_EQ(install(installer), QString());
    EXPECT_EQ(fileIn(installer, QStringLiteral("522.png")), QByteArray("png522"));
    EXPECT_FALSE(QFileInfo::exists(QDir(installer.directory()).filePath(QStringLiteral("readme.txt"))));

    EXPECT_EQ(install(download(imagePages(522, "pages/"), PackFormat::pngShamarly)),
              QStringLiteral("The page pack is incomplete."));
    EXPECT_EQ(install(download(imagePages(521, ""), PackFormat::pngShamarly)),
              QStringLiteral("The page pack is incomplete."));
}

TEST_F(PagePackInstallerTest, ModelPackExtractsListedFilesAndChecksThemOnDisk) {
    // The seven bytes beyond 3 MiB leave a partial last block for a reader that works in blocks of
    // a power of two.
    const QByteArray model(3 * 1024 * 1024 + 7, 'm');
    // Lists "vocab.txt" correctly and then the file under test, so a failure is always about the
    // second entry. Without a digest the "sha256" key is absent, not empty.
    auto manifest = [&](const QString& name, std::optional<QString> digest) {
        Json files = Json::array();
        files.push_back(Json{{"file", "vocab.txt"}, {"sha256", testing::sha256Hex("a\nb\n").toStdString()}});
        Json entry{{"file", name.toStdString()}};
        if (digest) entry["sha256"] = digest->toStdString();
        files.push_back(entry);
        return dumpJson(Json{{"files", files}, {"version", 1}});
    };
    // The unlisted file is skipped here, whereas an unlisted page makes a vector pack fail.
    const QList<ZipEntry> base = {{QStringLiteral("vocab.txt"), "a\nb\n"},
                                  {QStringLiteral("model.bin"), model},
                                  {QStringLiteral("sub/model.bin"), model},
                                  {QStringLiteral("unlisted.bin"), "u"}};
    {
        QList<ZipEntry> entries = base;
        entries.append(
            {QStringLiteral("manifest.json"), manifest(QStringLiteral("model.bin"), testing::sha256Hex(model))});
        const PagePackInstaller installer = download(entries, PackFormat::semantic);
        EXPECT_EQ(install(installer), QString());
        EXPECT_EQ(fileIn(installer, QStringLiteral("model.bin")), model);
        EXPECT_FALSE(QFileInfo::exists(QDir(installer.directory()).filePath(QStringLiteral("unlisted.bin"))));
        EXPECT_TRUE(installer.isInstalled());
    }
    struct Row {
        QString name;
        std::optional<QString> digest;
        QString failure;
    };
    // Names with a folder or a parent step are reported as missing even when the archive has such
    // a file with the right digest, as for "sub/model.bin". An entry without a digest fails as
    // damaged, so leaving the digest out does not avoid the check.
    const Row rows[] = {
        {QStringLiteral("sub/model.bin"), testing::sha256Hex(model), QStringLiteral("Missing file: sub/model.bin")},
        {QStringLiteral("../model.bin"), testing::sha256Hex(model), QStringLiteral("Missing file: ../model.bin")},
        {QStringLiteral("model\\..\\x"), testing::sha256Hex(model), QStringLiteral("Missing file: model\\..\\x")},
        {QStringLiteral("absent.bin"), testing::sha256Hex(model), QStringLiteral("Missing file: absent.bin")},
        {QStringLiteral("model.bin"), QString(64, u'f'), QStringLiteral("File damaged: model.bin")},
        {QStringLiteral("model.bin"), std::nullopt, QStringLiteral("File damaged: model.bin")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        QList<ZipEntry> entries = base;
        entries.append({QStringLiteral("manifest.json"), manifest(row.name, row.digest)});
        const PagePackInstaller installer = download(entries, PackFormat::semantic);
        EXPECT_EQ(install(installer), row.failure);
        EXPECT_FALSE(installer.isInstalled());
    }
    EXPECT_EQ(install(download(base, PackFormat::semantic)), QStringLiteral("Missing manifest"));
}

TEST(MarkerTimeTest, MillisecondsAlwaysMicrosecondsOnlyWhenNotZero) {
    // The time is built as local time and turned into an epoch value, so the expected texts hold
    // in any time zone. The function takes microseconds, hence the factor 1000; a remainder of 5
    // is padded to "005" behind the 417 milliseconds.
    const qint64 millis = QDateTime(QDate(2025, 3, 1), QTime(9, 15, 2, 417)).toMSecsSinceEpoch();
    EXPECT_EQ(markerTimeText(millis * 1000 + 305), QStringLiteral("2025-03-01T09:15:02.417305"));
    EXPECT_EQ(markerTimeText(millis * 1000), QStringLiteral("2025-03-01T09:15:02.417"));
    EXPECT_EQ(markerTimeText(millis * 1000 + 5), QStringLiteral("2025-03-01T09:15:02.417005"));
}

// The result tells whether something was removed. Without shipped pages the earlier download is
// the only copy and has to stay, so the call does nothing.
TEST(ShippedPackLeftoversTest, RemovesEarlierDownloadsOnlyWhileTheShippedPagesExist) {
    QTemporaryDir root;
    const QString packs = QDir(root.path()).filePath(QStringLiteral("packs"));
    const AssetBundle noAssets(QDir(root.path()).filePath(QStringLiteral("empty")));
    EXPECT_FALSE(removeShippedPackLeftovers(noAssets, packs));

    QDir().mkpath(QDir(packs).filePath(QStringLiteral("pages-hafs-1441-v1/sub")));
    // Opening for writing creates an empty file, and the temporary object closes it at the end of
    // the statement.
    QFile(QDir(packs).filePath(QStringLiteral("pages-hafs-1441-v1/sub/001.svg.xz"))).open(QIODevice::WriteOnly);
    QFile(QDir(packs).filePath(QStringLiteral("pages-hafs-1441-v1.zip.part"))).open(QIODevice::WriteOnly);
    QFile(QDir(packs).filePath(QStringLiteral("pages-warsh-v1.zip.part"))).open(QIODevice::WriteOnly);
    EXPECT_FALSE(removeShippedPackLeftovers(noAssets, packs));
    EXPECT_TRUE(QFileInfo::exists(QDir(packs).filePath(QStringLiteral("pages-hafs-1441-v1.zip.part"))));

    const QString assetRoot = QDir(root.path()).filePath(QStringLiteral("app"));
    QDir().mkpath(QDir(assetRoot).filePath(QStringLiteral("assets/pages/hafs-1441")));
    QFile page(QDir(assetRoot).filePath(QStringLiteral("assets/pages/hafs-1441/001.svg.xz")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("xz");
    page.close();
    // With a shipped page present, both the folder with its subfolder and the partial download of
    // that edition go, while the partial download of the other edition stays. The repeated call
    // below finds nothing more and returns false.
    EXPECT_TRUE(removeShippedPackLeftovers(AssetBundle(assetRoot), packs));
    EXPECT_EQ(QDir(packs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("pages-warsh-v1.zip.part")});
    EXPECT_FALSE(removeShippedPackLeftovers(AssetBundle(assetRoot), packs));
}

}  // namespace
}  // namespace norvex
