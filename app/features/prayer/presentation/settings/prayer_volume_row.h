#pragma once

// The adhan volume of the prayer settings: a slider from 0 to 1 in ten steps with its value as a
// percentage in the interface's digits, and beside it the preview button, a loudspeaker or, while
// the adhan player plays, a stop mark. The row is updated in place, never rebuilt, so a drag in
// progress is never cut off by the changes it makes.

#include <QWidget>

#include <functional>

namespace norvex {

class KitIconButton;
class KitLabel;
class KitSlider;

// "70٪" / "٧٠٪": the volume as a whole percentage with the Arabic percent sign in both languages.
QString adhanVolumeLabel(bool arabic, double volume);

class PrayerVolumeRow : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(double)> volume{};  // every move of the slider
        std::function<void()> preview{};
        std::function<void()> stop{};
    };
    PrayerVolumeRow(Actions actions, QWidget* parent = nullptr);

    void setVolume(double volume);
    void setPlaying(bool playing);
    KitSlider* slider() const { return slider_; }
    KitLabel* valueLabel() const { return value_; }
    KitIconButton* previewButton() const { return preview_; }

private:
    void showValue(int step);

    Actions actions_;
    KitSlider* slider_ = nullptr;
    KitLabel* value_ = nullptr;
    KitIconButton* preview_ = nullptr;
    bool playing_ = false;
};

}  // namespace norvex
