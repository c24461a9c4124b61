/*
 * Turns the lists, the player's state and the download sets into plain values that can be compared
 * with ==, keeping nothing between calls. shownReciter settles whose page it is and reciterGroups
 * orders the picker; listenHeaderView and listenRowViews then derive their parts from one
 * ListenInputs. Both ask hasRemoteSource, so header and rows agree on whether anything can be
 * downloaded.
 */
#include "features/audio/presentation/audio_downloads_view.h"

#include "core/quran/verse_key.h"
#include "core/util/enum_names.h"
#include "features/audio/domain/audio_urls.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"

#include <array>

namespace norvex {

ListenPlayer ListenPlayer::of(const RecitationState& state) {
    return {.active = state.active,
            .clip = state.clip.has_value(),
            .reciterId = state.reciterId,
            .surah = state.surah,
            .ayah = state.ayah,
            .playing = state.playing};
}

std::optional<ReciterRow> shownReciter(const QList<ReciterRow>& all, std::optional<qint64> chosenId,
                                       const std::optional<ReciterRow>& playing) {
    // A chosen id that is no longer in the list falls through to the player's reciter, which may
    // itself be empty.
    if (chosenId)
        for (const ReciterRow& row : all)
            if (row.id == *chosenId) return row;
    return playing;
}

QList<ReciterGroup> reciterGroups(const QList<ReciterRow>& all, Riwaya open) {
    constexpr std::array order{Riwaya::hafs, Riwaya::warsh, Riwaya::qalun, Riwaya::douri, Riwaya::shubah};
    // The open reading goes in first and is skipped below, so warsh gives warsh, hafs, qalun,
    // douri, shubah.
    QList<Riwaya> readings{open};
    for (const Riwaya r : order)
        if (r != open) readings.append(r);
    QList<ReciterGroup> groups;
    for (const Riwaya r : readings) {
        ReciterGroup group{.riwaya = r, .note = r != open, .reciters = {}};
        const QString name = toName(r);
        // Rows store the reading as text; one that matches no enum name lands in no group.
        for (const ReciterRow& row : all)
            if (row.riwaya == name) group.reciters.append(row);
        if (!group.reciters.isEmpty()) groups.append(std::move(group));
    }
    return groups;
}

bool hasRemoteSource(const ReciterRow& reciter) {
    // Surah 1 stands in for the whole recitation.
    return sourceAudioUrl(reciter, 1).has_value();
}

QString surahNameOf(const AppLocalizations& l10n, const QList<SurahRow>& surahs, qint64 surah) {
    // The list is in surah order, so the n-th row is normally surah n; a shorter list (fixture
    // content) is searched, and a surah it lacks is named by its number.
    const qsizetype at = qsizetype(surah - 1);
    if (at >= 0 && at < surahs.size() && surahs[at].id == surah)
        return pickByLocale(l10n, surahs[at].nameAr, surahs[at].nameEn);
    for (const SurahRow& row : surahs)
        if (row.id == surah) return pickByLocale(l10n, row.nameAr, row.nameEn);
    return l10n.numbers()(surah);
}

ListenHeaderView listenHeaderView(const ListenInputs& in) {
    ListenHeaderView v{.reciter = in.reciter, .onDevice = in.onDevice.size(), .action = HeaderAction::none};
    // Live tasks come first, so they can be paused or resumed even when the reciter has no remote
    // source.
    if (in.hasActive)
        v.action = in.isPaused ? HeaderAction::resume : HeaderAction::pause;
    else if (!hasRemoteSource(in.reciter))
        v.action = HeaderAction::none;
    else
        v.action = v.onDevice >= kSurahCount ? HeaderAction::allOnDevice : HeaderAction::downloadAll;
    return v;
}

QList<ListenRowView> listenRowViews(const AppLocalizations& l10n, const ListenInputs& in) {
    const bool remote = hasRemoteSource(in.reciter);
    const ListenPlayer& p = in.player;
    // A clip marks no row, nor does another reciter's playback; an empty reciterId equals no id.
    const bool heard = p.active && !p.clip && p.reciterId == in.reciter.id;
    QList<ListenRowView> rows;
    rows.reserve(kSurahCount);
    for (qint64 n = 1; n <= kSurahCount; ++n) {
        ListenRowView row{.surah = n, .name = surahNameOf(l10n, in.surahs, n)};
        row.current = heard && p.surah == n;
        if (row.current) {
            row.playing = p.playing;
            row.ayah = p.ayah;
        }
        // The order decides overlaps: a surah being fetched again shows as downloading although
        // its file exists, and a file on the device hides an old failure. A failure shows only
        // with a remote source, since a retry needs one.
        if (in.live.contains(n))
            row.download = SurahDownload::downloading;
        else if (in.onDevice.contains(n))
            row.download = SurahDownload::downloaded;
        else if (!remote)
            row.download = SurahDownload::none;
        else
            row.download = in.failed.contains(n) ? SurahDownload::failed : SurahDownload::downloadable;
        rows.append(std::move(row));
    }
    return rows;
}

}  // namespace norvex
