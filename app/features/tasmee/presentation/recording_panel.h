#pragma once

// The recording panel of a recitation session: a status row (or a banner asking for a correction
// or showing the verse just finished), the live spectrum bars and the controls; or, with the
// microphone refused, a short explanation. It reads the session and calls nothing on it: every
// action goes through the PanelActions the screen hands it. It rebuilds on every notification
// of the session; the bars alone repaint for the spectrum.

#include "features/tasmee/services/tasmee_session_controller.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;

namespace norvex {

class KitButton;
class SpectrumBars;
class TasmeeBanner;
class TasmeeRoundButton;
class VerseRing;

// An absent action disables or hides its control.
struct PanelActions {
    std::function<void()> onMain = {};
    std::function<void()> onEnd = {};
    std::function<void()> onHint = {};  // absent when hints are switched off
    std::function<void()> onSkip = {};
    std::function<void()> onOpenSettings = {};
    std::function<void()> onTouchTest = {};
};

namespace tasmee_panel {

class StatusRow final : public QWidget {
    Q_OBJECT
public:
    StatusRow(const PanelActions& actions, QWidget* parent = nullptr);
    void build(const TasmeeSessionController& session);

    // What is shown: the correction banner, the verse banner, or the status line.
    TasmeeBanner* banner() const { return banner_; }
    QLabel* statusLabel() const { return status_; }
    QLabel* timeLabel() const { return time_; }
    QWidget* errorIcon() const { return error_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void showBanner(bool correction, const QColor& colour, const QString& icon, const QString& text);
    const PanelActions& actions_;
    TasmeeBanner* banner_ = nullptr;
    bool bannerIsCorrection_ = false;
    QWidget* line_ = nullptr;
    QLabel* status_ = nullptr;
    QWidget* error_ = nullptr;
    QLabel* time_ = nullptr;
    QColor dot_;
};

class Controls final : public QWidget {
    Q_OBJECT
public:
    Controls(const PanelActions& actions, bool inSidePanel, bool large, QWidget* parent = nullptr);
    void build(const TasmeeSessionController& session);

    VerseRing* ring() const { return ring_; }
    TasmeeRoundButton* mainButton() const { return main_; }
    TasmeeRoundButton* hintButton() const { return hint_; }
    TasmeeRoundButton* endButton() const { return end_; }

private:
    const PanelActions& actions_;
    VerseRing* ring_;
    TasmeeRoundButton* main_;
    TasmeeRoundButton* hint_;
    TasmeeRoundButton* end_;
};

class MicDenied final : public QWidget {
    Q_OBJECT
public:
    MicDenied(const PanelActions& actions, bool large, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRectF iconBox() const;
};

}  // namespace tasmee_panel

class RecordingPanel final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kPanelName = QStringLiteral("tasmee-panel");

    RecordingPanel(TasmeeSessionController& session, PanelActions actions, bool inSidePanel, QWidget* parent = nullptr);

    // Reads the session again (the screen calls it on every notification; the panel also
    // follows the session itself).
    void rebuild();

    tasmee_panel::StatusRow* statusRow() const { return status_; }
    tasmee_panel::Controls* controls() const { return controls_; }
    SpectrumBars* bars() const { return bars_; }
    tasmee_panel::MicDenied* micDenied() const { return micDenied_; }
    bool inSidePanel() const { return inSidePanel_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    int stripHeight() const;
    QPointer<TasmeeSessionController> session_;
    PanelActions actions_;
    bool inSidePanel_;
    QWidget* content_ = nullptr;
    tasmee_panel::StatusRow* status_ = nullptr;
    SpectrumBars* bars_ = nullptr;
    tasmee_panel::Controls* controls_ = nullptr;
    tasmee_panel::MicDenied* micDenied_ = nullptr;
};

}  // namespace norvex
