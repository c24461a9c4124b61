#pragma once

// The tajweed colour key: a sheet that lists every rule with its swatch, its name in the
// rule's colour and the name of that colour, then a note on where the rule data comes from.
// It follows the user's hue choices while it is open; "More" closes it and opens the rules
// screen of the assistant.

#include "core/providers/provider_container.h"
#include "features/mushaf/domain/tajweed_hue.h"

#include <QFuture>
#include <QScrollArea>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace norvex {

class AppLocalizations;

// One rule of the key.
class TajweedLegendRow : public QWidget {
    Q_OBJECT
public:
    TajweedLegendRow(const AppLocalizations& l10n, TajweedRule rule, std::optional<TajweedHue> hue, bool dark,
                     QWidget* parent = nullptr);

    TajweedRule rule() const { return rule_; }
    // The rule's colour in the family in force; none when it is not coloured.
    const std::optional<QColor>& colour() const { return colour_; }
    const QString& hueText() const { return hueText_; }

private:
    TajweedRule rule_;
    std::optional<QColor> colour_;
    QString hueText_;
};

// The key's list; `onMore` runs when "More" is pressed.
class TajweedLegend : public QScrollArea {
    Q_OBJECT
public:
    TajweedLegend(ProviderContainer& container, const AppLocalizations& l10n, bool dark, std::function<void()> onMore,
                  QWidget* parent = nullptr);

    QList<TajweedLegendRow*> rows() const;

private:
    void fillRows(const TajweedHueMap& hues);

    const AppLocalizations& l10n_;
    bool dark_;
    QVBoxLayout* rowsColumn_ = nullptr;
    Subscription subscription_;
};

// Opens the key as a draggable sheet (70 % of the window's height, up to 95 %) over the window
// of `context`; completes when it closes.
QFuture<void> showTajweedLegend(QWidget* context, ProviderContainer& container);

}  // namespace norvex
