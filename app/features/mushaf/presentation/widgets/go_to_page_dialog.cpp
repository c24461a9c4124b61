/*
 * Builds the page picker and ties it to a dialog. Each change of the field's text runs refresh(),
 * which validates it through validPageOf(), sets the error text and emits pageChanged(), which the
 * Go button follows. Go and Enter both end in a page number wrapped in a QVariant, and other ways
 * of closing end in no page.
 */
#include "features/mushaf/presentation/widgets/go_to_page_dialog.h"

#include "core/ui/kit/content_dialog.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_texts.h"
#include "core/ui/kit/text_field.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/number_formatter.h"
#include "core/ui/theme.h"
#include "features/mushaf/presentation/widgets/panel_texts.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include <algorithm>
#include <cstdlib>

namespace norvex {

namespace {
// These names tie an action in the dialog's list to the later button() and setActionResult()
// calls, so both places must use the same constant.
const QString kGoKey = QStringLiteral("go-to-page-go");
const QString kGoToCancelKey = QStringLiteral("go-to-page-cancel");
}  // namespace

QString westernDigits(QStringView text) {
    QString out = text.toString();
    for (QChar& c : out) {
        // Both digit blocks start at a code point ending in hex 0, so the low four bits are the
        // digit's value: U+0663 & 0xF is 3 and U+06F7 & 0xF is 7.
        const char16_t u = c.unicode();
        if ((u >= u'\u0660' && u <= u'\u0669') || (u >= u'\u06F0' && u <= u'\u06F9'))
            c = QChar(char16_t(u'0' + (u & 0xF)));
    }
    return out;
}

QString AppDigitsFormatter::format(const QString& text) const {
    // Going through Western digits first lets Persian digits come out as Arabic-Indic too.
    QString out = westernDigits(text);
    if (arabic)
        for (QChar& c : out)
            if (c >= u'0' && c <= u'9') c = QChar(char16_t(u'\u0660' + (c.unicode() - u'0')));
    return out;
}

std::optional<int> validPageOf(const QString& text, int lastPage) {
    // Emptiness is tested on its own below, because all_of() holds for an empty text.
    const QString western = westernDigits(text.trimmed());
    // Only digits make a page; a sign is no part of a page number.
    if (western.isEmpty() ||
        !std::all_of(western.cbegin(), western.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const std::optional<qint64> n = NumberFormatter::parseInt(western);
    if (!n || *n < 1 || *n > lastPage) return std::nullopt;
    // Lossless, since the 64-bit value has already been checked against 1 and lastPage.
    return int(*n);
}

int decimalDigits(int n) {
    // Starts at 1, so 0 counts as one digit. 604 is divided to 60 and then 6, which gives 3.
    int digits = 1;
    for (n = std::abs(n); n >= 10; n /= 10) ++digits;
    return digits;
}

GoToPageContent::GoToPageContent(int currentPage, int lastPage, QWidget* parent)
    : QWidget(parent), currentPage_(currentPage), lastPage_(std::max(1, lastPage)) {
    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    arabic_ = l10n.isArabicLocale();
    const NumberFormatter digits = l10n.numbers();
    rangeText_ = l10n.pick(panel_texts::pageRange) + digits(lastPage_);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    minus_ = new KitIconButton(QStringLiteral("remove"), l10n.pick(panel_texts::previousPage), this);
    minus_->setObjectName(QStringLiteral("go-to-page-minus"));
    minus_->setTonal(true);
    plus_ = new KitIconButton(QStringLiteral("add"), l10n.pick(panel_texts::nextPage), this);
    plus_->setObjectName(QStringLiteral("go-to-page-plus"));
    plus_->setTonal(true);
    field_ = new KitTextField(rangeText_, this);
    field_->setObjectName(QStringLiteral("go-to-page-field"));
    // Wide enough for its label ("Page number, 1 to 604") never to be cut.
    field_->setFixedWidth(std::max(110, field_->wholeLabelWidth()));
    field_->setTextStyle([](const Theme& t) {
        const QColor ink = tokenInk(t);
        return t.text.bodyLarge.withSize(26).withWeight(700).withColour(ink);
    });
    field_->setAlignment(Qt::AlignCenter);
    field_->setCharacterFilter(&NumberFormatter::isDigitInput);
    // The length alone does not keep the page in range: with 604 pages, 999 still fits and is
    // caught by refresh().
    field_->setMaxLength(decimalDigits(lastPage_));
    field_->setFixup([formatter = AppDigitsFormatter{arabic_}](const QString& t) { return formatter.format(t); });
    // The error shows under the box; room for it is kept so that the dialog never jumps.
    field_->setReservedSupportLines(2);
    field_->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    field_->setText(digits(currentPage_));
    row->addWidget(minus_, 0, Qt::AlignTop);
    row->addSpacing(10);
    row->addWidget(field_, 0, Qt::AlignTop);
    row->addSpacing(10);
    row->addWidget(plus_, 0, Qt::AlignTop);
    row->addStretch(1);

    connect(minus_, &QAbstractButton::clicked, this, [this] { step(-1); });
    connect(plus_, &QAbstractButton::clicked, this, [this] { step(+1); });
    connect(field_, &KitTextField::textChanged, this, [this] { refresh(); });
    connect(field_, &KitTextField::submitted, this, [this] {
        // Enter with no valid page emits nothing, so the dialog stays open.
        if (const std::optional<int> p = page()) Q_EMIT submitted(*p);
    });
    // The text was set before textChanged was connected, so the first check is made by hand.
    // Nobody outside can be listening to pageChanged() yet.
    refresh();
}

std::optional<int> GoToPageContent::page() const {
    return validPageOf(field_->text(), lastPage_);
}

void GoToPageContent::step(int by) {
    // With 999 in the field and 50 as the current page, plus gives 51. The clamp needs lastPage_
    // to be at least 1, which the constructor ensures.
    const int base = page().value_or(currentPage_);
    const int next = std::clamp(base + by, 1, lastPage_);
    field_->setText(NumberFormatter(arabic_)(next));
}

void GoToPageContent::refresh() {
    const std::optional<int> p = page();
    // An empty field shows no error, yet page() is still none, so Go stays disabled.
    field_->setErrorText(!field_->text().isEmpty() && !p ? rangeText_ : QString());
    Q_EMIT pageChanged(p);
}

QFuture<std::optional<int>> showGoToPageDialog(QWidget* context, int currentPage, int lastPage,
                                               ContentDialog** opened) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    // Made under `context`, so that its texts take the language and direction of the window.
    auto* content = new GoToPageContent(currentPage, lastPage, context);
    content->setLayoutDirection(context->layoutDirection());
    // Filled in by showContentDialog() through the pointer passed to it; all the wiring below
    // relies on it.
    ContentDialog* dialog = nullptr;
    QFuture<QVariant> closed =
        showContentDialog(context,
                          {.key = QStringLiteral("go-to-page-dialog"),
                           .title = l10n.pick(panel_texts::goToPage),
                           .centreTitle = true,
                           .actions = {{l10n.pick(kit_texts::cancel), ButtonKind::text, {}, false, kGoToCancelKey},
                                       {l10n.pick(panel_texts::go), ButtonKind::filled, {}, false, kGoKey}},
                           .lookDressed = true,
                           .maxWidth = 420},
                          content, &dialog, content->field()->lineEdit());
    KitButton* go = dialog->button(kGoKey);
    dialog->setActionResult(kGoKey, [content]() -> QVariant {
        const std::optional<int> p = content->page();
        return p ? QVariant(*p) : QVariant();
    });
    // Set by hand, as the content's first pageChanged() was emitted before this connection
    // existed.
    go->setEnabled(content->page().has_value());
    QObject::connect(content, &GoToPageContent::pageChanged, go,
                     [go](std::optional<int> p) { go->setEnabled(p.has_value()); });
    // Enter bypasses the Go action and closes with the page itself, the same kind of value that
    // Go's result gives.
    QObject::connect(content, &GoToPageContent::submitted, dialog, [dialog](int p) { dialog->close(p); });
    // The whole number is selected, so typing replaces it.
    content->field()->lineEdit()->selectAll();
    if (opened) *opened = dialog;
    // An invalid QVariant stands for no page; it must be told apart here, as toInt() would turn it
    // into page 0.
    return closed.then([](const QVariant& v) { return v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt; });
}

}  // namespace norvex
