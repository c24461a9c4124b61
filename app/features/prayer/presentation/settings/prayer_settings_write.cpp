/*
 * Turns a failed settings save into one log line and, if the widget that asked for it still
 * exists, a snack bar; a successful save passes silently.
 */
#include "features/prayer/presentation/settings/prayer_settings_write.h"

#include "core/async/follow_future.h"
#include "core/ui/kit/snack_bar.h"
#include "features/prayer/presentation/prayer_texts.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

namespace norvex {

void followPrayerSettingsWrite(QWidget* origin, const QFuture<void>& write) {
    if (!origin) return;
    const QPointer<QWidget> self(origin);
    followFuture(
        write, origin, [] {},
        [self](const std::exception_ptr& error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                qWarning().noquote()
                    << QStringLiteral("prayer settings: not saved (%1)").arg(QString::fromUtf8(e.what()));
            } catch (...) {
                qWarning() << "prayer settings: not saved";
            }
            // The log line above does not need the widget, but the snack bar does: its text and
            // place come from `origin`, which may be deleted before the write ends.
            if (!self) return;
            showSnackBar(self, {.message = AppLocalizations::of(*self).pick(prayer_texts::settingNotSaved),
                                .key = QStringLiteral("prayer-setting-not-saved")});
        });
}

}  // namespace norvex
