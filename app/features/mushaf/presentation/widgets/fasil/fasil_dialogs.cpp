/*
 * Builds the name form and wraps it, like the delete question, in a kit dialog whose closing value
 * becomes a typed future. The dialog pointer comes back through an out parameter and is used at
 * once to wire the result and the text format, then handed on through `opened` when the caller
 * wants it. A close without a value arrives as an invalid variant, and the continuation of each
 * future turns that into "none" or false.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_dialogs.h"

#include "core/ui/kit/alert_dialog.h"
#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/content_dialog.h"
#include "core/ui/kit/kit_texts.h"
#include "core/ui/kit/text_field.h"
#include "core/ui/kit/wrap_box.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_texts.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace norvex {

namespace {
// Names the Save action both in the action list and in setActionResult; the two must agree for
// Save to yield the typed name.
const QString kSaveKey = QStringLiteral("fasil-name-save");
const QString kCancelKey = QStringLiteral("fasil-name-cancel");
}  // namespace

FasilNameDialog::FasilNameDialog(std::optional<QString> initial, QWidget* parent)
    : QWidget(parent), initial_(std::move(initial)) {
    // Without a parent the texts are looked up through this widget itself.
    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* chips = new WrapBox(8, 4, this);
    chips->setObjectName(QStringLiteral("fasil-suggestions"));
    field_ = new KitTextField(l10n.pick(fasil_texts::nameLabel), this);
    for (const BilingualText& suggestion : {fasil_texts::memorize, fasil_texts::recitation, fasil_texts::review}) {
        const QString text = l10n.pick(suggestion);
        auto* chip = new ChoiceChip(text);
        // A chip only fills in the field, so it must not stay checked after a click, when the user
        // may already have typed something else.
        chip->setCheckable(false);
        // The object name ends in the localized text, so it differs from one language to another.
        chip->setObjectName(QStringLiteral("fasil-suggest-") + text);
        connect(chip, &QAbstractButton::clicked, this, [this, text] {
            field_->setText(text);  // the caret goes after the last character
            // The click may have moved the focus to the chip; giving it back to the line edit lets
            // the user go on typing after the suggestion.
            field_->lineEdit()->setFocus(Qt::OtherFocusReason);
        });
        chips->add(chip);
        chips_.append(chip);
    }
    column->addWidget(chips);
    column->addSpacing(8);

    field_->setObjectName(QStringLiteral("fasil-name-field"));
    field_->setHelperText(l10n.pick(fasil_texts::nameHint));
    field_->setMaxLength(kFasilNameLimit);
    field_->setShowCounter(true);
    // A missing initial name and an empty one look the same here; only the dialog's title tells
    // them apart.
    field_->setText(initial_.value_or(QString()));
    connect(field_, &KitTextField::submitted, this, &FasilNameDialog::submitted);
    column->addWidget(field_);
}

// Trimming happens on reading, so the field itself keeps the blanks the user typed and the length
// limit counts them.
QString FasilNameDialog::name() const {
    return field_->text().trimmed();
}

QFuture<std::optional<QString>> showFasilNameDialog(QWidget* context, std::optional<QString> initial,
                                                    ContentDialog** opened) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    // Has to be read before `initial` is moved into the content. An empty string still counts as
    // renaming; only a missing value gives the new-bookmark title.
    const bool renaming = initial.has_value();
    // Made under `context`, so that its texts take the language and direction of the window.
    auto* content = new FasilNameDialog(std::move(initial), context);
    // A direction set explicitly is no longer inherited, so it holds even if the content gets
    // another parent.
    content->setLayoutDirection(context->layoutDirection());
    // Filled in by showContentDialog before it returns; the lines after the call use it without a
    // test.
    ContentDialog* dialog = nullptr;
    QFuture<QVariant> closed =
        showContentDialog(context,
                          {.key = QStringLiteral("fasil-name-dialog"),
                           .title = l10n.pick(renaming ? fasil_texts::rename : fasil_texts::newBookmark),
                           .actions = {{l10n.pick(kit_texts::cancel), ButtonKind::text, {}, false, kCancelKey},
                                       {l10n.pick(fasil_texts::save), ButtonKind::filled, {}, false, kSaveKey}},
                           .lookDressed = true,
                           .maxWidth = 460},
                          content, &dialog, content->field()->lineEdit());
    // Save is never disabled: an empty name is the caller's "no change".
    dialog->setActionResult(kSaveKey, [content]() -> QVariant { return content->name(); });
    // A submit from the field closes with the same trimmed name as Save. The dialog is the
    // receiver, so the connection ends with it.
    QObject::connect(content, &FasilNameDialog::submitted, dialog,
                     [dialog, content] { dialog->close(content->name()); });
    if (opened) *opened = dialog;
    // Saving three blanks gives a valid variant with an empty string, hence a present but empty
    // name; only a close without a value gives none.
    return closed.then([](const QVariant& v) {
        return v.isValid() ? std::optional<QString>(v.toString()) : std::optional<QString>();
    });
}

// The question is joined from two localized parts around the name. A QLabel left at its automatic
// format could take a name holding tags for rich text, hence the format set after opening.
QFuture<bool> showFasilDeleteDialog(QWidget* context, const QString& name, AlertDialog** opened) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    AlertDialog* dialog = nullptr;
    QFuture<QVariant> closed =
        showAlertDialog(context,
                        {.key = QStringLiteral("fasil-delete-dialog"),
                         .message = l10n.pick(fasil_texts::deleteOpen) + name + l10n.pick(fasil_texts::deleteClose),
                         .actions = {{l10n.pick(kit_texts::cancel), ButtonKind::text, false, false,
                                      QStringLiteral("fasil-delete-cancel")},
                                     {l10n.pick(kit_texts::deleteAction), ButtonKind::filled, true, false,
                                      QStringLiteral("fasil-delete-confirm")}}},
                        &dialog);
    // The name is the user's own text: never read as markup.
    if (auto* message = dialog->findChild<QLabel*>(QStringLiteral("dialog-message")))
        message->setTextFormat(Qt::PlainText);
    if (opened) *opened = dialog;
    return closed.then([](const QVariant& v) { return v.isValid() && v.toBool(); });
}

}  // namespace norvex
