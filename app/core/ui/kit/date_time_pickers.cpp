/*
 * Builds a modal dialog around one of Qt's own picking widgets and turns the user's choice into
 * the dialog's result. The base class lays out the title, the picker and the two buttons and
 * dresses the picker from the theme scope it has just installed on the dialog. The date and time
 * dialogs create their widget, hand it to the base and then set what only that widget needs. OK
 * asks the subclass for its value at the moment of the click, and the two show functions take the
 * future before they open the dialog.
 */
#include "core/ui/kit/date_time_pickers.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/dialog_panel.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_texts.h"
#include "core/ui/look_theme.h"
#include "l10n/app_localizations.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QTextCharFormat>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace norvex {

namespace {

// Written as #AARRGGBB, which style sheets read with the alpha, so the faint hover and disabled
// colours keep their opacity.
QString css(const QColor& c) {
    return c.name(QColor::HexArgb);
}

// Qt's widgets take their colours from a palette and a style sheet made from the look.
void dress(QWidget* picker, const Theme& t) {
    const UiLook look = UiLook::of(t);
    picker->setPalette(toPalette(t));
    picker->setFont(t.font(t.text.bodyLarge));
    // The seven arguments fill %1 to %7 in order: dialog fill, ink, control, text on the control,
    // hover, disabled days, border. The fill falls back just as the dialog panel's does, so the
    // picker blends into the panel.
    const QString sheet =
        QStringLiteral(
            "QWidget { background: %1; color: %2; }"
            "QCalendarWidget QWidget#qt_calendar_navigationbar { background: %1; }"
            "QCalendarWidget QToolButton { color: %2; background: transparent; border: none; padding: 6px; "
            "font-weight: 600; }"
            "QCalendarWidget QToolButton:hover { background: %5; border-radius: 8px; }"
            "QCalendarWidget QAbstractItemView { background: %1; color: %2; selection-background-color: %3; "
            "selection-color: %4; outline: none; }"
            "QCalendarWidget QAbstractItemView:disabled { color: %6; }"
            "QTimeEdit { border: 1px solid %7; border-radius: 8px; padding: 8px 12px; }"
            "QTimeEdit:focus { border: 2px solid %3; }")
            .arg(css(t.dialog.background.value_or(t.scheme.surfaceContainerHigh)), css(look.ink), css(look.control),
                 css(look.onControl), css(withOpacity(look.ink, 0.08)), css(withOpacity(look.ink, 0.3)),
                 css(look.border));
    picker->setStyleSheet(sheet);
}

QString pickerText(const QWidget* w, const BilingualText& b) {
    return AppLocalizations::of(*w).pick(b);
}

}  // namespace

// An invalid bound is skipped. The upper bound is applied after the lower, so `last` wins if the
// two cross. With a range of 10 to 20 May, 3 May becomes 10 May and 25 May becomes 20 May.
QDate clampedDate(QDate wanted, QDate first, QDate last) {
    QDate d = wanted.isValid() ? wanted : QDate::currentDate();
    if (first.isValid() && d < first) d = first;
    if (last.isValid() && d > last) d = last;
    return d;
}

// Takes the picker into its panel. The subclass part does not exist yet while this runs, so
// value() must not be called here, only from the click handler.
PickerDialog::PickerDialog(QWidget* context, const QString& key, const QString& title, QWidget* picker)
    : ModalRoute(context) {
    setObjectName(key);
    // The whole dialog, Qt's picker included, wears the theme re-dressed by the look.
    ThemeScope::installDerived(this, [](const Theme& base) { return lookThemeData(base); });
    auto* panel = new DialogPanel(this);
    panel->setAccessibleName(title);
    setPanel(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(16);
    if (!title.isEmpty()) {
        auto* heading = new KitLabel(
            title, [](const Theme& t) { return t.dialog.title.value_or(t.text.headlineSmall); }, panel);
        heading->setObjectName(QStringLiteral("dialog-title"));
        heading->setHeading(true);
        column->addWidget(heading);
    }
    picker->setParent(panel);
    // Locale and direction are set explicitly from `context`, so the picker does not depend on
    // what the panel would hand down.
    picker->setLocale(context->locale());
    picker->setLayoutDirection(context->layoutDirection());
    // Needs the derived theme installed above; read any earlier, the scope would give the colours
    // without the look.
    dress(picker, ThemeScope::of(this));
    // The picker alone stretches, so it takes up the difference when the panel is higher or lower
    // than its hint.
    column->addWidget(picker, 1);
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    row->addStretch(1);
    cancel_ = new KitButton(ButtonKind::text, pickerText(context, kit_texts::cancel), panel);
    cancel_->setObjectName(QStringLiteral("picker-cancel"));
    ok_ = new KitButton(ButtonKind::filled, pickerText(context, kit_texts::ok), panel);
    ok_->setObjectName(QStringLiteral("picker-ok"));
    connect(cancel_, &QAbstractButton::clicked, this, [this] { close(); });
    // Read on the click rather than captured now, so the result is the picker's selection at that
    // moment.
    connect(ok_, &QAbstractButton::clicked, this, [this] { close(value()); });
    row->addWidget(cancel_);
    row->addWidget(ok_);
    column->addLayout(row);
}

QRect PickerDialog::panelGeometry(QSize size) const {
    // The window's width less 48, held between 280 and 400: a window 360 wide gives 312, one of
    // 1000 gives 400, and one of 300 still gives 280.
    const int w = std::min(400, std::max(280, size.width() - 48));
    // A low window cuts the panel to its own height less 48 instead of letting it run over the
    // edges.
    const int h = std::min(panel()->sizeHint().height(), size.height() - 48);
    // The panel sits 24 pixels low at entrance 0, 12 at one half, and exactly centred at 1.
    const int lift = int((1 - entrance()) * 24);
    return QRect((size.width() - w) / 2, (size.height() - h) / 2 + lift, w, h);
}

QColor PickerDialog::barrierColour() const {
    const Theme& t = ThemeScope::of(this);
    return t.dialog.barrier.value_or(withOpacity(t.scheme.scrim, 0.54));
}

// The calendar is made here and passed on because the base constructor needs the widget before
// `calendar_` can be set.
DatePickerDialog::DatePickerDialog(QWidget* context, const DatePickerSpec& spec)
    : DatePickerDialog(context, spec, new QCalendarWidget) {}

DatePickerDialog::DatePickerDialog(QWidget* context, const DatePickerSpec& spec, QCalendarWidget* calendar)
    : PickerDialog(context, spec.key, spec.title, calendar), calendar_(calendar) {
    calendar_->setObjectName(QStringLiteral("picker-calendar"));
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setGridVisible(false);
    calendar_->setFirstDayOfWeek(context->locale().firstDayOfWeek());
    // The bounds go in before the selection, which has to lie within them; an invalid bound leaves
    // the calendar's own default range on that side.
    if (spec.first.isValid()) calendar_->setMinimumDate(spec.first);
    if (spec.last.isValid()) calendar_->setMaximumDate(spec.last);
    calendar_->setSelectedDate(clampedDate(spec.initial, spec.first, spec.last));
    calendar_->setAccessibleName(spec.title);
    const Theme& t = ThemeScope::of(this);
    QTextCharFormat header;
    header.setForeground(UiLook::of(t).muted);
    // The weekday row is painted from this text format, so it gets the dialog's fill again here.
    header.setBackground(t.dialog.background.value_or(t.scheme.surfaceContainerHigh));
    calendar_->setHeaderTextFormat(header);
    // The month arrows are the kit's chevrons in the look's ink, pointing the reading way.
    const bool rtl = context->layoutDirection() == Qt::RightToLeft;
    // Finds Qt's own month button by its internal object name and gives it the painted icon. If
    // there is no button of that name, it is left out and the rest of the dialog still works.
    const auto arrow = [&](const char* name, const QString& icon) {
        auto* b = calendar_->findChild<QToolButton*>(QLatin1String(name));
        if (!b) return;
        // 48 by 48 real pixels at a ratio of 2 make a 24 by 24 icon that stays sharp on dense
        // screens; the painting below therefore uses 24, not 48.
        QPixmap pm(QSize(24, 24) * 2);
        pm.setDevicePixelRatio(2);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paintIcon(p, QRectF(0, 0, 24, 24), icon, UiLook::of(t).ink);
        p.end();
        b->setIcon(QIcon(pm));
        b->setIconSize(QSize(24, 24));
    };
    arrow("qt_calendar_prevmonth", rtl ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left"));
    arrow("qt_calendar_nextmonth", rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"));
    // Qt marks Saturday and Sunday in red by default; here they take the same ink as the other
    // days.
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) {
        QTextCharFormat weekend = calendar_->weekdayTextFormat(day);
        weekend.setForeground(UiLook::of(t).ink);
        calendar_->setWeekdayTextFormat(day, weekend);
    }
    // Enter or a double click on a day chooses it at once.
    connect(calendar_, &QCalendarWidget::activated, this, [this](QDate d) { close(d); });
}

QVariant DatePickerDialog::value() const {
    return calendar_->selectedDate();
}

TimePickerDialog::TimePickerDialog(QWidget* context, const TimePickerSpec& spec)
    : TimePickerDialog(context, spec, new QTimeEdit) {}

// The base has already given the field the context's direction, locale and colours when this body
// runs; what follows adjusts them.
TimePickerDialog::TimePickerDialog(QWidget* context, const TimePickerSpec& spec, QTimeEdit* edit)
    : PickerDialog(context, spec.key, spec.title, edit), edit_(edit) {
    edit_->setObjectName(QStringLiteral("picker-time"));
    // Right to left, Qt's time edit reverses the order of its sections, which puts Arabic-Indic
    // minutes before the hour (it decides when the format is set); the sections stay in the locale's order and only the
    // text runs right to left.
    if (context->layoutDirection() == Qt::RightToLeft) {
        edit_->setLayoutDirection(Qt::LeftToRight);
        if (auto* line = edit_->findChild<QLineEdit*>()) line->setLayoutDirection(Qt::RightToLeft);
    }
    // Comes after the direction is settled above, since the order of the sections is fixed at this
    // call.
    edit_->setDisplayFormat(context->locale().timeFormat(QLocale::ShortFormat));
    edit_->setTime(spec.initial.isValid() ? spec.initial : QTime::currentTime());
    edit_->setAccessibleName(spec.title);
    edit_->setAlignment(Qt::AlignCenter);
    edit_->setButtonSymbols(QAbstractSpinBox::NoButtons);  // Up and Down still step the field
    edit_->setMinimumHeight(56);
    QFont f = edit_->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    edit_->setFont(f);
}

QVariant TimePickerDialog::value() const {
    return edit_->time();
}

QFuture<QVariant> showDatePicker(QWidget* context, const DatePickerSpec& spec, DatePickerDialog** opened) {
    auto* dialog = new DatePickerDialog(context, spec);
    // The future is taken and `opened` filled in before open(), so the caller holds both by the
    // time the dialog appears.
    QFuture<QVariant> future = dialog->result();
    if (opened) *opened = dialog;
    dialog->open(dialog->calendar());
    return future;
}

QFuture<QVariant> showTimePicker(QWidget* context, const TimePickerSpec& spec, TimePickerDialog** opened) {
    auto* dialog = new TimePickerDialog(context, spec);
    QFuture<QVariant> future = dialog->result();
    if (opened) *opened = dialog;
    dialog->open(dialog->timeEdit());
    return future;
}

}  // namespace norvex
