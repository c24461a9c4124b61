/*
 * Works out the packs folder, the installed editions and the edition in use, falling back to
 * madina1441 when the chosen edition's pack is not installed.
 */
#include "features/mushaf/packs/pack_providers.h"

#include "core/settings/settings_controller.h"

#include <QDir>

namespace norvex {

QString packsDirOf(const QString& packRoot) {
    return QDir::toNativeSeparators(QDir(packRoot).filePath(QStringLiteral("packs")));
}

ChosenEdition::ChosenEdition(Ref& ref) {
    ProviderContainer& container = ref.container();
    edition_ = container.read(settingsProvider).state().edition;
    subscription_ = container.listenSelected(
        settingsProvider, [](SettingsController& settings) { return settings.state().edition; }, this,
        std::function<void(const MushafEdition&)>([this](const MushafEdition& edition) {
            // Stored before the signal, so a watcher that reads state() while handling it sees the
            // new edition.
            edition_ = edition;
            Q_EMIT changed();
        }));
}

QList<MushafEdition> installedEditionsIn(const QString& packsDir) {
    QList<MushafEdition> installed;
    for (MushafEdition edition : allValues<MushafEdition>()) {
        // madina1441 passes without a marker file because its spec has an asset prefix.
        if (PagePackInstaller{packsDir, pagePackSpecOf(edition)}.isInstalled()) installed.append(edition);
    }
    return installed;
}

MushafEdition editionInUse(MushafEdition chosen, const QList<MushafEdition>& installed) {
    return installed.contains(chosen) ? chosen : MushafEdition::madina1441;
}

}  // namespace norvex
