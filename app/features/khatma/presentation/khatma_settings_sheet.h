#pragma once

// The plan settings sheet: a plan's name, how reading counts towards it, whether it starts again
// when it finishes, and its rest weekdays. Saving closes the sheet with the edited plan; a
// dismissal gives none, and nothing is stored by the sheet itself.

#include "features/khatma/domain/khatmah.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <optional>

namespace norvex {

class BottomSheet;
class ChoiceChip;
class KitButton;
class KitDropdown;
class KitLabel;
class KitSwitch;
class KitTextField;

class KhatmaSettingsForm : public QWidget {
    Q_OBJECT
public:
    explicit KhatmaSettingsForm(const Khatmah& plan, QWidget* parent = nullptr);

    // The plan as the form stands now.
    Khatmah result() const;
    CountingMode counting() const { return counting_; }
    const QList<CountingMode>& countingChoices() const { return choices_; }
    const QSet<int>& restDays() const { return rest_; }

    KitTextField* nameField() const { return name_; }
    KitDropdown* countingField() const { return countingBox_; }
    KitSwitch* restartSwitch() const { return restart_; }
    // Monday first.
    const QList<ChoiceChip*>& dayChips() const { return chips_; }
    KitLabel* note() const { return note_; }
    KitButton* saveButton() const { return save_; }

Q_SIGNALS:
    void saved(const norvex::Khatmah& plan);

private:
    void syncDays();

    Khatmah plan_;
    CountingMode counting_;
    QList<CountingMode> choices_;
    QSet<int> rest_;
    KitTextField* name_ = nullptr;
    KitDropdown* countingBox_ = nullptr;
    KitSwitch* restart_ = nullptr;
    QList<ChoiceChip*> chips_;
    KitLabel* note_ = nullptr;
    KitButton* save_ = nullptr;
};

// Opens the sheet (keyed "khatma-settings-sheet") over the window of `context`.
QFuture<std::optional<Khatmah>> showKhatmaSettingsSheet(QWidget* context, const Khatmah& plan,
                                                        BottomSheet** opened = nullptr);

}  // namespace norvex
