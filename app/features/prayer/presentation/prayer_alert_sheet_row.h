#pragma once

// A prayer's row in the list of the five prayers: the icon of the sound it alerts with, its name
// over the label of its own alert choice ("General" while it follows the general settings), and
// an arrow. It reads as one button, "name: label"; a press opens the prayer's alert sheet.

#include "features/prayer/domain/prayer_settings.h"
#include "features/prayer/presentation/settings/prayer_settings_rows.h"

#include <functional>

namespace norvex {

class AppLocalizations;

// The second line of a prayer's row: the shared label of its own alert choice.
QString prayerAdhanRowSubtitle(const AppLocalizations& l10n, const PrayerSettings& settings, PrayerKind kind);

class PrayerAdhanRow : public PrayerListRow {
    Q_OBJECT
public:
    PrayerAdhanRow(PrayerKind kind, const AppLocalizations& l10n, const PrayerSettings& settings,
                   std::function<void()> open, QWidget* parent = nullptr);
    PrayerKind kind() const { return kind_; }

private:
    PrayerKind kind_;
};

}  // namespace norvex
