#pragma once

// The shared providers of the pack catalogue: where packs live, which editions are installed
// and which edition is in use.

#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"
#include "features/mushaf/packs/pack_installs.h"
#include "features/mushaf/packs/page_pack_installer.h"

#include <QList>
#include <QObject>
#include <QString>

namespace norvex {

// The pack root directory resolved by start-up; it has no value of its own.
inline const Provider<QString> packRootProvider{"packRootProvider"};

// The folder "packs" inside the pack root.
QString packsDirOf(const QString& packRoot);
inline const Provider<QString> packsDirProvider{"packsDirProvider",
                                                [](Ref& ref) { return packsDirOf(ref.watch(packRootProvider)); }};

inline const NotifierProvider<PackInstalls> packInstallsProvider{"packInstallsProvider",
                                                                 [](Ref&) { return std::make_shared<PackInstalls>(); }};

// Follows only the edition field of the settings record: it tells its watchers of a change of
// that field and of nothing else.
class ChosenEdition : public QObject {
    Q_OBJECT
public:
    explicit ChosenEdition(Ref& ref);

    const MushafEdition& state() const { return edition_; }

Q_SIGNALS:
    void changed();

private:
    MushafEdition edition_ = MushafEdition::madina1441;
    Subscription subscription_;
};

inline const NotifierProvider<ChosenEdition> chosenEditionNotifierProvider{
    "chosenEditionNotifierProvider", [](Ref& ref) { return std::make_shared<ChosenEdition>(ref); }};

// The edition chosen in the settings.
inline const Provider<MushafEdition> chosenEditionProvider{
    "chosenEditionProvider", [](Ref& ref) { return ref.watch(chosenEditionNotifierProvider).state(); }};

// The editions whose pack is installed, in enumeration order; madina1441 is always among them.
QList<MushafEdition> installedEditionsIn(const QString& packsDir);
inline const Provider<QList<MushafEdition>> installedEditionsProvider{
    "installedEditionsProvider", [](Ref& ref) {
        ref.watch(packInstallsProvider);
        return installedEditionsIn(ref.watch(packsDirProvider));
    }};

// The edition in use: the chosen one when it is installed, else madina1441.
MushafEdition editionInUse(MushafEdition chosen, const QList<MushafEdition>& installed);
inline const Provider<MushafEdition> editionProvider{
    "editionProvider",
    [](Ref& ref) { return editionInUse(ref.watch(chosenEditionProvider), ref.watch(installedEditionsProvider)); }};

inline const Provider<PagePackInstaller> pageInstallerProvider{
    "pageInstallerProvider", [](Ref& ref) {
        const QString& packsDir = ref.watch(packsDirProvider);
        return PagePackInstaller{packsDir, pagePackSpecOf(ref.watch(editionProvider))};
    }};

}  // namespace norvex
