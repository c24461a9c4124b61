/*
 * Builds display names from the bilingual texts, choosing the language through the
 * AppLocalizations passed in.
 */
#include "features/audio/presentation/audio_texts.h"

#include "l10n/shared_formats.h"

namespace norvex {

QString reciterTitle(const AppLocalizations& l10n, const ReciterRow& reciter) {
    // Both branches are fields of the same row, so the reference binds without a copy and lives as
    // long as the reciter.
    const QString& name = l10n.isArabicLocale() ? reciter.nameAr : reciter.nameEn;
    return name + l10n.pick(factSeparator) + l10n.pick(audio_texts::murattal);
}

QString riwayaLabel(const AppLocalizations& l10n, Riwaya riwaya) {
    switch (riwaya) {
        case Riwaya::hafs:
            return l10n.pick(audio_texts::riwayaHafs);
        case Riwaya::warsh:
            return l10n.pick(audio_texts::riwayaWarsh);
        case Riwaya::qalun:
            return l10n.pick(audio_texts::riwayaQalun);
        case Riwaya::douri:
            return l10n.pick(audio_texts::riwayaDouri);
        case Riwaya::shubah:
            return l10n.pick(audio_texts::riwayaShubah);
    }
    // Reached only by a value outside the named readings, which gets the Hafs label.
    return l10n.pick(audio_texts::riwayaHafs);
}

}  // namespace norvex
