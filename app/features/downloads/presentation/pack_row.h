#pragma once

// The row of a pack that follows a PackProgress (the page packs of the editions and the
// meaning-search pack): the phase and byte counts turned into the subtitle, the bar and one
// trailing control.

#include "features/downloads/presentation/download_row.h"
#include "features/mushaf/packs/pack_progress.h"

#include <QString>

#include <functional>
#include <optional>

namespace norvex {

class AppLocalizations;

enum class PackRowControl { none, start, resume, pause, spinner, installed, retry };

// What a pack row shows for a progress, in one language.
struct PackRowView {
    std::optional<double> fraction{};
    QString subtitle{};
    PackRowControl control = PackRowControl::none;
    bool barShown = false;
    bool operator==(const PackRowView&) const = default;
};

// `declaredSize` stands in for the total while the progress has none; `pausable`: the row has
// a pause action.
PackRowView packRowViewOf(const PackProgress& progress, qint64 declaredSize, bool pausable, bool arabic);

struct PackRowSpec {
    QString title{};
    PackProgress progress{};
    qint64 declaredSize = 0;
    std::function<void()> start{};
    std::function<void()> pause{};  // empty: the pack cannot be paused
    QString icon{};                 // of the leading IconTile
    QString key{};
};

DownloadRowSpec packRowSpecOf(const PackRowSpec& spec, const AppLocalizations& l10n);

}  // namespace norvex
