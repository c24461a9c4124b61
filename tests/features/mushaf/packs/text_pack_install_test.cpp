// A book or commentary pack is installed only when the readers would open it: the published
// file must be a whole SQLite database with the tables of one of the two kinds. Every download
// here has the digest and the size its spec expects, so nothing but that check can refuse it.

#include "features/mushaf/packs/install_folders.h"
#include "features/mushaf/packs/pack_installer_fixture.h"
#include "fixtures/texts/text_pack_builder.h"

namespace norvex {
namespace {

class TextPackInstallTest : public testing::PackInstallerFixture {};

// A commentary pack whose verses fill many pages of the database.
QByteArray commentaryOfManyPages() {
    QList<testing::TafsirVerseRow> verses;
    for (int ayah = 1; ayah <= 200; ++ayah)
        verses.append({.surah = 1, .ayah = ayah, .text = QStringLiteral("entry %1 ").arg(ayah).repeated(20)});
    return testing::tafsirPack(testing::tafsirIndex(), verses).bytes();
}

TEST_F(TextPackInstallTest, OnlyADatabaseWithTheTablesOfAReaderIsInstalled) {
    const QByteArray commentary = commentaryOfManyPages();
    ASSERT_GT(commentary.size(), 8 * 4096);
    const struct {
        const char* name;
        QByteArray bytes;
        bool installs;
    } cases[] = {
        {"commentary pack", commentary, true},
        {"book pack", testing::bookPack({}).bytes(), true},
        {"garbage bytes", QByteArray("SQLite format 3").append(4081, '\x5a'), false},
        {"empty file", QByteArray(), false},
        {"truncated database", commentary.left(commentary.size() / 2), false},
        {"database without the verse table",
         testing::PackFileBuilder()
             .sql(QStringLiteral("CREATE TABLE pack_index (key, value)"))
             .sql(QStringLiteral("CREATE VIEW verse AS SELECT 1 AS surah"))
             .bytes(),
         false},
    };
    int number = 0;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const PagePackInstaller installer =
            downloadFile(row.bytes, PackFormat::book, QStringLiteral("text-case-%1").arg(++number));
        const QString failure = install(installer);
        if (row.installs) {
            EXPECT_EQ(failure, QString());
            EXPECT_TRUE(installer.isInstalled());
            EXPECT_EQ(fileIn(installer, QStringLiteral("book.db")), row.bytes);
            EXPECT_FALSE(QFileInfo::exists(downloadPath(installer.spec.id)));
        } else {
            EXPECT_EQ(failure, QStringLiteral("The download is damaged. Please try again."));
            EXPECT_FALSE(installer.isInstalled());
            // Neither the pack folder nor a half-copied file where it is put together.
            EXPECT_FALSE(QFileInfo::exists(installer.directory()));
            EXPECT_FALSE(QFileInfo::exists(stagingFolder(packsDir, installer.spec.id)));
        }
    }
}

}  // namespace
}  // namespace norvex
