#pragma once

// The prayer alert sheet: the one place where a prayer's own alert is chosen (follow the general
// settings, or its own sound, muezzin and length), with its reminder before the adhan, a manual
// adjustment of its time, a ten-second trial and "Apply to all prayers". Every control writes
// the prayer settings at once; the sheet keeps no state of its own and is rebuilt from the
// settings, the recordings' states and the adhan player's playing flag.

#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"
#include "core/ui/kit/bottom_sheet.h"
#include "features/prayer/domain/prayer_settings.h"
#include "features/prayer/services/adhan_downloads.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace norvex {

class AdhanDownloads;
class PrayerNative;

// Shows the sheet of `kind` over the window of `context` (full height allowed, with a drag
// handle); completes when it closes.
QFuture<void> openPrayerAlertSheet(QWidget* context, ProviderContainer& container, PrayerKind kind);

// The state text of a pack in the sheet: "Not downloaded", "Downloading… 42٪", "Paused",
// "Download failed", "Downloaded" (no size here).
QString adhanPackStateText(const AdhanState& state, bool arabic);

class PrayerAlertSheet : public QWidget {
    Q_OBJECT
public:
    PrayerAlertSheet(ProviderContainer& container, PrayerKind kind, QWidget* parent = nullptr);

    PrayerKind kind() const { return kind_; }
    // The sheet around this content, closed by the trial and the library's tile.
    void setSheet(BottomSheet* sheet) { sheet_ = sheet; }
    // Builds the content again when what it shows changed (or always, when `force`).
    void refresh(bool force = false);
    int builds() const { return builds_; }

private:
    struct View {
        PrayerSettings settings{};
        AdhanState general{};
        AdhanState effective{};
        bool playing = false;
        bool operator==(const View&) const = default;
    };
    View currentView() const;
    void build();
    void addHeader(QVBoxLayout& column);
    void addOwnAdhan(QVBoxLayout& column, const PrayerAdhan& own);
    void addGeneralTile(QVBoxLayout& column);
    void addReminder(QVBoxLayout& column);
    void addOffset(QVBoxLayout& column);
    void changeOwn(const std::function<PrayerAdhan(const PrayerAdhan&)>& change);
    void write(const QFuture<void>& future);
    void closeSheet();
    void startTrial();
    void applyToAll();

    ProviderContainer& container_;
    PrayerKind kind_;
    PrayerSettingsController& settings_;
    AdhanDownloads& downloads_;
    PrayerNative& native_;
    QPointer<BottomSheet> sheet_;
    QWidget* body_ = nullptr;
    std::optional<View> shown_;
    int builds_ = 0;
    Subscription settingsWatch_;
};

}  // namespace norvex
