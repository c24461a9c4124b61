#pragma once

// The sheet that records how one prayer of one day was prayed: on time, late or in
// congregation, and "Clear" when the prayer is marked. The choice is written after the sheet
// closes; closing it without one writes nothing. A failed write is told in a snack bar and the
// log keeps what it held.

#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"
#include "features/prayer/domain/prayer_settings.h"

#include <QDate>
#include <QFuture>

#include <optional>

class QWidget;

namespace norvex {

class AppLocalizations;

// What a mark is called and drawn with, in the sheet and in the lists of marks.
QString prayedHowLabel(const AppLocalizations& l10n, PrayedHow how);
QString prayedHowIcon(PrayedHow how);

// Opens the sheet over the window of `context`. Answers true once a choice was written, false
// when the sheet closed without one or the write failed.
QFuture<bool> showPrayedSheet(QWidget* context, ProviderContainer& container, PrayerKind kind, const QDate& date,
                              std::optional<PrayedHow> current);

}  // namespace norvex
