#pragma once

// The main control surface of the recitation player: one rounded bar that says what is being
// heard and offers stop, previous and next verse, play and pause, and the listening options. It
// holds no state of its own: it shows the player's state and calls the controller. The full
// player is the same bar alone in a transparent bottom sheet, closing when playback stops.

#include "core/providers/provider_container.h"
#include "features/audio/presentation/player_bar_lines.h"
#include "features/audio/presentation/player_controls.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QVBoxLayout;

namespace norvex {

class MetaText;
class ReciterAvatar;

class PlayerBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRadius = 24;

    // `sheetContext` gives the widget the listening options open on; empty, or giving none: the
    // bar itself.
    using SheetContext = std::function<QWidget*()>;
    explicit PlayerBar(ProviderContainer& container, SheetContext sheetContext = {}, QWidget* parent = nullptr);

    const PlayerBarLines& lines() const { return lines_; }
    // How often the bar's contents were built again (a changed text or control).
    int builds() const { return builds_; }

    PlayerIconButton* stopButton() const { return stop_; }
    PlayerIconButton* previousButton() const { return previous_; }
    PlayerIconButton* playButton() const { return play_; }
    PlayerIconButton* nextButton() const { return next_; }
    PlayerIconButton* optionsButton() const { return options_; }
    PlayerSpinner* spinner() const { return spinner_; }
    QWidget* titleBlock() const { return titleBlock_; }
    ReciterAvatar* avatar() const;
    // The colour the surface is drawn in now (moving toward `player` after a change of look).
    QColor shownFill() const { return surface_->shown(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    void readSurahs();
    void readReciter();
    void scheduleRefresh();
    void refresh();
    void setTitles(const PlayerBarLines& next);
    void setAvatar(bool shown);
    void openOptions();

    ProviderContainer& container_;
    SheetContext sheetContext_;
    std::optional<QList<SurahRow>> surahs_;
    std::optional<ReciterRow> reciter_;
    PlayerBarLines lines_;
    bool built_ = false;
    bool refreshPending_ = false;
    int builds_ = 0;
    int surahReads_ = 0;
    int reciterReads_ = 0;
    QString language_;

    QHBoxLayout* row_ = nullptr;
    PlayerIconButton* stop_ = nullptr;
    QWidget* avatarFrame_ = nullptr;
    QWidget* titleBlock_ = nullptr;
    QVBoxLayout* titleColumn_ = nullptr;
    MetaText* title_ = nullptr;
    MetaText* subtitle_ = nullptr;
    PlayerIconButton* previous_ = nullptr;
    PlayerIconButton* play_ = nullptr;
    PlayerSpinner* spinner_ = nullptr;
    PlayerIconButton* next_ = nullptr;
    PlayerIconButton* options_ = nullptr;

    SurfaceFade* surface_;
    std::vector<Subscription> subscriptions_;
};

// The full player: the bar alone, 12 in from the edges, in a transparent modal bottom sheet
// that closes itself when playback stops. Completes when the sheet closes.
class FullPlayerSheet : public QWidget {
    Q_OBJECT
public:
    explicit FullPlayerSheet(ProviderContainer& container, QWidget* parent = nullptr);
    PlayerBar* bar() const { return bar_; }

Q_SIGNALS:
    // `active` turned false.
    void stopped();

private:
    PlayerBar* bar_;
    Subscription subscription_;
};

QFuture<void> showFullPlayer(QWidget* context, ProviderContainer& container);

}  // namespace norvex
