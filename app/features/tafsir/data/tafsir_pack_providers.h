#pragma once

// The installed commentary text packs, opened, and the download state of both commentary
// catalogues. The opened packs are read again after every install or delete (the pack-install
// counter) and closed when their provider is rebuilt or disposed.

#include "core/flags/feature_flags.h"
#include "core/providers/provider_container.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/tafsir/data/pack_downloads.h"
#include "features/tafsir/data/tafsir_pack_catalogue.h"
#include "features/tafsir/data/tafsir_text_pack.h"
#include "features/tafsir/services/tafsir_library.h"

#include <QFuture>
#include <QList>

#include <memory>

namespace norvex {

inline const Provider<QList<TafsirTextPackSpec>> englishTafsirSpecsProvider{"englishTafsirSpecsProvider",
                                                                            [](Ref&) { return englishTafsirSpecs(); }};

struct InstalledTafsirPack {
    std::shared_ptr<TafsirTextPack> pack = {};
    TafsirTextPackSpec spec = {};
};

// The library packs that are installed and open, in catalogue order.
QFuture<QList<InstalledTafsirPack>> openInstalledTafsirPacks(Ref& ref);
inline const FutureProvider<QList<InstalledTafsirPack>> installedTafsirPacksProvider{
    "installedTafsirPacksProvider", [](Ref& ref) { return openInstalledTafsirPacks(ref); }};

// The first English entry that is installed and opens; none while the flag `englishTafsir` is
// off.
QFuture<std::shared_ptr<TafsirTextPack>> openEnglishTafsirPack(Ref& ref);
inline const FutureProvider<std::shared_ptr<TafsirTextPack>> englishTafsirPackProvider{
    "englishTafsirPackProvider", [](Ref& ref) { return openEnglishTafsirPack(ref); }};

// The labels of commentary downloads, by where the download was asked for.
QString libraryDownloadLabel(const TafsirTextPackSpec& spec);
QString englishSectionDownloadLabel(const TafsirTextPackSpec& spec, bool arabic);
QString englishOfferDownloadLabel(const TafsirTextPackSpec& spec, bool arabic);

// The download state of one commentary catalogue; `download` starts a pack under a label.
class TafsirPackDownloads : public PackDownloads {
    Q_OBJECT
public:
    QFuture<void> download(const TafsirTextPackSpec& spec, const QString& label);

protected:
    TafsirPackDownloads(Ref& ref, const QList<TafsirTextPackSpec>& catalogue);
};

class TafsirLibraryDownloads : public TafsirPackDownloads {
    Q_OBJECT
public:
    explicit TafsirLibraryDownloads(Ref& ref);
};

class EnglishTafsirDownloads : public TafsirPackDownloads {
    Q_OBJECT
public:
    explicit EnglishTafsirDownloads(Ref& ref);
};

inline const NotifierProvider<TafsirLibraryDownloads> tafsirLibraryDownloadsProvider{
    "tafsirLibraryDownloadsProvider", [](Ref& ref) { return std::make_shared<TafsirLibraryDownloads>(ref); }};
inline const NotifierProvider<EnglishTafsirDownloads> englishTafsirDownloadsProvider{
    "englishTafsirDownloadsProvider", [](Ref& ref) { return std::make_shared<EnglishTafsirDownloads>(ref); }};

}  // namespace norvex
