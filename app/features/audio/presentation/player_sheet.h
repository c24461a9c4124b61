#pragma once

// The listening options sheet: the options list in the player's own colours, opened and closed
// by the options control of every player form. One press opens it, the next press of any
// options control closes it, and two quick presses never open two sheets.

#include "core/providers/provider_container.h"
#include "core/ui/theme.h"

#include <QFuture>
#include <QWidget>

namespace norvex {

class BottomSheet;
class PlayerOptions;

// The sheet's theme: `theme` dressed by the current look, then drawn in the player's colours,
// with the sheet's fill `player` and its handle in the small-text colour.
Theme playerSheetTheme(const Theme& theme);

// The sheet's content: the options list with `inSheet`, scrolling when taller than the room.
class PlayerSheet : public QWidget {
    Q_OBJECT
public:
    explicit PlayerSheet(ProviderContainer& container, QWidget* parent = nullptr);
    PlayerOptions* options() const { return options_; }

private:
    PlayerOptions* options_;
};

// Opens the sheet on `context`, or closes the open one. Completes when the sheet it opened
// closes, at once when it opened nothing.
QFuture<void> togglePlayerSheet(QWidget* context, ProviderContainer& container);

// The open sheet, once its content is built; none otherwise.
BottomSheet* openPlayerSheet();

}  // namespace norvex
