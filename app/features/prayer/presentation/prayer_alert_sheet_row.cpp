/*
 * Fills a prayer's row once, at construction, from the settings passed in; nothing here watches
 * them for later changes. The subtitle is worked out by a function of its own, so the same text
 * can be had without a row.
 */
#include "features/prayer/presentation/prayer_alert_sheet_row.h"

#include "core/util/enum_names.h"
#include "features/prayer/data/alert_sound_choice.h"
#include "features/prayer/domain/prayer_window.h"
#include "features/prayer/presentation/prayer_alert_sheet_choices.h"
#include "l10n/shared_formats.h"

namespace norvex {

namespace {

PrayerListRowSpec adhanRowSpec(PrayerKind kind, const AppLocalizations& l10n, const PrayerSettings& settings) {
    // A prayer without its own entry gets the adhan icon, whatever the general sound is. The
    // contains check matters because value() would answer a missing key with a default entry.
    const AlertSound sound = settings.custom.contains(kind) ? settings.custom.value(kind).sound : AlertSound::adhan;
    const QString name = prayerName(l10n, kind);
    const QString subtitle = prayerAdhanRowSubtitle(l10n, settings, kind);
    return {.title = name,
            .subtitle = subtitle,
            .leadingIcon = alertSoundIcon(sound),
            .spokenName = name + QStringLiteral(": ") + subtitle};
}

}  // namespace

QString prayerAdhanRowSubtitle(const AppLocalizations& l10n, const PrayerSettings& settings, PrayerKind kind) {
    return alertSoundLabel(l10n, alertSoundChoiceFor(settings, kind));
}

PrayerAdhanRow::PrayerAdhanRow(PrayerKind kind, const AppLocalizations& l10n, const PrayerSettings& settings,
                               std::function<void()> open, QWidget* parent)
    : PrayerListRow(adhanRowSpec(kind, l10n, settings), parent), kind_(kind) {
    setObjectName(QStringLiteral("prayer-adhan-row-") + toName(kind));
    // The callback is moved into the connection and lives as long as it does. An empty one is
    // allowed and makes a press do nothing; calling it unchecked would throw.
    connect(this, &QAbstractButton::clicked, this, [open = std::move(open)] {
        if (open) open();
    });
}

}  // namespace norvex
