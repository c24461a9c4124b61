/*
 * Builds the rows of the download lists in two steps: tafsirDownloadItems watches the inputs and
 * gathers them into one TafsirDownloadSources, and tafsirDownloadItemsOf turns that into rows
 * without watching anything itself. baseItem fills what the three kinds of row share, then each
 * loop adds its own fields and a download action. LibraryVerseCounts runs beside this: it counts
 * verses in opened packs asynchronously and emits changed once the numbers are in, so they reach
 * the rows in a later build.
 */
#include "features/tafsir/data/tafsir_download_items.h"

#include "core/async/when_finished.h"
#include "core/settings/settings_controller.h"
#include "features/books/data/book_pack_providers.h"
#include "features/mushaf/packs/page_pack_installer.h"
#include "features/tafsir/data/tafsir_pack_providers.h"

#include <algorithm>
#include <memory>

namespace norvex {

namespace {

// The book kinds in the order their rows come.
const QStringList& bookKindOrder() {
    static const QStringList kinds{QStringLiteral("tafsir"), QStringLiteral("asbab_nuzul"), QStringLiteral("munasabat"),
                                   QStringLiteral("wujuh_nazair")};
    return kinds;
}

// The marker decides installed; otherwise what the notifier holds; otherwise idle.
PackProgress progressOf(const PagePackInstaller& installer, const PackProgressMap& notified) {
    // The marker on disk comes first, so a pack that has it shows as installed even if the
    // notifier's map still holds a downloading entry or has none.
    if (installer.isInstalled()) return PackProgress::installed();
    return notified.value(installer.spec.id, PackProgress::idle());
}

TafsirDownloadItem baseItem(const QString& packsDir, PagePackSpec spec, const QString& title,
                            const PackProgressMap& notified) {
    const PagePackInstaller installer{packsDir, spec};
    TafsirDownloadItem item;
    item.id = spec.id;
    item.title = title;
    item.size = spec.size;
    item.directory = installer.directory();
    item.progress = progressOf(installer, notified);
    // Moved last, because the lines above still read the spec's id and size.
    item.spec = std::move(spec);
    return item;
}

}  // namespace

bool TafsirDownloadItem::operator==(const TafsirDownloadItem& other) const {
    // The download action is left out because two std::function objects cannot be compared; rows
    // that differ only in their action count as equal.
    return coveredVerses == other.coveredVerses && id == other.id && group == other.group && title == other.title &&
           author == other.author && deathYear == other.deathYear && size == other.size && spec == other.spec &&
           directory == other.directory && choiceKey == other.choiceKey && byCentury == other.byCentury &&
           progress == other.progress;
}

QList<TafsirDownloadItem> tafsirDownloadItemsOf(const TafsirDownloadSources& sources, ProviderContainer* container) {
    QList<TafsirDownloadItem> items;
    items.reserve(sources.library.size() + sources.books.size() + sources.english.size());

    // Undated packs first, then by year; the stable sort keeps catalogue order among equals.
    QList<const TafsirTextPackSpec*> library;
    // Pointers spare copying the specs while sorting; they stay valid because sources is not
    // changed during this call.
    for (const TafsirTextPackSpec& spec : sources.library) library.append(&spec);
    std::stable_sort(library.begin(), library.end(), [](const TafsirTextPackSpec* a, const TafsirTextPackSpec* b) {
        // With a year missing on either side, a goes first only if it alone lacks one; two undated
        // packs compare as equal, which the sort needs for a consistent order. Years 774, none,
        // 310, none come out as none, none, 310, 774.
        if (!a->deathYear || !b->deathYear) return !a->deathYear && b->deathYear;
        return *a->deathYear < *b->deathYear;
    });
    for (const TafsirTextPackSpec* spec : library) {
        TafsirDownloadItem item = baseItem(sources.packsDir, asPagePack(*spec), spec->title, sources.libraryProgress);
        item.author = spec->author;
        item.deathYear = spec->deathYear;
        item.byCentury = spec->deathYear.has_value();
        item.choiceKey = QStringLiteral("pack:") + spec->id;
        // The catalogue's count wins. A count read from the pack is used only while the row shows
        // as installed, and without either the field stays empty.
        if (spec->coveredVerses)
            item.coveredVerses = *spec->coveredVerses;
        else if (item.progress.phase == PackPhase::installed && sources.verseCounts.contains(spec->id))
            item.coveredVerses = sources.verseCounts.value(spec->id);
        // The action runs long after this call, when sources may be gone, so it captures a copy of
        // the spec. The container is held by plain pointer and must outlive the rows.
        if (container)
            item.download = [container, entry = *spec] {
                return container->read(tafsirLibraryDownloadsProvider).download(entry, libraryDownloadLabel(entry));
            };
        items.append(std::move(item));
    }

    for (const QString& kind : bookKindOrder()) {
        for (const BookPackSpec& spec : sources.books) {
            // The outer loop runs over the kinds, which groups the rows by kind and keeps
            // catalogue order inside each. A book whose kind is not in bookKindOrder gets no row.
            if (spec.kind != kind) continue;
            TafsirDownloadItem item = baseItem(sources.packsDir, asPagePack(spec), spec.title, sources.bookProgress);
            item.group = kind == u"tafsir" ? TafsirDownloadGroup::tafsir : TafsirDownloadGroup::sciences;
            if (container)
                item.download = [container, spec] { return container->read(bookDownloadsProvider).download(spec); };
            items.append(std::move(item));
        }
    }

    for (const TafsirTextPackSpec& spec : sources.english) {
        TafsirDownloadItem item = baseItem(sources.packsDir, asPagePack(spec), spec.title, sources.englishProgress);
        item.group = TafsirDownloadGroup::translations;
        item.author = spec.author;
        item.coveredVerses = spec.coveredVerses;
        // The label is fixed when the row is built; a change of language reaches it through a
        // rebuild, since tafsirDownloadItems watches the settings.
        if (container)
            item.download = [container, spec, label = englishSectionDownloadLabel(spec, sources.arabicLabels)] {
                return container->read(englishTafsirDownloadsProvider).download(spec, label);
            };
        items.append(std::move(item));
    }
    return items;
}

LibraryVerseCounts::LibraryVerseCounts(Ref& ref) {
    whenFinished(ref.watch(installedTafsirPacksProvider), this,
                 [this](const QFuture<QList<InstalledTafsirPack>>& done) {
                     QList<InstalledTafsirPack> installed;
                     try {
                         installed = done.result();
                     } catch (...) {
                         return;  // nothing opened: no count to add
                     }
                     // Both are shared by the callbacks below, which outlive this one.
                     auto pending = std::make_shared<int>(0);
                     auto counts = std::make_shared<QHash<QString, qint64>>();
                     // The total is complete before the first count is requested. Were it raised
                     // inside the next loop, a count that is already there could bring it from 1
                     // to 0 and publish before the other packs were asked.
                     for (const InstalledTafsirPack& entry : installed)
                         if (!entry.spec.coveredVerses) ++*pending;
                     // Without this no callback would be registered either; leaving here keeps the
                     // map empty and sends no changed.
                     if (*pending == 0) return;
                     for (const InstalledTafsirPack& entry : installed) {
                         if (entry.spec.coveredVerses) continue;
                         whenFinished(entry.pack->verseCount(), this,
                                      [this, pending, counts, id = entry.spec.id](const QFuture<qint64>& count) {
                                          try {
                                              counts->insert(id, count.result());
                                          } catch (...) {
                                              // A pack whose verses cannot be counted shows no coverage.
                                          }
                                          // Reached after a failed count as well, or the total
                                          // would not get to zero. With three packs and one
                                          // failure, pending goes 3, 2, 1, 0, and a map of two
                                          // entries is published with a single changed.
                                          if (--*pending > 0) return;
                                          counts_ = *counts;
                                          Q_EMIT changed();
                                      });
                     }
                 });
}

QList<TafsirDownloadItem> tafsirDownloadItems(Ref& ref) {
    // The value is not used; watching it makes the rows rebuild after an install, because baseItem
    // reads the markers from disk, and a change there notifies nobody by itself.
    ref.watch(packInstallsProvider);
    TafsirDownloadSources sources;
    sources.packsDir = ref.watch(packsDirProvider);
    sources.library = ref.watch(tafsirLibrarySpecsProvider);
    sources.books = ref.watch(bookPackSpecsProvider);
    sources.english = ref.watch(englishTafsirSpecsProvider);
    sources.libraryProgress = ref.watch(tafsirLibraryDownloadsProvider).state();
    sources.bookProgress = ref.watch(bookDownloadsProvider).state();
    sources.englishProgress = ref.watch(englishTafsirDownloadsProvider).state();
    sources.verseCounts = ref.watch(libraryVerseCountsProvider).state();
    // A language that follows the system labels the English download in Arabic.
    sources.arabicLabels = ref.watch(settingsProvider).state().language != LanguageSetting::en;
    return tafsirDownloadItemsOf(sources, &ref.container());
}

}  // namespace norvex
