// The two remembrances documents: the shipped ones against their sources, and the tool's rules
// over small fixture databases whose texts are placeholders.

#include "remembrance_assets/remembrance_assets.h"
#include "core/assets/asset_bundle.h"
#include "core/db/sql/sqlite_connection.h"
#include "core/errors/errors.h"
#include "features/adhkar/data/adhkar_data.h"
#include "remembrance_assets/remembrance_documents.h"

#include "norvex_test_paths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace remembrance_assets;
using adhkar::AdhkarItem;

// Reads through the application's own bundle and reader, so a document the app could not load
// fails here as well.
QList<AdhkarItem> shipped(const char* language) {
    const QString key = adhkar::adhkarAssetKey(QString::fromLatin1(language));
    return adhkar::readAdhkarItems(AssetBundle::forApplication().load(key), key);
}

// Joins verses 1 to last with single spaces, the form the documents store for whole surahs; last
// is included.
QString versesOf(int surah, int last) {
    auto db = sql::SqliteConnection::open(QStringLiteral(NORVEX_BUILT_CONTENT_DB), {sql::OpenMode::readOnly, true});
    QStringList verses;
    for (const sql::ResultRow& row :
         db->select(QStringLiteral("SELECT display_text FROM ayah WHERE surah = ? AND number <= ? ORDER BY number"),
                    {surah, last}))
        verses.append(row.text(u"display_text"));
    return verses.join(QLatin1Char(' '));
}

// Compares the shipped pair with the databases they are made from, so an edit by hand or an
// outdated document shows up. The recipe at index i describes item i of both documents, which
// makes the order of the recipes part of the contract.
TEST(RemembranceAssetsShipped, BothDocumentsHoldTheEightItemsFromTheirSources) {
    const QList<AdhkarItem> arabic = shipped("ar");
    const QList<AdhkarItem> english = shipped("en");
    ASSERT_EQ(arabic.size(), 8);
    ASSERT_EQ(english.size(), 8);
    const QString monajat = QStringLiteral(NORVEX_MONAJAT_DB);
    for (qsizetype i = 0; i < arabic.size(); ++i) {
        const AdhkarItem& ar = arabic[i];
        const AdhkarItem& en = english[i];
        const RemembranceRecipe& recipe = remembranceRecipes()[i];
        EXPECT_EQ(ar.order, recipe.order);
        // std::tie compares order, type and count as one value; the two documents may differ in
        // wording but not in these.
        EXPECT_EQ(std::tie(en.order, en.type, en.count), std::tie(ar.order, ar.type, ar.count)) << ar.order;
        EXPECT_EQ(ar.content, en.content) << ar.order;
        EXPECT_FALSE(ar.content.isEmpty() || ar.source.isEmpty() || en.source.isEmpty()) << ar.order;
        EXPECT_TRUE(en.fadl.isEmpty()) << ar.order;
        EXPECT_FALSE(ar.translation || ar.transliteration || en.transliteration) << ar.order;
        // A recipe with a surah takes its text from the content database and its virtue from one
        // shared record; the others, handled below the continue, take both from their own record.
        if (recipe.surah > 0) {
            EXPECT_EQ(ar.content, versesOf(recipe.surah, recipe.lastVerse)) << ar.order;
            EXPECT_TRUE(en.translation && !en.translation->isEmpty()) << ar.order;
            EXPECT_EQ(ar.fadl, recordText(monajat, QStringLiteral("T"), kQulsRecord));
            continue;
        }
        const MonajatRecord record = monajatRecord(monajat, QStringLiteral("T"), recipe.record);
        // The record's text with at most its closing asterisks and count words taken off.
        EXPECT_TRUE(record.text.startsWith(ar.content)) << ar.order;
        EXPECT_FALSE(ar.content.contains(QLatin1Char('*'))) << ar.order;
        // The texts are equal exactly when the recipe states no count at the end; a recipe with
        // one must have removed something.
        EXPECT_EQ(record.text == ar.content, !recipe.countAtEnd) << ar.order;
        EXPECT_EQ(ar.fadl, recipe.merits ? record.merits : QString()) << ar.order;
        EXPECT_FALSE(en.translation) << ar.order;
        EXPECT_EQ(en.source, QStringLiteral("al-Tirmidhi %1").arg(recipe.record));
    }
    // Written out by hand, since the loop above derives much of its expectation from the recipes
    // and would follow a mistake in them. Index 3 is the fourth item, record 3310.
    EXPECT_EQ(arabic[3].source, QString::fromUtf8("الترمذي ٣٣١٠"));
    EXPECT_EQ(arabic[3].countDescription, QString::fromUtf8("ثلاث مرات"));
    EXPECT_EQ(english[4].countDescription, QStringLiteral("Once"));
    EXPECT_EQ(english[0].source, QString::fromUtf8("Al-Ikhlas 1–4"));
}

// Fixture sources: placeholder texts under the numbers and verse references the tool asks for.
class RemembranceAssetsFixture : public ::testing::Test {
protected:
    // Also called again by the failure test, so it has to work on paths whose files were removed.
    // Both connections are locals, let go on return, before the tool opens the same files.
    void SetUp() override {
        monajat_ = dir_.filePath(QStringLiteral("data.db"));
        content_ = dir_.filePath(QStringLiteral("content.db"));
        auto monajat = sql::SqliteConnection::open(monajat_);
        monajat->executeScript(QStringLiteral(
            "CREATE TABLE monajat (lang TEXT, ref TEXT, id TEXT, text TEXT, merits TEXT, links TEXT, media TEXT)"));
        const QString threeTimes = QString::fromUtf8("ثلاث مرات");
        // 3310 and 3529 end in asterisks and count words, as the recipes for them demand; the line
        // breaks in 3310 and 3315 test the joining of lines. 3312 has no merits, which its recipe
        // accepts.
        for (const auto& [number, text, merits] : QList<std::tuple<int, QString, QString>>{
                 {3499, QStringLiteral("text quls"), QString()},
                 {3310, QStringLiteral("text 3310\nline two ***** ") + threeTimes, QStringLiteral("merit 3310")},
                 {3312, QStringLiteral("text 3312"), QString()},
                 {3315, QStringLiteral("text 3315"), QStringLiteral("merit 3315\nline two")},
                 {3311, QStringLiteral("text 3311"), QStringLiteral("merit 3311")},
                 {3529, QStringLiteral("text 3529 **** ") + threeTimes, QStringLiteral("merit 3529")},
             })
            monajat->execute(QStringLiteral("INSERT INTO monajat VALUES ('ar', 'T', ?, ?, ?, '', '')"),
                             {QString::number(number), text, merits});
        // Edition 4, in another language, sorts ahead of the English edition 3, and only 3 has
        // texts, so picking the first translation by order would find nothing.
        auto content = sql::SqliteConnection::open(content_);
        content->executeScript(QStringLiteral(
            "CREATE TABLE surah (id INTEGER, name_ar TEXT, name_en TEXT, ayah_count INTEGER);"
            "CREATE TABLE ayah (surah INTEGER, number INTEGER, display_text TEXT);"
            "CREATE TABLE commentary_edition (source_id INTEGER, kind TEXT, language TEXT, sort_order INTEGER);"
            "CREATE TABLE commentary (source_id INTEGER, surah INTEGER, ayah INTEGER, text TEXT);"
            "INSERT INTO commentary_edition VALUES (4, 'translation', 'bn', 1), (3, 'translation', 'en', 2)"));
        for (const auto& [surah, verses] : QList<std::pair<int, int>>{{112, 4}, {113, 5}, {114, 6}}) {
            content->execute(
                QStringLiteral("INSERT INTO surah VALUES (?, ?, ?, ?)"),
                {surah, QStringLiteral("name %1").arg(surah), QStringLiteral("Name %1").arg(surah), verses});
            for (int verse = 1; verse <= verses; ++verse) {
                content->execute(QStringLiteral("INSERT INTO ayah VALUES (?, ?, ?)"),
                                 {surah, verse, QStringLiteral("verse %1:%2").arg(surah).arg(verse)});
                content->execute(QStringLiteral("INSERT INTO commentary VALUES (3, ?, ?, ?)"),
                                 {surah, verse, QStringLiteral("meaning %1:%2").arg(surah).arg(verse)});
            }
        }
    }

    void change(const QString& path, const QString& sql) { sql::SqliteConnection::open(path)->executeScript(sql); }

    // The message of the failure, or empty when the documents were made.
    QString failure() {
        // Only FormatError counts as the tool's own refusal; another exception leaves through here
        // and fails the test.
        try {
            remembranceDocuments(monajat_, content_);
        } catch (const FormatError& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    QTemporaryDir dir_;
    QString monajat_;
    QString content_;
};

TEST_F(RemembranceAssetsFixture, WritesEachItemByItsRecipe) {
    const RemembranceDocuments documents = remembranceDocuments(monajat_, content_);
    const Json& ar = documents.arabic;
    const Json& en = documents.english;
    ASSERT_EQ(ar.size(), 8u);
    // Item 2 is surah 113 with five verses: text and translation are joined in verse order, and
    // the range is written 1–5 with the digits of each language.
    EXPECT_EQ(jsonString(ar[1]["content"]),
              QStringLiteral("verse 113:1 verse 113:2 verse 113:3 verse 113:4 verse 113:5"));
    EXPECT_EQ(jsonString(ar[1]["fadl"]), QStringLiteral("text quls"));
    EXPECT_EQ(jsonString(ar[1]["source"]), QString::fromUtf8("name 113 ١–٥"));
    EXPECT_EQ(jsonString(en[1]["source"]), QString::fromUtf8("Name 113 1–5"));
    EXPECT_EQ(jsonString(en[1]["translation"]), QStringLiteral("meaning 113:1 meaning 113:2 meaning 113:3 "
                                                               "meaning 113:4 meaning 113:5"));
    // A line break becomes a space, and the closing asterisks with their count words are gone.
    EXPECT_EQ(jsonString(ar[3]["content"]), QStringLiteral("text 3310 line two"));
    EXPECT_EQ(jsonString(ar[7]["content"]), QStringLiteral("text 3529"));
    EXPECT_EQ(jsonString(ar[5]["fadl"]), QStringLiteral("merit 3315 line two"));
    EXPECT_EQ(jsonString(ar[4]["fadl"]), QString());
    EXPECT_FALSE(en[3].contains("translation"));
    // Compared as text to hold the key order and the compact form; count 1 still gets its words,
    // and no translation key appears.
    EXPECT_EQ(dumpJson(ar[6], false),
              QString::fromUtf8(R"({"order":7,"content":"text 3311","count":1,"count_description":"مرة واحدة",)"
                                R"("fadl":"merit 3311","source":"الترمذي ٣٣١١","type":2})")
                  .toUtf8());
}

// The message has to name what is missing, so that a failed run points at the row to look for.
TEST_F(RemembranceAssetsFixture, AMissingSourceFailsNamingIt) {
    struct Case {
        const char* name;
        bool monajat;
        QString sql;
        QString named;
    };
    // An empty verse is refused like an absent one. ayah_count is checked against the recipe's
    // last verse: 7 stored for surah 114, where six are asked for, would leave a verse out.
    // Deleting the English edition leaves the other language's in place, which must not be taken
    // instead.
    const QList<Case> cases{
        {"a verse", false, QStringLiteral("DELETE FROM ayah WHERE surah = 113 AND number = 5"),
         QStringLiteral("verse 113:5")},
        {"an empty verse", false, QStringLiteral("UPDATE ayah SET display_text = '' WHERE surah = 112 AND number = 2"),
         QStringLiteral("verse 112:2")},
        {"a translation", false, QStringLiteral("DELETE FROM commentary WHERE surah = 114 AND ayah = 6"),
         QStringLiteral("English translation of 114:6")},
        {"the English edition", false, QStringLiteral("DELETE FROM commentary_edition WHERE language = 'en'"),
         QStringLiteral("no English translation")},
        {"a shorter surah", false, QStringLiteral("UPDATE surah SET ayah_count = 7 WHERE id = 114"),
         QStringLiteral("surah 114 has 7 verses")},
        {"a record", true, QStringLiteral("DELETE FROM monajat WHERE id = '3311'"),
         QStringLiteral("records for T 3311")},
        {"merits", true, QStringLiteral("UPDATE monajat SET merits = '' WHERE id = '3315'"),
         QStringLiteral("T 3315 has no merits")},
        {"the count words", true, QStringLiteral("UPDATE monajat SET text = 'text 3529' WHERE id = '3529'"),
         QStringLiteral("T 3529 does not end")},
        {"asterisks where none belong", true, QStringLiteral("UPDATE monajat SET text = 'text ** x' WHERE id = '3312'"),
         QStringLiteral("T 3312 holds asterisks")},
    };
    // The untouched fixture has to pass first; otherwise a case below could fail for a reason
    // other than its own change.
    ASSERT_TRUE(failure().isEmpty()) << failure().toStdString();
    for (const Case& c : cases) {
        // Each case starts from fresh files, since the CREATE TABLE statements in SetUp fail on
        // tables that exist and an earlier change would remain.
        QFile::remove(monajat_);
        QFile::remove(content_);
        SetUp();
        change(c.monajat ? monajat_ : content_, c.sql);
        const QString message = failure();
        EXPECT_TRUE(message.contains(c.named)) << c.name << ": " << message.toStdString();
    }
}

TEST(RemembranceAssetsCount, TakesOffOnlyTheStatedCountWords) {
    const QString three = QString::fromUtf8("ثلاث مرات");
    EXPECT_EQ(withoutCountAtEnd(QStringLiteral("text one ***** ") + three, 3, QStringLiteral("fixture")),
              QStringLiteral("text one"));
    // Spaces around the asterisks are optional, and none is left at the end of the result.
    EXPECT_EQ(withoutCountAtEnd(QStringLiteral("text one***") + three, 3, QStringLiteral("fixture")),
              QStringLiteral("text one"));
    // Refused in turn: no count words, words that are not at the end, and nothing left in front of
    // them.
    for (const QString& text :
         {QStringLiteral("text one"), QStringLiteral("text one ***** ") + three + QStringLiteral(" x"),
          QStringLiteral("***** ") + three})
        EXPECT_THROW(withoutCountAtEnd(text, 3, QStringLiteral("fixture")), FormatError) << text.toStdString();
    // The words say three and the caller says 1, so they do not match and raise an error instead
    // of being cut.
    EXPECT_THROW(withoutCountAtEnd(QStringLiteral("text one ***** ") + three, 1, QStringLiteral("fixture")),
                 FormatError);
}

}  // namespace
}  // namespace norvex
