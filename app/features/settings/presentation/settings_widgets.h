#pragma once

// Shared settings cards: each shows one group of settings and changes it through the settings
// controller at once; they take no arguments and redraw from the record.

#include "core/providers/provider_container.h"
#include "core/settings/app_settings.h"
#include "l10n/bilingual_text.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace norvex {

class SettingsController;

// One radio choice: the value's index in its enum, its title and optional second line.
struct RadioChoice {
    int value;
    BilingualText title;
    std::optional<BilingualText> subtitle{};
};

// A card of radio groups and switches, rebuilt whenever the record changes (or only when the
// selected field changes, for the cards that watch one field).
class SettingsCard : public QWidget {
    Q_OBJECT
public:
    SettingsCard(ProviderContainer& container, QWidget* parent = nullptr);

protected:
    // Fills `layout` from `settings`; called on every change this card watches.
    virtual void build(QVBoxLayout& layout, const AppSettings& settings, SettingsController& controller) = 0;
    // The field the card watches alone, or none for the whole record.
    virtual std::function<int(const AppSettings&)> watchedField() const { return {}; }
    void paintEvent(QPaintEvent*) override;

    void addHeading(QVBoxLayout& layout, const BilingualText& text);
    void addRadioGroup(QVBoxLayout& layout, const QList<RadioChoice>& choices, int current,
                       std::function<void(int)> choose);
    // A switch row with its title and a second line, or with its title alone.
    void addSwitch(QVBoxLayout& layout, const BilingualText& title, const BilingualText& subtitle, bool value,
                   std::function<void(bool)> change);
    void addSwitch(QVBoxLayout& layout, const BilingualText& title, bool value, std::function<void(bool)> change);
    void addDivider(QVBoxLayout& layout);
    QString pick(const BilingualText& text) const;

    // Builds the card and starts watching; each card's constructor calls it last.
    void start();
    void refresh();
    ProviderContainer& container_;

private:
    void addSwitchRow(QVBoxLayout& layout, const BilingualText& title, const BilingualText* subtitle, bool value,
                      std::function<void(bool)> change);
    QWidget* body_ = nullptr;
    Subscription subscription_;
};

class FocusModeCard final : public SettingsCard {
    Q_OBJECT
public:
    explicit FocusModeCard(ProviderContainer& container, QWidget* parent = nullptr);

protected:
    void build(QVBoxLayout& layout, const AppSettings& settings, SettingsController& controller) override;
};

class SajdahTimerCard final : public SettingsCard {
    Q_OBJECT
public:
    explicit SajdahTimerCard(ProviderContainer& container, QWidget* parent = nullptr);
    static constexpr std::array<int, 6> lengths{10, 15, 20, 30, 45, 60};
    // "20 s" / "٢٠ ث".
    static QString chipLabel(int seconds, bool english, bool arabicDigits);

protected:
    void build(QVBoxLayout& layout, const AppSettings& settings, SettingsController& controller) override;
};

class LandscapeFitCard final : public SettingsCard {
    Q_OBJECT
public:
    explicit LandscapeFitCard(ProviderContainer& container, QWidget* parent = nullptr);

protected:
    void build(QVBoxLayout& layout, const AppSettings& settings, SettingsController& controller) override;
    std::function<int(const AppSettings&)> watchedField() const override {
        return [](const AppSettings& s) { return int(s.landscapeFit); };
    }
};

class PageTurnCard final : public SettingsCard {
    Q_OBJECT
public:
    explicit PageTurnCard(ProviderContainer& container, QWidget* parent = nullptr);

protected:
    void build(QVBoxLayout& layout, const AppSettings& settings, SettingsController& controller) override;
    std::function<int(const AppSettings&)> watchedField() const override {
        return [](const AppSettings& s) { return int(s.pageTurn); };
    }
};

class PlayerStyleCard final : public SettingsCard {
    Q_OBJECT
public:
    explicit PlayerStyleCard(ProviderContainer& container, QWidget* parent = nullptr);

protected:
    void build(QVBoxLayout& layout, const AppSettings& settings, SettingsController& controller) override;
    std::function<int(const AppSettings&)> watchedField() const override {
        return [](const AppSettings& s) { return int(s.playerStyle); };
    }
};

}  // namespace norvex
