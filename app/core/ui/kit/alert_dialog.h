#pragma once

// The alert dialog of the kit: a title, a message and a row of actions on a panel in the
// dialog values of the theme, modal in the window's overlay layer. The result is the value of
// the action chosen, an invalid QVariant when the dialog was dismissed (Escape, a tap outside).

#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/modal_route.h"

#include <QList>

#include <functional>

class QHBoxLayout;
class QLabel;

namespace norvex {

struct DialogAction {
    QString label{};
    ButtonKind kind = ButtonKind::text;
    QVariant value{};
    bool initialFocus = false;
    QString key{};  // object name of the button, for tests and automation
};

struct AlertDialogSpec {
    QString key{};  // object name of the dialog
    QString title{};
    QString message{};
    QList<DialogAction> actions{};
    bool dismissible = true;
};

class AlertDialog : public ModalRoute {
    Q_OBJECT
public:
    AlertDialog(QWidget* context, const AlertDialogSpec& spec);

    QList<KitButton*> buttons() const { return buttons_; }

protected:
    QRect panelGeometry(QSize size) const override;
    QColor barrierColour() const override;

private:
    QList<KitButton*> buttons_;
    KitButton* initial_ = nullptr;
    friend QFuture<QVariant> showAlertDialog(QWidget*, const AlertDialogSpec&, AlertDialog**);
};

// The parts every kit dialog shares: the title in the dialog's title style, and the row of
// action buttons at its foot, leading space first; `pressed` runs with the action pressed.
QLabel* dialogTitle(const QString& title, QWidget* panel);
QHBoxLayout* dialogActionRow(QWidget* panel, const QList<DialogAction>& actions, QList<KitButton*>& buttons,
                             KitButton*& initial, std::function<void(const DialogAction&)> pressed);

// Opens the dialog over the window of `context`; `opened`, when given, receives the dialog.
QFuture<QVariant> showAlertDialog(QWidget* context, const AlertDialogSpec& spec, AlertDialog** opened = nullptr);

}  // namespace norvex
