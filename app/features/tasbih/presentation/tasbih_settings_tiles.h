#pragma once

// The dhikr counter's settings controls. Each reads the counter's settings by itself, writes
// through the settings controller and keeps no state of its own; each watches only the one
// value it shows, so a change elsewhere (the target, another control's value) leaves it as it is.
// The content is made at the first show, in the language and look in force then.

#include "core/providers/provider_container.h"
#include "features/tasbih/tasbih_settings.h"
#include "l10n/bilingual_text.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QVBoxLayout;

namespace norvex {

class KitSwitch;

class TasbihSettingTile : public QWidget {
    Q_OBJECT
public:
    // How many times the control has shown a new value (its first showing included).
    int refreshes() const { return refreshes_; }

protected:
    TasbihSettingTile(ProviderContainer& container, QWidget* parent);
    // Makes the rows into `column`.
    virtual void build(QVBoxLayout& column) = 0;
    // Shows the current value on the rows made.
    virtual void showValue() = 0;
    // Starts following the value `select` picks from the settings; the control's constructor
    // calls it.
    void watch(std::function<int(const TasbihSettings&)> select);
    // Shows the value again (a change the control watches apart from the settings).
    void refresh();

    TasbihSettingsController& controller() const;
    const TasbihSettings& settings() const;
    QString pick(const BilingualText& text) const;

    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

    ProviderContainer& container_;

private:
    void make();

    QWidget* body_ = nullptr;
    Subscription subscription_;
    int refreshes_ = 0;
};

// The counter's look: the bead chain, the big button, the electronic counter or the whole screen.
class TasbihStylePicker : public TasbihSettingTile {
    Q_OBJECT
public:
    explicit TasbihStylePicker(ProviderContainer& container, QWidget* parent = nullptr);
    // The row of each style, in display order; empty before the first show.
    const QList<QAbstractButton*>& rows() const { return rows_; }

protected:
    void build(QVBoxLayout& column) override;
    void showValue() override;

private:
    QList<QAbstractButton*> rows_;
};

// The render shown selected: the chosen one (the three-dimensional chain when none was chosen)
// where the bead shader works or is not known yet; the flat one where it does not.
MisbahaRender renderInEffect(const std::optional<MisbahaRender>& chosen, std::optional<bool> shaderAvailable);

class TasbihRenderPicker : public TasbihSettingTile {
    Q_OBJECT
public:
    explicit TasbihRenderPicker(ProviderContainer& container, QWidget* parent = nullptr);
    // The "suggested" and "real" rows; empty before the first show.
    const QList<QAbstractButton*>& rows() const { return rows_; }
    // What a radio row's change carries: nothing changes without a value.
    void choose(std::optional<MisbahaRender> render);

protected:
    void build(QVBoxLayout& column) override;
    void showValue() override;

private:
    QList<QAbstractButton*> rows_;
};

class BeadMaterialPicker : public TasbihSettingTile {
    Q_OBJECT
public:
    explicit BeadMaterialPicker(ProviderContainer& container, QWidget* parent = nullptr);
    // The six chips in display order; empty before the first show.
    const QList<QAbstractButton*>& chips() const { return chips_; }

protected:
    void build(QVBoxLayout& column) override;
    void showValue() override;

private:
    QList<QAbstractButton*> chips_;
};

// A switch row over one boolean of the settings.
struct TasbihSwitchRow {
    BilingualText title;
    std::optional<BilingualText> subtitle{};
    std::function<bool(const TasbihSettings&)> read;
    std::function<void(TasbihSettingsController&, bool)> write;
    // False for a row whose promise this desktop cannot keep: no host reports volume keys.
    bool offered = true;
};

// The four rows of the settings catalogue: volume keys, screen kept on, click sound, vibration.
const QList<TasbihSwitchRow>& tasbihSwitchRows();
// Those of them this desktop offers.
QList<TasbihSwitchRow> offeredTasbihSwitchRows();

class TasbihSwitch : public TasbihSettingTile {
    Q_OBJECT
public:
    TasbihSwitch(ProviderContainer& container, TasbihSwitchRow row, QWidget* parent = nullptr);
    KitSwitch* toggle() const { return toggle_; }

protected:
    void build(QVBoxLayout& column) override;
    void showValue() override;

private:
    TasbihSwitchRow row_;
    KitSwitch* toggle_ = nullptr;
};

}  // namespace norvex
