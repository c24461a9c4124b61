#pragma once

// The first row of the listening page's list: the shown reciter with the count of its surahs on
// the device, and the whole-recitation controls (download all, or pause or resume with cancel).

#include "features/audio/presentation/audio_downloads_view.h"

#include <QWidget>

class QLabel;

namespace norvex {

class AppLocalizations;
class KitButton;
class KitIconButton;

class ListenHeader : public QWidget {
    Q_OBJECT
public:
    ListenHeader(const AppLocalizations& l10n, const ListenHeaderView& view, QWidget* parent = nullptr);

    const ListenHeaderView& view() const { return view_; }
    // The count and the controls of `view`; the reciter stays the one the header was made for.
    void setView(const AppLocalizations& l10n, const ListenHeaderView& view);

    QLabel* count() const { return count_; }
    KitButton* toggle() const { return toggle_; }
    KitIconButton* cancel() const { return cancel_; }
    KitButton* downloadAll() const { return downloadAll_; }

Q_SIGNALS:
    void downloadAllRequested();
    void pauseRequested();
    void resumeRequested();
    void cancelRequested();

private:
    void apply(const AppLocalizations& l10n);

    ListenHeaderView view_;
    QLabel* count_ = nullptr;
    KitButton* toggle_ = nullptr;
    KitIconButton* cancel_ = nullptr;
    KitButton* downloadAll_ = nullptr;
};

}  // namespace norvex
