#pragma once

// What the listening page shows, worked out as a plain value from the lists, the player, the
// files on the device and the background tasks. The page compares it with what it shows and
// touches only the parts that changed, so a player or download update costs a comparison and
// the rows it concerns.

#include "core/db/content/content_tables.h"
#include "core/settings/settings_enums.h"
#include "features/audio/domain/recitation_state.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace norvex {

class AppLocalizations;

// The part of the player's state the page follows (a position update changes none of it).
struct ListenPlayer {
    bool active = false;
    bool clip = false;
    std::optional<qint64> reciterId{};
    qint64 surah = 0;
    std::optional<qint64> ayah{};
    bool playing = false;
    bool operator==(const ListenPlayer&) const = default;

    static ListenPlayer of(const RecitationState& state);
};

// The reciter the page shows: the chosen id among all reciters, else the player's reciter.
std::optional<ReciterRow> shownReciter(const QList<ReciterRow>& all, std::optional<qint64> chosenId,
                                       const std::optional<ReciterRow>& playing);

// One reading of the picker with its reciters in list order; `note` under every reading but
// the open edition's.
struct ReciterGroup {
    Riwaya riwaya = Riwaya::hafs;
    bool note = false;
    QList<ReciterRow> reciters{};
    bool operator==(const ReciterGroup&) const = default;
};

// The open edition's reading first, then the others in their fixed order; readings without
// reciters are left out.
QList<ReciterGroup> reciterGroups(const QList<ReciterRow>& all, Riwaya open);

// Whether a reciter has somewhere to download from (a web folder).
bool hasRemoteSource(const ReciterRow& reciter);

enum class SurahDownload { none, downloading, downloaded, failed, downloadable };

struct ListenRowView {
    qint64 surah = 0;
    QString name{};
    bool current = false;
    bool playing = false;
    std::optional<qint64> ayah{};  // shown only on the current row
    SurahDownload download = SurahDownload::none;
    bool operator==(const ListenRowView&) const = default;
};

enum class HeaderAction { none, downloadAll, allOnDevice, pause, resume };

struct ListenHeaderView {
    ReciterRow reciter{};
    qint64 onDevice = 0;
    HeaderAction action = HeaderAction::none;
    bool operator==(const ListenHeaderView&) const = default;
};

// The facts of the shown reciter read at one rebuild.
struct ListenInputs {
    QList<SurahRow> surahs;
    ReciterRow reciter;
    ListenPlayer player;
    QSet<qint64> onDevice;
    QSet<qint64> live;       // surahs with a live background task or a download running
    QSet<qint64> failed;     // surahs whose background task failed at its last address
    bool hasActive = false;  // some surah of the reciter has a live task
    bool isPaused = false;   // every live task of the reciter is paused
};

// The name of surah n in the interface language: the surah row numbered n, else the number.
QString surahNameOf(const AppLocalizations& l10n, const QList<SurahRow>& surahs, qint64 surah);

ListenHeaderView listenHeaderView(const ListenInputs& in);
// The 114 surah rows.
QList<ListenRowView> listenRowViews(const AppLocalizations& l10n, const ListenInputs& in);

}  // namespace norvex
