#pragma once

// The settings card "Tajweed colours": the switch, and while it is on the colour key, one row
// per rule with its current swatch (a tap opens the rule's hue sheet), "Restore the default
// colours" and the note on the rule data. In a riwaya edition a notice says that those
// mushafs are not coloured; the switch still works.

#include "features/settings/presentation/settings_widgets.h"

#include <QAbstractButton>

namespace norvex {

// A tappable row of the card: a title, an optional second line and an optional view at its end.
class SettingsTapRow : public QAbstractButton {
    Q_OBJECT
public:
    SettingsTapRow(const QString& title, const QString& subtitle, QWidget* trailing, bool dense,
                   QWidget* parent = nullptr);

    QWidget* trailing() const { return trailing_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    QWidget* trailing_;
};

class TajweedSettings final : public SettingsCard {
    Q_OBJECT
public:
    explicit TajweedSettings(ProviderContainer& container, QWidget* parent = nullptr);

    // Object names of the parts tests and screens look for.
    static inline const QString kNoticeName = QStringLiteral("tajweed-riwaya-notice");
    static inline const QString kKeyRowName = QStringLiteral("tajweed-colour-key");
    static inline const QString kRestoreName = QStringLiteral("tajweed-restore");
    // The row of a rule: this prefix and the rule's key.
    static inline const QString kRulePrefix = QStringLiteral("tajweed-rule-");

protected:
    void build(QVBoxLayout& layout, const AppSettings& settings, SettingsController& controller) override;

private:
    Subscription editionSubscription_;
};

}  // namespace norvex
