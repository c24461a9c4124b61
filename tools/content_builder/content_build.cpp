/*
 * Builds the content database by running a list of steps, one transaction for each, over a shared
 * ContentBuild. Most steps derive rows from the input, insert them and then describe them in the
 * report. Their order matters: the spacing step handles the verses before other steps derive rows
 * from them, and the changes it records are read by the sources step. Counting the rows of a
 * database and explaining its empty tables is a separate pass at the end of the file.
 */
#include "content_builder/content_build.h"

#include "content_builder/content_rows.h"
#include "content_builder/content_sources.h"
#include "content_builder/verse_text.h"
#include "core/db/content/content_schema.h"
#include "core/db/sql/row_ops.h"

#include <QHash>

namespace norvex::content_builder {

namespace {

// Runs fixVerseSpacing on the shared verses with the list of known cases. Both outcomes go into
// the report: the changes made, and the known cases that matched nothing, which shows when the
// list has gone stale.
class TextSpacingStep : public ContentBuildStep {
public:
    explicit TextSpacingStep(QList<KnownSpacing> known) : known_(std::move(known)) {}
    QString name() const override { return QStringLiteral("text spacing"); }
    void run(ContentBuild& build) override {
        const SpacingResult result = fixVerseSpacing(build.input.verses, known_);
        // Left in the shared state for SourcesStep. Without it sourceRows would be given an empty
        // list of changes.
        build.spacingChanges = result.changes;
        for (const SpacingChange& c : result.changes) build.report.add(name(), c.describe());
        // The character is printed as at least four hex digits: a no-break space listed for 2:5
        // reads "known case 2:5 U+00a0".
        for (const KnownSpacing& k : result.unused)
            build.report.add(name(), QStringLiteral("known case %1 U+%2 is no longer in the data")
                                         .arg(verseName(k.surah, k.ayah))
                                         .arg(uint(k.character), 4, 16, QLatin1Char('0')));
        // Gives the step a line of its own even when there was nothing to do.
        if (result.changes.isEmpty() && result.unused.isEmpty())
            build.report.add(name(), QStringLiteral("no spacing to remove"));
    }

private:
    QList<KnownSpacing> known_;
};

// Has to run after TextSpacingStep, because the rows are made from the recorded spacing changes as
// well as from the input.
class SourcesStep : public ContentBuildStep {
public:
    QString name() const override { return QStringLiteral("sources"); }
    void run(ContentBuild& build) override {
        const QList<SourceRow> rows = sourceRows(build.input, build.spacingChanges);
        sql::insertRows(build.db, rows);
        // The id is filled in first and the three texts together in one call, so a percent sign in
        // a title or licence is left as it is.
        for (const SourceRow& r : rows)
            build.report.add(name(), QStringLiteral("%1 %2: %3 (%4)").arg(r.id).arg(r.key, r.title, r.license));
    }
};

class SurahsStep : public ContentBuildStep {
public:
    QString name() const override { return QStringLiteral("surahs"); }
    void run(ContentBuild& build) override {
        const QList<SurahRow> rows = surahRows(build.input);
        sql::insertRows(build.db, rows);
        // The two packages may differ on where a surah was revealed without stopping the build;
        // the difference is only reported. A differing verse count, in contrast, is refused by
        // validateContentInput. A surah typed "medinan" while metaMeccan is true gets a line here.
        for (const InputSurah& s : build.input.surahs)
            if ((s.type == QLatin1String("meccan")) != s.metaMeccan)
                build.report.add(name(),
                                 QStringLiteral("surah %1 is %2 in quran-json but not in quran-meta; quran-json's "
                                                "value is kept")
                                     .arg(s.id)
                                     .arg(s.type));
        build.report.add(name(),
                         QStringLiteral("%1 surahs: names from quran-json, revelation order and start page from "
                                        "quran-meta")
                             .arg(rows.size()));
        // describeTables looks at row counts, so columns without real data in a table that has
        // rows must be named by the step itself.
        build.report.emptyColumns.append(
            QStringLiteral("surah.start_page_1405, surah.start_page_shamarly: 0 in every row (no page division of "
                           "either edition in the data)"));
    }
};

// Inserts the verses first and then goes through the same rows to collect figures for the report.
// Whatever these comparisons find, the build goes on.
class VersesStep : public ContentBuildStep {
public:
    QString name() const override { return QStringLiteral("verses"); }
    void run(ContentBuild& build) override {
        const QList<AyahRow> rows = ayahRows(build.input);
        sql::insertRows(build.db, rows);

        qint64 sajdas = 0;
        qint64 basmalas = 0;
        QStringList sajdaDisagreements;
        QStringList wordCountDifferences;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const AyahRow& row = rows[i];
            if (row.sajda) ++sajdas;
            if (row.basmalaPrefix > 0) ++basmalas;
            const bool marked = row.verseText.contains(QChar(0x06E9));
            // Works in both directions: a verse is listed when it has the sign but no sajda value,
            // and when it has the value but no sign.
            if (marked != row.sajda.has_value()) sajdaDisagreements.append(verseName(row.surah, row.number));
            const qsizetype searchWords = verseWords(row.textSearch).size();
            // When the numbers differ, say 4 search words against 5 display words, the n-th word
            // of one text no longer has to match the n-th of the other.
            if (searchWords != row.displayWords().size()) wordCountDifferences.append(verseName(row.surah, row.number));
        }
        build.report.add(name(), QStringLiteral("%1 verses: text, display_text (words + space + Arabic-Indic verse "
                                                "number), text_search (normalised), juz, hizb_quarter, manzil, page, "
                                                "sajda")
                                     .arg(rows.size()));
        build.report.add(name(), QStringLiteral("%1 verses of prostration (quran-meta), %2 first verses carry a "
                                                "basmala prefix")
                                     .arg(sajdas)
                                     .arg(basmalas));
        // An empty list is reported as a positive statement, so the report shows that the
        // comparison took place.
        build.report.add(name(),
                         sajdaDisagreements.isEmpty()
                             ? QStringLiteral("every verse of prostration carries the sign U+06E9 and no other does")
                             : QStringLiteral("sajda of quran-meta and the sign U+06E9 of quran-json disagree at ") +
                                   sajdaDisagreements.join(QLatin1String(", ")));
        build.report.add(name(), wordCountDifferences.isEmpty()
                                     ? QStringLiteral("every verse has as many search words as display words")
                                     : QStringLiteral("search and display words differ in number at ") +
                                           wordCountDifferences.join(QLatin1String(", ")));
        build.report.emptyColumns.append(
            QStringLiteral("ayah.page_1405, ayah.page_shamarly, ayah.page_shamarly_end: 0 in every row (no page "
                           "division of the 1405 print or of the Shamarly edition in the data)"));
    }
};

// translationRows returns the rows of both tables together with the number of empty texts it left
// out. The two figures in the last line are thus separate: texts inserted, and texts skipped.
class TranslationsStep : public ContentBuildStep {
public:
    QString name() const override { return QStringLiteral("translations"); }
    void run(ContentBuild& build) override {
        const TranslationRows rows = translationRows(build.input);
        sql::insertRows(build.db, rows.editions);
        sql::insertRows(build.db, rows.texts);
        for (const CommentaryEditionRow& e : rows.editions)
            build.report.add(
                name(),
                QStringLiteral("edition %1: %2, %3, %4").arg(e.sourceId).arg(e.nameEn, e.language, e.direction));
        build.report.add(
            name(),
            QStringLiteral("%1 verse texts; %2 empty ones skipped").arg(rows.texts.size()).arg(rows.emptyTexts));
    }
};

// Why a table of the schema has no rows in the bundled file.
QString whyEmpty(const QString& table) {
    // Built once, at the first call. A table without an entry falls back to "no data" below, so a
    // new table works without one and gets an entry to explain itself better.
    static const QHash<QString, QString> reasons{
        {QStringLiteral("ayah_polygon"),
         QStringLiteral("verse outlines of the vector pages: no layout data (the page typesetter fills them)")},
        {QStringLiteral("word_box"),
         QStringLiteral("word boxes of the vector pages: no layout data (the page typesetter fills them)")},
        {QStringLiteral("line_cut"),
         QStringLiteral("line boundaries: no layout data (the page typesetter fills them)")},
        {QStringLiteral("line_overflow"),
         QStringLiteral("ink outside line bands: no layout data (the page typesetter fills them)")},
        {QStringLiteral("line_overflow_1405"), QStringLiteral("1405 image edition: no page images or glyph data")},
        {QStringLiteral("reciter"), QStringLiteral("no reciters with timing data")},
        {QStringLiteral("ayah_timing"), QStringLiteral("no verse timings")},
        {QStringLiteral("word_timing"), QStringLiteral("no word timings")},
        {QStringLiteral("ayah_speech"), QStringLiteral("no speech spans")},
        {QStringLiteral("word_root"), QStringLiteral("no word roots or lemmas")},
        {QStringLiteral("gharib"), QStringLiteral("no rare-word glossary")},
        {QStringLiteral("mutashabih"), QStringLiteral("no similar-passage data")},
        {QStringLiteral("meta"), QStringLiteral("no timing versions (no timings)")},
        {QStringLiteral("tajweed_letter"), QStringLiteral("no tajweed data")},
        {QStringLiteral("tajweed_page"), QStringLiteral("no tajweed data")},
        {QStringLiteral("review_note"), QStringLiteral("no open review notes")},
    };
    // The prefix covers a whole family of tables, which therefore need no entries in the map.
    if (table.startsWith(QLatin1String("shamarly_")))
        return QStringLiteral("Shamarly image edition: no page images or layout data");
    return reasons.value(table, QStringLiteral("no data"));
}

}  // namespace

// Only the last group is compared. Lines of "verses", "verses" and "translations" make two groups,
// and a later line of "verses" would open a third instead of joining the first.
void BuildReport::add(const QString& step, const QString& line) {
    if (steps.isEmpty() || steps.last().step != step) steps.append({step, {}});
    steps.last().lines.append(line);
}

// The order is part of the result: spacing comes before the steps that read verse text, and before
// sources, which reads its changes. The steps are pushed one by one because a unique_ptr cannot be
// copied out of an initializer list.
ContentBuildSteps standardSteps(const QList<KnownSpacing>& knownSpacing) {
    ContentBuildSteps steps;
    steps.push_back(std::make_unique<TextSpacingStep>(knownSpacing));
    steps.push_back(std::make_unique<SourcesStep>());
    steps.push_back(std::make_unique<SurahsStep>());
    steps.push_back(std::make_unique<VersesStep>());
    steps.push_back(std::make_unique<TranslationsStep>());
    return steps;
}

// Takes the input by value because the steps get a changeable reference to it; the caller's
// document stays as it was.
void buildContentDatabase(ContentInput input, const QString& databasePath, const ContentBuildSteps& steps,
                          BuildReport& report) {
    // Comes before the file is created, so a document that fails the checks does not get as far as
    // a database.
    validateContentInput(input);
    auto db = createContentDatabaseFile(databasePath);
    // Holds references to the local input and connection and to the caller's report, and starts
    // with no spacing changes. It is valid just for this call.
    ContentBuild build{input, *db, report, {}};
    // A throw from a step ends the build: later steps do not run and the file is not finished.
    // Lines already added to the report stay there.
    for (const auto& step : steps) db->transaction([&] { step->run(build); });
    // Stands outside the transactions, since SQLite refuses VACUUM inside one.
    finishContentDatabaseFile(*db);
}

// Goes by the schema's list of tables, not by what the file happens to contain, so a table that is
// missing from the file shows up as a failed query.
QList<TableFill> describeTables(sql::SqliteConnection& db) {
    QList<TableFill> fills;
    for (const sql::TableInfo* table : allContentTables()) {
        // A table name cannot be bound as a query parameter, so it is quoted into the text.
        const sql::ResultRows rows =
            db.select(QStringLiteral("SELECT COUNT(*) AS n FROM ") + sql::quoteIdentifier(table->sqlName));
        const qint64 n = rows.isEmpty() ? 0 : rows.first().integer(u"n");
        fills.append({table->sqlName, n, n == 0 ? whyEmpty(table->sqlName) : QString()});
    }
    return fills;
}

}  // namespace norvex::content_builder
