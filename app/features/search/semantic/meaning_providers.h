#pragma once

// Which meaning searcher the screens get: the encoder searcher over the installed meaning pack,
// or, while the pack is missing or cannot be opened, the keyword index over the texts of every
// commentary edition.

#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "features/mushaf/data/mushaf_repository.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/packs/page_pack_installer.h"
#include "features/search/semantic/keyword_meaning_index.h"
#include "features/search/semantic/meaning_searcher.h"

#include <QFuture>
#include <QObject>

#include <memory>

namespace norvex {

// The installer of the meaning pack in the packs directory; its directory is the pack folder.
inline const Provider<PagePackInstaller> semanticInstallerProvider{
    "semanticInstallerProvider", [](Ref& ref) {
        return PagePackInstaller{ref.watch(packsDirProvider), semanticPackSpec()};
    }};

// Whether the meaning pack is installed; read again after every pack install.
inline const Provider<bool> semanticInstalledProvider{"semanticInstalledProvider", [](Ref& ref) {
                                                          ref.watch(packInstallsProvider);
                                                          return ref.watch(semanticInstallerProvider).isInstalled();
                                                      }};

// The folder the encoder searcher loads: the installer's directory (the search tool points it at
// a pack of its own).
inline const Provider<QString> semanticPackDirProvider{
    "semanticPackDirProvider", [](Ref& ref) { return ref.watch(semanticInstallerProvider).directory(); }};

// The keyword index over every commentary edition's texts: the editions and their rows are read
// from the content database, the index is built in one background task. The continuations run
// on `context`'s thread and are dropped with it.
QFuture<std::shared_ptr<KeywordMeaningIndex>> buildKeywordMeaningIndex(const MushafRepository& repository,
                                                                       QObject* context);

// Rebuilt when the repository or the installed state changes; a rebuild stops the previous
// worker. Any failure of the encoder path is logged once and leads to the keyword index.
QFuture<std::shared_ptr<MeaningSearcher>> meaningSearcherOf(Ref& ref);
inline const FutureProvider<std::shared_ptr<MeaningSearcher>> meaningSearcherProvider{"meaningSearcherProvider",
                                                                                      &meaningSearcherOf};

}  // namespace norvex
