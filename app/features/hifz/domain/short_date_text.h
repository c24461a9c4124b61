#pragma once

// Due days as the memorisation screens show them: the locale's "MMMEd" form (abbreviated
// weekday, abbreviated month and day), in the interface language.

#include <QDate>
#include <QString>

namespace norvex {

class AppLocalizations;

QString shortDateText(const AppLocalizations& l10n, const QDate& date);

}  // namespace norvex
