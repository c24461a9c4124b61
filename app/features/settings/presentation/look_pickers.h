#pragma once

// The look pickers: the brightness mode, the interface language and the interface font, each a
// card of radio rows that watches its one settings field and writes a choice at once; and the
// building block of the verse-marker panel, a choice tile, with the three marker actions.

#include "features/settings/presentation/settings_widgets.h"

#include <QAbstractButton>
#include <QFuture>

#include <functional>
#include <optional>

namespace norvex {

class LightModePicker final : public SettingsCard {
    Q_OBJECT
public:
    explicit LightModePicker(ProviderContainer& container, QWidget* parent = nullptr);

protected:
    void build(QVBoxLayout& layout, const AppSettings& settings, SettingsController& controller) override;
    std::function<int(const AppSettings&)> watchedField() const override {
        return [](const AppSettings& s) { return int(s.mode); };
    }
};

class LanguagePicker final : public SettingsCard {
    Q_OBJECT
public:
    explicit LanguagePicker(ProviderContainer& container, QWidget* parent = nullptr);

protected:
    void build(QVBoxLayout& layout, const AppSettings& settings, SettingsController& controller) override;
    std::function<int(const AppSettings&)> watchedField() const override {
        return [](const AppSettings& s) { return int(s.language); };
    }
};

class UiFontPicker final : public SettingsCard {
    Q_OBJECT
public:
    explicit UiFontPicker(ProviderContainer& container, QWidget* parent = nullptr);

protected:
    void build(QVBoxLayout& layout, const AppSettings& settings, SettingsController& controller) override;
    std::function<int(const AppSettings&)> watchedField() const override {
        return [](const AppSettings& s) { return int(s.uiFont); };
    }
};

// A rounded square holding its picture, outlined thick in the mode's control colour when
// selected and thin in the border colour otherwise; one accessible button with its label and
// selected state (the picture is not announced). A tap runs its action; the panel that places it
// marks the selection from the settings record.
class MarkerChoiceTile : public QAbstractButton {
    Q_OBJECT
public:
    using Picture = std::function<void(QPainter&, const QRectF&)>;
    static constexpr int kDefaultSize = 64;

    MarkerChoiceTile(const QString& label, Picture picture, bool selected, std::function<void()> action,
                     QWidget* parent = nullptr);

    bool selected() const { return selected_; }
    void setTileSize(int size);
    QSize sizeHint() const override { return {size_, size_}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    Picture picture_;
    bool selected_;
    int size_ = kDefaultSize;
};

// The marker actions of the tiles.
QFuture<void> chooseMarkerStyle(SettingsController& controller, MarkerStyle style);
// "No colour": the stored tint is removed.
QFuture<void> chooseNoMarkerTint(SettingsController& controller);
QFuture<void> chooseMarkerTint(SettingsController& controller, qint64 argb);

}  // namespace norvex
