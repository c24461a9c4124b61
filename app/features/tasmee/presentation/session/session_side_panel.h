#pragma once

// The wide layout's side panel: the recording panel in its side form, the "Verses" heading and
// one row per verse of the range with its bar and percent; the current verse in the accent.

#include "features/tasmee/presentation/recording_panel.h"

#include <QWidget>

namespace norvex {
namespace tasmee_session {

class SidePanel final : public QWidget {
    Q_OBJECT
public:
    SidePanel(TasmeeSessionController& session, const PanelActions& actions, QWidget* parent = nullptr);

    // Reads the session again.
    void rebuild();
    RecordingPanel* recordingPanel() const { return panel_; }
    const QList<QWidget*>& verseRows() const { return rows_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TasmeeSessionController& session_;
    RecordingPanel* panel_ = nullptr;
    QList<QWidget*> rows_;
};

}  // namespace tasmee_session
}  // namespace norvex
