/*
 * Wraps a widget supplied by the caller in a modal dialog with an optional title and a row of
 * actions built by the shared dialog helpers. Pressing an action closes the route with its fixed
 * value, unless setActionResult has registered a function for its key, whose return value is then
 * used. The panel is measured again when its layout changes, so content that grows keeps the
 * dialog centred.
 */
#include "core/ui/kit/content_dialog.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/dialog_panel.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/look_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace norvex {

ContentDialog::ContentDialog(QWidget* context, const ContentDialogSpec& spec, QWidget* content)
    : ModalRoute(context), content_(content), maxWidth_(spec.maxWidth) {
    setObjectName(spec.key);
    setDismissible(spec.dismissible);
    if (spec.lookDressed) ThemeScope::installDerived(this, [](const Theme& base) { return lookThemeData(base); });
    auto* panel = new DialogPanel(this);
    panel->setAccessibleName(spec.title);
    setPanel(panel);
    // The content may grow (an error line, a restyled text): the panel is placed again.
    panel->installEventFilter(this);

    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(16);
    if (!spec.title.isEmpty()) {
        QLabel* title = dialogTitle(spec.title, panel);
        if (spec.centreTitle) title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        column->addWidget(title);
    }
    content_->setParent(panel);
    // The stretch gives spare height to the content, so the title and the buttons keep their own.
    column->addWidget(content_, 1);
    column->addLayout(dialogActionRow(panel, spec.actions, buttons_, initial_, [this](const DialogAction& action) {
        // Looked up at the press rather than at construction, so a resolver can be registered once
        // the dialog exists and reads the content's state at that moment. A missing or empty
        // function falls back to the action's own value.
        const auto resolver = resolvers_.constFind(action.key);
        close(resolver != resolvers_.constEnd() && *resolver ? (*resolver)() : action.value);
    }));
}

bool ContentDialog::eventFilter(QObject* watched, QEvent* event) {
    // A LayoutRequest reaches the panel when something inside it changes its size needs; the panel
    // is moved only if the computed place differs.
    if (watched == panel() && event->type() == QEvent::LayoutRequest) {
        const QRect place = panelGeometry(size());
        if (place != panel()->geometry()) panel()->setGeometry(place);
    }
    return ModalRoute::eventFilter(watched, event);
}

// Finds a button by the key its action was given; null when none has it.
KitButton* ContentDialog::button(const QString& key) const {
    for (KitButton* b : buttons_)
        if (b->objectName() == key) return b;
    return nullptr;
}

// A second call with the same key replaces the earlier function.
void ContentDialog::setActionResult(const QString& key, std::function<QVariant()> resolve) {
    resolvers_.insert(key, std::move(resolve));
}

QRect ContentDialog::panelGeometry(QSize size) const {
    const int widest = std::max(280, std::min(maxWidth_, size.width() - 48));
    // The width follows the content between 280 and the widest allowed. With a maximum of 560 in a
    // window 500 wide the limit is 452: a hint of 300 stays 300, and one of 700 becomes 452.
    const int w = std::clamp(panel()->sizeHint().width(), std::min(280, widest), widest);
    const int wanted = panel()->hasHeightForWidth() ? panel()->heightForWidth(w) : panel()->sizeHint().height();
    const int h = std::min(wanted > 0 ? wanted : panel()->sizeHint().height(), size.height() - 48);
    // Enters with a small rise.
    const int lift = int((1 - entrance()) * 24);
    return QRect((size.width() - w) / 2, (size.height() - h) / 2 + lift, w, h);
}

QColor ContentDialog::barrierColour() const {
    const Theme& t = ThemeScope::of(this);
    return t.dialog.barrier.value_or(withOpacity(t.scheme.scrim, 0.54));
}

QFuture<QVariant> showContentDialog(QWidget* context, const ContentDialogSpec& spec, QWidget* content,
                                    ContentDialog** opened, QWidget* initialFocus) {
    auto* dialog = new ContentDialog(context, spec, content);
    QFuture<QVariant> future = dialog->result();
    if (opened) *opened = dialog;
    // A widget named by the caller, such as a field in the content, takes precedence over the
    // action marked for initial focus.
    dialog->open(initialFocus ? initialFocus : dialog->initial_);
    return future;
}

}  // namespace norvex
