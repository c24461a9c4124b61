#pragma once

// The settings card of the bookmark look: the style, and for ribbons the cloth and the tassel,
// for ribbons and tabs the place on the page, over a live preview of the look.

#include "features/settings/presentation/settings_widgets.h"

namespace norvex {

// One segment of a segmented choice: the value's index in its enum and its label.
struct SegmentChoice {
    int value;
    BilingualText label;
};

class FasilStyleCard final : public SettingsCard {
    Q_OBJECT
public:
    explicit FasilStyleCard(ProviderContainer& container, QWidget* parent = nullptr);

protected:
    void build(QVBoxLayout& layout, const AppSettings& settings, SettingsController& controller) override;

private:
    void addCaption(QVBoxLayout& layout, const BilingualText& text);
    // Exactly one segment selected (the current value), inset 16 on both sides; a change of
    // selection calls `choose` with the selected value.
    void addSegments(QVBoxLayout& layout, int current, const QList<SegmentChoice>& choices,
                     std::function<void(int)> choose);
    void addPreview(QVBoxLayout& layout, const AppSettings& settings);
};

}  // namespace norvex
