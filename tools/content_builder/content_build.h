#pragma once

// The builder as a list of steps over one database file: each step reads the intermediate
// document and writes its tables; what a step changed or could not fill goes into the report.
// A later step (the page typesetter, which fills verse outlines, word boxes and line cuts from
// its own layout) is one more entry in the list.

#include "content_builder/content_input.h"
#include "content_builder/verse_spacing.h"
#include "core/db/sql/sqlite_connection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace norvex::content_builder {

struct BuildReport {
    struct StepLines {
        QString step;
        QStringList lines;
    };
    QList<StepLines> steps;
    // Columns every row leaves without real data, with why.
    QStringList emptyColumns;

    void add(const QString& step, const QString& line);
};

// What the steps share while building one file.
struct ContentBuild {
    ContentInput& input;
    sql::SqliteConnection& db;
    BuildReport& report;
    QList<SpacingChange> spacingChanges;  // filled by the spacing step, credited by the sources step
};

class ContentBuildStep {
public:
    virtual ~ContentBuildStep() = default;
    virtual QString name() const = 0;
    virtual void run(ContentBuild& build) = 0;
};

using ContentBuildSteps = std::vector<std::unique_ptr<ContentBuildStep>>;

// Text spacing, sources, surahs, verses, translations: everything the bundled packages give.
// `knownSpacing` is the list of spacing cases the spacing step may remove.
ContentBuildSteps standardSteps(const QList<KnownSpacing>& knownSpacing = knownSpacingCases());

// Checks the input, creates a new content database at `databasePath` with the full schema,
// runs the steps in order and finishes the file (statistics, integrity check, VACUUM). The
// same input and steps always give the same bytes.
void buildContentDatabase(ContentInput input, const QString& databasePath, const ContentBuildSteps& steps,
                          BuildReport& report);

// Every table of the schema with its row count and, for an empty one, why it is empty.
struct TableFill {
    QString table;
    qint64 rows = 0;
    QString whyEmpty;
    bool operator==(const TableFill&) const = default;
};
QList<TableFill> describeTables(sql::SqliteConnection& db);

}  // namespace norvex::content_builder
