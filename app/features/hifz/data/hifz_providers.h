#pragma once

// The shared providers through which memorisation screens, the home screen and the page maps
// watch memorisation data. The live ones follow the user database's watched queries; the two
// whole-mushaf lists are read once from the content database; the derived ones are recomputed
// whenever what they watch changes. After a backup is restored, invalidating
// hifzProgressProvider and verseCellsProvider makes them read everything again.

#include "core/db/content/content_database.h"
#include "core/db/sql/live_value.h"
#include "core/db/user/user_database.h"
#include "core/providers/provider_container.h"
#include "features/hifz/data/hifz_repository.h"
#include "features/hifz/domain/hifz_progress.h"
#include "features/khatma/domain/quran_index.h"

namespace norvex {

// Sessions older than this do not count in the recent accuracy.
inline constexpr qint64 kRecentSessionSeconds = 30LL * 24 * 3600;

extern const Provider<HifzRepository> hifzRepositoryProvider;

extern const NotifierProvider<LiveValue<QList<RecitationSessionRow>>> recitationsProvider;
extern const NotifierProvider<LiveValue<VerseLatestMap>> verseLatestProvider;
extern const NotifierProvider<LiveValue<VerseStrengthMap>> verseStrengthsProvider;
extern const NotifierProvider<LiveValue<QList<SrsItemRow>>> srsItemsProvider;
extern const NotifierProvider<LiveValue<QList<VerseCell>>> verseCellsProvider;
extern const NotifierProvider<LiveValue<QList<VerseJuzEntry>>> verseJuzProvider;
// The verse index of the content database, loaded once (none until it is read).
extern const NotifierProvider<LiveValue<QuranIndex>> hifzQuranIndexProvider;

extern const Provider<JuzLadder> juzLadderProvider;
extern const Provider<Journey> journeyProvider;
// None until the index, the strengths, the latest results and the sessions have all arrived.
extern const Provider<std::optional<HifzProgress>> hifzProgressProvider;

// The accuracies of the sessions that ended after `now` minus 30 days and have one.
QList<double> recentAccuracies(const QList<RecitationSessionRow>& sessions, const QDateTime& now);

}  // namespace norvex
