#pragma once

// One muezzin of the adhan library: the preview button (a ring with a close mark while the
// preview's quiet download runs), the portrait, the name with the state and the licence, the
// choice of the general muezzin and the download action of the pack's phase. A view over its
// inputs: the screen gives them again on every change and the row updates in place.

#include "features/prayer/data/adhan_catalog.h"
#include "features/prayer/services/adhan_downloads.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace norvex {

class ChoiceChip;
class KitButton;
class KitIconButton;
class KitLabel;
class MuezzinAvatar;
class ProgressLine;
class ProgressRing;

// "Downloading… 42٪", "Downloaded · 1.2 MB", … in the interface's digits.
QString adhanLibraryStateText(const AdhanState& state, bool arabic);

// The preview button while its quiet download runs: the pack's progress as a ring (spinning
// without a value) around a close mark.
class PendingPreviewButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PendingPreviewButton(QWidget* parent = nullptr);
    // A fraction in 0..1, or below 0 while there is none.
    void setProgress(double fraction);
    ProgressRing* ring() const { return ring_; }
    QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ProgressRing* ring_ = nullptr;
};

class AdhanLibraryRow : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        Muezzin muezzin{};
        AdhanState state{};
        bool selected = false;
        bool playing = false;
        bool pending = false;
        bool operator==(const Inputs&) const = default;
    };
    struct Actions {
        std::function<void()> preview{};
        std::function<void()> choose{};
        // The action of the phase: download (idle, failed), pause, resume or delete.
        std::function<void(AdhanPhase)> act{};
    };

    AdhanLibraryRow(Inputs inputs, Actions actions, AdhanDownloads* downloads, QWidget* parent = nullptr);

    void setInputs(const Inputs& inputs);
    const Inputs& inputs() const { return inputs_; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void refresh();

    Inputs inputs_;
    Actions actions_;
    KitIconButton* preview_ = nullptr;
    PendingPreviewButton* pendingButton_ = nullptr;
    MuezzinAvatar* avatar_ = nullptr;
    QWidget* details_ = nullptr;
    KitLabel* name_ = nullptr;
    KitLabel* stateText_ = nullptr;
    KitLabel* licence_ = nullptr;
    ProgressLine* bar_ = nullptr;
    ChoiceChip* selectedChip_ = nullptr;
    KitButton* choose_ = nullptr;
    KitIconButton* action_ = nullptr;
};

}  // namespace norvex
