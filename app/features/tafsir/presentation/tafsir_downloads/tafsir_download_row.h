#pragma once

// One row of the commentary downloads list on the shared download row: the title, the author
// line, the status and coverage line, the bar while the pack is busy, then, in library mode and
// for an installed pack with a choice key, the switch that shows it in the commentary list, and
// exactly one action button.

#include "features/tafsir/data/tafsir_download_items.h"

#include <functional>
#include <optional>

namespace norvex {

class AppLocalizations;
class DownloadRow;

struct TafsirRowInputs {
    TafsirDownloadItem item{};
    // The switch's state; none: no switch.
    std::optional<bool> shown{};
    std::function<void()> act{};  // the action button's press
    std::function<void(bool)> setShown{};
};

DownloadRow* tafsirDownloadRow(const AppLocalizations& l10n, const TafsirRowInputs& inputs);

}  // namespace norvex
