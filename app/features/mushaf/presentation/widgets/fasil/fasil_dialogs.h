#pragma once

// The two dialogs of the bookmark sheets: the name dialog (three suggestions, the name field of
// at most 80 characters, Cancel and Save) and the delete confirmation.

#include <QFuture>
#include <QWidget>

#include <optional>

namespace norvex {

class AlertDialog;
class ChoiceChip;
class ContentDialog;
class KitTextField;

inline constexpr int kFasilNameLimit = 80;

// The content of the name dialog: the suggestion chips, keyed "fasil-suggest-" + their text,
// and the field. A chip replaces the text with its own, caret at the end.
class FasilNameDialog : public QWidget {
    Q_OBJECT
public:
    explicit FasilNameDialog(std::optional<QString> initial, QWidget* parent = nullptr);

    const std::optional<QString>& initial() const { return initial_; }
    KitTextField* field() const { return field_; }
    QList<ChoiceChip*> chips() const { return chips_; }
    // The field's text without blanks at either end.
    QString name() const;

Q_SIGNALS:
    void submitted();

private:
    std::optional<QString> initial_;
    KitTextField* field_;
    QList<ChoiceChip*> chips_;
};

// "New bookmark" without `initial`, else "Rename" with it filled in. The result is the name,
// trimmed (possibly empty: callers treat that as a cancel), or none when cancelled or dismissed.
QFuture<std::optional<QString>> showFasilNameDialog(QWidget* context, std::optional<QString> initial = std::nullopt,
                                                    ContentDialog** opened = nullptr);

// "Delete the bookmark “name”?": true for Delete, false for Cancel or a dismissal.
QFuture<bool> showFasilDeleteDialog(QWidget* context, const QString& name, AlertDialog** opened = nullptr);

}  // namespace norvex
