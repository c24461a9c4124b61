#pragma once

// The content dialog of the kit: a title, any content widget and a row of actions on a dialog
// panel, modal in the window's overlay layer. An action closes the dialog with its value, or
// with what its resolver gives at the moment it is pressed; Escape and a tap outside (when
// dismissible) close it with an invalid QVariant.

#include "core/ui/kit/alert_dialog.h"
#include "core/ui/kit/modal_route.h"

#include <QHash>

#include <functional>

namespace norvex {

class KitButton;

struct ContentDialogSpec {
    QString key{};  // object name of the dialog
    QString title{};
    bool centreTitle = false;
    QList<DialogAction> actions{};
    bool dismissible = true;
    // The whole dialog wears the theme around it dressed by the interface look.
    bool lookDressed = false;
    int maxWidth = 560;
};

class ContentDialog : public ModalRoute {
    Q_OBJECT
public:
    // `content` is reparented into the dialog.
    ContentDialog(QWidget* context, const ContentDialogSpec& spec, QWidget* content);

    QWidget* content() const { return content_; }
    QList<KitButton*> buttons() const { return buttons_; }
    // The button of the action with that key, or null.
    KitButton* button(const QString& key) const;
    // The action with that key closes the dialog with `resolve()` instead of its fixed value.
    void setActionResult(const QString& key, std::function<QVariant()> resolve);

protected:
    QRect panelGeometry(QSize size) const override;
    QColor barrierColour() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* content_;
    int maxWidth_;
    QList<KitButton*> buttons_;
    QHash<QString, std::function<QVariant()>> resolvers_;
    KitButton* initial_ = nullptr;
    friend QFuture<QVariant> showContentDialog(QWidget*, const ContentDialogSpec&, QWidget*, ContentDialog**, QWidget*);
};

// Opens the dialog over the window of `context`; `opened`, when given, receives the dialog
// before it opens; the focus goes to `initialFocus` (else the action marked for it).
QFuture<QVariant> showContentDialog(QWidget* context, const ContentDialogSpec& spec, QWidget* content,
                                    ContentDialog** opened = nullptr, QWidget* initialFocus = nullptr);

}  // namespace norvex
