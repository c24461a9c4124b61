#pragma once

// The read-only content database "content.db": one object per process, shared by every reader
// through contentDatabaseProvider. It has one table object per table, created with the
// database and returned by its accessor; reads are typed selects on those tables or raw
// statements (see content_queries.h), all answered on the connection's worker thread.

#include "core/db/content/content_schema.h"
#include "core/db/content/content_tables.h"
#include "core/db/sql/sql_database.h"
#include "core/db/sql/table_object.h"
#include "core/providers/provider_container.h"

#include <memory>
#include <optional>

namespace norvex {

using SurahTable = sql::TableObject<surahTableDecl>;
using AyahTable = sql::TableObject<ayahTableDecl>;
using AyahPolygonTable = sql::TableObject<ayahPolygonTableDecl>;
using SourceTable = sql::TableObject<sourceTableDecl>;
using WordBoxTable = sql::TableObject<wordBoxTableDecl>;
using LineCutTable = sql::TableObject<lineCutTableDecl>;
using LineOverflowTable = sql::TableObject<lineOverflowTableDecl>;
using LineOverflow1405Table = sql::TableObject<lineOverflow1405TableDecl>;
using CommentaryEditionTable = sql::TableObject<commentaryEditionTableDecl>;
using CommentaryTable = sql::TableObject<commentaryTableDecl>;
using ReciterTable = sql::TableObject<reciterTableDecl>;
using AyahTimingTable = sql::TableObject<ayahTimingTableDecl>;
using WordTimingTable = sql::TableObject<wordTimingTableDecl>;
using AyahSpeechTable = sql::TableObject<ayahSpeechTableDecl>;
using ShamarlyPageTable = sql::TableObject<shamarlyPageTableDecl>;
using ShamarlyLineTable = sql::TableObject<shamarlyLineTableDecl>;
using ShamarlyLineOverflowTable = sql::TableObject<shamarlyLineOverflowTableDecl>;
using ShamarlyHeaderTable = sql::TableObject<shamarlyHeaderTableDecl>;
using ShamarlyMarkerTable = sql::TableObject<shamarlyMarkerTableDecl>;
using ShamarlyVerseBoxTable = sql::TableObject<shamarlyVerseBoxTableDecl>;
using ShamarlyWordBoxTable = sql::TableObject<shamarlyWordBoxTableDecl>;
using ShamarlyCatchwordTable = sql::TableObject<shamarlyCatchwordTableDecl>;
using WordRootTable = sql::TableObject<wordRootTableDecl>;
using GharibTable = sql::TableObject<gharibTableDecl>;
using MutashabihTable = sql::TableObject<mutashabihTableDecl>;

class ContentDatabase : public sql::SqlDatabase {
public:
    explicit ContentDatabase(std::shared_ptr<sql::DatabaseConnection> connection);

    // A connection over the file at `path`, opened read-only on its worker when the first
    // statement runs, with "PRAGMA query_only = ON" right after the open. Does not touch the file.
    static std::shared_ptr<ContentDatabase> forFile(const QString& path);

    int schemaVersion() const override { return kContentSchemaVersion; }
    // Nothing is created or upgraded: a file whose version is not 17 fails every statement with
    // "content.db: schema version N, expected 17".
    sql::MigrationStrategy migration() const override;

    const SurahTable& surah() const { return surah_; }
    const AyahTable& ayah() const { return ayah_; }
    const AyahPolygonTable& ayahPolygon() const { return ayahPolygon_; }
    const SourceTable& source() const { return source_; }
    const WordBoxTable& wordBox() const { return wordBox_; }
    const LineCutTable& lineCut() const { return lineCut_; }
    const LineOverflowTable& lineOverflow() const { return lineOverflow_; }
    const LineOverflow1405Table& lineOverflow1405() const { return lineOverflow1405_; }
    const CommentaryEditionTable& commentaryEdition() const { return commentaryEdition_; }
    const CommentaryTable& commentary() const { return commentary_; }
    const ReciterTable& reciter() const { return reciter_; }
    const AyahTimingTable& ayahTiming() const { return ayahTiming_; }
    const WordTimingTable& wordTiming() const { return wordTiming_; }
    const AyahSpeechTable& ayahSpeech() const { return ayahSpeech_; }
    const ShamarlyPageTable& shamarlyPage() const { return shamarlyPage_; }
    const ShamarlyLineTable& shamarlyLine() const { return shamarlyLine_; }
    const ShamarlyLineOverflowTable& shamarlyLineOverflow() const { return shamarlyLineOverflow_; }
    const ShamarlyHeaderTable& shamarlyHeader() const { return shamarlyHeader_; }
    const ShamarlyMarkerTable& shamarlyMarker() const { return shamarlyMarker_; }
    const ShamarlyVerseBoxTable& shamarlyVerseBox() const { return shamarlyVerseBox_; }
    const ShamarlyWordBoxTable& shamarlyWordBox() const { return shamarlyWordBox_; }
    const ShamarlyCatchwordTable& shamarlyCatchword() const { return shamarlyCatchword_; }
    const WordRootTable& wordRoot() const { return wordRoot_; }
    const GharibTable& gharib() const { return gharib_; }
    const MutashabihTable& mutashabih() const { return mutashabih_; }

    // The typed tables in the order the database lists them.
    const QList<const sql::TableInfo*>& allSchemaEntities() const { return contentTables(); }

    // What the user is told once about how this copy was opened (an update that had to wait),
    // if anything. Set by openContentDatabase before the database is handed out.
    const std::optional<UserFacingError>& startNotice() const { return startNotice_; }
    void setStartNotice(std::optional<UserFacingError> notice) { startNotice_ = std::move(notice); }

private:
    std::optional<UserFacingError> startNotice_;
    SurahTable surah_{this};
    AyahTable ayah_{this};
    AyahPolygonTable ayahPolygon_{this};
    SourceTable source_{this};
    WordBoxTable wordBox_{this};
    LineCutTable lineCut_{this};
    LineOverflowTable lineOverflow_{this};
    LineOverflow1405Table lineOverflow1405_{this};
    CommentaryEditionTable commentaryEdition_{this};
    CommentaryTable commentary_{this};
    ReciterTable reciter_{this};
    AyahTimingTable ayahTiming_{this};
    WordTimingTable wordTiming_{this};
    AyahSpeechTable ayahSpeech_{this};
    ShamarlyPageTable shamarlyPage_{this};
    ShamarlyLineTable shamarlyLine_{this};
    ShamarlyLineOverflowTable shamarlyLineOverflow_{this};
    ShamarlyHeaderTable shamarlyHeader_{this};
    ShamarlyMarkerTable shamarlyMarker_{this};
    ShamarlyVerseBoxTable shamarlyVerseBox_{this};
    ShamarlyWordBoxTable shamarlyWordBox_{this};
    ShamarlyCatchwordTable shamarlyCatchword_{this};
    WordRootTable wordRoot_{this};
    GharibTable gharib_{this};
    MutashabihTable mutashabih_{this};
};

// The open content database. Override-only: start-up installs the database and overrides it.
inline const Provider<ContentDatabase> contentDatabaseProvider{"contentDatabaseProvider"};

}  // namespace norvex
