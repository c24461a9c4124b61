#pragma once

// The download of the meaning-search pack: its progress as the downloads centre shows it,
// installed when the pack is found on the device, else what the downloader's record says, then
// every update the pack downloader publishes for the pack.

#include "core/providers/provider_container.h"
#include "features/mushaf/packs/background_packs.h"
#include "features/mushaf/packs/pack_progress.h"
#include "features/mushaf/packs/page_pack_spec.h"
#include "l10n/bilingual_text.h"

#include <QFuture>
#include <QObject>

#include <memory>

namespace norvex {

namespace semantic_download_texts {
inline constexpr BilingualText title{.ar = u"حزمة البحث بالمعنى", .en = u"Search-by-meaning pack"};
}

class SemanticDownloadController : public QObject {
    Q_OBJECT
public:
    explicit SemanticDownloadController(Ref& ref);

    const PackProgress& state() const { return state_; }
    const PagePackSpec& spec() const { return spec_; }

    // Shows downloading at once (keeping the bytes reached, with the pack's whole size as the
    // total), then starts or resumes the pack titled in the language of the settings.
    QFuture<void> start();

Q_SIGNALS:
    void changed();

private:
    void setState(const PackProgress& next);

    Ref& ref_;
    PagePackSpec spec_;
    std::shared_ptr<BackgroundPacks> packs_;
    PackProgress state_;
};

inline const NotifierProvider<SemanticDownloadController> semanticDownloadProvider{
    "semanticDownloadProvider", [](Ref& ref) { return std::make_shared<SemanticDownloadController>(ref); }};

}  // namespace norvex
