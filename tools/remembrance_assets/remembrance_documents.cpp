/*
 * Turns the recipe list into two parallel JSON arrays, one Arabic and one English, with the same
 * items in the same order. A recipe with a surah takes its verses and their translation through
 * ContentReader; any other takes one record through monajatRecord. Both branches end in item(),
 * which gives each entry its common fields. The texts are checked against the recipe on the way,
 * and the first mismatch throws, so a caller gets both complete documents or none.
 */
#include "remembrance_assets/remembrance_documents.h"

#include "core/db/sql/sqlite_connection.h"
#include "core/errors/errors.h"
#include "core/ui/number_formatter.h"
#include "remembrance_assets/remembrance_assets.h"

#include <QFile>
#include <QRegularExpression>

#include <memory>

namespace norvex::remembrance_assets {

// A recipe sets either surah and lastVerse or record; surah > 0 decides which branch reads it, so
// the fields of the other kind stay at 0. Designated initialisers must follow the order in which
// the struct declares its fields.
const QList<RemembranceRecipe>& remembranceRecipes() {
    static const QList<RemembranceRecipe> recipes{
        {.order = 1, .surah = 112, .lastVerse = 4, .type = 0, .count = 3},
        {.order = 2, .surah = 113, .lastVerse = 5, .type = 0, .count = 3},
        {.order = 3, .surah = 114, .lastVerse = 6, .type = 0, .count = 3},
        {.order = 4, .record = 3310, .countAtEnd = true, .type = 0, .count = 3, .merits = true},
        {.order = 5, .record = 3312, .type = 1, .count = 1},
        {.order = 6, .record = 3315, .type = 0, .count = 1, .merits = true},
        {.order = 7, .record = 3311, .type = 2, .count = 1, .merits = true},
        {.order = 8, .record = 3529, .countAtEnd = true, .type = 2, .count = 3, .merits = true},
    };
    return recipes;
}

// Only the counts that the recipes use have words. A recipe with another count needs its wording
// in both languages here, or building the documents throws.
QString countDescription(int count, bool arabic) {
    if (count == 1) return arabic ? QStringLiteral("مرة واحدة") : QStringLiteral("Once");
    if (count == 3) return arabic ? QStringLiteral("ثلاث مرات") : QStringLiteral("Three times");
    throw FormatError(QStringLiteral("remembrances: no words for the count %1").arg(count));
}

QString withoutCountAtEnd(const QString& text, int count, const QString& what) {
    // Group 1 is the text up to its last character that is neither space nor asterisk, then comes
    // one run of asterisks, and group 2 is the rest. For "abc ***** ثلاث مرات" they are "abc" and
    // "ثلاث مرات". Neither group may hold an asterisk, so a text with two separate runs does not
    // match.
    static const QRegularExpression ending(QStringLiteral("^([^*]*[^\\s*])\\s*\\*+\\s*([^*]+)$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = ending.match(text);
    // The words are compared with those for the recipe's count, always in Arabic because the
    // package's records are. A recipe that says 1 for a record ending in "ثلاث مرات" is therefore
    // refused, not silently shortened.
    if (!match.hasMatch() || match.captured(2).trimmed() != countDescription(count, true))
        throw FormatError(QStringLiteral("%1 does not end in asterisks and its count in words").arg(what));
    return match.captured(1);
}

namespace {

struct Surah {
    QString arabicName;
    QString englishName;
    qint64 verses = 0;
};

// content.db, opened read-only; every read of something missing fails naming it.
class ContentReader {
    // A failure of the database named by its file.
    template <typename F>
    auto guarded(F work) const {
        // Every database call of this class runs through here, so that whatever the connection
        // throws comes out as a FormatError that starts with the file's path.
        try {
            return work();
        } catch (const std::exception& e) {
            throw FormatError(QStringLiteral("%1: %2").arg(path_, QString::fromUtf8(e.what())));
        }
    }

public:
    // path_ is set before the body runs because guarded() and select() put it in their messages.
    // The connection must be open before the edition is looked up.
    explicit ContentReader(const QString& path) : path_(path) {
        if (!QFile::exists(path)) throw FormatError(QStringLiteral("%1: cannot be opened").arg(path));
        db_ = guarded([&] { return sql::SqliteConnection::open(path, {sql::OpenMode::readOnly, true}); });
        // One edition is chosen for the reader's whole life, the English translation with the
        // lowest sort_order, so all meanings in the document come from the same translation.
        const sql::ResultRows editions = select(
            QStringLiteral("SELECT source_id FROM commentary_edition WHERE kind = 'translation' AND language = 'en' "
                           "ORDER BY sort_order LIMIT 1"),
            {});
        if (editions.isEmpty()) throw FormatError(QStringLiteral("%1: no English translation").arg(path));
        translation_ = editions.first().integer(u"source_id");
    }

    Surah surah(int number) const {
        const sql::ResultRows rows =
            select(QStringLiteral("SELECT name_ar, name_en, ayah_count FROM surah WHERE id = ?"), {number});
        if (rows.isEmpty()) throw FormatError(QStringLiteral("%1: no surah %2").arg(path_).arg(number));
        return {rows.first().text(u"name_ar"), rows.first().text(u"name_en"), rows.first().integer(u"ayah_count")};
    }

    QString verse(int surah, int verse) const {
        // Both queries name their column t, which lets single() read either of them.
        return single(QStringLiteral("SELECT display_text AS t FROM ayah WHERE surah = ? AND number = ?"), surah, verse,
                      QStringLiteral("verse"));
    }

    QString translation(int surah, int verse) const {
        // The edition goes in as the optional last argument, yet it is bound first, to match the
        // order of the question marks in this query.
        return single(QStringLiteral("SELECT text AS t FROM commentary WHERE source_id = ? AND surah = ? AND ayah = ?"),
                      surah, verse, QStringLiteral("English translation of"), translation_);
    }

private:
    sql::ResultRows select(const QString& sql, const sql::SqlValues& binds) const {
        return guarded([&] { return db_->select(sql, binds); });
    }

    QString single(const QString& sql, int surah, int verse, const QString& what,
                   std::optional<qint64> source = std::nullopt) const {
        sql::SqlValues binds;
        // Binds are positional: source, surah, verse for a translation, and only surah, verse for
        // a verse.
        if (source) binds.append(*source);
        binds.append(surah);
        binds.append(verse);
        const sql::ResultRows rows = select(sql, binds);
        // An absent row and a blank text are treated alike, so no verse or meaning can drop out of
        // the joined text unnoticed.
        const QString text = rows.isEmpty() ? QString() : rows.first().text(u"t").trimmed();
        if (text.isEmpty()) throw FormatError(QStringLiteral("%1: no %2 %3:%4").arg(path_, what).arg(surah).arg(verse));
        return text;
    }

    QString path_;
    std::unique_ptr<sql::SqliteConnection> db_;
    qint64 translation_ = 0;
};

// Writes the fields that both languages share. The item has every key in either language; for
// English, fadl is present but empty, whatever is passed in.
Json item(const RemembranceRecipe& recipe, const QString& content, const QString& fadl, const QString& source,
          bool arabic) {
    Json item = Json::object();
    item["order"] = recipe.order;
    item["content"] = toJson(content);
    item["count"] = recipe.count;
    item["count_description"] = toJson(countDescription(recipe.count, arabic));
    // The package's merits are Arabic only.
    item["fadl"] = toJson(arabic ? fadl : QString());
    item["source"] = toJson(source);
    item["type"] = recipe.type;
    return item;
}

}  // namespace

RemembranceDocuments remembranceDocuments(const QString& monajatPath, const QString& contentDbPath) {
    const ContentReader content(contentDbPath);
    const QString collection = QStringLiteral("T");
    // Read once ahead of the loop, as the three Quranic items all show this same text as their
    // virtue.
    const QString qulsVirtue = monajatRecord(monajatPath, collection, kQulsRecord).text;
    const NumberFormatter arabicDigits(true);
    RemembranceDocuments documents{Json::array(), Json::array()};
    for (const RemembranceRecipe& recipe : remembranceRecipes()) {
        if (recipe.surah > 0) {
            const Surah surah = content.surah(recipe.surah);
            // Compares the recipe with the database before any verse is read. Surah 112 must have
            // 4 verses there; with another number, the recipe's range would no longer be the whole
            // surah.
            if (surah.verses != recipe.lastVerse)
                throw FormatError(QStringLiteral("%1: surah %2 has %3 verses, not %4")
                                      .arg(contentDbPath)
                                      .arg(recipe.surah)
                                      .arg(surah.verses)
                                      .arg(recipe.lastVerse));
            QStringList verses;
            QStringList meanings;
            // Verses count from 1 and lastVerse is included. Text and meaning are appended
            // together, so the two lists stay in step.
            for (int verse = 1; verse <= recipe.lastVerse; ++verse) {
                verses.append(content.verse(recipe.surah, verse));
                meanings.append(content.translation(recipe.surah, verse));
            }
            const QString text = verses.join(QLatin1Char(' '));
            // The source reads as the surah's name and a range joined by an en dash, from 1 to
            // lastVerse.
            documents.arabic.push_back(item(recipe, text, qulsVirtue,
                                            surah.arabicName + QLatin1Char(' ') + arabicDigits(1) + QChar(u'\u2013') +
                                                arabicDigits(recipe.lastVerse),
                                            true));
            // The English item keeps the Arabic verses as its content. The meaning goes into a
            // separate "translation" key, which only Quranic items in the English document have.
            Json english = item(
                recipe, text, {},
                surah.englishName + QStringLiteral(" 1") + QChar(u'\u2013') + QString::number(recipe.lastVerse), false);
            english["translation"] = toJson(meanings.join(QLatin1Char(' ')));
            documents.english.push_back(std::move(english));
            continue;
        }
        // Only used to name the record in error messages, for example "data.db T 3310".
        const QString what = QStringLiteral("%1 T %2").arg(monajatPath).arg(recipe.record);
        const MonajatRecord record = monajatRecord(monajatPath, collection, recipe.record);
        const QString text = recipe.countAtEnd ? withoutCountAtEnd(record.text, recipe.count, what) : record.text;
        // The opposite check to countAtEnd: a record that holds asterisks without the flag stops
        // the build, so the marks and the words after them cannot end up in the shown text.
        if (!recipe.countAtEnd && text.contains(QLatin1Char('*')))
            throw FormatError(QStringLiteral("%1 holds asterisks").arg(what));
        // A recipe that promises a virtue fails when the record has none. Without the flag, merits
        // that do exist are left out by the next line.
        if (recipe.merits && record.merits.isEmpty()) throw FormatError(QStringLiteral("%1 has no merits").arg(what));
        const QString virtue = recipe.merits ? record.merits : QString();
        documents.arabic.push_back(item(
            recipe, text, virtue, collectionName(collection) + QLatin1Char(' ') + arabicDigits(recipe.record), true));
        documents.english.push_back(item(recipe, text, {}, QStringLiteral("al-Tirmidhi %1").arg(recipe.record), false));
    }
    return documents;
}

}  // namespace norvex::remembrance_assets
