#pragma once

// The installed book packs, opened; the books of a kind in them; the entries of a book section
// for a verse; and the download state of the book catalogue. The opened packs are read again
// after every install (the pack-install counter), and the old ones closed.

#include "core/flags/feature_flags.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "features/books/data/book_pack.h"
#include "features/books/data/book_pack_catalogue.h"
#include "features/tafsir/data/pack_downloads.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace norvex {

inline const Provider<QList<BookPackSpec>> bookPackSpecsProvider{"bookPackSpecsProvider",
                                                                 [](Ref&) { return bookPackSpecs(); }};

// The open packs in catalogue order; kept while unwatched.
QFuture<QList<std::shared_ptr<BookPack>>> openInstalledBookPacks(Ref& ref);
inline const FutureProvider<QList<std::shared_ptr<BookPack>>> installedBookPacksProvider{
    "installedBookPacksProvider", [](Ref& ref) { return openInstalledBookPacks(ref); }};

// The books of one kind in every installed pack, pack by pack in the order of their tables.
QFuture<QList<BookSource>> installedBookSources(Ref& ref, const QString& kind);
inline const Family<QFuture<QList<BookSource>>, QString> installedBookSourcesProvider{
    "installedBookSourcesProvider", [](Ref& ref, const QString& kind) { return installedBookSources(ref, kind); },
    Lifetime::autoDispose};

struct BookEntriesKey {
    qint64 ayah = 0;
    std::optional<QString> source = {};
    BookSectionSpec spec = {};
    qint64 surah = 0;
    std::optional<qint64> word = {};
    bool operator==(const BookEntriesKey&) const = default;
    friend size_t qHash(const BookEntriesKey& key, size_t seed = 0) {
        return qHashMulti(seed, key.ayah, key.source.value_or(QString()), key.spec.kind, key.surah,
                          key.word.value_or(-1));
    }
};

// The section's entries for the verse: empty while its feature flag is off (an absent flag is
// off); an opening-only kind only at the first verse of its link. A failed read of a pack fails
// the whole list.
QFuture<QList<BookEntry>> bookEntries(Ref& ref, const BookEntriesKey& key);
inline const Family<QFuture<QList<BookEntry>>, BookEntriesKey> bookEntriesProvider{
    "bookEntriesProvider", [](Ref& ref, const BookEntriesKey& key) { return bookEntries(ref, key); },
    Lifetime::autoDispose};

inline const Family<QFuture<QList<BookEntry>>, VerseKey> asbabProvider{
    "asbabProvider",
    [](Ref& ref, const VerseKey& verse) {
        return ref.watch(bookEntriesProvider(
            BookEntriesKey{.ayah = verse.ayah, .spec = BookSectionSpec::asbabNuzul(), .surah = verse.surah}));
    },
    Lifetime::autoDispose};

inline const Family<QFuture<QList<BookEntry>>, VerseKey> munasabatProvider{
    "munasabatProvider",
    [](Ref& ref, const VerseKey& verse) {
        return ref.watch(bookEntriesProvider(
            BookEntriesKey{.ayah = verse.ayah, .spec = BookSectionSpec::munasabat(), .surah = verse.surah}));
    },
    Lifetime::autoDispose};

// "Book: " + title in English, "كتاب «" + title + "»" in Arabic.
QString bookDownloadLabel(const BookPackSpec& spec, bool arabic);

// The download state of the book catalogue. At build it also asks the downloader for the
// progress of every entry, so a download running since an earlier start shows at once.
class BookDownloads : public PackDownloads {
    Q_OBJECT
public:
    explicit BookDownloads(Ref& ref);
    // Starts or resumes the pack under its label in the language of the settings.
    QFuture<void> download(const BookPackSpec& spec);
};

inline const NotifierProvider<BookDownloads> bookDownloadsProvider{
    "bookDownloadsProvider", [](Ref& ref) { return std::make_shared<BookDownloads>(ref); }};

}  // namespace norvex
