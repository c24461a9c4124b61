/*
 * Runs the model store on real files in a temporary folder and checks which version folders count
 * as installed, which one is chosen, what a commit or a removal deletes and how the size is
 * counted. A version's files are written first and markInstalled then commits them with a
 * document, so a folder that is still filling reads as not installed. The models come with
 * manifests of their true sizes and digests, and the tests cause damage by rewriting, deleting or
 * redeclaring a file. The store answers through futures, which are awaited before the next step
 * looks at the disk.
 */
#include "features/tasmee/data/model_store.h"

#include "features/tasmee/model_fixture.h"
#include "support/await_future.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::GeneratedModel;
using testing::writeFileBytes;

// GoogleTest builds a new fixture object for each test, so every test starts with an empty folder
// of its own.
class ModelStoreTest : public ::testing::Test {
protected:
    // Writes the model's files into their version folder and commits it.
    InstalledModel install(const GeneratedModel& model) {
        // The files go first, so that the document markInstalled writes doesn't stand beside
        // missing files.
        model.writeInto(store.modelDir(model.manifest));
        return awaitFuture(store.markInstalled(model.manifest));
    }

    // Must stay above `store`: members are initialised in the order of declaration, and the
    // store's path is taken from this folder.
    QTemporaryDir dir;
    ModelStore store = ModelStore::inSupportDir(dir.path());
};

TEST_F(ModelStoreTest, AVersionIsInstalledOnlyWithItsDocumentAndCompleteFiles) {
    const GeneratedModel model = GeneratedModel::make(recitationModelId, "1.0", {10, 20, 30});
    const QString folder = store.modelDir(model.manifest);
    // Pins the layout of root, model id and version, which the tests below also build by hand.
    EXPECT_EQ(folder, dir.filePath("recitation_models/" + recitationModelId + "/1.0"));
    model.writeInto(folder);
    EXPECT_FALSE(awaitFuture(store.readInstalled(folder)));  // filling: no document yet

    const InstalledModel installed = install(model);
    EXPECT_EQ(installed, (InstalledModel{model.manifest, folder}));
    EXPECT_EQ(awaitFuture(store.readInstalled(folder)), installed);
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("installed.json.tmp")));

    // Damaged: a file of another length, then a document that is not a manifest.
    writeFileBytes(installed.filePath(model.manifest.files[1]), "short");
    // "short" has 5 bytes where the manifest declares 20. The answer is an empty result, not a
    // failed future, which awaitFuture would throw.
    EXPECT_FALSE(awaitFuture(store.readInstalled(folder)));
    // Writing the same bytes back is enough to make the version installed again without a new
    // commit, so the answer comes from what is on disk now.
    model.writeInto(folder);
    EXPECT_TRUE(awaitFuture(store.readInstalled(folder)));
    writeFileBytes(QDir(folder).filePath("installed.json"), R"({"id": 3})");
    EXPECT_FALSE(awaitFuture(store.readInstalled(folder)));
    writeFileBytes(QDir(folder).filePath("installed.json"), "not json");
    EXPECT_FALSE(awaitFuture(store.readInstalled(folder)));
}

TEST_F(ModelStoreTest, AFolderNamedOtherThanItsVersionIsNotInstalled) {
    const GeneratedModel model = GeneratedModel::make(recitationModelId, "1.0", {8});
    // The manifest says 1.0. Files and document are both complete, which leaves the folder's name
    // as the only reason to refuse it.
    const QString folder = QDir(store.root()).filePath(recitationModelId + "/1.1");
    model.writeInto(folder);
    writeFileBytes(QDir(folder).filePath("installed.json"), dumpJson(model.manifest.toJson()));
    EXPECT_FALSE(awaitFuture(store.readInstalled(folder)));
}

TEST_F(ModelStoreTest, InstalledForNeedsTheSameFileListAndChecksums) {
    const GeneratedModel model = GeneratedModel::make("m", "1", {5, 6});
    install(model);
    EXPECT_TRUE(awaitFuture(store.installedFor(model.manifest)));

    ModelManifest changed = model.manifest;
    // The folder on disk stays complete by its own document; only the comparison with the manifest
    // passed in can tell the two apart.
    changed.files[1].sha256 = QString(64, 'f');  // same sizes on disk, new content declared
    EXPECT_FALSE(awaitFuture(store.installedFor(changed)));
    ModelManifest fewer = model.manifest;
    fewer.files.removeLast();
    EXPECT_FALSE(awaitFuture(store.installedFor(fewer)));
}

TEST_F(ModelStoreTest, TheNewestCompleteVersionOfTheProgramsModelIsInstalled) {
    EXPECT_FALSE(awaitFuture(store.installed()));
    // Versions written without markInstalled, which would delete the others.
    QList<GeneratedModel> versions;
    for (const QString version : {"1.9", "1.10", "2"}) {
        const GeneratedModel model = GeneratedModel::make(recitationModelId, version, {4});
        const QString folder = store.modelDir(model.manifest);
        model.writeInto(folder);
        writeFileBytes(QDir(folder).filePath("installed.json"), dumpJson(model.manifest.toJson()));
        versions.append(model);
    }
    // Read as a version, "9.txt" would be newer than "2", so it would win if plain files weren't
    // passed over.
    writeFileBytes(QDir(store.root()).filePath(recitationModelId + "/9.txt"), "a plain file");
    EXPECT_EQ(awaitFuture(store.installed())->manifest.version, "2");
    // Version 2 keeps its document but lacks its file, so the choice falls to the next complete
    // one. That is 1.10, as 10 > 9, where a comparison as plain text would pick 1.9.
    QFile::remove(QDir(store.modelDir(versions[2].manifest)).filePath(versions[2].manifest.files[0].name));
    EXPECT_EQ(awaitFuture(store.installed())->manifest.version, "1.10");
}

TEST_F(ModelStoreTest, CommittingDeletesOnlyTheModelsOtherVersions) {
    for (const QString version : {"1", "2"}) install(GeneratedModel::make("m", version, {3}));
    const GeneratedModel other = GeneratedModel::make("other", "1", {3});
    install(other);
    // A plain file beside the version folders, which a commit has to leave alone.
    writeFileBytes(QDir(store.root()).filePath("m/notes.txt"), "kept");
    const GeneratedModel third = GeneratedModel::make("m", "3", {3});
    install(third);
    // entryList sorts by name, so the expected list has a fixed order.
    EXPECT_EQ(QDir(QDir(store.root()).filePath("m")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"3", "notes.txt"}));
    EXPECT_TRUE(awaitFuture(store.installedFor(other.manifest)));

    // A second commit of the same manifest rewrites the same document.
    EXPECT_EQ(awaitFuture(store.markInstalled(third.manifest)),
              (InstalledModel{third.manifest, store.modelDir(third.manifest)}));
}

TEST_F(ModelStoreTest, DeletingNeverFollowsALinkOutOfTheStore) {
    QTemporaryDir outside;
    writeFileBytes(outside.filePath("precious.bin"), "keep me");
    install(GeneratedModel::make("m", "1", {3}));
    // A link in the model folder that looks like an old version, and one inside a version.
    ASSERT_TRUE(QFile::link(outside.path(), QDir(store.root()).filePath("m/0")));
    // Version 1 is deleted by the next commit, so this link is met in the middle of a recursive
    // deletion.
    ASSERT_TRUE(QFile::link(outside.path(), QDir(store.root()).filePath("m/1/linked")));
    install(GeneratedModel::make("m", "2", {3}));
    // isSymLink asks about the link itself, which must be gone, while the next check shows that
    // the folder it led to is untouched.
    EXPECT_FALSE(QFileInfo(QDir(store.root()).filePath("m/0")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("precious.bin")));

    // The same trap for remove, which deletes the whole model folder rather than the old versions
    // in it.
    ASSERT_TRUE(QFile::link(outside.path(), QDir(store.root()).filePath("m/2/linked")));
    awaitFuture(store.remove("m"));
    EXPECT_FALSE(QFileInfo::exists(QDir(store.root()).filePath("m")));
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("precious.bin")));
    awaitFuture(store.remove("never-there"));  // nothing to do
}

TEST_F(ModelStoreTest, SizeCountsEveryFileButNoLinks) {
    EXPECT_EQ(awaitFuture(store.sizeOnDisk()), 0);  // no store folder yet
    const GeneratedModel model = GeneratedModel::make("m", "1", {100, 50});
    const InstalledModel installed = install(model);
    // Read from disk because the document's length depends on the manifest's text.
    const qint64 document = QFileInfo(QDir(installed.directory).filePath("installed.json")).size();
    // Files that the manifest doesn't name take up space as well and have to be counted.
    writeFileBytes(QDir(installed.directory).filePath("next.bin.part"), QByteArray(7, 'p'));
    writeFileBytes(QDir(installed.directory).filePath("next.bin.wifi"), QByteArray(3, 'w'));
    QTemporaryDir outside;
    writeFileBytes(outside.filePath("big.bin"), QByteArray(1000, 'x'));
    ASSERT_TRUE(QFile::link(outside.path(), QDir(installed.directory).filePath("out")));
    // Leads back to the store's root, so a walk that followed links would count the same files
    // again and again.
    ASSERT_TRUE(QFile::link(store.root(), QDir(installed.directory).filePath("loop")));
    // 100 + 50 bytes of model, the document and the two extra files; the 1000 bytes behind the
    // link are left out.
    EXPECT_EQ(awaitFuture(store.sizeOnDisk()), 150 + document + 7 + 3);
}

TEST_F(ModelStoreTest, VerifyingChecksSizeAndDigest) {
    const GeneratedModel model = GeneratedModel::make("m", "1", {64});
    const ModelFileSpec& file = model.manifest.files[0];
    const QString path = dir.filePath("f.bin");
    // Nothing is at this path yet: a missing file gives false rather than a failed future.
    EXPECT_FALSE(awaitFuture(verifyModelFile(path, file)));
    writeFileBytes(path, model.contents[0]);
    EXPECT_TRUE(awaitFuture(verifyModelFile(path, file)));
    QByteArray flipped = model.contents[0];
    // Flipping one bit changes the byte whatever its random value and keeps the length at 64, so
    // only the digest can show the difference.
    flipped[10] = static_cast<char>(flipped[10] ^ 1);
    writeFileBytes(path, flipped);
    EXPECT_FALSE(awaitFuture(verifyModelFile(path, file)));
}

}  // namespace
}  // namespace norvex
