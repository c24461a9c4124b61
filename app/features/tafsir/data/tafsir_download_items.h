#pragma once

// The downloadable commentary, book and English commentary packs as the download lists show
// them, one row per pack, built fresh on every change of what they are made of: the catalogues,
// the packs folder and its install counter, the three download notifiers, the language setting
// and the opened library packs (whose verse counts stand in for a count the catalogue lacks).
//
// Order: the library packs without a death year (catalogue order), then those with one by year
// (equal years in catalogue order); the book packs kind by kind ("tafsir", "asbab_nuzul",
// "munasabat", "wujuh_nazair"), each kind in catalogue order; the English packs.

#include "core/async/change_notifier.h"
#include "core/providers/provider_container.h"
#include "core/util/enum_names.h"
#include "features/books/data/book_pack_catalogue.h"
#include "features/mushaf/packs/pack_progress.h"
#include "features/mushaf/packs/page_pack_spec.h"
#include "features/tafsir/data/pack_downloads.h"
#include "features/tafsir/data/tafsir_pack_catalogue.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace norvex {

// The section of a row, in display order.
enum class TafsirDownloadGroup { tafsir, sciences, translations };

constexpr auto enumNames(TafsirDownloadGroup) {
    return std::to_array<EnumName<TafsirDownloadGroup>>({{TafsirDownloadGroup::tafsir, "tafsir"},
                                                         {TafsirDownloadGroup::sciences, "sciences"},
                                                         {TafsirDownloadGroup::translations, "translations"}});
}

// The verses a whole Quran has: a pack covering this many covers it all.
inline constexpr qint64 kQuranVerseCount = 6236;

struct TafsirDownloadItem {
    // The catalogue's count, else an installed library pack's own, else none.
    std::optional<qint64> coveredVerses{};
    QString id{};
    TafsirDownloadGroup group = TafsirDownloadGroup::tafsir;
    QString title{};
    std::optional<QString> author{};
    std::optional<int> deathYear{};  // Hijri; library packs only
    qint64 size = 0;                 // bytes, from the catalogue
    PagePackSpec spec{};
    QString directory{};                 // the pack's folder inside the packs folder
    std::optional<QString> choiceKey{};  // "pack:" + id, library packs only
    bool byCentury = false;              // exactly when the death year is known
    PackProgress progress{};
    // Starts the pack's download through its notifier, under the row's label; none in a row
    // that was not built from the catalogues.
    std::function<QFuture<void>()> download{};

    // Every field but the action.
    bool operator==(const TafsirDownloadItem& other) const;
};

// Everything a list of rows is made of.
struct TafsirDownloadSources {
    QList<TafsirTextPackSpec> library{};
    QList<BookPackSpec> books{};
    QList<TafsirTextPackSpec> english{};
    QString packsDir{};
    PackProgressMap libraryProgress{};
    PackProgressMap bookProgress{};
    PackProgressMap englishProgress{};
    // The verse counts of installed library packs, by id.
    QHash<QString, qint64> verseCounts{};
    // The language of the English pack's download label.
    bool arabicLabels = true;
};

// The rows of `sources` in display order; their actions start downloads through `container`'s
// notifiers (none without a container).
QList<TafsirDownloadItem> tafsirDownloadItemsOf(const TafsirDownloadSources& sources,
                                                ProviderContainer* container = nullptr);

// The verse counts of the installed library packs whose catalogue entry gives none, each read
// once from its pack. Empty until they have all arrived (a count that cannot be read is left
// out); `changed` is sent once when they have.
class LibraryVerseCounts : public ChangeNotifier {
public:
    explicit LibraryVerseCounts(Ref& ref);
    const QHash<QString, qint64>& state() const { return counts_; }

private:
    QHash<QString, qint64> counts_;
};

inline const NotifierProvider<LibraryVerseCounts> libraryVerseCountsProvider{
    "libraryVerseCountsProvider", [](Ref& ref) { return std::make_shared<LibraryVerseCounts>(ref); }};

QList<TafsirDownloadItem> tafsirDownloadItems(Ref& ref);
inline const Provider<QList<TafsirDownloadItem>> tafsirDownloadItemsProvider{
    "tafsirDownloadItemsProvider", [](Ref& ref) { return tafsirDownloadItems(ref); }};

}  // namespace norvex
