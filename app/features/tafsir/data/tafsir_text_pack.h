#pragma once

// One opened commentary text pack: a read-only SQLite file holding one commentary verse by
// verse, with a key/value index ("pack_index") that names its format, title, author, source and
// markup. The file is downloaded, so it is outside input: it is opened read-only with the schema
// untrusted, never written, and every read runs on the pack's own database worker and answers
// through a future. The pack is shared by pointer; its connection closes when the last holder
// lets it go (or at close()), and a read after that fails with an error.

#include "core/quran/verse_key.h"

#include "core/db/sql/database_connection.h"

#include <QFuture>
#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

namespace norvex {

namespace sql {
class SqliteConnection;
}

// The source credited when a pack's index names none.
inline const QString kEnglishTafsirSourceKey = QStringLiteral("english-mokhtasar");

struct TafsirTextEntry {
    QString text = {};                      // as stored
    std::optional<QString> footnotes = {};  // untrimmed; absent when null, not text or blank
    bool operator==(const TafsirTextEntry&) const = default;
};

// The key/value index of a pack: the later of two rows with one key wins.
using TafsirPackIndex = QHash<QString, QString>;

class TafsirTextPack {
public:
    // Opens the file read-only and validates it: both tables present, every index row of text,
    // format "1" and kind "tafsir_text". A failure closes the connection, then fails the future:
    // FormatError "Not a tafsir text pack" / "Unknown tafsir text pack format", or the database
    // layer's error. The answer arrives on the application's thread.
    static QFuture<std::shared_ptr<TafsirTextPack>> open(const QString& file);

    TafsirTextPack(std::shared_ptr<sql::DatabaseConnection> connection, TafsirPackIndex index);
    ~TafsirTextPack();
    TafsirTextPack(const TafsirTextPack&) = delete;
    TafsirTextPack& operator=(const TafsirTextPack&) = delete;

    // Closes the connection after the reads already asked; later reads fail with StateError.
    QFuture<void> close() const;

    const TafsirPackIndex& index() const { return index_; }
    QString title() const { return index_.value(QStringLiteral("title")); }
    std::optional<QString> author() const { return indexValue(QStringLiteral("author")); }
    std::optional<QString> version() const { return indexValue(QStringLiteral("version")); }
    QString source() const { return indexValue(QStringLiteral("source")).value_or(kEnglishTafsirSourceKey); }
    bool isRightToLeft() const { return index_.value(QStringLiteral("direction")) == u"rtl"; }
    bool isHtml() const { return index_.value(QStringLiteral("markup")) == u"html"; }

    // The number of rows of `verse`, counted by the first call and kept.
    QFuture<qint64> verseCount() const;
    // The verse's commentary, or nothing for a verse the pack does not cover. A row whose text
    // is not text fails this read only (TypeError).
    QFuture<std::optional<TafsirTextEntry>> entry(qint64 surah, qint64 ayah) const;
    // The nearest covered verse after / before the given one in mushaf order.
    QFuture<std::optional<VerseKey>> nextVerse(qint64 surah, qint64 ayah) const;
    QFuture<std::optional<VerseKey>> previousVerse(qint64 surah, qint64 ayah) const;

    // Title, author (when given) and the source's credit, joined with " · ".
    QString creditLine(QStringView language) const;

    // The synchronous reads the futures above run on the worker; also used by tools.
    static TafsirPackIndex readIndex(sql::SqliteConnection& connection);
    static std::optional<TafsirTextEntry> readEntry(sql::SqliteConnection& connection, qint64 surah, qint64 ayah);
    static std::optional<VerseKey> readNeighbour(sql::SqliteConnection& connection, qint64 surah, qint64 ayah,
                                                 bool next);
    static qint64 readVerseCount(sql::SqliteConnection& connection);

private:
    std::optional<QString> indexValue(const QString& key) const;

    std::shared_ptr<sql::DatabaseConnection> connection_ = {};
    TafsirPackIndex index_ = {};
    // Written and read only on the connection's worker.
    std::shared_ptr<std::optional<qint64>> verseCount_ = std::make_shared<std::optional<qint64>>();
};

// The text as shown: for HTML, line-break tags become "\n", other tags go, and the entities
// "&nbsp;", "&quot;", "&#39;", "&lt;", "&gt;" are replaced in that order with "&amp;" last, so an
// escaped entity stays escaped once. Without HTML the text is returned as it is.
QString plainPackText(const QString& text, bool isHtml);

}  // namespace norvex
