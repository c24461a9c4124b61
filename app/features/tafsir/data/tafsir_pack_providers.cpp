/*
 * Connects the pack catalogues to the provider system: one half opens installed packs, the other
 * starts downloads and words their labels. The opening functions watch the install counter, the
 * packs folder and a spec list, then reduce the opened pairs to what callers need. The download
 * classes differ only in the spec list they watch.
 */
#include "features/tafsir/data/tafsir_pack_providers.h"

#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "features/tafsir/data/installed_packs.h"
#include "features/tafsir/data/text_pack_spec.h"

#include <QCoreApplication>

namespace norvex {

QFuture<QList<InstalledTafsirPack>> openInstalledTafsirPacks(Ref& ref) {
    // The value is unused; the watch alone makes the list rebuild after an install or delete.
    ref.watch(packInstallsProvider);
    const QFuture<OpenedPacks<TafsirTextPack, TafsirTextPackSpec>> opened =
        openInstalledPacks<TafsirTextPack>(ref, ref.watch(packsDirProvider), ref.watch(tafsirLibrarySpecsProvider));
    return whenReady(opened, QCoreApplication::instance(),
                     [](const OpenedPacks<TafsirTextPack, TafsirTextPackSpec>& packs) {
                         QList<InstalledTafsirPack> installed;
                         // The pack pointer is shared, not reopened, and stays paired with the
                         // spec it was opened from.
                         for (const auto& [pack, spec] : packs) installed.append(InstalledTafsirPack{pack, spec});
                         return installed;
                     });
}

QFuture<std::shared_ptr<TafsirTextPack>> openEnglishTafsirPack(Ref& ref) {
    // With the flag off this returns before any file is opened. The future then holds a null
    // pointer, the same answer as for a pack that is not installed, so callers must test for null.
    if (!ref.watch(featureFlagsProvider).isOn(Feature::englishTafsir))
        return readyFuture(std::shared_ptr<TafsirTextPack>());
    ref.watch(packInstallsProvider);
    const QFuture<OpenedPacks<TafsirTextPack, TafsirTextPackSpec>> opened =
        openInstalledPacks<TafsirTextPack>(ref, ref.watch(packsDirProvider), ref.watch(englishTafsirSpecsProvider));
    return whenReady(opened, QCoreApplication::instance(),
                     [](const OpenedPacks<TafsirTextPack, TafsirTextPackSpec>& packs) {
                         // first() needs a non-empty list, hence the test before it.
                         return packs.isEmpty() ? std::shared_ptr<TafsirTextPack>() : packs.first().first;
                     });
}

QString libraryDownloadLabel(const TafsirTextPackSpec& spec) {
    return spec.title;
}

QString englishSectionDownloadLabel(const TafsirTextPackSpec& spec, bool arabic) {
    // Each prefix ends in a space because the title is appended directly.
    return (arabic ? QStringLiteral("تنزيل ") : QStringLiteral("Download ")) + spec.title;
}

QString englishOfferDownloadLabel(const TafsirTextPackSpec& spec, bool arabic) {
    return (arabic ? QStringLiteral("تنزيل التفسير الإنجليزي: ") : QStringLiteral("Download the English tafsir: ")) +
           spec.title;
}

// The base class gets a set of ids, so catalogue order is not kept there.
TafsirPackDownloads::TafsirPackDownloads(Ref& ref, const QList<TafsirTextPackSpec>& catalogue)
    : PackDownloads(ref, textPackIds(catalogue)) {}

QFuture<void> TafsirPackDownloads::download(const TafsirTextPackSpec& spec, const QString& label) {
    // The label travels separately because the converted pack has no title.
    return start(asPagePack(spec), label);
}

TafsirLibraryDownloads::TafsirLibraryDownloads(Ref& ref)
    : TafsirPackDownloads(ref, ref.watch(tafsirLibrarySpecsProvider)) {}

EnglishTafsirDownloads::EnglishTafsirDownloads(Ref& ref)
    : TafsirPackDownloads(ref, ref.watch(englishTafsirSpecsProvider)) {}

}  // namespace norvex
