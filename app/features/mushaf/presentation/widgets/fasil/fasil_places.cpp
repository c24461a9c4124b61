/*
 * Builds the line that says where a bookmark stands, out of data that arrives later. The
 * constructor starts the read of the surah list, and pageOf() starts one for each verse it has not
 * met; both keep the result and emit changed(), on which a view can ask for line() again. Nothing
 * here waits for a read.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_places.h"

#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/ui/number_formatter.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/widgets/fasil/fawasil_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"

namespace norvex {

QString fasilPlaceLine(const AppLocalizations& l10n, const QString& surahName, qint64 ayah, qint64 page) {
    const NumberFormatter n = l10n.numbers();
    return l10n.pick(fawasil_texts::lastAt) + surahName + QStringLiteral(" ") + n(ayah) +
           l10n.pick(fawasil_texts::placePage) + n(page);
}

FasilPlaces::FasilPlaces(ProviderContainer& container, QObject* parent) : QObject(parent), container_(container) {
    try {
        whenReady(container_.read(surahsProvider), this, [this](const QList<SurahRow>& rows) {
            surahs_ = rows;
            Q_EMIT changed();
            return true;
        }) | onFailedOn(this, [](const std::exception&) { return false; });
    } catch (const std::exception&) {
        // No content database: the names stay empty.
    }
}

QString FasilPlaces::surahName(const AppLocalizations& l10n, qint64 surah) const {
    // Surahs count from 1 and the list from 0, so surah 2 reads index 1. A number outside 1 to
    // size() gives an empty name.
    if (!surahs_ || surah < 1 || surah > surahs_->size()) return {};
    const SurahRow& row = (*surahs_)[surah - 1];
    return pickByLocale(l10n, row.nameAr, row.nameEn);
}

qint64 FasilPlaces::pageOf(const VerseKey& verse, qint64 stored) {
    const auto found = pages_.constFind(verse);
    if (found != pages_.constEnd()) return found->value_or(stored);
    // The empty entry marks the verse as asked, so a call during the wait starts no second read.
    // It goes in before the read, since afterwards it could overwrite a page already delivered. A
    // failed read leaves it in place, and callers go on getting their stored page.
    pages_.insert(verse, std::nullopt);
    try {
        whenReady(container_.read(versePageProvider(verse)), this, [this, verse](qint64 page) {
            pages_.insert(verse, page);
            Q_EMIT changed();
            return true;
        }) | onFailedOn(this, [](const std::exception&) { return false; });
    } catch (const std::exception&) {
    }
    return stored;
}

QString FasilPlaces::line(const AppLocalizations& l10n, const VerseKey& verse, qint64 storedPage) {
    return fasilPlaceLine(l10n, surahName(l10n, verse.surah), verse.ayah, pageOf(verse, storedPage));
}

}  // namespace norvex
