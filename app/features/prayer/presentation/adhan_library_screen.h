#pragma once

// The adhan library ("/prayer/library"): every muezzin of the catalogue to listen to, download,
// pause, resume and delete, and to choose as the general muezzin of the alerts. A preview of a
// muezzin who is not installed first downloads the pack quietly and plays it once it is in place.
// With an empty catalogue the page says that no recordings are available.

#include "core/providers/provider_container.h"
#include "core/ui/kit/routed_page.h"
#include "features/prayer/data/adhan_catalog.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <optional>

namespace norvex {

class AdhanDownloads;
class AdhanLibraryRow;
class PrayerNative;

// What a press of a row's preview button does.
enum class AdhanPreviewStep { stop, cancelPending, play, downloadQuietly };
AdhanPreviewStep adhanPreviewStep(bool rowPlaying, bool rowPending, bool installed);

class AdhanLibraryScreen : public RoutedPage {
    Q_OBJECT
public:
    explicit AdhanLibraryScreen(ProviderContainer& container, QWidget* parent = nullptr);
    ~AdhanLibraryScreen() override;

    const std::optional<QString>& playingId() const { return playingId_; }
    const std::optional<QString>& pendingId() const { return pendingId_; }
    // The preview action of a row.
    void preview(const Muezzin& muezzin);

protected:
    QWidget* build() override;

private:
    void onChange();
    void refreshRows();
    void playPreview(const Muezzin& muezzin);
    void showFailure(const Muezzin& muezzin);
    void choose(const Muezzin& muezzin);
    void act(const Muezzin& muezzin, int phase);
    bool arabic() const;

    AdhanDownloads& adhan_;
    PrayerNative& native_;
    std::optional<QString> playingId_;
    std::optional<QString> pendingId_;
    QHash<QString, QPointer<AdhanLibraryRow>> rows_;
    Subscription settings_;
};

void registerAdhanLibraryScreen();

}  // namespace norvex
