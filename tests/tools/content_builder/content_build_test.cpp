/*
 * Builds content databases from a JSON fixture in a temporary folder and checks them from the
 * input to the installed file. The tests compare whole files for repeatability, read the rows back
 * through the table declarations, and follow a misplaced space through the correction step. The
 * last one splits a database into asset parts, then installs it and queries it with the program's
 * own code.
 */
#include "content_builder/content_build.h"
#include "content_builder/content_assets.h"
#include "content_builder/content_rows.h"

#include "core/db/content/content_install.h"
#include "core/db/content/content_schema.h"
#include "core/db/sql/row_ops.h"
#include "fixtures/db/content_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "norvex_test_paths.h"
#include "support/test_files.h"

namespace norvex::content_builder {
namespace {

// Read anew on each call, so a test may alter its copy and still compare with an unaltered one.
ContentInput fixtureInput() {
    return readContentInput(QStringLiteral(NORVEX_FIXTURES_DIR "/content_builder/content-input.json"));
}

// The fixture with a thin space inside the first word of 112:1, and that place as the known case.
ContentInput inputWithSpacing() {
    ContentInput input = fixtureInput();
    // Index 7 is 112:1 in the fixture, and the tests below rely on that position too; verses added
    // before it would move it.
    input.verses[7].text.insert(2, QChar(0x2009));
    return input;
}
const QList<KnownSpacing> kKnown112_1{{112, 1, 0x2009}};

class ContentBuildTest : public ::testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so no test runs without a
    // folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Gives back the full path of the built file. A caller that passes no report gets a throwaway
    // one.
    QString build(const QString& name, BuildReport* report = nullptr) {
        BuildReport local;
        buildContentDatabase(fixtureInput(), path(name), standardSteps(), report ? *report : local);
        return path(name);
    }

    QTemporaryDir dir_;
};

TEST_F(ContentBuildTest, TheSameInputGivesTheSameBytes) {
    const QByteArray first = testing::readFileBytes(build(QStringLiteral("a.db")));
    const QByteArray second = testing::readFileBytes(build(QStringLiteral("b.db")));
    // readFileBytes gives empty bytes for a file it cannot open, so without this line two failed
    // reads would compare equal.
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first, second);
    // A rebuild over an existing file replaces it rather than adding to it.
    EXPECT_EQ(testing::readFileBytes(build(QStringLiteral("a.db"))), first);
}

TEST_F(ContentBuildTest, TheFileHasTheFullSchemaAndTheRowsOfEveryStep) {
    BuildReport report;
    const QString file = build(QStringLiteral("content.db"), &report);
    auto db = sql::SqliteConnection::open(file, {sql::OpenMode::readOnly, false});
    EXPECT_EQ(db->userVersion(), kContentSchemaVersion);
    EXPECT_TRUE(missingContentSchema(*db).isEmpty());

    const ContentInput input = fixtureInput();
    // The expected rows come from the same row functions the builder has, applied to a fresh
    // input. This checks that the rows survive being written and read back, not that the functions
    // convert correctly.
    EXPECT_EQ(sql::readAllRows(*db, ayahTableDecl, QStringLiteral("id")), ayahRows(input));
    EXPECT_EQ(sql::readAllRows(*db, surahTableDecl, QStringLiteral("id")), surahRows(input));
    EXPECT_EQ(sql::readAllRows(*db, commentaryEditionTableDecl, QStringLiteral("sort_order")),
              translationRows(input).editions);
    EXPECT_EQ(sql::readAllRows(*db, sourceTableDecl, QStringLiteral("id")).size(), 4);

    QStringList filled;
    // Each table must either hold rows or say why it is empty, never both, so a new table left
    // unfilled without a reason fails here.
    for (const TableFill& t : describeTables(*db)) {
        if (t.rows > 0) {
            filled.append(t.table);
            EXPECT_TRUE(t.whyEmpty.isEmpty());
        } else {
            EXPECT_FALSE(t.whyEmpty.isEmpty()) << t.table.toStdString();
        }
    }
    EXPECT_EQ(filled, (QStringList{"surah", "ayah", "source", "commentary_edition", "commentary"}));
    EXPECT_EQ(report.emptyColumns.size(), 2);
    ASSERT_FALSE(report.steps.isEmpty());
    // The fixture has no 2:72, so the known case is reported as gone.
    EXPECT_EQ(report.steps.first().lines,
              QStringList{QStringLiteral("known case 2:72 U+2009 is no longer in the data")});
}

TEST_F(ContentBuildTest, SpacingStepRunsBeforeTheRowsAndIsCredited) {
    BuildReport report;
    buildContentDatabase(inputWithSpacing(), path(QStringLiteral("s.db")), standardSteps(kKnown112_1), report);
    ASSERT_EQ(report.steps.first().step, QStringLiteral("text spacing"));
    ASSERT_EQ(report.steps.first().lines.size(), 1);
    EXPECT_TRUE(report.steps.first().lines.first().startsWith(QStringLiteral("112:1 removed U+2009")));

    auto db = sql::SqliteConnection::open(path(QStringLiteral("s.db")), {sql::OpenMode::readOnly, false});
    const QList<AyahRow> verses = sql::readAllRows(*db, ayahTableDecl, QStringLiteral("id"));
    // Removing the thin space must give back exactly the fixture's text, with nothing else
    // changed.
    EXPECT_EQ(verses[7].verseText, fixtureInput().verses[7].text);
    // The words shown and the words searched must agree in number; a space left inside a word
    // could split one side and not the other.
    EXPECT_EQ(verses[7].displayWords().size(), verses[7].textSearch.split(QLatin1Char(' ')).size());
    const QList<SourceRow> sources = sql::readAllRows(*db, sourceTableDecl, QStringLiteral("id"));
    // The correction is also stated in the notice of the first source, word for word as in the
    // report.
    EXPECT_TRUE(sources[0].notice->contains(report.steps.first().lines.first()));

    // The same spacing is refused by the steps that do not know it.
    BuildReport ignored;
    // The default list of known cases lacks 112:1, so the build throws instead of quietly
    // correcting a place nobody listed.
    EXPECT_THROW(buildContentDatabase(inputWithSpacing(), path(QStringLiteral("u.db")), standardSteps(), ignored),
                 FormatError);
}

TEST_F(ContentBuildTest, AssetsSplitTheFileAndTheProgramInstallsAndReadsThem) {
    const QString file = build(QStringLiteral("content.db"));
    const QByteArray bytes = testing::readFileBytes(file);
    const QString out = path(QStringLiteral("root/assets/content_db"));
    ASSERT_TRUE(QDir().mkpath(out));
    // Leftovers of an earlier build go; files that are not ours stay.
    for (const QString& name : {QStringLiteral("content.db.099"), QStringLiteral("keep.txt")}) {
        QFile f(QDir(out).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    const qint64 partBytes = 16 * 1024;
    const ContentManifest manifest = writeContentAssets(file, out, partBytes);
    EXPECT_EQ(manifest.bytes, bytes.size());
    EXPECT_EQ(manifest.sha256,
              QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    // Division rounded up, as the last part may be shorter: 40000 bytes in parts of 16384 would
    // give (40000 + 16383) / 16384 = 3.
    EXPECT_EQ(manifest.parts.size(), (bytes.size() + partBytes - 1) / partBytes);
    EXPECT_EQ(manifest.parts.first(), QStringLiteral("content.db.001"));
    QByteArray joined;
    for (const QString& part : manifest.parts) {
        const QByteArray piece = testing::readFileBytes(QDir(out).filePath(part));
        EXPECT_LE(piece.size(), partBytes);
        joined += piece;
    }
    // Joining in manifest order must restore the file, so the order of the list matters and not
    // just its contents.
    EXPECT_EQ(joined, bytes);
    EXPECT_FALSE(QFile::exists(QDir(out).filePath(QStringLiteral("content.db.099"))));
    EXPECT_TRUE(QFile::exists(QDir(out).filePath(QStringLiteral("keep.txt"))));
    const QByteArray manifestText = testing::readFileBytes(QDir(out).filePath(QStringLiteral("manifest.json")));
    EXPECT_EQ(ContentManifest::parse(manifestText), manifest);
    EXPECT_TRUE(manifestText.startsWith("{\n \"sha256\": "));

    // The program's own install and read-only open accept the result.
    const QString installed = path(QStringLiteral("support/content.db"));
    // The bundle is given the folder above assets/content_db, which is why the parts were written
    // under root.
    EXPECT_TRUE(installContentDatabaseNow(AssetBundle(path(QStringLiteral("root"))), installed));
    auto db = ContentDatabase::forFile(installed);
    const sql::ResultRows rows = testing::await(
        db->customSelect(QStringLiteral("SELECT display_text FROM ayah WHERE surah = ? AND number = ?"), {112, 1}));
    ASSERT_EQ(rows.size(), 1);
    // The displayed text is the verse followed by its number in Arabic-Indic digits, here one.
    EXPECT_EQ(rows.first().text(u"display_text"), fixtureInput().verses[7].text + QStringLiteral(u" ١"));
    // Waits for the close, so the database is done with the file before the fixture deletes the
    // folder.
    testing::await(db->close());
}

}  // namespace
}  // namespace norvex::content_builder
