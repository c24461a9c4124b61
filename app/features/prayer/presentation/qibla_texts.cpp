/*
 * Joins a prefix, a figure or place name and any closing text into one line in the interface's
 * language, after helpers have turned the raw bearing or distance into the figure shown.
 */
#include "features/prayer/presentation/qibla_texts.h"

#include "features/prayer/domain/qibla.h"
#include "l10n/app_localizations.h"

namespace norvex {

QString qiblaDegreesText(const AppLocalizations& l10n, double bearing) {
    // 0x00B0 is the degree sign: a shown figure of 119 ends as 119°.
    return l10n.pick(qibla_texts::bearingPrefix) + l10n.numbers()(qiblaDegreesShown(bearing)) + QChar(0x00B0);
}

QString qiblaDistanceText(const AppLocalizations& l10n, double distanceKm) {
    return l10n.pick(qibla_texts::distancePrefix) + l10n.numbers()(qiblaKilometresShown(distanceKm)) +
           l10n.pick(qibla_texts::kilometres);
}

QString qiblaMapLabel(const AppLocalizations& l10n, const QString& name) {
    return l10n.pick(qibla_texts::mapLabelPrefix) + name + l10n.pick(qibla_texts::mapLabelSuffix);
}

}  // namespace norvex
