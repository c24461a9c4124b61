#pragma once

// The page-pack download screen: the chosen edition's pack phase by phase, with start, pause,
// resume and retry, starting by itself when it opens on an idle pack. The download belongs to
// the background downloader; leaving the screen never stops it.

#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"
#include "core/ui/kit/routed_page.h"
#include "features/mushaf/packs/pack_progress.h"
#include "features/mushaf/packs/page_pack_spec.h"

#include <QString>
#include <QWidget>

#include <exception>
#include <optional>

class QLabel;

namespace norvex {

class KitButton;
class PageDownloadController;
class ProgressLine;

enum class DownloadAction { none, start, resume, pause, open, retry };

// What the screen shows for a progress, in one language.
struct DownloadView {
    qint64 total = 0;
    std::optional<double> fraction{};  // none: the bar runs without a value
    QString status;
    QString liveLabel;  // the progress block as screen readers hear it
    DownloadAction action = DownloadAction::none;
    bool leaveNote = false;
    bool builtInLink = true;
    bool operator==(const DownloadView&) const = default;
};

DownloadView downloadViewOf(const PackProgress& progress, qint64 specSize, bool arabic);

// The source line under the screen, by the pack's format and edition.
QString downloadSourceLine(MushafEdition edition, PackFormat format, bool arabic);

class DownloadScreen : public RoutedPage {
    Q_OBJECT
public:
    explicit DownloadScreen(ProviderContainer& container, QWidget* parent = nullptr);

    const DownloadView& view() const { return view_; }
    KitButton* actionButton() const { return action_; }
    QWidget* progressBlock() const { return block_; }

protected:
    QWidget* build() override;

private:
    void refresh();
    void act();
    // The chosen edition's download, or none (logged) when downloads are not available.
    PageDownloadController* controller();
    static void logFailure(const char* step, const std::exception& e);

    Subscription progress_;
    Subscription chosen_;
    std::optional<MushafEdition> seen_;
    DownloadView view_;

    QLabel* intro_ = nullptr;
    QWidget* block_ = nullptr;
    ProgressLine* bar_ = nullptr;
    QLabel* status_ = nullptr;
    KitButton* action_ = nullptr;
    QLabel* leave_ = nullptr;
    KitButton* link_ = nullptr;
    QLabel* source_ = nullptr;
};

}  // namespace norvex
