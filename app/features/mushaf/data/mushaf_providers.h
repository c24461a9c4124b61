#pragma once

// The shared, cached entry points to the databases and the repository. Each provider and each
// family entry computes once, shares its one future among all readers and computes again only
// when something it watches changes (the edition, the riwaya data, the installed packs).
//
// A QFuture runs a single continuation; readers of these shared futures follow them with
// whenReady (shared_future.h) or a QFutureWatcher, never with `.then` on the shared future.

#include "core/db/content/content_database.h"
#include "core/db/user/user_database.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "features/audio/domain/timing_providers.h"
#include "features/mushaf/data/mushaf_repository.h"
#include "features/mushaf/data/riwaya_data.h"
#include "features/mushaf/data/surah_range.h"
#include "features/mushaf/packs/pack_providers.h"

#include <QFuture>
#include <QObject>

#include <memory>
#include <optional>

namespace norvex {

using RiwayaDataPtr = std::shared_ptr<const RiwayaData>;

// True for the editions of the Hafs reading (madina1441, madina1405, shamarly).
bool isHafsEdition(MushafEdition edition);

inline const Provider<MushafRepository> mushafRepositoryProvider{
    "mushafRepositoryProvider", [](Ref& ref) {
        return MushafRepository(ref.watch(contentDatabaseProvider), ref.watch(timingOverridesProvider),
                                ref.watch(wordTimingPacksProvider));
    }};

// Whether the current edition's page pack is usable; recomputed after every pack install.
inline const Provider<bool> pagesInstalledProvider{"pagesInstalledProvider", [](Ref& ref) {
                                                       ref.watch(packInstallsProvider);
                                                       return ref.watch(pageInstallerProvider).isInstalled();
                                                   }};

// The riwaya data of the current riwaya edition (null for a Hafs edition or uninstalled pages).
// The edition's font is registered the first time, under editionFontFamily.
QFuture<RiwayaDataPtr> riwayaDataOf(Ref& ref);
inline const FutureProvider<RiwayaDataPtr> riwayaDataProvider{"riwayaDataProvider", &riwayaDataOf};
// The riwaya data if it has loaded already, else null.
RiwayaDataPtr riwayaNow(ProviderContainer& container);

QFuture<QList<SurahRow>> surahsOf(Ref& ref);
inline const FutureProvider<QList<SurahRow>> surahsProvider{"surahsProvider", &surahsOf};

inline const Family<QFuture<QList<AyahRow>>, qint64> surahAyahsProvider{
    "surahAyahsProvider",
    [](Ref& ref, const qint64& surah) { return ref.watch(mushafRepositoryProvider).surahVerses(surah); }};

// The number of verses of a surah in the current edition's own numbering.
QFuture<qint64> surahAyahCountOf(Ref& ref, qint64 surah);
inline const Family<QFuture<qint64>, qint64> surahAyahCountProvider{"surahAyahCountProvider", &surahAyahCountOf};

// The verse rows of a page in the current edition (riwaya rows carry riwaya numbers).
QFuture<QList<AyahRow>> pageAyahsOf(Ref& ref, qint64 page);
inline const Family<QFuture<QList<AyahRow>>, qint64> pageAyahsProvider{"pageAyahsProvider", &pageAyahsOf};

// The page where a surah starts in the current edition.
QFuture<qint64> surahStartPageOf(Ref& ref, qint64 surah);
inline const Family<QFuture<qint64>, qint64> surahStartPageProvider{"surahStartPageProvider", &surahStartPageOf};

inline const FutureProvider<QList<AyahRow>> hizbStartsProvider{
    "hizbStartsProvider", [](Ref& ref) { return ref.watch(mushafRepositoryProvider).hizbStarts(); }};
inline const FutureProvider<QList<JuzStart>> juzStartsProvider{
    "juzStartsProvider", [](Ref& ref) { return ref.watch(mushafRepositoryProvider).juzStarts(); }};

// The basmala: verse 1 of surah 1 without its end marker.
QFuture<QString> basmalaOf(Ref& ref);
inline const FutureProvider<QString> basmalaProvider{"basmalaProvider", &basmalaOf};

inline const FutureProvider<QList<SourceRow>> sourcesProvider{
    "sourcesProvider", [](Ref& ref) { return ref.watch(mushafRepositoryProvider).sources(); }};
inline const FutureProvider<qint64> reviewNoteCountProvider{
    "reviewNoteCountProvider", [](Ref& ref) { return ref.watch(mushafRepositoryProvider).reviewNoteCount(); }};

// The page of a Hafs verse in the current edition.
QFuture<qint64> versePageOf(Ref& ref, const VerseKey& hafs);
inline const Family<QFuture<qint64>, VerseKey> versePageProvider{"versePageProvider", &versePageOf};

// The saved reading position, followed: `state()` is nothing until the first save (and until
// the first answer of the database, see `loaded()`).
class ReadingPositionStream : public QObject {
    Q_OBJECT
public:
    explicit ReadingPositionStream(const UserDatabase& db);
    const std::optional<ReadingPositionRow>& state() const { return row_; }
    bool loaded() const { return loaded_; }

Q_SIGNALS:
    void changed();

private:
    std::optional<ReadingPositionRow> row_;
    bool loaded_ = false;
    std::unique_ptr<sql::QueryWatch> watch_;
};

inline const NotifierProvider<ReadingPositionStream> readingPositionProvider{
    "readingPositionProvider",
    [](Ref& ref) { return std::make_shared<ReadingPositionStream>(ref.watch(userDatabaseProvider)); }};

// All bookmark sets by sort order then id, followed after every change of the table.
class BookmarkSetsStream : public QObject {
    Q_OBJECT
public:
    explicit BookmarkSetsStream(const UserDatabase& db);
    const QList<BookmarkSetRow>& state() const { return rows_; }
    bool loaded() const { return loaded_; }

Q_SIGNALS:
    void changed();

private:
    QList<BookmarkSetRow> rows_;
    bool loaded_ = false;
    std::unique_ptr<sql::QueryWatch> watch_;
};

inline const NotifierProvider<BookmarkSetsStream> bookmarkSetsProvider{
    "bookmarkSetsProvider",
    [](Ref& ref) { return std::make_shared<BookmarkSetsStream>(ref.watch(userDatabaseProvider)); }};

// Range-checked reads of lists indexed by surah - 1: a surah outside the list fails with a
// RangeError naming the list instead of reading past it.
qint64 atSurah(const QList<qint64>& list, qint64 surah, const char* name);
const SurahRow& surahRowAt(const QList<SurahRow>& rows, qint64 surah);

}  // namespace norvex
