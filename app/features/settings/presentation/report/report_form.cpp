/*
 * Builds the report form once and afterwards refreshes the same widgets from a state record passed
 * to setState. Typed text lives in the fields and is read through texts(), while the type, the
 * crash switch and the send click go out through callbacks. The form sends nothing and does not
 * check its fields on a click: the owner calls validate and reports progress with a new state. The
 * spinner is laid over the send button outside any layout, so its position is worked out again
 * whenever the button or the state changes.
 */
#include "features/settings/presentation/report/report_form.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_dropdown.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/kit_text_area.h"
#include "core/ui/kit/paper_card.h"
#include "core/ui/kit/text_field.h"
#include "core/ui/painters/ring_painter.h"
#include "core/ui/theme.h"
#include "features/settings/presentation/report/report_texts.h"
#include "features/settings/presentation/report/report_validation.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace norvex {

namespace {

// The send button's icon while no send runs; while one does, a name without a file keeps the
// icon's place empty for the spinner laid over it.
const QString kSendIcon = QStringLiteral("send_outlined");
const QString kSpinnerPlace = QStringLiteral("report-spinner-place");
// placeSpinner also uses this as the width of the button's icon, so the spinner covers the icon's
// place only while the two sizes agree.
constexpr double kReportSpinnerSize = 18;
constexpr double kReportButtonIconGap = 8;  // the kit button's, from the icon to its label

QColor reportMuted(const Theme& t) {
    return UiLook::of(t).muted;
}

KitLabel* reportMutedLabel(const QString& text, double size) {
    auto* label = new KitLabel(
        text, [size](const Theme& t) { return t.text.bodyMedium.withSize(size).withColour(reportMuted(t)); });
    label->setWordWrap(true);
    return label;
}

class ReportCard : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { paintPaperCard(this); }
};

// The order must follow ReportType: the dropdown's index is cast straight to the enum and back, so
// index 2 shows typeSuggestion and stores ReportType(2).
constexpr BilingualText kTypeTexts[] = {report_texts::typeBug, report_texts::typeProblem, report_texts::typeSuggestion,
                                        report_texts::typeOther};

}  // namespace

ButtonSpinner::ButtonSpinner(QWidget* parent) : QWidget(parent) {
    setFixedSize(int(kReportSpinnerSize), int(kReportSpinnerSize));
    // The spinner lies on top of the send button, and this lets mouse events pass through to it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    turn_ = new QVariantAnimation(this);
    // One turn a second at even speed, so 250 ms is 90 degrees. 360 looks the same as 0, which
    // hides the join between loops, and a loop count of -1 repeats until stop is called.
    turn_->setStartValue(0.0);
    turn_->setEndValue(360.0);
    turn_->setDuration(1000);
    turn_->setLoopCount(-1);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        angle_ = v.toDouble();
        update();
    });
    hide();
}

// With reduced motion the ring is shown but stands still, so sending remains visible. Starting an
// animation that already runs has no effect, so repeated calls with true do not make the ring jump
// back.
void ButtonSpinner::setSpinning(bool on) {
    setVisible(on);
    if (on && !reduceMotion(this))
        turn_->start();
    else
        turn_->stop();
}

void ButtonSpinner::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moves the origin to the centre, turns, and moves it back, because rotate works about the
    // origin and would otherwise swing the ring around the top left corner.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(angle_);
    p.translate(-width() / 2.0, -height() / 2.0);
    // The disabled button's ink: the button is disabled while its spinner turns.
    const QColor ink = withOpacity(t.scheme.onSurface, 0.38);
    Ring{.progress = 0.3, .thickness = 2, .colour = ink, .track = Qt::transparent}.paint(p, size());
}

// `texts` fills the fields only here, at construction; later states do not carry text. The widgets
// that depend on the state are created bare and get their content from the setState call at the
// end.
ReportForm::ReportForm(bool arabic, const ReportFormState& state, const ReportTexts& texts,
                       ReportFormCallbacks callbacks, QWidget* parent)
    : QWidget(parent), arabic_(arabic), state_(state), callbacks_(std::move(callbacks)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 32);
    column->setSpacing(12);

    auto* typeCaption = reportMutedLabel(pick(report_texts::typeLabel), 12);
    column->addWidget(typeCaption);
    QStringList choices;
    for (const BilingualText& text : kTypeTexts) choices << pick(text);
    type_ = new KitDropdown(pick(report_texts::typeLabel), choices, int(state.type));
    type_->setObjectName(report_keys::type);
    connect(type_, &KitDropdown::currentChanged, this, [this](int index) {
        if (index < 0 || index >= int(std::size(kTypeTexts))) return;  // an empty choice keeps the type
        state_.type = ReportType(index);
        if (callbacks_.typeChosen) callbacks_.typeChosen(state_.type);
    });
    column->addWidget(type_);

    description_ = new KitTextArea(pick(report_texts::description));
    description_->setObjectName(report_keys::description);
    description_->setHint(pick(report_texts::descriptionHint));
    description_->setLineRange(8, 20);
    description_->setMaxLength(kReportDescriptionMaxLength);
    description_->setShowCounter(true);
    description_->setText(texts.description);
    column->addWidget(description_);

    phone_ = new KitTextField(pick(report_texts::phone));
    phone_->setObjectName(report_keys::phone);
    // The hint only shapes an on-screen keyboard. Letters can still be typed or pasted, which is
    // why validate checks the number, and the same goes for the email field.
    phone_->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    phone_->setText(texts.phone);
    column->addWidget(phone_);

    email_ = new KitTextField(pick(report_texts::email));
    email_->setObjectName(report_keys::email);
    email_->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    email_->setText(texts.email);
    column->addWidget(email_);

    auto* note = reportMutedLabel(pick(report_texts::contactNote), 13);
    note->setObjectName(report_keys::note);
    column->addWidget(note);

    auto* card = new ReportCard;
    card->setObjectName(report_keys::device);
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(16, 12, 16, 12);
    rows->setSpacing(4);
    auto* attached = new KitLabel(pick(report_texts::attached), [](const Theme& t) {
        return t.text.bodyLarge.withWeight(600).withColour(UiLook::of(t).ink);
    });
    attached->setWordWrap(true);
    rows->addWidget(attached);
    version_ = reportMutedLabel({}, 14);
    system_ = reportMutedLabel({}, 14);
    rows->addWidget(version_);
    rows->addWidget(system_);
    column->addWidget(card);

    waiting_ = reportMutedLabel({}, 14);
    waiting_->setObjectName(report_keys::waiting);
    column->addWidget(waiting_);

    send_ = new KitButton(ButtonKind::filled, pick(report_texts::send));
    send_->setObjectName(report_keys::send);
    send_->setIconName(kSendIcon);
    // The layout gives the button its real size after this constructor, so the spinner's place has
    // to be found again on each resize.
    send_->installEventFilter(this);
    spinner_ = new ButtonSpinner(send_);
    spinner_->setObjectName(report_keys::spinner);
    // The form never sets `sending` itself. The owner does so through setState, which also
    // disables the button; the test here covers a click that arrives in spite of that.
    connect(send_, &QAbstractButton::clicked, this, [this] {
        if (!state_.sending && callbacks_.send) callbacks_.send();
    });
    column->addWidget(send_);

    // Decided once: without a crash at construction the row is never created, crash_ stays null,
    // and a later state with crashAvailable set does not add it.
    if (state.crashAvailable) {
        crashRow_ = new QWidget;
        crashRow_->setObjectName(report_keys::crashRow);
        auto* line = new QHBoxLayout(crashRow_);
        line->setContentsMargins(0, 8, 0, 0);
        line->setSpacing(16);
        auto* words = new QVBoxLayout;
        words->setSpacing(2);
        auto* title = new KitLabel(pick(report_texts::crashTitle),
                                   [](const Theme& t) { return t.text.bodyLarge.withColour(UiLook::of(t).ink); });
        title->setWordWrap(true);
        words->addWidget(title);
        words->addWidget(reportMutedLabel(pick(report_texts::crashSubtitle), 13));
        line->addLayout(words, 1);
        crash_ = new KitSwitch(pick(report_texts::crashTitle));
        crash_->setObjectName(report_keys::crashSwitch);
        crash_->setCheckable(true);
        crash_->setChecked(state.crashOptIn);
        // Listens to clicked and not to toggled, because setChecked emits only the latter. A state
        // that moves the switch in setState is thus not reported back as the user's choice.
        connect(crash_, &QAbstractButton::clicked, this, [this](bool on) {
            if (callbacks_.crashToggled) callbacks_.crashToggled(on);
        });
        line->addWidget(crash_, 0, Qt::AlignVCenter);
        column->addWidget(crashRow_);
    }
    column->addStretch(1);
    // Must come last, since it writes to the labels, button and spinner made above without
    // checking them for null.
    setState(state);
}

QString ReportForm::pick(const BilingualText& text) const {
    return pickText(text, arabic_);
}

// Leaves the three text fields alone, so a refresh while the user is typing loses nothing. The
// dropdown and the switch are touched only when they differ from the state.
void ReportForm::setState(const ReportFormState& state) {
    state_ = state;
    if (type_->currentIndex() != int(state.type)) type_->setCurrentIndex(int(state.type));
    version_->setText(pick(report_texts::appVersion) + state.device.appVersion);
    system_->setText(pick(report_texts::system) + state.device.platform + u' ' + state.device.osVersion);
    // Western digits in both languages.
    waiting_->setText(pick(report_texts::waiting) + QString::number(state.waiting));
    // The line appears from one waiting report upwards; at 0 it is hidden and takes no room in the
    // column.
    waiting_->setVisible(state.waiting >= 1);
    send_->setEnabled(!state.sending);
    send_->setIconName(state.sending ? kSpinnerPlace : kSendIcon);
    spinner_->setSpinning(state.sending);
    placeSpinner();
    if (crash_ && crash_->isChecked() != state.crashOptIn) crash_->setChecked(state.crashOptIn);
}

ReportTexts ReportForm::texts() const {
    return {.description = description_->text(), .phone = phone_->text(), .email = email_->text()};
}

// Only the fields are emptied; the chosen type and the crash switch keep their values.
void ReportForm::clearTexts() {
    description_->setText({});
    phone_->setText({});
    email_->setText({});
}

// All three checks run before the result is formed, so every wrong field shows its error at once,
// and an empty string clears one left from an earlier attempt. With only the phone wrong, the
// phone gets its message, the other two are cleared and the result is false.
bool ReportForm::validate() {
    const std::optional<BilingualText> description = reportDescriptionError(description_->text());
    const std::optional<BilingualText> phone = reportPhoneError(phone_->text());
    const std::optional<BilingualText> email = reportEmailError(email_->text());
    description_->setErrorText(description ? pick(*description) : QString());
    phone_->setErrorText(phone ? pick(*phone) : QString());
    email_->setErrorText(email ? pick(*email) : QString());
    return !description && !phone && !email;
}

// Only watches: the event goes on to the button as usual. A change of direction matters because
// the icon swaps sides without any change of size.
bool ReportForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == send_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
        placeSpinner();
    return QWidget::eventFilter(watched, event);
}

void ReportForm::placeSpinner() {
    // Where the kit button puts its icon: icon and label centred as one group, the icon on the
    // start side.
    const Theme& t = ThemeScope::of(send_);
    // Must be the font the button draws its label with, weight included, or the measured width and
    // with it the spinner's place would be off.
    const QFont font = t.font(t.filledButton.label.value_or(t.text.labelLarge).withWeight(600));
    const QRectF box = QRectF(send_->rect()).adjusted(2, 4, -2, -4);
    // A long label is counted only up to the room left beside the icon. In a button 200 wide the
    // box is 196, which leaves 196 - 24 - 18 - 8 = 146 for the text.
    const double textWidth = std::min(QFontMetricsF(font).horizontalAdvance(send_->text()),
                                      box.width() - 24 - kReportSpinnerSize - kReportButtonIconGap);
    const double group = kReportSpinnerSize + kReportButtonIconGap + textWidth;
    const double left = box.center().x() - group / 2;
    // In that button a label 60 wide makes a group of 86 centred on 100, so it starts at 57. Left
    // to right the spinner goes to 57; right to left it goes to the other end, 57 + 86 - 18 = 125.
    const double x = isRtl(send_) ? left + group - kReportSpinnerSize : left;
    spinner_->move(int(std::round(x)), int(std::round(box.center().y() - kReportSpinnerSize / 2)));
}

}  // namespace norvex
