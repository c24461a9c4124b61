#pragma once

// The riwaya data of a page pack seen as the few facts a riwaya edition's page map is built
// from (riwaya_page_facts.h): its verses with the Hafs verses each covers, its verse outlines
// per page, and the first riwaya verse covering each Hafs verse.

#include "features/khatma/domain/riwaya_page_facts.h"
#include "features/mushaf/data/riwaya_data.h"

#include <memory>

namespace norvex {

class RiwayaDataFacts : public RiwayaPageFacts {
public:
    explicit RiwayaDataFacts(std::shared_ptr<const RiwayaData> data);

    QList<RiwayaVerseFact> riwayaVerses() const override;
    QList<RiwayaOutline> outlines() const override;
    std::optional<RiwayaVerseKey> riwayaVerseCovering(int surah, int hafsAyah) const override;

private:
    std::shared_ptr<const RiwayaData> data_;
    QHash<RiwayaVerseKey, RiwayaVerseKey> firstCovering_;
};

}  // namespace norvex
