#pragma once

// The alert dialog of the kit: a title, a message and a row of actions on a panel in the
// dialog values of the theme, modal in the window's overlay layer. The result is the value of
// the action chosen, an invalid QVariant when the dialog was dismissed (Escape, a tap outside).

#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/modal_route.h"

#include <QList>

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

// Opens the dialog over the window of `context`; `opened`, when given, receives the dialog.
QFuture<QVariant> showAlertDialog(QWidget* context, const AlertDialogSpec& spec, AlertDialog** opened = nullptr);

}  // namespace norvex
