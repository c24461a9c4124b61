#pragma once

// A drop-down of the kit: a field showing the current choice and an arrow, in the theme's text
// field values; a click, Enter, Space or Alt+Down opens an anchored menu of the choices with the
// current one checked and focused. Choosing changes the current index and emits
// `currentChanged`; closing the menu otherwise leaves it. It reports itself as a combo box.

#include "core/ui/kit/anchored_menu.h"

#include <QAbstractButton>
#include <QPointer>
#include <QStringList>

namespace norvex {

class KitDropdown : public QAbstractButton {
    Q_OBJECT
public:
    // `label` names the field for assistive technology.
    KitDropdown(const QString& label, const QStringList& choices, int current = 0, QWidget* parent = nullptr);

    int currentIndex() const { return current_; }
    QString currentText() const;
    void setCurrentIndex(int index);
    const QStringList& choices() const { return choices_; }
    // The menu while it is open.
    AnchoredMenu* menu() const { return menu_; }
    void openMenu();

    QSize sizeHint() const override;

Q_SIGNALS:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QStringList choices_;
    int current_ = -1;
    QPointer<AnchoredMenu> menu_;
};

}  // namespace norvex
