#pragma once

// What the remembrances page shows, worked out from the items and today's counts.

#include "features/adhkar/data/adhkar_data.h"
#include "features/adhkar/data/adhkar_progress.h"

#include <QString>

namespace norvex {
class AppLocalizations;
}

namespace norvex::adhkar {

struct AdhkarListProgress {
    int done = 0;   // items said at least their count today
    int total = 0;  // items listed
    // done ÷ total; 0 for an empty list.
    double fraction() const { return total > 0 ? double(done) / double(total) : 0.0; }
    bool operator==(const AdhkarListProgress&) const = default;
};

AdhkarListProgress listProgress(const QList<AdhkarItem>& items, const AdhkarCounts& counts);

// "3 of 8 done" / "أتممت ٣ من ٨".
QString progressText(const AppLocalizations& l10n, const AdhkarListProgress& progress);

// "n / count" in the digits of the language.
QString countText(const AppLocalizations& l10n, int said, int count);

// The card's one accessible name: content, ". ", the count in words, ". ", then "n / count".
QString cardLabel(const AppLocalizations& l10n, const AdhkarItem& item, int said);

inline bool isComplete(const AdhkarItem& item, int said) {
    return said >= item.count;
}

}  // namespace norvex::adhkar
