#pragma once

// Per-edition download state for the screens: PageDownloadController follows the edition chosen
// in the settings (the download screen the reader shows when no page pack is installed),
// EditionDownload any one edition (the downloads centre).

#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"
#include "features/mushaf/packs/background_packs.h"
#include "features/mushaf/packs/pack_progress.h"

#include <QFuture>
#include <QHashFunctions>
#include <QObject>

#include <memory>

namespace norvex {

inline size_t qHash(MushafEdition edition, size_t seed = 0) {
    return ::qHash(static_cast<int>(edition), seed);
}

// The display name of an edition's download: its title in the interface language set in the
// settings.
QString editionDownloadName(Ref& ref, MushafEdition edition);

// What both notifiers share: the state, the edition's pack and the calls to BackgroundPacks.
class EditionDownloadState : public QObject {
    Q_OBJECT
public:
    const PackProgress& state() const { return state_; }
    const PagePackSpec& spec() const { return spec_; }
    MushafEdition edition() const { return edition_; }

    // Shows downloading at once (keeping the bytes reached), then starts or resumes the pack.
    QFuture<void> start();
    QFuture<void> pause();

Q_SIGNALS:
    void changed();

protected:
    // `followAllInstalls`: every installed event, of any pack, bumps the install counter (the
    // chosen edition's controller does this for book and model packs too).
    EditionDownloadState(Ref& ref, MushafEdition edition, bool installed, bool followAllInstalls);
    void setState(const PackProgress& next);

private:
    Ref& ref_;
    MushafEdition edition_;
    PagePackSpec spec_;
    std::shared_ptr<BackgroundPacks> packs_;
    PackProgress state_;
};

class PageDownloadController : public EditionDownloadState {
    Q_OBJECT
public:
    explicit PageDownloadController(Ref& ref);
};

class EditionDownload : public EditionDownloadState {
    Q_OBJECT
public:
    EditionDownload(Ref& ref, MushafEdition edition);
};

inline const NotifierProvider<PageDownloadController> pageDownloadProvider{
    "pageDownloadProvider", [](Ref& ref) { return std::make_shared<PageDownloadController>(ref); }};

// One notifier per edition; it is made again whenever the installed editions change. Screens
// connect to the notifier's changed() and listen to the family member for its replacement.
inline const Family<std::shared_ptr<EditionDownload>, MushafEdition> editionDownloadProvider{
    "editionDownloadProvider",
    [](Ref& ref, const MushafEdition& edition) { return std::make_shared<EditionDownload>(ref, edition); }};

}  // namespace norvex
