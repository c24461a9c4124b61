/*
 * Feeds the book sections and the download list from the installed packs. Opened packs come from
 * one provider, which both the source list and the entry lookup watch, so neither opens files
 * itself. An entry lookup asks the packs separately, gathers their answers and joins them into one
 * list. Downloads turn a book spec into a page pack spec and leave the transfer to the base class.
 */
#include "features/books/data/book_pack_providers.h"

#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/settings/settings_controller.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/tafsir/data/installed_packs.h"
#include "features/tafsir/data/text_pack_spec.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>

namespace norvex {

QFuture<QList<std::shared_ptr<BookPack>>> openInstalledBookPacks(Ref& ref) {
    // The value is not used; watching it makes an install or removal run this function again.
    ref.watch(packInstallsProvider);
    const QFuture<OpenedPacks<BookPack, BookPackSpec>> opened =
        openInstalledPacks<BookPack>(ref, ref.watch(packsDirProvider), ref.watch(bookPackSpecsProvider));
    return whenReady(opened, QCoreApplication::instance(), [](const OpenedPacks<BookPack, BookPackSpec>& packs) {
        QList<std::shared_ptr<BookPack>> list;
        for (const auto& entry : packs) list.append(entry.first);
        return list;
    });
}

QFuture<QList<BookSource>> installedBookSources(Ref& ref, const QString& kind) {
    return whenReady(ref.watch(installedBookPacksProvider), QCoreApplication::instance(),
                     [kind](const QList<std::shared_ptr<BookPack>>& packs) {
                         // Sources follow the order of the packs and then the order within a pack.
                         // A book present in two packs is listed twice.
                         QList<BookSource> sources;
                         for (const std::shared_ptr<BookPack>& pack : packs)
                             for (const BookSource& source : pack->sources())
                                 if (source.kind == kind) sources.append(source);
                         return sources;
                     });
}

QFuture<QList<BookEntry>> bookEntries(Ref& ref, const BookEntriesKey& key) {
    const BookSectionSpec& spec = key.spec;
    // The flag is tested before the packs are watched, so a section that is switched off does not
    // cause them to be opened from here.
    if (spec.feature && !ref.watch(featureFlagsProvider).isOn(*spec.feature)) return readyFuture(QList<BookEntry>());
    return whenReady(ref.watch(installedBookPacksProvider), QCoreApplication::instance(),
                     [key](const QList<std::shared_ptr<BookPack>>& packs) {
                         // The list is sized up front so that an answer lands in the slot of its
                         // pack. The joined order then follows the packs, whichever read finishes
                         // first. It is shared because the callbacks run after this function has
                         // returned.
                         auto lists = std::make_shared<QList<QList<BookEntry>>>(packs.size());
                         FutureGather gather(QCoreApplication::instance());
                         for (qsizetype i = 0; i < packs.size(); ++i) {
                             gather.add(packs[i]->entriesFor({.surah = key.surah,
                                                              .ayah = key.ayah,
                                                              .kind = key.spec.kind,
                                                              .entryKinds = key.spec.entryKinds,
                                                              .source = key.source,
                                                              .word = key.word}),
                                        [lists, i](const QList<BookEntry>& entries) { (*lists)[i] = entries; });
                         }
                         return gather.finish([lists, key] {
                             QList<BookEntry> all;
                             for (const QList<BookEntry>& entries : *lists)
                                 for (const BookEntry& entry : entries) {
                                     // An opening-only entry (a surah introduction) shows at its first verse.
                                     const bool opening = entry.link && entry.link->ayahFrom == key.ayah;
                                     // An introduction linked to verses 1 to 7 is kept when verse
                                     // 1 is asked for and dropped for verse 3, although its range
                                     // covers both.
                                     if (key.spec.openingOnlyKinds.contains(entry.kind) && !opening) continue;
                                     all.append(entry);
                                 }
                             return all;
                         });
                     });
}

QString bookDownloadLabel(const BookPackSpec& spec, bool arabic) {
    return arabic ? QStringLiteral("كتاب «") + spec.title + QStringLiteral("»") : QStringLiteral("Book: ") + spec.title;
}

// The base is built first with the ids, which makes packs_ usable in the body. The specs are
// watched there, so a plain read is enough for seeding the progress of the packs.
BookDownloads::BookDownloads(Ref& ref) : PackDownloads(ref, textPackIds(ref.watch(bookPackSpecsProvider))) {
    for (const BookPackSpec& spec : ref.read(bookPackSpecsProvider)) put(spec.id, packs_->progressOf(asPagePack(spec)));
}

QFuture<void> BookDownloads::download(const BookPackSpec& spec) {
    const LanguageSetting language = ref_.read(settingsProvider).state().language;
    // The label has two forms, so a language that does not resolve to English gets the Arabic one.
    // The setting is read at the moment of the call, and a later language change does not alter
    // the label passed here.
    const bool arabic = !lookupAppLocalizations(resolveLanguageSetting(language, systemPreferredLocales())).isEnglish();
    return start(asPagePack(spec), bookDownloadLabel(spec, arabic));
}

}  // namespace norvex
