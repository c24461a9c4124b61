#pragma once

// What the first-run reciter step shows, decided from the current reciter and the whole-mushaf
// download: whether the step follows that reciter's download, the card's second line, the
// primary button's label, and which settings write a choice in the reciter list asks for.

#include "core/db/content/content_tables.h"
#include "core/settings/settings_enums.h"
#include "features/onboarding/services/full_mushaf_audio.h"

#include <QList>
#include <QString>

#include <optional>

namespace norvex {

class AppLocalizations;

// The size offered before the download, the same for every reciter.
inline constexpr int kFullMushafAudioMegabytes = 900;

struct ReciterStepView {
    std::optional<ReciterRow> reciter;
    // The download is of this reciter (whether or not it still runs).
    bool following = false;
    int downloadedSurahs = 0;
    bool operator==(const ReciterStepView&) const = default;
};

ReciterStepView reciterStepView(const std::optional<ReciterRow>& reciter, const std::optional<FullMushafAudio>& audio);

// "Downloading in the background: 12 of 114" while following, else "About 900 MB · carries on
// in the background"; numbers in the language's digits.
QString reciterCardLine(const AppLocalizations& l10n, const ReciterStepView& view);
// The primary button's own label: the offer to download the reciter's whole mushaf, while
// there is a reciter and its download is not followed; none otherwise ("Continue").
std::optional<QString> reciterNextLabel(const AppLocalizations& l10n, const ReciterStepView& view);
// The title the download's tasks carry: the reciter's title with its dot as " – ".
QString fullMushafDownloadTitle(const AppLocalizations& l10n, const ReciterRow& reciter);

// The riwaya of a reciter's row: the one its text names, `hafs` for any other text.
Riwaya riwayaOfReciter(const ReciterRow& reciter);

struct ReciterChoice {
    qint64 reciterId = 0;
    Riwaya riwaya = Riwaya::hafs;
    bool operator==(const ReciterChoice&) const = default;
};
// The choice of `id` in `reciters` (its first row with that id), or none when the id is no
// longer among them.
std::optional<ReciterChoice> reciterChoiceOf(const QList<ReciterRow>& reciters, qint64 id);

}  // namespace norvex
