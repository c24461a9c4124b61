/*
 * Computes the values behind the mushaf providers for the current edition. The provider functions
 * first watch what they depend on, then answer from the riwaya data when there is some and from
 * the content database otherwise. Loading the riwaya data also registers its font before the data
 * is handed on. The two stream classes at the end mirror queries of the user database and store
 * the new rows before they announce a change.
 */
#include "features/mushaf/data/mushaf_providers.h"

#include "core/async/future_utils.h"
#include "core/async/ready_value.h"
#include "core/async/shared_future.h"
#include "core/providers/provider_scope.h"
#include "features/mushaf/data/riwaya_font.h"

#include <QDebug>
#include <QFile>

namespace norvex {

bool isHafsEdition(MushafEdition edition) {
    return !isNonHafsEdition(edition);
}

qint64 atSurah(const QList<qint64>& list, qint64 surah, const char* name) {
    if (surah < 1 || surah > list.size()) throw RangeError(QLatin1String(name), surah, 1, list.size());
    return list[surah - 1];
}

// Finds the row by position, not by its number, so `rows` must be in surah order without gaps. The
// reference points into `rows` and lasts only as long as that list is left alone; the callers here
// copy a field out at once.
const SurahRow& surahRowAt(const QList<SurahRow>& rows, qint64 surah) {
    if (surah < 1 || surah > rows.size()) throw RangeError(QStringLiteral("surah"), surah, 1, rows.size());
    return rows[surah - 1];
}

namespace {

// Registers the riwaya's font once per process; a failure leaves the riwaya unmarked so that
// the next load tries again. The data is given either way.
void ensureRiwayaFont(Riwaya riwaya, const QString& packFolder, const RiwayaData& data) {
    // The mark is set before the work, so a second call for the same riwaya stops here even while
    // the first is still registering.
    if (!markRiwayaFontLoaded(riwaya)) return;
    try {
        const std::optional<QString> file = riwayaFontFile(packFolder, data.font);
        if (!file) throw FormatError(QStringLiteral("The riwaya font path is not inside the pack: ") + data.font);
        QFile font(*file);
        if (!font.open(QIODevice::ReadOnly)) throw FormatError(QStringLiteral("Cannot read ") + *file);
        registerRiwayaFont(riwaya, font.readAll());
    } catch (const std::exception& error) {
        unmarkRiwayaFontLoaded(riwaya);
        qDebug().noquote() << QStringLiteral("riwayaDataProvider: font not registered: ") +
                                  QString::fromUtf8(error.what());
    }
}

}  // namespace

// Null does not tell "not loaded yet" from "a Hafs edition", whose finished future holds null as
// well.
RiwayaDataPtr riwayaNow(ProviderContainer& container) {
    return readyValue(container.read(riwayaDataProvider)).value_or(nullptr);
}

QFuture<RiwayaDataPtr> riwayaDataOf(Ref& ref) {
    // All three are watched before the early return below, so a change of edition or a finished
    // install recomputes the value even when null was the answer.
    const MushafEdition edition = ref.watch(editionProvider);
    const bool installed = ref.watch(pagesInstalledProvider);
    const PagePackInstaller& installer = ref.watch(pageInstallerProvider);
    if (!isNonHafsEdition(edition) || !installed) return readyFuture(RiwayaDataPtr());
    // Copied before the load starts, so the follower uses the folder and riwaya this load began
    // with even if the edition changes meanwhile.
    const QString folder = installer.directory();
    const Riwaya riwaya = riwayaOf(edition);
    return whenReady(RiwayaData::load(folder), providerScope(ref), [folder, riwaya](const RiwayaDataPtr& data) {
        ensureRiwayaFont(riwaya, folder, *data);
        return data;
    });
}

QFuture<QList<SurahRow>> surahsOf(Ref& ref) {
    return ref.watch(mushafRepositoryProvider).surahs();
}

QFuture<qint64> surahAyahCountOf(Ref& ref, qint64 surah) {
    const QFuture<RiwayaDataPtr> riwaya = ref.watch(riwayaDataProvider);
    // Watched up front although riwaya data may make it unneeded: the follower runs later and
    // works with captured futures, not with `ref`.
    const QFuture<QList<SurahRow>> surahs = ref.watch(surahsProvider);
    QObject* scope = providerScope(ref);
    return whenReady(riwaya, scope, [surahs, surah, scope](const RiwayaDataPtr& data) {
        if (data) return readyFuture(atSurah(data->surahAyahCounts, surah, "surahAyahCounts"));
        return whenReady(surahs, scope,
                         [surah](const QList<SurahRow>& rows) { return surahRowAt(rows, surah).ayahCount; });
    });
}

QFuture<QList<AyahRow>> pageAyahsOf(Ref& ref, qint64 page) {
    const MushafEdition edition = ref.watch(editionProvider);
    const QFuture<RiwayaDataPtr> riwaya = ref.watch(riwayaDataProvider);
    const MushafRepository& repository = ref.watch(mushafRepositoryProvider);
    if (isNonHafsEdition(edition)) {
        return whenReady(riwaya, providerScope(ref), [page](const RiwayaDataPtr& data) {
            // Null data, as when the pages are not installed, gives an empty page and not an
            // error.
            return data ? data->ayahRowsOfPage(page) : QList<AyahRow>();
        });
    }
    return repository.versesOnPage(page, edition);
}

QFuture<qint64> surahStartPageOf(Ref& ref, qint64 surah) {
    const QFuture<RiwayaDataPtr> riwaya = ref.watch(riwayaDataProvider);
    const QFuture<QList<SurahRow>> surahs = ref.watch(surahsProvider);
    const MushafEdition edition = ref.watch(editionProvider);
    QObject* scope = providerScope(ref);
    return whenReady(riwaya, scope, [surahs, surah, edition, scope](const RiwayaDataPtr& data) {
        if (data) return readyFuture(atSurah(data->surahStartPages, surah, "surahStartPages"));
        return whenReady(surahs, scope, [surah, edition](const QList<SurahRow>& rows) {
            const SurahRow& row = surahRowAt(rows, surah);
            if (edition == MushafEdition::madina1405) return row.startPage1405;
            if (edition == MushafEdition::shamarly) return row.startPageShamarly;
            // Reached for every edition not named above, including a riwaya edition whose data is
            // null.
            return row.startPage;
        });
    });
}

QFuture<QString> basmalaOf(Ref& ref) {
    // A plain `.then` is fine here because this query's future belongs to this call alone and is
    // not shared.
    return ref.watch(mushafRepositoryProvider).ayah(1, 1).then([](const AyahRow& row) {
        return row.textWithoutMarker();
    });
}

QFuture<qint64> versePageOf(Ref& ref, const VerseKey& hafs) {
    const MushafEdition edition = ref.watch(editionProvider);
    const QFuture<RiwayaDataPtr> riwaya = ref.watch(riwayaDataProvider);
    // Copied, not referenced as in pageAyahsOf, because `fromTable` may run after this function
    // has returned.
    const MushafRepository repository = ref.watch(mushafRepositoryProvider);
    const auto fromTable = [repository, edition, hafs] {
        return repository.ayah(hafs.surah, hafs.ayah).then([edition](const AyahRow& row) {
            if (edition == MushafEdition::madina1405) return row.page1405;
            if (edition == MushafEdition::shamarly) return row.pageShamarly;
            return row.page;
        });
    };
    if (!isNonHafsEdition(edition)) return fromTable();
    return whenReady(riwaya, providerScope(ref), [fromTable, hafs](const RiwayaDataPtr& data) {
        if (!data) return fromTable();
        // Despite its name, pageOfVerse gives a verse key: the Hafs verse in the riwaya's
        // numbering. Only that key may go to pageOf, since the Hafs numbers can name another verse
        // there.
        const VerseKey key = data->pageOfVerse(hafs.surah, hafs.ayah);
        return readyFuture(data->pageOf(key.surah, key.ayah));
    });
}

ReadingPositionStream::ReadingPositionStream(const UserDatabase& db) {
    const auto& t = db.readingPositions();
    watch_ =
        db.watch(t, {.where = t.c(&ReadingPositionRow::id) == 1}, this, [this](const QList<ReadingPositionRow>& rows) {
            row_ = rows.isEmpty() ? std::nullopt : std::optional<ReadingPositionRow>(rows.first());
            // State is complete before the signal, so a slot that reads state() sees the new row.
            // The flag tells "nothing saved" from "no answer yet", as `row_` is empty in both
            // cases.
            loaded_ = true;
            Q_EMIT changed();
        });
}

BookmarkSetsStream::BookmarkSetsStream(const UserDatabase& db) {
    // `watch_` is the last member declared and so the first destroyed: the watch ends before the
    // rows its callback writes to are gone.
    watch_ = db.watchBookmarkSets(this, [this](const QList<BookmarkSetRow>& rows) {
        rows_ = rows;
        loaded_ = true;
        Q_EMIT changed();
    });
}

}  // namespace norvex
