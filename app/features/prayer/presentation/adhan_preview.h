#pragma once

// The preview control of an installed adhan recording. One application-wide value says whose
// preview the catalogue last started; a button shows "stop" only while the adhan player plays
// and that value names its muezzin, so starting another preview moves the stop button, and any
// other stop of the player turns every button back to play.

#include "core/providers/provider_container.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <optional>

namespace norvex {

class KitIconButton;

// The id of the muezzin whose preview was last started, or none. Lives as long as the program;
// only the preview buttons change it.
class AdhanPlaying : public QObject {
    Q_OBJECT
public:
    static AdhanPlaying& instance();
    const std::optional<QString>& value() const { return value_; }
    void set(std::optional<QString> id);

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> value_;
};

class AdhanPlayButton : public QWidget {
    Q_OBJECT
public:
    AdhanPlayButton(ProviderContainer& container, QString muezzinId, QString title, QWidget* parent = nullptr);

    bool showsPlaying() const { return playing_; }
    KitIconButton* button() const { return button_; }

protected:
    bool event(QEvent* e) override;

private:
    void refresh();
    void press();

    ProviderContainer& container_;
    QString muezzinId_;
    QString title_;
    KitIconButton* button_ = nullptr;
    Subscription native_;
    bool playing_ = false;
};

}  // namespace norvex
