/*
 * Turns the current reciter and the download state into one plain view value, from which the card
 * line and button label are then worded, so both follow the same decision. The row helpers below
 * work on reciter rows alone and keep no state.
 */
#include "features/onboarding/presentation/reciter_step_view.h"

#include "core/quran/verse_key.h"
#include "core/ui/kit/meta_text.h"
#include "core/util/enum_names.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/onboarding/presentation/edition_reciter_texts.h"
#include "l10n/app_localizations.h"

namespace norvex {

ReciterStepView reciterStepView(const std::optional<ReciterRow>& reciter, const std::optional<FullMushafAudio>& audio) {
    ReciterStepView view{.reciter = reciter};
    // Ids must match: with reciter 5 shown and audio of reciter 3, the view is not following and
    // its count stays 0, so another reciter's progress never appears here.
    view.following = reciter && audio && audio->reciterId == reciter->id;
    if (view.following) view.downloadedSurahs = audio->downloadedSurahs;
    return view;
}

QString reciterCardLine(const AppLocalizations& l10n, const ReciterStepView& view) {
    namespace texts = edition_reciter_texts;
    const NumberFormatter numbers = l10n.numbers();
    // Following does not depend on the download still running, so a finished one reads 114 of 114
    // rather than falling back to the size.
    if (view.following)
        return l10n.pick(texts::downloadingPrefix) + numbers(view.downloadedSurahs) + l10n.pick(texts::downloadingOf) +
               numbers(kSurahCount);
    return l10n.pick(texts::aboutPrefix) + numbers(kFullMushafAudioMegabytes) + l10n.pick(texts::aboutSuffix);
}

std::optional<QString> reciterNextLabel(const AppLocalizations& l10n, const ReciterStepView& view) {
    if (!view.reciter || view.following) return std::nullopt;
    const QString& name = l10n.isArabicLocale() ? view.reciter->nameAr : view.reciter->nameEn;
    return l10n.pick(edition_reciter_texts::downloadWholeBy) + name;
}

QString fullMushafDownloadTitle(const AppLocalizations& l10n, const ReciterRow& reciter) {
    return withDashSeparators(reciterTitle(l10n, reciter));
}

Riwaya riwayaOfReciter(const ReciterRow& reciter) {
    return fromName<Riwaya>(reciter.riwaya, Riwaya::hafs);
}

std::optional<ReciterChoice> reciterChoiceOf(const QList<ReciterRow>& reciters, qint64 id) {
    // A linear scan that stops at the first match.
    for (const ReciterRow& reciter : reciters)
        if (reciter.id == id) return ReciterChoice{.reciterId = id, .riwaya = riwayaOfReciter(reciter)};
    return std::nullopt;
}

}  // namespace norvex
