#pragma once

// The calculation method dialog: the automatic method of the place's country first, then the
// eleven methods in their order, the one in force marked. Choosing a row closes the dialog with
// it; closing it otherwise changes nothing.

#include "features/prayer/domain/prayer_settings.h"

#include "features/prayer/presentation/settings/prayer_settings_rows.h"

#include <QFuture>

#include <optional>

namespace norvex {

// One row of the dialog: its label and, when selected, a check mark after it; at least 48 high,
// a button with its selected state for assistive technology.
class MethodOption : public PrayerButton {
    Q_OBJECT
public:
    MethodOption(const QString& label, bool selected, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRectF labelBox(double width) const;
};

// The subtitle of the automatic choice: "By country (" + the label of `automatic` + ")".
QString byCountryLabel(const AppLocalizations& l10n, CalcMethod automatic);

// What the dialog gave: none when it was closed without a choice; else the method to store,
// where none is the automatic one.
struct MethodChoice {
    std::optional<CalcMethod> method{};
};

QFuture<std::optional<MethodChoice>> showPrayerMethodDialog(QWidget* context, std::optional<CalcMethod> current,
                                                            CalcMethod automatic);

}  // namespace norvex
