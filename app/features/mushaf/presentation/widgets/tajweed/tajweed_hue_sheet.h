#pragma once

// The sheet in which the user picks the hue of one tajweed rule: a title and a wrap of 14
// tiles, "No colour" first, then the 13 hues in palette order; the current one is outlined.
// Picking the rule's default hue removes the user's choice, "No colour" stores the empty name,
// any other hue its name; then the sheet closes.

#include "core/providers/provider_container.h"
#include "features/mushaf/domain/tajweed_hue.h"

#include <QAbstractButton>
#include <QFuture>
#include <QVariant>

#include <functional>
#include <optional>

namespace norvex {

class AppLocalizations;
class TajweedSwatch;

// One tile of the sheet: 52 by 52, corner radius 14, the hue's swatch in the middle.
class TajweedHueTile : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kSize = 52;

    TajweedHueTile(std::optional<TajweedHue> hue, bool current, bool dark, const QString& name,
                   QWidget* parent = nullptr);

    const std::optional<TajweedHue>& hue() const { return hue_; }
    bool isCurrent() const { return current_; }
    // The outline: the control colour 2.5 wide on the current tile, else the border colour 1 wide.
    double outlineWidth() const { return current_ ? 2.5 : 1; }
    const TajweedSwatch* swatch() const { return swatch_; }
    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    std::optional<TajweedHue> hue_;
    bool current_;
    TajweedSwatch* swatch_;
};

// The sheet's content. `choose` gets the picked hue (none for "No colour").
class TajweedHueSheet : public QWidget {
    Q_OBJECT
public:
    TajweedHueSheet(const AppLocalizations& l10n, TajweedRule rule, std::optional<TajweedHue> current, bool dark,
                    std::function<void(std::optional<TajweedHue>)> choose, QWidget* parent = nullptr);

    TajweedRule rule() const { return rule_; }
    QList<TajweedHueTile*> tiles() const;

private:
    TajweedRule rule_;
};

// Opens the sheet for `rule` over the window of `context`, in the look in force there; the
// choice is written through the settings controller. The future completes when it closes.
QFuture<QVariant> showTajweedHueSheet(QWidget* context, ProviderContainer& container, TajweedRule rule);

}  // namespace norvex
