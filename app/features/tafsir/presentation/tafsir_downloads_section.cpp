#include "features/tafsir/presentation/tafsir_downloads_section.h"

namespace norvex {

TafsirDownloadsSection::TafsirDownloadsSection(ProviderContainer&, bool controls,
                                               std::function<bool(const TafsirDownloadItem&)> test, QWidget* parent)
    : QWidget(parent), controls_(controls), test_(std::move(test)) {
    setObjectName(QStringLiteral("tafsir-downloads-section"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(0);
}

}  // namespace norvex
