/*
 * Stacks a title, an optional message and a row of buttons in a DialogPanel and hands back a
 * future for the result. A press runs the callback given to dialogActionRow, which here closes the
 * route with that action's value. The title and row builders are free functions; the row fills the
 * caller's button list and initial-focus pointer, and showAlertDialog passes that pointer on to
 * open().
 */
#include "core/ui/kit/alert_dialog.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/dialog_panel.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace norvex {

AlertDialog::AlertDialog(QWidget* context, const AlertDialogSpec& spec) : ModalRoute(context) {
    setObjectName(spec.key);
    setDismissible(spec.dismissible);
    auto* panel = new DialogPanel(this);
    panel->setAccessibleName(spec.title);
    panel->setAccessibleDescription(spec.message);
    setPanel(panel);

    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(16);
    column->addWidget(dialogTitle(spec.title, panel));
    if (!spec.message.isEmpty()) {
        auto* message = new KitLabel(
            spec.message, [](const Theme& t) { return t.dialog.content.value_or(t.text.bodyMedium); }, panel);
        message->setObjectName(QStringLiteral("dialog-message"));
        message->setWordWrap(true);
        column->addWidget(message);
    }
    column->addLayout(dialogActionRow(panel, spec.actions, buttons_, initial_,
                                      [this](const DialogAction& action) { close(action.value); }));
}

QLabel* dialogTitle(const QString& text, QWidget* panel) {
    auto* title = new KitLabel(
        text, [](const Theme& t) { return t.dialog.title.value_or(t.text.headlineSmall); }, panel);
    title->setObjectName(QStringLiteral("dialog-title"));
    title->setWordWrap(true);
    title->setHeading(true);
    return title;
}

QHBoxLayout* dialogActionRow(QWidget* panel, const QList<DialogAction>& actions, QList<KitButton*>& buttons,
                             KitButton*& initial, std::function<void(const DialogAction&)> pressed) {
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    row->addStretch(1);
    for (const DialogAction& action : actions) {
        auto* b = new KitButton(action.kind, action.label, panel);
        b->setObjectName(action.key);
        // The action is captured by value because the list it comes from may be gone when the
        // button is pressed; naming the panel as context ends the connection with it.
        QObject::connect(b, &QAbstractButton::clicked, panel, [pressed, action] { pressed(action); });
        row->addWidget(b);
        buttons.append(b);
        // With several actions marked the last one wins; with none the caller's pointer keeps the
        // value it came with.
        if (action.initialFocus) initial = b;
    }
    return row;
}

QRect AlertDialog::panelGeometry(QSize size) const {
    // The window's width less 48, held between 280 and 560: a window 1000 wide gives 560, one 400
    // wide gives 352.
    const int w = std::min(560, std::max(280, size.width() - 48));
    // Wrapped text makes the height depend on the width, so heightForWidth comes first; it is -1
    // for a layout without that dependence, and the size hint then stands in.
    const int h = std::min(panel()->heightForWidth(w) > 0 ? panel()->heightForWidth(w) : panel()->sizeHint().height(),
                           size.height() - 48);
    // Enters with a small rise.
    const int lift = int((1 - entrance()) * 24);
    return QRect((size.width() - w) / 2, (size.height() - h) / 2 + lift, w, h);
}

QColor AlertDialog::barrierColour() const {
    const Theme& t = ThemeScope::of(this);
    return t.dialog.barrier.value_or(withOpacity(t.scheme.scrim, 0.54));
}

QFuture<QVariant> showAlertDialog(QWidget* context, const AlertDialogSpec& spec, AlertDialog** opened) {
    auto* dialog = new AlertDialog(context, spec);
    QFuture<QVariant> future = dialog->result();
    if (opened) *opened = dialog;
    dialog->open(dialog->initial_);
    return future;
}

}  // namespace norvex
